#include "core/output/WorkbookWriter.h"

#include "core/output/ExportModel.h"
#include "core/store/Scheda.h"
#include "core/store/Win1252.h"
#include "core/system/Dates.h"
#include "core/system/FileSync.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>

#include <cstdio>

#include <xlsxwriter.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <memory>
#include <optional>
#include <string>

namespace confettia {

namespace {

enum class Content { Position, Photo, Text, Date, Mark };

struct WorkbookColumn
{
    const char *header;
    Content content;
    int gridColumn; // the ExportModel column it takes its text from; -1 for none
    bool wraps = false; // long texts go on over several lines of the cell
};

const std::array<WorkbookColumn, WorkbookWriter::ColumnCount> Columns = {{
    {"N.", Content::Position, 0},
    {"Foto", Content::Photo, -1},
    {"Codice identificativo", Content::Text, 9},
    {"Titolo foto", Content::Text, 1},
    {"Descrizione", Content::Text, 2, true},
    {"Data scatto", Content::Date, 3},
    {"Fotocamera", Content::Text, 4},
    {"Location", Content::Text, 5},
    {"Fotografo", Content::Text, 6},
    {"Soggetti rappresentati", Content::Text, 7, true},
    {"Fotoritocco", Content::Text, 8},
    {"Pubblicazioni", Content::Text, 10},
    {"Giudizio", Content::Text, 11},
    {"Note", Content::Text, 12, true},
    {"Selezionata", Content::Mark, -1},
}};
constexpr int PhotoColumn = 1;

// Column widths are in characters of the sheet's default font (Calibri 11): a width of w shows as
// w * 7 + 5 pixels. The header gets room for its filter button too.
constexpr double NarrowestColumn = 6;
constexpr double WidestColumn = 60;
constexpr double FilterButtonRoom = 3;
constexpr int PhotoColumnWidth = 21; // 152 pixels: a 3:2 landscape thumbnail and a margin
constexpr int PhotoColumnPixels = PhotoColumnWidth * 7 + 5;
constexpr int PictureMargin = 2; // pixels around a thumbnail inside its cell
// Points; a point is 4/3 of a pixel. A row with a thumbnail is the thumbnail and its margins high.
constexpr double PictureRowPoints = (WorkbookWriter::ThumbnailHeight + 2 * PictureMargin) * 0.75;
// Not 15, the library's own default: a header row of that height would take the default of the
// sheet, which is PictureRowPoints once there are pictures.
constexpr double HeaderRowPoints = 20;
// A line of the default font, and the row height a sheet takes without pictures.
constexpr double LinePoints = 15;
// The highest row a sheet has.
constexpr double MostRowPoints = 409;
// The most characters a cell holds.
constexpr qsizetype MostCellCharacters = 32767;

// A file name as libxlsxwriter opens it: UTF-8 on Windows, where it converts it to the wide form;
// the file system's encoding elsewhere.
QByteArray libraryFileName(const QString &path)
{
#ifdef Q_OS_WIN
    return QDir::toNativeSeparators(path).toUtf8();
#else
    return QFile::encodeName(path);
#endif
}

// The UTF-8 form of every Windows-1252 byte, at most three bytes each.
struct Utf8Table
{
    std::array<std::array<char, 3>, 256> bytes{};
    std::array<quint8, 256> size{};
};

const Utf8Table &utf8Table()
{
    static const Utf8Table table = [] {
        Utf8Table t;
        const char16_t *chars = Win1252::charTable();
        for (int b = 0; b < 256; ++b) {
            const QByteArray utf8 = QString(QChar(chars[b])).toUtf8();
            t.size[b] = quint8(utf8.size());
            std::copy(utf8.begin(), utf8.end(), t.bytes[b].begin());
        }
        return t;
    }();
    return table;
}

// A cell's text as the NUL-terminated UTF-8 that libxlsxwriter takes, built in one reused buffer.
class CellText
{
public:
    const char *fromStored(QByteArrayView stored)
    {
        const Utf8Table &table = utf8Table();
        m_text.resize(size_t(stored.size()) * 3);
        char *out = m_text.data();
        for (const char c : stored) {
            const auto b = static_cast<unsigned char>(c);
            if (b < 0x80) {
                *out++ = c;
            } else {
                for (int i = 0; i < table.size[b]; ++i)
                    *out++ = table.bytes[b][size_t(i)];
            }
        }
        m_text.resize(size_t(out - m_text.data()));
        return m_text.c_str();
    }

