// The .xlsx workbook of the export grid, read back with openpyxl: cells and their types, the
// album's Windows-1252 texts in Unicode, texts that look like formulas, the typed cells, the
// thumbnails in their rows, the header, the sheet's name, the page as printed, failures that keep
// the old file and say where they happened, and a cancel that leaves nothing.
#include "core/output/ExportModel.h"
#include "core/output/WorkbookThumbnails.h"
#include "core/output/WorkbookWriter.h"
#include "core/photos/ThumbnailCache.h"
#include "core/store/StorePaths.h"
#include "core/system/FileSync.h"

#include "Photos.h"
#include "TestFolder.h"
#include "WorkbookReader.h"

#include <QBuffer>
#include <QDir>
#include <QImageWriter>
#include <QJsonArray>
#include <QJsonObject>
#include <QtTest>

#include <algorithm>
#include <cerrno>

Q_DECLARE_METATYPE(confettia::WorkbookOutcome::Ending)

using namespace confettia;
using namespace confettia::test;

namespace {

// Column numbers of the workbook (A = 1).
enum Col { N = 1, Foto, Codice, Titolo, Descrizione, Data, Fotocamera, Location, Fotografo, Soggetti, Fotoritocco,
           Pubblicazioni, Giudizio, Note, Selezionata };

// A field's stored bytes as they are, Windows-1252, with their length byte.
void setStored(TScheda &card, CardField field, QByteArrayView bytes)
{
    const FieldLayout layout = layoutOf(field);
    card.bytes[size_t(layout.offset)] = quint8(bytes.size());
    std::copy(bytes.begin(), bytes.end(), card.bytes.begin() + layout.offset + 1);
}

QByteArray pictureBytes(const QImage &image, const char *format, int dotsPerInch = 96)
{
    QImage copy = image;
    copy.setDotsPerMeterX(qRound(dotsPerInch / 0.0254));
    copy.setDotsPerMeterY(qRound(dotsPerInch / 0.0254));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter(&buffer, format).write(copy);
    return bytes;
}

// Five cards; the thumbnails of the test below are given for cards 1, 3, 4 and 5.
QList<TScheda> fiveCards()
{
    TScheda first;
    // Euro sign, en dash and curly quotes are bytes 80, 96, 93 and 94 of Windows-1252.
    setStored(first, CardField::Titolo, "Il taglio \x96 \x93S\xEC\x94 \x80 120");
    setStored(first, CardField::Descrizione, "\xE0\xE8\xEC\xF2\xF9 \xC0\xC8\xCC\xD2\xD9");
    setStored(first, CardField::Data, "17/06/2023");
    setStored(first, CardField::Abiti, "=SUM(A1)");
    setStored(first, CardField::Fotocamera, "+39 333");
    setStored(first, CardField::Location, "-");
    setStored(first, CardField::Fotografo, "@home");
    // A control character that XML cannot hold as it is.
    setStored(first, CardField::Accessori, "sposi\x01testimoni");
    setStored(first, CardField::Trucco, "Rivista");
    setSegnala(first, true);

    TScheda second;
    setStored(second, CardField::Titolo, "Sposi");
    setStored(second, CardField::Data, "31/04/2023"); // April has 30 days
    setStored(second, CardField::Descrizione, QByteArray(250, 'd'));
    setSegnala(second, false);

    TScheda third;
    setStored(third, CardField::Data, "estate '21");
    setSegnala(third, false);

    TScheda fourth;
    setStored(fourth, CardField::Data, "01/01/1899"); // before the sheet's first date
    setStored(fourth, CardField::Segnala, "Forse");

    TScheda fifth;
    setStored(fifth, CardField::Data, "29/02/2024");
    setStored(fifth, CardField::Note, "Nota");
    setSegnala(fifth, false);
    return {first, second, third, fourth, fifth};
}

} // namespace

class TestWorkbookWriter : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestFolder> folder;
    QString temporary; // the system's temporary folder while the tests run
    std::unique_ptr<ExportModel> grid;
    QJsonObject book;          // with thumbnails
    QJsonObject plainBook;     // the same grid without a thumbnail source
    QList<int> thumbnailsAsked;

