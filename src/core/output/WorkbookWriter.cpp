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

#include <xlsxwriter.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <memory>
#include <string>

namespace confettia {

namespace {

enum class Content { Position, Photo, Text, Date, Mark };

struct WorkbookColumn
{
    const char *header;
    Content content;
    int gridColumn; // the ExportModel column it takes its text from; -1 for none
};

const std::array<WorkbookColumn, WorkbookWriter::ColumnCount> Columns = {{
    {"N.", Content::Position, 0},
    {"Foto", Content::Photo, -1},
    {"Codice identificativo", Content::Text, 9},
    {"Titolo foto", Content::Text, 1},
    {"Descrizione", Content::Text, 2},
    {"Data scatto", Content::Date, 3},
    {"Fotocamera", Content::Text, 4},
    {"Location", Content::Text, 5},
    {"Fotografo", Content::Text, 6},
    {"Soggetti rappresentati", Content::Text, 7},
    {"Fotoritocco", Content::Text, 8},
    {"Pubblicazioni", Content::Text, 10},
    {"Giudizio", Content::Text, 11},
    {"Note", Content::Text, 12},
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
// The most characters a cell holds.
constexpr qsizetype MostCellCharacters = 32767;
constexpr int ProgressEveryRows = 1024;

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

// Frees the workbook however the writing ends; closing it is what writes the file.
struct WorkbookCloser
{
    void operator()(lxw_workbook *workbook) const { workbook_close(workbook); }
};

// The text of a libxlsxwriter failure, with the system's text when the system was the cause.
QString failureText(lxw_error error, int systemError)
{
    QString text = QString::fromUtf8(lxw_strerror(error));
    switch (error) {
    case LXW_ERROR_CREATING_XLSX_FILE:
    case LXW_ERROR_CREATING_TMPFILE:
    case LXW_ERROR_READING_TMPFILE:
    case LXW_ERROR_ZIP_FILE_OPERATION:
    case LXW_ERROR_ZIP_FILE_ADD:
    case LXW_ERROR_ZIP_CLOSE:
        if (systemError != 0)
            text += QStringLiteral(" ") + qt_error_string(systemError);
        break;
    default:
        break;
    }
    return text;
}

class SheetWriting
{
public:
    SheetWriting(const ExportModel &grid, const ThumbnailSource &thumbnails) : m_grid(grid), m_thumbnails(thumbnails) {}

    // The system's error number when the system refused what failed.
    int systemError() const { return m_systemError; }

    lxw_error write(lxw_workbook *workbook, const QByteArray &sheetName, const ExportProgress &progress)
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
        m_date = workbook_add_format(workbook);
        format_set_align(m_date, LXW_ALIGN_VERTICAL_TOP);
        format_set_num_format(m_date, "dd/mm/yyyy");

        const int rows = m_grid.rowCount();
        lxw_error error = setColumnWidths();
        if (!error)
            error = writeHeader(rows);
        for (int row = 0; row < rows && !error; ++row) {
            error = writeRow(row);
            if (progress && (row + 1) % ProgressEveryRows == 0)
                progress(row + 1, rows);
        }
        if (!error && progress)
            progress(rows, rows);
        return error;
    }

private:
    bool isCard(int row) const { return row < m_grid.cardRows(); }

    const QString *typed(int row, int gridColumn) const
    {
        return m_grid.hasTypedText() ? m_grid.typedText(row, gridColumn) : nullptr;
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
                case Content::Date:
                    if (const QString *text = typed(row, column.gridColumn))
                        width = int(CellText::typedCell(*text).size());
                    else
                        width = storedWidth(stored[size_t(column.gridColumn - 1)]);
                    break;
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

    lxw_error writeRow(int row)
    {
        const lxw_row_t at = lxw_row_t(row + 1);
        const auto stored = m_grid.storedRow(row);
        for (int c = 0; c < WorkbookWriter::ColumnCount; ++c) {
            const WorkbookColumn &column = Columns[size_t(c)];
            const lxw_col_t col = lxw_col_t(c);
            lxw_error error = LXW_NO_ERROR;
            switch (column.content) {
            case Content::Position:
                if (isCard(row))
                    error = worksheet_write_number(m_sheet, at, col, row + 1, m_top);
                break;
            case Content::Photo:
                if (isCard(row) && m_thumbnails)
                    error = placeThumbnail(at, row + 1);
                break;
            case Content::Mark:
                if (isCard(row))
                    error = worksheet_write_string(m_sheet, at, col, m_grid.isSelected(row) ? "S\xC3\xAC" : "No", m_top);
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
                    error = worksheet_write_string(m_sheet, at, col, text, m_top);
                break;
            }
            }
            if (error)
                return error;
        }
        return LXW_NO_ERROR;
    }

    // The card's thumbnail in its cell, reduced to fit when larger, centred across the cell. A
    // thumbnail that is not a JPEG or PNG picture leaves the cell empty.
    lxw_error placeThumbnail(lxw_row_t at, int position)
    {
        const QByteArray picture = m_thumbnails(position);
        if (picture.isEmpty())
            return LXW_NO_ERROR;
        QBuffer buffer;
        buffer.setData(picture);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer);
        const QByteArray format = reader.format();
        const QSize pixels = reader.size();
        if ((format != "jpeg" && format != "png") || pixels.isEmpty())
            return LXW_NO_ERROR;
        if (!m_pictureRows) {
            // Rows are written as they come and leave memory; the library places pictures by the
            // sheet's default row height, so every data row takes the height of a thumbnail row
            // from the first picture on. The header keeps its own height.
            worksheet_set_default_row(m_sheet, PictureRowPoints, LXW_FALSE);
            m_pictureRows = true;
        }
        // The library shows a picture at its pixel size times 96 / its density, then scaled.
        const double shown = 96.0 / pictureDpi(picture);
        const double width = pixels.width() * shown, height = pixels.height() * shown;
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
        return worksheet_insert_image_buffer_opt(m_sheet, at, PhotoColumn,
                                                 reinterpret_cast<const unsigned char *>(picture.constData()),
                                                 size_t(picture.size()), &options);
    }

    const ExportModel &m_grid;
    const ThumbnailSource &m_thumbnails;
    lxw_worksheet *m_sheet = nullptr;
    lxw_format *m_bold = nullptr;
    lxw_format *m_top = nullptr;
    lxw_format *m_date = nullptr;
    CellText m_text;
    bool m_pictureRows = false;
    int m_systemError = 0;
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

Status WorkbookWriter::write(const QString &path, const QString &workFolder) const
{
    const QByteArray fileName = libraryFileName(path);
    QByteArray folderName = libraryFileName(workFolder);
    lxw_workbook_options options{};
    // Each row goes to a working file as soon as it is complete, strings in place rather than in
    // a table of the whole sheet.
    options.constant_memory = LXW_TRUE;
    options.tmpdir = folderName.data();
    std::unique_ptr<lxw_workbook, WorkbookCloser> workbook(workbook_new_opt(fileName.constData(), &options));
    if (!workbook)
        return Status::failure(failureText(LXW_ERROR_MEMORY_MALLOC_FAILED, 0));

    const QByteArray sheet = sheetName(m_albumName).toUtf8();
    lxw_error error = workbook_validate_sheet_name(workbook.get(), sheet.constData());
    if (error)
        return Status::failure(failureText(error, 0));
    SheetWriting writing(m_grid, m_thumbnails);
    if ((error = writing.write(workbook.get(), sheet, m_progress)))
        return Status::failure(failureText(error, writing.systemError())); // the half-made workbook is dropped

    errno = 0;
    error = workbook_close(workbook.release());
    if (error)
        return Status::failure(failureText(error, errno));
    return {};
}

QString workbookFileName(const QString &albumName)
{
    return trimmed(albumName) + QStringLiteral(".xlsx");
}

Status writeWorkbookFile(const WorkbookWriter &writer, const QString &path)
{
    // The library writes a whole file by name, so the workbook is made in a working folder of
    // its own and then copied over `path` as every replaced file is.
    QTemporaryDir work(QDir(QDir::tempPath()).filePath(QStringLiteral("confettia-xlsx-XXXXXX")));
    if (!work.isValid())
        return Status::failure(work.errorString());
    const QString made = work.filePath(QStringLiteral("cartella.xlsx"));
    if (const Status written = writer.write(made, work.path()); !written)
        return written;
    return copyFileReplacing(made, path);
}

} // namespace confettia