    const char *fromTyped(const QString &typed)
    {
        m_text = typedCell(typed).toStdString();
        return m_text.c_str();
    }

    // What a typed cell holds: trimmed, accents composed with their letters, at most the
    // characters a cell takes.
    static QString typedCell(const QString &typed)
    {
        QString text = trimmed(typed).normalized(QString::NormalizationForm_C);
        if (text.size() > MostCellCharacters) {
            qsizetype cut = MostCellCharacters;
            if (text.at(cut - 1).isHighSurrogate())
                --cut;
            text.truncate(cut);
        }
        return text;
    }

private:
    std::string m_text;
};

// Dots per inch that libxlsxwriter reads from a JPEG's JFIF header or a PNG's pHYs chunk to size
// the picture; 96 when the file says none.
double pictureDpi(const QByteArray &bytes)
{
    const auto byte = [&](qsizetype i) { return i < bytes.size() ? quint8(bytes[i]) : 0; };
    const auto be16 = [&](qsizetype i) { return (byte(i) << 8) | byte(i + 1); };
    const auto be32 = [&](qsizetype i) { return (quint32(be16(i)) << 16) | quint32(be16(i + 2)); };
    double dpi = 0;
    if (bytes.startsWith("\xFF\xD8")) {
        // The markers before the picture data; JFIF is APP0.
        for (qsizetype at = 2; at + 4 <= bytes.size() && byte(at) == 0xFF && byte(at + 1) != 0xDA;
             at += 2 + be16(at + 2)) {
            if (byte(at + 1) == 0xE0 && bytes.mid(at + 4, 5) == QByteArrayView("JFIF\0", 5)) {
                const int units = byte(at + 11), density = be16(at + 12);
                dpi = units == 1 ? density : units == 2 ? density * 2.54 : 0;
                break;
            }
        }
    } else if (bytes.startsWith("\x89PNG")) {
        for (qsizetype at = 8; at + 8 <= bytes.size(); at += 12 + be32(at)) {
            if (bytes.mid(at + 4, 4) == "pHYs") {
                if (byte(at + 16) == 1) // pixels per metre
                    dpi = be32(at + 8) * 0.0254;
                break;
            }
            if (bytes.mid(at + 4, 4) == "IDAT")
                break;
        }
    }
    return dpi > 0 ? dpi : 96;
}

// The number of characters of a cell as its column's width counts them.
int storedWidth(QByteArrayView stored)
{
    return int(stored.size()); // one byte a character in Windows-1252
}

// Drops a workbook that was cancelled or failed, unwritten: closing it is what would write the
// file. Freeing it leaves open the working file that holds each sheet's rows, closed here first.
struct WorkbookDropper
{
    void operator()(lxw_workbook *workbook) const
    {
        lxw_worksheet *sheet = nullptr;
        LXW_FOREACH_WORKSHEET(sheet, workbook)
        {
            if (sheet->optimize_tmpfile) {
                std::fclose(sheet->optimize_tmpfile);
                sheet->optimize_tmpfile = nullptr;
                sheet->file = nullptr;
            }
        }
        lxw_workbook_free(workbook);
    }
};

// The text of a libxlsxwriter failure, with the system's text when the system was the cause
// (`systemError`, errno taken right after the call that failed, or 0).
QString failureText(lxw_error error, int systemError)
{
    QString text = QString::fromUtf8(lxw_strerror(error));
    if (systemError != 0)
        text += QStringLiteral(" ") + qt_error_string(systemError);
    return text;
}

// A grid row's stored texts, as the grid holds them.
using StoredRow = std::array<QByteArrayView, CardTextFieldCount>;

// A card's thumbnail as the sheet places it.
struct Picture
{
    QByteArray bytes;
    bool png = false; // else JPEG
    QSize pixels;
};

class SheetWriting
{
public:
    SheetWriting(const ExportModel &grid, const ThumbnailSource &thumbnails, const QString &workFolder)
        : m_grid(grid), m_thumbnails(thumbnails), m_workFolder(workFolder)
    {
    }