private slots:
    // Nothing of a workbook is left in the system's temporary folder, written or not.
    void noWorkingFileLeft() const
    {
        const QStringList left = QDir(temporary).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        QVERIFY2(left.isEmpty(), qPrintable(left.join(u' ')));
    }

    void initTestCase()
    {
        folder = std::make_unique<TestFolder>();
        // A temporary folder of the test's own, so that what is left there shows.
        temporary = folder->file(QStringLiteral("temporanea"));
        QVERIFY(QDir().mkpath(temporary));
        qputenv("TMPDIR", QFile::encodeName(temporary));
        QCOMPARE(QDir(QDir::tempPath()), QDir(temporary));
        grid = std::make_unique<ExportModel>();
        QVERIFY(grid->fillFromAlbum(writeAlbum(*folder, QStringLiteral("Sposi"), fiveCards())));
        // What the user typed into the grid's editable columns: Fotoritocco 8, Giudizio 11, Note 12.
        grid->setData(grid->index(0, 8), QStringLiteral("=1+1"));
        grid->setData(grid->index(1, 11), QStringLiteral("Łódź – ok"));
        grid->setData(grid->index(2, 12), QStringLiteral("  spazi  "));
        grid->setData(grid->index(0, 12), QStringLiteral("Cafe\u0301")); // accent as a separate mark
        grid->setData(grid->index(3, 12), QStringLiteral("nota lunga ").repeated(60)); // 660 characters

        WorkbookWriter writer(*grid, QStringLiteral("Sposi"));
        writer.setThumbnails([this](int position) {
            thumbnailsAsked << position;
            switch (position) {
            case 1: return jpegBytes(halves(QSize(144, 96), Qt::red, Qt::blue));
            case 3: return pictureBytes(halves(QSize(64, 96), Qt::green, Qt::white), "png");
            case 4: return QByteArray("non è una foto");
            // Without its density taken into account, a 72-dpi picture would show at 4/3 of its
            // size and reach into the next row; a panorama would reach into the next column.
            case 5: return pictureBytes(halves(QSize(400, 90), Qt::black, Qt::yellow), "jpeg", 72);
            default: return QByteArray();
            }
        });
        const QString path = folder->file(QStringLiteral("foto.xlsx"));
        const WorkbookOutcome written = writeWorkbookFile(writer, path);
        QVERIFY2(written, qPrintable(written.error()));

        WorkbookWriter plain(*grid, QStringLiteral("Sposi"));
        const QString plainPath = folder->file(QStringLiteral("testo.xlsx"));
        QVERIFY(writeWorkbookFile(plain, plainPath));

        QString error;
        const QJsonArray books = readWorkbooks({path, plainPath}, &error);
        QVERIFY2(books.size() == 2, qPrintable(error));
        book = books[0].toObject();
        plainBook = books[1].toObject();
        // No working file is left beside the workbook.
        QCOMPARE(QDir(folder->path()).entryList({QStringLiteral("*.xlsx*")}, QDir::Files),
                 (QStringList{QStringLiteral("foto.xlsx"), QStringLiteral("testo.xlsx")}));
    }

    void cleanupTestCase()
    {
        grid.reset();
        folder.reset();
    }

    void cells_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<QVariant>("value"); // an invalid value: the cell is empty
        QTest::addColumn<QString>("type");   // openpyxl's: n number, s string, d date
        QTest::addColumn<QString>("format");

        const QString General = QStringLiteral("General");
        QTest::newRow("header N.") << 1 << int(N) << QVariant("N.") << "s" << General;
        QTest::newRow("header Foto") << 1 << int(Foto) << QVariant("Foto") << "s" << General;
        QTest::newRow("header Codice") << 1 << int(Codice) << QVariant("Codice identificativo") << "s" << General;
        QTest::newRow("header Titolo") << 1 << int(Titolo) << QVariant("Titolo foto") << "s" << General;
        QTest::newRow("header Descrizione") << 1 << int(Descrizione) << QVariant("Descrizione") << "s" << General;
        QTest::newRow("header Data") << 1 << int(Data) << QVariant("Data scatto") << "s" << General;
        QTest::newRow("header Fotocamera") << 1 << int(Fotocamera) << QVariant("Fotocamera") << "s" << General;
        QTest::newRow("header Location") << 1 << int(Location) << QVariant("Location") << "s" << General;
        QTest::newRow("header Fotografo") << 1 << int(Fotografo) << QVariant("Fotografo") << "s" << General;
        QTest::newRow("header Soggetti") << 1 << int(Soggetti) << QVariant("Soggetti rappresentati") << "s" << General;
        QTest::newRow("header Fotoritocco") << 1 << int(Fotoritocco) << QVariant("Fotoritocco") << "s" << General;
        QTest::newRow("header Pubblicazioni") << 1 << int(Pubblicazioni) << QVariant("Pubblicazioni") << "s" << General;
        QTest::newRow("header Giudizio") << 1 << int(Giudizio) << QVariant("Giudizio") << "s" << General;
        QTest::newRow("header Note") << 1 << int(Note) << QVariant("Note") << "s" << General;
        QTest::newRow("header Selezionata") << 1 << int(Selezionata) << QVariant("Selezionata") << "s" << General;

        QTest::newRow("position is a number") << 2 << int(N) << QVariant(1) << "n" << General;
        QTest::newRow("last position") << 6 << int(N) << QVariant(5) << "n" << General;
        QTest::newRow("photo cell holds no value") << 2 << int(Foto) << QVariant() << "" << "";
        QTest::newRow("Windows-1252 specials") << 2 << int(Titolo) << QVariant("Il taglio – “Sì” € 120") << "s" << General;
        QTest::newRow("accented letters") << 2 << int(Descrizione) << QVariant("àèìòù ÀÈÌÒÙ") << "s" << General;
        QTest::newRow("date") << 2 << int(Data) << QVariant("2023-06-17T00:00:00") << "d" << "dd/mm/yyyy";
        QTest::newRow("leap day") << 6 << int(Data) << QVariant("2024-02-29T00:00:00") << "d" << "dd/mm/yyyy";
        QTest::newRow("no such day: text") << 3 << int(Data) << QVariant("31/04/2023") << "s" << General;
        QTest::newRow("not a date: text") << 4 << int(Data) << QVariant("estate '21") << "s" << General;
        QTest::newRow("before 1900: text") << 5 << int(Data) << QVariant("01/01/1899") << "s" << General;
        QTest::newRow("equals sign") << 2 << int(Codice) << QVariant("=SUM(A1)") << "s" << General;
        QTest::newRow("plus sign") << 2 << int(Fotocamera) << QVariant("+39 333") << "s" << General;
        QTest::newRow("minus alone") << 2 << int(Location) << QVariant("-") << "s" << General;
        QTest::newRow("at sign") << 2 << int(Fotografo) << QVariant("@home") << "s" << General;
        // Written the way the format escapes a character XML cannot hold, which a spreadsheet program
        // shows as the character; the workbook stays readable.
        QTest::newRow("control character escaped") << 2 << int(Soggetti) << QVariant("sposi_x0001_testimoni") << "s" << General;
        QTest::newRow("stored field") << 2 << int(Pubblicazioni) << QVariant("Rivista") << "s" << General;
        QTest::newRow("empty field") << 3 << int(Fotocamera) << QVariant() << "" << "";
        QTest::newRow("typed formula-like") << 2 << int(Fotoritocco) << QVariant("=1+1") << "s" << General;
        QTest::newRow("typed beyond Windows-1252") << 3 << int(Giudizio) << QVariant("Łódź – ok") << "s" << General;
        QTest::newRow("typed, trimmed") << 4 << int(Note) << QVariant("spazi") << "s" << General;
        QTest::newRow("typed, accent composed") << 2 << int(Note) << QVariant("Café") << "s" << General;
        QTest::newRow("marked") << 2 << int(Selezionata) << QVariant("Sì") << "s" << General;
        QTest::newRow("not marked") << 3 << int(Selezionata) << QVariant("No") << "s" << General;
        QTest::newRow("neither mark reads No") << 5 << int(Selezionata) << QVariant("No") << "s" << General;
    }

    void cells()
    {
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(QVariant, value);
        QFETCH(QString, type);
        QFETCH(QString, format);
        const QJsonObject cell = cellAt(book, row, column);
        if (!value.isValid()) {
            QVERIFY2(cell.isEmpty(), qPrintable(cell.value(QStringLiteral("value")).toVariant().toString()));
            return;
        }
        QCOMPARE(cell.value(QStringLiteral("value")).toVariant(), value);
        QCOMPARE(cell.value(QStringLiteral("type")).toString(), type);
        QCOMPARE(cell.value(QStringLiteral("format")).toString(), format);
        QCOMPARE(cell.value(QStringLiteral("bold")).toBool(), row == 1);
        // The same cell without thumbnails.
        QCOMPARE(cellAt(plainBook, row, column), cell);
    }

    void noCellIsAFormula()
    {
        QCOMPARE(book.value(QStringLiteral("formulas")).toInt(), 0);
        for (const QJsonValue &cell : book.value(QStringLiteral("cells")).toArray())
            QVERIFY(cell.toObject().value(QStringLiteral("type")).toString() != QLatin1String("f"));
    }

    void headerFrozenAndFiltered()
    {
        for (const QJsonObject &b : {book, plainBook}) {
            QCOMPARE(b.value(QStringLiteral("sheets")).toArray(), QJsonArray{QStringLiteral("Sposi")});
            QCOMPARE(b.value(QStringLiteral("freeze")).toString(), QStringLiteral("A2"));
            QCOMPARE(b.value(QStringLiteral("filter")).toString(), QStringLiteral("A1:O6"));
            QCOMPARE(b.value(QStringLiteral("maxRow")).toInt(), 6);
        }
    }

    // Printed from a spreadsheet program: across the page, every column on one page wide and the
    // rows on as many pages as they take, the header row repeated on each.
    void printedAcrossOnePageWide()
    {
        for (const QJsonObject &b : {book, plainBook}) {
            QCOMPARE(b.value(QStringLiteral("orientation")).toString(), QStringLiteral("landscape"));
            QVERIFY(b.value(QStringLiteral("fitToPage")).toBool());
            QCOMPARE(b.value(QStringLiteral("fitToWidth")).toInt(), 1);
            QCOMPARE(b.value(QStringLiteral("fitToHeight")).toInt(), 0);
            QCOMPARE(b.value(QStringLiteral("printTitleRows")).toString(), QStringLiteral("$1:$1"));
        }
    }

    // Long texts of Descrizione, Soggetti rappresentati and Note go on over the lines of their cell;
    // the other columns keep one line, and the header is not wrapped.
    void longTextsWrap_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<bool>("wrap");
        QTest::newRow("Descrizione") << 3 << int(Descrizione) << true;
        QTest::newRow("Soggetti rappresentati") << 2 << int(Soggetti) << true;
        QTest::newRow("Note, stored") << 6 << int(Note) << true;
        QTest::newRow("Note, typed") << 5 << int(Note) << true;
        QTest::newRow("Titolo") << 2 << int(Titolo) << false;
        QTest::newRow("Codice") << 2 << int(Codice) << false;
        QTest::newRow("Fotoritocco") << 2 << int(Fotoritocco) << false;
        QTest::newRow("Pubblicazioni") << 2 << int(Pubblicazioni) << false;
        QTest::newRow("Giudizio") << 3 << int(Giudizio) << false;
        QTest::newRow("header of Descrizione") << 1 << int(Descrizione) << false;
    }

    void longTextsWrap()
    {
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(bool, wrap);
        for (const QJsonObject &b : {book, plainBook}) {
            const QJsonObject cell = cellAt(b, row, column);
            QVERIFY(!cell.isEmpty());
            QCOMPARE(cell.value(QStringLiteral("wrap")).toBool(), wrap);
            // Wrapped or not, at the top of the row.
            if (row > 1)
                QCOMPARE(cell.value(QStringLiteral("vertical")).toString(), QStringLiteral("top"));
        }
    }

    // A row is as high as the lines of its longest wrapped text (15 points a line), never lower
    // than the sheet's rows: 250 characters of Descrizione take five lines of a column 60 wide,
    // which a row with a thumbnail holds already; 660 typed in Note take twelve.
    void rowsHighEnoughForTheirLines_data()
    {
        QTest::addColumn<bool>("pictures");
        QTest::addColumn<int>("row");
        QTest::addColumn<double>("points"); // 0: the sheet's default
        QTest::newRow("short texts") << false << 2 << 0.0;
        QTest::newRow("250 characters") << false << 3 << 75.0;
        QTest::newRow("660 characters") << false << 5 << 180.0;
        QTest::newRow("with thumbnails: short texts") << true << 2 << 0.0;
        QTest::newRow("with thumbnails: 250 characters") << true << 3 << 0.0;
        QTest::newRow("with thumbnails: 660 characters") << true << 5 << 180.0;
    }

    void rowsHighEnoughForTheirLines()
    {
        QFETCH(bool, pictures);
        QFETCH(int, row);
        QFETCH(double, points);
        const QJsonObject heights = (pictures ? book : plainBook).value(QStringLiteral("rowHeights")).toObject();
        QCOMPARE(heights.value(QString::number(row)).toDouble(), points);
    }

    // Widths in characters: the longest text of each column, within 6 and 60, the header and its
    // filter button included; the photo column fits a landscape thumbnail.
    void columnWidths_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<int>("width");
        QTest::newRow("N.: the narrowest") << "A" << 6;
        QTest::newRow("Foto") << "B" << 21;
        QTest::newRow("Descrizione: 250 characters, the widest") << "E" << 60;
        QTest::newRow("Data scatto: its header") << "F" << 14;
        QTest::newRow("Soggetti: its header") << "J" << 25;
        QTest::newRow("Giudizio: typed text, not the stored one") << "M" << 11;
        QTest::newRow("Selezionata: its header") << "O" << 14;
    }

    void columnWidths()
    {
        QFETCH(QString, column);
        QFETCH(int, width);
        // libxlsxwriter adds the cell padding as a fraction: 21 is stored as 21.7109375.
        const double stored = book.value(QStringLiteral("columnWidths")).toObject().value(column).toDouble();
        QCOMPARE(int(stored), width);
    }

    void thumbnailsInTheirRows()
    {
        // Asked for the cards only, in order.
        QCOMPARE(thumbnailsAsked, (QList<int>{1, 2, 3, 4, 5}));
        QList<int> rows;
        for (const QJsonValue &value : book.value(QStringLiteral("images")).toArray()) {
            const QJsonObject image = value.toObject();
            const int row = image.value(QStringLiteral("row")).toInt();
            rows << row;
            QCOMPARE(image.value(QStringLiteral("column")).toInt(), int(Foto));
            QCOMPARE(image.value(QStringLiteral("lastColumn")).toInt(), int(Foto));
            QCOMPARE(image.value(QStringLiteral("lastRow")).toInt(), row);
        }
        std::sort(rows.begin(), rows.end());
        // Cards 1, 3 and 5; card 2 has no photo and card 4's thumbnail is no picture.
        QCOMPARE(rows, (QList<int>{2, 4, 6}));
        // Rows high enough for a thumbnail of 96 pixels; the header keeps its own height.
        QCOMPARE(book.value(QStringLiteral("defaultRowHeight")).toDouble(), 75.0);
        QCOMPARE(book.value(QStringLiteral("rowHeights")).toObject().value(QStringLiteral("1")).toDouble(), 20.0);

        QCOMPARE(plainBook.value(QStringLiteral("images")).toArray().size(), 0);
        QCOMPARE(plainBook.value(QStringLiteral("defaultRowHeight")).toDouble(), 15.0);
    }

    void sheetName_data()
    {
        QTest::addColumn<QString>("album");
        QTest::addColumn<QString>("sheet");
        QTest::newRow("as it is") << "Sposi 2021" << "Sposi 2021";
        QTest::newRow("blanks around") << "  Sposi " << "Sposi";
        QTest::newRow("forbidden characters") << "a[b]c:d*e?f/g\\h" << "a_b_c_d_e_f_g_h";
        QTest::newRow("cut to 31") << "Matrimonio di Anna e Marco a Villa Giulia" << "Matrimonio di Anna e Marco a Vi";
        QTest::newRow("apostrophes at the ends") << "'Nozze'" << "_Nozze_";
        QTest::newRow("apostrophe inside kept") << "Nozze d'oro" << "Nozze d'oro";
        QTest::newRow("apostrophe left at the end by the cut")
            << "Anniversario di nozze dell'ann'o e più" << "Anniversario di nozze dell'ann_";
        QTest::newRow("empty") << "   " << "Album";
        QTest::newRow("only an apostrophe") << "'" << "_";
        QTest::newRow("accented") << "Città di Castello" << "Città di Castello";
        QTest::newRow("name kept by spreadsheets") << "history" << "history_";
    }

    // Each name also makes a workbook that the writer accepts and the reader opens with that sheet.
    void sheetName()
    {
        QFETCH(QString, album);
        QFETCH(QString, sheet);
        QCOMPARE(WorkbookWriter::sheetName(album), sheet);
        const QString path = folder->file(QStringLiteral("nome.xlsx"));
        const WorkbookOutcome written = writeWorkbookFile(WorkbookWriter(*grid, album), path);
        QVERIFY2(written, qPrintable(written.error()));
        QString error;
        const QJsonObject read = readWorkbook(path, &error);
        QVERIFY2(!read.isEmpty(), qPrintable(error));
        QCOMPARE(read.value(QStringLiteral("sheets")).toArray(), QJsonArray{sheet});
    }

    // An album without cards: the header alone, the filter over the grid's ten empty rows.
    void albumWithoutCards()
    {
        ExportModel empty;
        QVERIFY(empty.fillFromAlbum(writeAlbum(*folder, QStringLiteral("Vuoto"), {})));
        const QString path = folder->file(QStringLiteral("vuoto.xlsx"));
        QVERIFY(writeWorkbookFile(WorkbookWriter(empty, QStringLiteral("Vuoto")), path));
        const QJsonObject read = readWorkbook(path);
        QCOMPARE(read.value(QStringLiteral("cells")).toArray().size(), int(WorkbookWriter::ColumnCount));
        QCOMPARE(read.value(QStringLiteral("filter")).toString(), QStringLiteral("A1:O11"));
    }

    // A workbook that cannot be written says why in the system's words and whether it failed
    // while it was made in the temporary folder or when it was put in its place; the file that was
    // there stays as it was, and no working file is left.
    void failureKeepsTheOldFile_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("obstacle");
        QTest::addColumn<bool>("pictures");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<WorkbookOutcome::Ending>("ending");
        const auto placing = WorkbookOutcome::Ending::PlacingFailed;
        QTest::newRow("a folder holds the name") << "cartella.xlsx" << "folder" << false << QString() << placing;
        QTest::newRow("the parent is a file") << "file.txt/nuovo.xlsx" << "file" << false << qt_error_string(ENOTDIR) << placing;
        QTest::newRow("disk full") << "pieno.xlsx" << "full disk" << false << qt_error_string(ENOSPC) << placing;
        // Not libxlsxwriter's "Couldn't read image dimensions or DPI.": the disk is full.
        QTest::newRow("disk full while the thumbnails are placed")
            << "pieno.xlsx" << "full disk" << true << qt_error_string(ENOSPC) << WorkbookOutcome::Ending::MakingFailed;
    }

    void failureKeepsTheOldFile()
    {
        QFETCH(QString, target);
        QFETCH(QString, obstacle);
        QFETCH(bool, pictures);
        QFETCH(QString, reason);
        QFETCH(WorkbookOutcome::Ending, ending);
        if (obstacle == QLatin1String("folder"))
            folder->write(target + QStringLiteral("/dentro.txt"), "intatto");
        else if (obstacle == QLatin1String("file"))
            folder->write(QStringLiteral("file.txt"), "intatto");
        else
            folder->write(target, "vecchio");
        WorkbookWriter writer(*grid, QStringLiteral("Sposi"));
        if (pictures)
            writer.setThumbnails([](int) { return jpegBytes(halves(QSize(144, 96), Qt::red, Qt::blue)); });
        WorkbookOutcome written;
        {
            std::unique_ptr<DiskRoomLimit> limit;
            // Too little room for the workbook; with pictures, for the first of them.
            if (obstacle == QLatin1String("full disk"))
                limit = std::make_unique<DiskRoomLimit>(pictures ? 300 : 2000);
            written = writeWorkbookFile(writer, folder->file(target));
        }
        QVERIFY(!written);
        QCOMPARE(written.ending(), ending);
        QVERIFY(!written.error().isEmpty());
        QVERIFY(written.error() != QStringLiteral("Unknown error"));
        if (!reason.isEmpty())
            QCOMPARE(written.error(), reason);
        if (obstacle == QLatin1String("folder"))
            QCOMPARE(folder->read(target + QStringLiteral("/dentro.txt")), QByteArray("intatto"));
        else if (obstacle == QLatin1String("file"))
            QCOMPARE(folder->read(QStringLiteral("file.txt")), QByteArray("intatto"));
        else
            QCOMPARE(folder->read(target), QByteArray("vecchio"));
        noWorkingFileLeft();
    }

    // The user cancels after some rows: the writing stops there, no thumbnail is asked for after
    // it, and no workbook, half or whole, is left anywhere; a file that was there stays.
    void cancelLeavesNothing_data()
    {
        QTest::addColumn<int>("cancelAfter"); // rows written when the user cancels
        QTest::addColumn<bool>("existing");
        QTest::newRow("after the first row") << 1 << false;
        QTest::newRow("after the third row, a file there") << 3 << true;
        QTest::newRow("after the last row") << 5 << false;
    }

    void cancelLeavesNothing()
    {
        QFETCH(int, cancelAfter);
        QFETCH(bool, existing);
        const QString path = folder->file(QStringLiteral("annullato.xlsx"));
        QFile::remove(path);
        if (existing)
            folder->write(QStringLiteral("annullato.xlsx"), "vecchio");
        // Where the system lists a process's open files: none is left open by a dropped workbook
        // (its rows' working file, deleted but open, would keep its room on the disk).
        const QDir openFiles(QStringLiteral("/proc/self/fd"));
        const qsizetype openBefore = openFiles.exists() ? openFiles.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot).size() : 0;
        QList<int> asked;
        QList<std::pair<int, int>> reported;
        WorkbookWriter writer(*grid, QStringLiteral("Sposi"));
        writer.setThumbnails([&asked](int position) {
            asked << position;
            return jpegBytes(halves(QSize(144, 96), Qt::red, Qt::blue));
        });
        writer.setProgress([&](int done, int total) {
            reported.append({done, total});
            return done < cancelAfter;
        });
        const WorkbookOutcome written = writeWorkbookFile(writer, path);
        QCOMPARE(written.ending(), WorkbookOutcome::Ending::Cancelled);
        // Every row reported as it was written, up to the cancel.
        QList<std::pair<int, int>> rows;
        for (int done = 1; done <= cancelAfter; ++done)
            rows.append({done, grid->rowCount()});
        QCOMPARE(reported, rows);
        QCOMPARE(asked.size(), cancelAfter);
        if (existing)
            QCOMPARE(folder->read(QStringLiteral("annullato.xlsx")), QByteArray("vecchio"));
        else
            QVERIFY(!QFile::exists(path));
        noWorkingFileLeft();

        // Written directly, as the export does in its working folder: no file there either.
        const QString direct = folder->file(QStringLiteral("diretto.xlsx"));
        QCOMPARE(writer.write(direct, temporary).ending(), WorkbookOutcome::Ending::Cancelled);
        QVERIFY(!QFile::exists(direct));
        noWorkingFileLeft();
        if (openFiles.exists())
            QCOMPARE(openFiles.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot).size(), openBefore);
    }

    // The thumbnail of a stored photo, as the export takes it from the contact sheet's cache:
    // upright, 96 pixels high, never enlarged; the camera's own thumbnail (its colours differ from
    // the photo's here) wherever it is as large as the picture, so that the photo is not decoded.
    void storedPhotoThumbnail_data()
    {
        QTest::addColumn<QByteArray>("photo"); // empty: no file
        QTest::addColumn<QSize>("size");       // empty: no thumbnail
        QTest::addColumn<bool>("turned");      // the first colour on top, else on the left as stored
        QTest::addColumn<QColor>("first");
        QTest::addColumn<QColor>("second");
        const QColor red = Qt::red, blue = Qt::blue, green = Qt::green, yellow = Qt::yellow;
        const QByteArray landscape = jpegBytes(halves(QSize(600, 400), Qt::red, Qt::blue));
        QTest::newRow("landscape") << landscape << QSize(144, 96) << false << red << blue;
        // From the 213 x 320 thumbnail of the sheet.
        QTest::newRow("turned by its tag") << withOrientation(landscape, 6) << QSize(63, 96) << true << red << blue;
        QTest::newRow("small, not enlarged") << jpegBytes(halves(QSize(60, 40), Qt::red, Qt::blue)) << QSize(60, 40) << false
                                             << red << blue;
        // The sheet's thumbnail is 320 pixels long: four heights would enlarge it.
        QTest::newRow("panorama, no wider than four heights")
            << jpegBytes(halves(QSize(2000, 200), Qt::red, Qt::blue)) << QSize(320, 32) << false << red << blue;
        // The camera's 160 x 105 picture between its black bars.
        const CameraExif camera{0, cameraThumbnail(halves(QSize(600, 400), Qt::green, Qt::yellow))};
        QTest::newRow("the camera's thumbnail") << withExif(landscape, {}, camera) << QSize(146, 96) << false << green << yellow;
        QTest::newRow("the camera's thumbnail, turned by its tag")
            << withExif(landscape, {}, CameraExif{6, camera.thumbnail}) << QSize(63, 96) << true << green << yellow;
        // A wide photo's camera thumbnail is 160 x 88, under the 174 x 96 of the picture: the
        // photo is decoded.
        const QByteArray wide = jpegBytes(halves(QSize(1600, 900), Qt::red, Qt::blue));
        QTest::newRow("the camera's thumbnail of a wide photo, too small")
            << withExif(wide, {}, CameraExif{0, cameraThumbnail(halves(QSize(1600, 900), Qt::green, Qt::yellow))})
            << QSize(170, 96) << false << red << blue;
        QTest::newRow("not a picture") << QByteArray("testo") << QSize() << false << red << blue;
        QTest::newRow("no photo") << QByteArray() << QSize() << false << red << blue;
    }

    void storedPhotoThumbnail()
    {
        QFETCH(QByteArray, photo);
        QFETCH(QSize, size);
        QFETCH(bool, turned);
        QFETCH(QColor, first);
        QFETCH(QColor, second);
        QFile::remove(ThumbnailCache::pathFor(QStringLiteral("Sposi")));
        if (!photo.isEmpty())
            folder->write(QDir(PhotoStoreFolder).filePath(QStringLiteral("Sposi_Foto_1.jpg")), photo);
        const QByteArray thumbnail = storedPhotoThumbnails(QStringLiteral("Sposi"))(1);
        if (size.isEmpty()) {
            QVERIFY(thumbnail.isEmpty());
            return;
        }
        QVERIFY(thumbnail.startsWith("\xFF\xD8"));
        const QImage image = QImage::fromData(thumbnail, "jpeg");
        QCOMPARE(image.size(), size);
        // At 96 dpi, the density at which the workbook shows it at its pixel size.
        QCOMPARE(qRound(image.dotsPerMeterX() * 0.0254), 96);
        const QPoint one = turned ? QPoint(size.width() / 2, 2) : QPoint(2, size.height() / 2);
        const QPoint other = turned ? QPoint(size.width() / 2, size.height() - 3) : QPoint(size.width() - 3, size.height() / 2);
        QVERIFY(near(image.pixel(one), first));
        // Turned clockwise, the right half comes to the bottom.
        QVERIFY(near(image.pixel(other), second));
        // Made once: the same thumbnail from the cache by a new source.
        QCOMPARE(QImage::fromData(storedPhotoThumbnails(QStringLiteral("Sposi"))(1), "jpeg").size(), size);
    }

    // libxlsxwriter's own failure comes back in its words, with the system's where that was the cause.
    void libraryFailureIsSaid()
    {
        const WorkbookOutcome written = WorkbookWriter(*grid, QStringLiteral("Sposi"))
                                            .write(folder->file(QStringLiteral("manca/x.xlsx")), folder->path());
        QVERIFY(!written);
        QCOMPARE(written.ending(), WorkbookOutcome::Ending::MakingFailed);
        QVERIFY2(written.error().startsWith(QStringLiteral("Error creating output xlsx file")), qPrintable(written.error()));
        QVERIFY2(written.error().endsWith(qt_error_string(ENOENT)), qPrintable(written.error()));
    }
};

QTEST_GUILESS_MAIN(TestWorkbookWriter)
#include "tst_workbookwriter.moc"