    bool cancelled() const { return m_cancelled; }

    // The text of a failure that write() returned.
    QString failure(lxw_error error) const
    {
        // A working file of the program's own: the system's text says it all.
        return m_ownFailure.isEmpty() ? failureText(error, m_systemError) : m_ownFailure;
    }

    lxw_error write(lxw_workbook *workbook, const QByteArray &sheetName, const WorkbookProgress &progress)
    {
        errno = 0;
        m_sheet = workbook_add_worksheet(workbook, sheetName.constData());
        if (!m_sheet) {
            // The name is valid by now: the sheet's working file could not be made, or memory ran out.
            m_systemError = errno;
            return m_systemError ? LXW_ERROR_CREATING_TMPFILE : LXW_ERROR_MEMORY_MALLOC_FAILED;
        }
        m_bold = workbook_add_format(workbook);
        format_set_bold(m_bold);
        format_set_align(m_bold, LXW_ALIGN_VERTICAL_CENTER);
        // Data cells sit at the top of rows made high by a thumbnail.
        m_top = workbook_add_format(workbook);
        format_set_align(m_top, LXW_ALIGN_VERTICAL_TOP);
        m_wrapped = workbook_add_format(workbook);
        format_set_align(m_wrapped, LXW_ALIGN_VERTICAL_TOP);
        format_set_text_wrap(m_wrapped);
        m_date = workbook_add_format(workbook);
        format_set_align(m_date, LXW_ALIGN_VERTICAL_TOP);
        format_set_num_format(m_date, "dd/mm/yyyy");

        // Printed: across the page, all columns on one page wide, the header on every page.
        worksheet_set_landscape(m_sheet);
        worksheet_fit_to_pages(m_sheet, 1, 0);

        const int rows = m_grid.rowCount();
        lxw_error error = worksheet_repeat_rows(m_sheet, 0, 0);
        if (!error)
            error = setColumnWidths();
        if (!error)
            error = writeHeader(rows);
        for (int row = 0; row < rows && !error; ++row) {
            error = writeRow(row);
            if (!error && progress && !progress(row + 1, rows)) {
                m_cancelled = true;
                break;
            }
        }
        return error;
    }

private:
    bool isCard(int row) const { return row < m_grid.cardRows(); }

    const QString *typed(int row, int gridColumn) const
    {
        return m_grid.hasTypedText() ? m_grid.typedText(row, gridColumn) : nullptr;
    }

    // The characters of a text cell as written, or 0 for a cell of another kind.
    int textLength(int row, const WorkbookColumn &column, const StoredRow &stored) const
    {
        if (column.content != Content::Text && column.content != Content::Date)
            return 0;
        if (const QString *text = typed(row, column.gridColumn))
            return int(CellText::typedCell(*text).size());
        return storedWidth(stored[size_t(column.gridColumn - 1)]);
    }

    lxw_error setColumnWidths()
    {
        std::array<int, WorkbookWriter::ColumnCount> longest{};
        for (int row = 0; row < m_grid.rowCount(); ++row) {
            const auto stored = m_grid.storedRow(row);
            for (int c = 0; c < WorkbookWriter::ColumnCount; ++c) {
                const WorkbookColumn &column = Columns[size_t(c)];
                int width = 0;
                switch (column.content) {
                case Content::Position: width = isCard(row) ? int(QString::number(row + 1).size()) : 0; break;
                case Content::Photo: break;
                case Content::Mark: width = isCard(row) ? 2 : 0; break;
                case Content::Text:
                case Content::Date: width = textLength(row, column, stored); break;
                }
                longest[size_t(c)] = std::max(longest[size_t(c)], width);
            }
        }
        for (int c = 0; c < WorkbookWriter::ColumnCount; ++c) {
            const WorkbookColumn &column = Columns[size_t(c)];
            double width = PhotoColumnWidth;
            if (column.content != Content::Photo) {
                const double header = QString::fromUtf8(column.header).size() + FilterButtonRoom;
                width = std::clamp(std::max<double>(longest[size_t(c)] + 1, header), NarrowestColumn, WidestColumn);
            }
            m_widths[size_t(c)] = width;
            if (const lxw_error error = worksheet_set_column(m_sheet, lxw_col_t(c), lxw_col_t(c), width, nullptr))
                return error;
        }
        return LXW_NO_ERROR;
    }

    lxw_error writeHeader(int rows)
    {
        if (const lxw_error error = worksheet_set_row(m_sheet, 0, HeaderRowPoints, nullptr))
            return error;
        for (int c = 0; c < WorkbookWriter::ColumnCount; ++c) {
            if (const lxw_error error = worksheet_write_string(m_sheet, 0, lxw_col_t(c), Columns[size_t(c)].header, m_bold))
                return error;
        }
        worksheet_freeze_panes(m_sheet, 1, 0);
        return worksheet_autofilter(m_sheet, 0, 0, lxw_row_t(std::max(rows, 1)), WorkbookWriter::ColumnCount - 1);
    }

    // The height a row needs for the lines of its wrapped cells, in points; 0 when one line does.
    // A line of a column holds about as many characters as the column's width counts.
    double wrappedPoints(int row, const StoredRow &stored) const
    {
        int lines = 1;
        for (int c = 0; c < WorkbookWriter::ColumnCount; ++c) {
            const WorkbookColumn &column = Columns[size_t(c)];
            if (!column.wraps)
                continue;
            const int perLine = std::max(1, int(m_widths[size_t(c)]) - 1);
            lines = std::max(lines, (textLength(row, column, stored) + perLine - 1) / perLine);
        }
        return lines > 1 ? std::min(lines * LinePoints, MostRowPoints) : 0;
    }

    lxw_error writeRow(int row)
    {
        const lxw_row_t at = lxw_row_t(row + 1);
        const auto stored = m_grid.storedRow(row);
        // The thumbnail first: the first one makes every row from there on as high as a picture.
        const std::optional<Picture> picture = isCard(row) && m_thumbnails ? thumbnailOf(row + 1) : std::nullopt;
        if (picture && !m_pictureRows) {
            // Rows are written as they come and leave memory; the library places pictures by the
            // sheet's default row height, so every data row takes the height of a thumbnail row
            // from the first picture on. The header keeps its own height.
            worksheet_set_default_row(m_sheet, PictureRowPoints, LXW_FALSE);
            m_pictureRows = true;
        }
        if (const double points = wrappedPoints(row, stored); points > (m_pictureRows ? PictureRowPoints : LinePoints)) {
            if (const lxw_error error = worksheet_set_row(m_sheet, at, points, nullptr))
                return error;
        }
        for (int c = 0; c < WorkbookWriter::ColumnCount; ++c) {
            const WorkbookColumn &column = Columns[size_t(c)];
            const lxw_col_t col = lxw_col_t(c);
            lxw_format *format = column.wraps ? m_wrapped : m_top;
            lxw_error error = LXW_NO_ERROR;
            switch (column.content) {
            case Content::Position:
                if (isCard(row))
                    error = worksheet_write_number(m_sheet, at, col, row + 1, format);
                break;
            case Content::Photo:
                if (picture)
                    error = placePicture(at, row + 1, *picture);
                break;
            case Content::Mark:
                if (isCard(row))
                    error = worksheet_write_string(m_sheet, at, col, m_grid.isSelected(row) ? "S\xC3\xAC" : "No", format);
                break;
            case Content::Date:
            case Content::Text: {
                const char *text = nullptr;
                if (const QString *typedText = typed(row, column.gridColumn)) {
                    text = m_text.fromTyped(*typedText);
                } else {
                    const QByteArrayView bytes = stored[size_t(column.gridColumn - 1)];
                    if (column.content == Content::Date) {
                        if (const QDate date = parseDate(QString::fromLatin1(bytes)); date.isValid() && date.year() >= 1900) {
                            // The sheet's dates start in 1900.
                            lxw_datetime when{date.year(), date.month(), date.day(), 0, 0, 0};
                            error = worksheet_write_datetime(m_sheet, at, col, &when, m_date);
                            break;
                        }
                    }
                    text = m_text.fromStored(bytes);
                }
                // A string cell: a text beginning with = + - or @ stays that text.
                if (*text)
                    error = worksheet_write_string(m_sheet, at, col, text, format);
                break;
            }
            }
            if (error)
                return error;
        }
        return LXW_NO_ERROR;
    }

    // The card's thumbnail, when it is a JPEG or PNG picture; nothing for a card without one.
    std::optional<Picture> thumbnailOf(int position) const
    {
        Picture picture;
        picture.bytes = m_thumbnails(position);
        if (picture.bytes.isEmpty())
            return std::nullopt;
        QBuffer buffer;
        buffer.setData(picture.bytes);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer);
        const QByteArray format = reader.format();
        picture.pixels = reader.size();
        picture.png = format == "png";
        if ((format != "jpeg" && !picture.png) || picture.pixels.isEmpty())
            return std::nullopt;
        return picture;
    }

    // The card's thumbnail in its cell, reduced to fit when larger, centred across the cell. The
    // library reads it from a working file, written here so that a full disk says so in the
    // system's words.
    lxw_error placePicture(lxw_row_t at, int position, const Picture &picture)
    {
        if (!m_pictureFolder) {
            m_pictureFolder = std::make_unique<QTemporaryDir>(QDir(m_workFolder).filePath(QStringLiteral("foto-XXXXXX")));
            if (!m_pictureFolder->isValid()) {
                m_ownFailure = m_pictureFolder->errorString();
                return LXW_ERROR_CREATING_TMPFILE;
            }
        }
        const QString path = m_pictureFolder->filePath(QString::number(position) + QLatin1String(picture.png ? ".png" : ".jpg"));
        QFile file(path);
        Status written = file.open(QIODevice::WriteOnly | QIODevice::Truncate) ? Status() : Status::failure(file.errorString());
        if (written)
            written = writeInPlace(file, 0, picture.bytes.constData(), picture.bytes.size());
        file.close();
        if (!written) {
            m_ownFailure = written.error();
            return LXW_ERROR_CREATING_TMPFILE;
        }

        // The library shows a picture at its pixel size times 96 / its density, then scaled.
        const double shown = 96.0 / pictureDpi(picture.bytes);
        const double width = picture.pixels.width() * shown, height = picture.pixels.height() * shown;
        const double fit = std::min({1.0, (PhotoColumnPixels - 2.0 * PictureMargin) / width,
                                     double(WorkbookWriter::ThumbnailHeight) / height});
        lxw_image_options options{};
        options.x_scale = fit;
        options.y_scale = fit;
        options.x_offset = int(std::lround((PhotoColumnPixels - width * fit) / 2));
        options.y_offset = PictureMargin;
        // Hidden with its row when the filter hides the row.
        options.object_position = LXW_OBJECT_MOVE_AND_SIZE;
        const QByteArray description = QStringLiteral("Foto %1").arg(position).toUtf8();
        options.description = const_cast<char *>(description.constData());
        const QByteArray fileName = libraryFileName(path);
        errno = 0;
        const lxw_error error = worksheet_insert_image_opt(m_sheet, at, PhotoColumn, fileName.constData(), &options);
        if (error)
            m_systemError = errno;
        return error;
    }

    const ExportModel &m_grid;
    const ThumbnailSource &m_thumbnails;
    QString m_workFolder;
    lxw_worksheet *m_sheet = nullptr;
    lxw_format *m_bold = nullptr;
    lxw_format *m_top = nullptr;
    lxw_format *m_wrapped = nullptr;
    lxw_format *m_date = nullptr;
    std::array<double, WorkbookWriter::ColumnCount> m_widths{};
    CellText m_text;
    bool m_pictureRows = false;
    bool m_cancelled = false;
    // The thumbnails' working files, read by the library until the workbook is closed.
    std::unique_ptr<QTemporaryDir> m_pictureFolder;
    int m_systemError = 0;
    QString m_ownFailure;
};

} // namespace

QString WorkbookWriter::sheetName(const QString &albumName)
{
    constexpr qsizetype MostCharacters = 31;
    QString name = trimmed(albumName);
    for (QChar &c : name) {
        if (QStringView(u"[]:*?/\\").contains(c))
            c = u'_';
    }
    if (name.size() > MostCharacters)
        name.truncate(name.at(MostCharacters - 1).isHighSurrogate() ? MostCharacters - 1 : MostCharacters);
    // An apostrophe at either end would be taken for the quotes of a sheet reference.
    if (name.startsWith(u'\''))
        name[0] = u'_';
    if (name.endsWith(u'\''))
        name[name.size() - 1] = u'_';
    // A spreadsheet program keeps "History" for a sheet of its own.
    if (name.isEmpty() || name.compare(QLatin1String("History"), Qt::CaseInsensitive) == 0)
        name = name.isEmpty() ? QStringLiteral("Album") : name + u'_';
    return name;
}

WorkbookWriter::WorkbookWriter(const ExportModel &grid, const QString &albumName) : m_grid(grid), m_albumName(albumName) {}

WorkbookOutcome WorkbookWriter::write(const QString &path, const QString &workFolder) const
{
    using Ending = WorkbookOutcome::Ending;
    const QByteArray fileName = libraryFileName(path);
    QByteArray folderName = libraryFileName(workFolder);
    lxw_workbook_options options{};
    // Each row goes to a working file as soon as it is complete, strings in place rather than in
    // a table of the whole sheet.
    options.constant_memory = LXW_TRUE;
    options.tmpdir = folderName.data();
    std::unique_ptr<lxw_workbook, WorkbookDropper> workbook(workbook_new_opt(fileName.constData(), &options));
    if (!workbook)
        return WorkbookOutcome::failure(Ending::MakingFailed, failureText(LXW_ERROR_MEMORY_MALLOC_FAILED, 0));

    const QByteArray sheet = sheetName(m_albumName).toUtf8();
    lxw_error error = workbook_validate_sheet_name(workbook.get(), sheet.constData());
    if (error)
        return WorkbookOutcome::failure(Ending::MakingFailed, failureText(error, 0));
    // After the workbook, so that its working files go only once it is closed or dropped.
    SheetWriting writing(m_grid, m_thumbnails, workFolder);
    error = writing.write(workbook.get(), sheet, m_progress);
    if (writing.cancelled())
        return WorkbookOutcome::cancelled();
    if (error)
        return WorkbookOutcome::failure(Ending::MakingFailed, writing.failure(error));

    errno = 0;
    error = workbook_close(workbook.release());
    if (error)
        return WorkbookOutcome::failure(Ending::MakingFailed, failureText(error, errno));
    return {};
}

QString workbookFileName(const QString &albumName)
{
    return trimmed(albumName) + QStringLiteral(".xlsx");
}

WorkbookOutcome writeWorkbookFile(const WorkbookWriter &writer, const QString &path)
{
    using Ending = WorkbookOutcome::Ending;
    // The library writes a whole file by name, so the workbook is made in a working folder of
    // its own and then copied over `path` as every replaced file is.
    QTemporaryDir work(QDir(QDir::tempPath()).filePath(QStringLiteral("confettia-xlsx-XXXXXX")));
    if (!work.isValid())
        return WorkbookOutcome::failure(Ending::MakingFailed, work.errorString());
    const QString made = work.filePath(QStringLiteral("cartella.xlsx"));
    if (WorkbookOutcome written = writer.write(made, work.path()); !written)
        return written;
    if (const Status copied = copyFileReplacing(made, path); !copied)
        return WorkbookOutcome::failure(Ending::PlacingFailed, copied.error());
    return {};
}

} // namespace confettia
