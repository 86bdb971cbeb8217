// The export grid read from an album, and the spreadsheet file written from it, byte for byte.
#include "core/output/ExportModel.h"
#include "core/output/ExportWriter.h"
#include "core/store/AlbumFile.h"

#include "TestFolder.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtTest>

using namespace confettia;
using namespace confettia::test;

namespace {

// The file as a spreadsheet program must find it, written out here once more by hand.
const QByteArray Header =
    "<html xmlns:o=\"urn:schemas-microsoft-com:office:office\" xmlns:x=\"urn:schemas-microsoft-com:office:excel\" "
    "xmlns=\"http://www.w3.org/TR/REC-html40\"><head><meta http-equiv=\"Content-Type\" content=\"text/html; "
    "charset=windows-1252\"><!--[if gte mso 9]><xml><x:ExcelWorkbook><x:ExcelWorksheets><x:ExcelWorksheet>"
    "<x:Name>Confettia</x:Name><x:WorksheetOptions><x:Selected/><x:Panes><x:Pane><x:Number>1</x:Number>"
    "<x:ActiveRow>3</x:ActiveRow></x:Pane></x:Panes><x:ProtectContents>False</x:ProtectContents>"
    "<x:ProtectObjects>False</x:ProtectObjects><x:ProtectScenarios>False</x:ProtectScenarios>"
    "</x:WorksheetOptions></x:ExcelWorksheet></x:ExcelWorksheets></x:ExcelWorkbook></xml><![endif]--></head>"
    "<body><table x:str><tr>"
    "<td style=\"text-align: left; font-weight: bold;\" width=350>Titolo foto</td>"
    "<td style=\"text-align: left; font-weight: bold;\" width=400>Descrizione</td>"
    "<td style=\"text-align: left; font-weight: bold;\" width=180>Data scatto</td>"
    "<td style=\"text-align: left; font-weight: bold;\" width=250>Fotocamera</td>"
    "<td style=\"text-align: left; font-weight: bold;\" width=250>Location</td>"
    "<td style=\"text-align: left; font-weight: bold;\" width=250>Fotografo</td>"
    "<td style=\"text-align: left; font-weight: bold;\" width=400>Soggetti rappresentati</td>"
    "<td style=\"text-align: left; font-weight: bold;\" width=400>Fotoritocco</td>"
    "<td style=\"text-align: left; font-weight: bold;\" width=250>Codice identificativo</td>"
    "<td style=\"text-align: left; font-weight: bold;\" width=400>Pubblicazioni</td>"
    "<td style=\"text-align: left; font-weight: bold;\" width=350>Giudizio</td>"
    "<td style=\"text-align: left; font-weight: bold;\" width=400>Note</td>"
    "</tr>";
const QByteArray Closing = "</table></body></html>";

// Builds one expected data row. QList::value gives an empty array past the end of the list, so
// row({}) is twelve empty cells and a short list leaves the last ones blank. Cells go in as given:
// the caller must pass them already escaped and in Windows-1252.
QByteArray row(const QList<QByteArray> &cells)
{
    QByteArray out = "<tr>";
    for (int i = 0; i < 12; ++i)
        out += "<td style=\"text-align: left;\">" + cells.value(i) + "</td>";
    return out + "</tr>";
}

// The grid's columns 1 to 12 in their order, as card fields.
const CardField ColumnFields[12] = {
    CardField::Titolo,     CardField::Descrizione, CardField::Data,        CardField::Fotocamera,
    CardField::Location,   CardField::Fotografo,   CardField::Accessori,   CardField::Fotoritocco,
    CardField::Abiti,      CardField::Trucco,      CardField::Giudizio,    CardField::Note,
};

// Puts the text at index n - 1 into the field of grid column n, and leaves fields without a text
// empty.
TScheda cardWith(const QList<QString> &columnTexts)
{
    TScheda card;
    for (int i = 0; i < 12; ++i)
        TextToField(card, ColumnFields[i], columnTexts.value(i));
    // The mark and an attachment are set on every such card, so that a byte-for-byte comparison of
    // the export fails if either one gets into the file.
    setSegnala(card, true);
    TextToField(card, CardField::File01, QStringLiteral("contratto.pdf"));
    return card;
}

// Writes the grid into memory. A failed write comes back as "failed: " and its message instead of
// the bytes, so the caller's comparison fails with the reason in view.
QByteArray exported(const ExportModel &grid)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    const Status written = ExportWriter(buffer).write(grid);
    return written ? buffer.data() : QByteArray("failed: ") + written.error().toUtf8();
}

// A file that cannot be opened reads as empty, so a missing file and an empty one look the same to
// the caller.
QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// Qt Test runs the private slots as tests, in the order they are declared, and a slot ending in
// _data supplies the rows for the test it is named after. Each test makes its own TestFolder and
// grid and the class has no fields, so no test depends on what another left behind.
class TestExportWriter : public QObject
{
    Q_OBJECT

private slots:
    void gridRowsFromTheAlbum_data();
    void gridRowsFromTheAlbum();
    void columnsShowTheirFields();
    void failedFillKeepsTheTemplate();
    void exactBytesOfASmallAlbum();
    void emptyAlbumWritesTenEmptyRows_data();
    void emptyAlbumWritesTenEmptyRows();
    void cellTexts_data();
    void cellTexts();
    void typedCellsGoIntoTheFileOnly();
    void onlyThreeColumnsTakeTypedText();
    void aFailingDeviceIsReported();
    void exportFileReplacesThePreviousOne();
    void unwritableExportFile_data();
    void unwritableExportFile();
};

void TestExportWriter::gridRowsFromTheAlbum_data()
{
    QTest::addColumn<int>("cards");
    QTest::addColumn<bool>("fragment"); // half a card at the end of the file
    // Rows the grid must have: one for each card, but ten when there are none.
    QTest::addColumn<int>("rows");
    QTest::newRow("no cards: template rows") << 0 << false << 10;
    QTest::newRow("one card") << 1 << false << 1;
    QTest::newRow("three cards") << 3 << false << 3;
    QTest::newRow("twelve cards") << 12 << false << 12;
    QTest::newRow("trailing fragment is no card") << 3 << true << 3;
}

void TestExportWriter::gridRowsFromTheAlbum()
{
    QFETCH(int, cards);
    QFETCH(bool, fragment);
    QFETCH(int, rows);
    TestFolder folder;
    QList<TScheda> list;
    // Cards count from 1, so the card numbered r + 1 is expected in row r: row 0 shows "Titolo 1"
    // and "Note 1".
    for (int i = 1; i <= cards; ++i)
        list << sampleCard(QString::number(i));
    const QString path = writeAlbum(folder, QStringLiteral("Sposi"), list);
    if (fragment) {
        // The file object lives only in this block. Its destructor flushes and closes it, so the
        // half card is on disk before the grid reads the album.
        QFile f(path);
        QVERIFY(f.open(QIODevice::Append));
        f.write(QByteArray(TScheda::Size / 2, 'x'));
    }

    ExportModel grid;
    QVERIFY(grid.fillFromAlbum(path));
    // Checked before the cells, since a grid with fewer rows would give invalid indexes below, and
    // those read as empty text.
    QCOMPARE(grid.rowCount(), rows);
    // The card number in column 0 plus the twelve exported fields.
    QCOMPARE(grid.columnCount(), 13);
    for (int r = 0; r < rows; ++r) {
        // The template's rows carry no number either: column 0 is blank when the album has no
        // cards.
        QCOMPARE(grid.index(r, 0).data().toString(), cards ? QString::number(r + 1) : QString());
        QCOMPARE(grid.index(r, 1).data().toString(), cards ? QStringLiteral("Titolo %1").arg(r + 1) : QString());
        QCOMPARE(grid.index(r, 12).data().toString(), cards ? QStringLiteral("Note %1").arg(r + 1) : QString());
    }
}

// Every column shows its own field, trimmed, with accents read from Windows-1252; the mark and the
// attachments are not shown.
void TestExportWriter::columnsShowTheirFields()
{
    TestFolder folder;
    QList<QString> texts;
    for (int i = 0; i < 12; ++i)
        texts << QStringLiteral("campo %1 è").arg(i + 1);
    TScheda card = cardWith(texts);
    // A stored length above the field's width reads as the width (Data is 10 wide).
    const FieldLayout data = layoutOf(CardField::Data);
    // Taken at its word, a length of 200 would run on into the fields behind Data. All ten bytes
    // of the field are filled with 7, so the cell must read exactly 7777777777.
    card.bytes[data.offset] = 200;
    std::fill_n(card.bytes.begin() + data.offset + 1, 10, std::uint8_t('7'));
    const QString path = writeAlbum(folder, QStringLiteral("Campi"), {card});

    ExportModel grid;
    QVERIFY(grid.fillFromAlbum(path));
    for (int column = 1; column <= 12; ++column) {
        // Column 3 is the Data field overwritten above; the others keep their text, so column 9
        // must show "campo 9 è".
        const QString expected = column == 3 ? QStringLiteral("7777777777") : texts[column - 1];
        QCOMPARE(grid.index(0, column).data().toString(), expected);
    }
    // Titles need not match field names: column 9 is headed "Codice identificativo" but shows
    // CardField::Abiti, so the headings are checked apart from the cells.
    QCOMPARE(grid.headerData(3, Qt::Horizontal).toString(), QStringLiteral("Data scatto"));
    QCOMPARE(grid.headerData(9, Qt::Horizontal).toString(), QStringLiteral("Codice identificativo"));
}

void TestExportWriter::failedFillKeepsTheTemplate()
{
    TestFolder folder;
    QVERIFY(QDir().mkpath(folder.file(QStringLiteral("Cartella.alb"))));
    ExportModel grid;
    // Two cards are loaded first, so the check after the failure also proves that the rows of the
    // earlier album are gone.
    QVERIFY(grid.fillFromAlbum(writeAlbum(folder, QStringLiteral("Due"), {sampleCard("1"), sampleCard("2")})));
    QCOMPARE(grid.rowCount(), 2);

    // An album that cannot be opened (a folder of that name) leaves the ten empty rows.
    QVERIFY(!grid.fillFromAlbum(folder.file(QStringLiteral("Cartella.alb"))));
    QCOMPARE(grid.rowCount(), 10);
    QCOMPARE(grid.index(0, 0).data().toString(), QString());
    QCOMPARE(grid.index(0, 1).data().toString(), QString());
}

// Compares the whole file, so that order, styles, escaping and encoding are all fixed at once. The
// card number of column 0 must not appear: each row has twelve cells, not thirteen. The second
// card covers outer spaces, empty cells in the middle and accented letters, as "  Città  " becomes
// Citt and the single byte E0.
void TestExportWriter::exactBytesOfASmallAlbum()
{
    TestFolder folder;
    const QString path = writeAlbum(folder, QStringLiteral("Piccolo"), {
        cardWith({"Il bacio", "Sul sagrato", "07/01/2022", "Canon EOS R5", "Roma", "Anna Colombo",
                  "Sposi, testimoni", "Pelle", "A-17", "Rivista Sposi", "Ottima", "Da stampare"}),
        cardWith({"  Città  ", "", "", "", "", "", "", "", "B-2", "", "", "perché sì"}),
    });
    ExportModel grid;
    QVERIFY(grid.fillFromAlbum(path));

    const QByteArray expected = Header
        + row({"Il bacio", "Sul sagrato", "07/01/2022", "Canon EOS R5", "Roma", "Anna Colombo", "Sposi, testimoni",
               "Pelle", "A-17", "Rivista Sposi", "Ottima", "Da stampare"})
        + row({"Citt\xE0", "", "", "", "", "", "", "", "B-2", "", "", "perch\xE9 s\xEC"})
        + Closing;
    QCOMPARE(exported(grid), expected);
}

void TestExportWriter::emptyAlbumWritesTenEmptyRows_data()
{
    QTest::addColumn<bool>("exists");
    QTest::newRow("album without cards") << true;
    // Deleted or renamed meanwhile: the grid cannot be filled and the album is not made anew.
    QTest::newRow("album no longer there") << false;
}

void TestExportWriter::emptyAlbumWritesTenEmptyRows()
{
    QFETCH(bool, exists);
    TestFolder folder;
    const QString path = exists ? folder.write(QStringLiteral("Nuovo.alb"), QByteArray()) : folder.file(QStringLiteral("Nuovo.alb"));
    ExportModel grid;
    // An empty album is a successful fill, a missing one is a failure, yet both must export the
    // same ten empty rows.
    QCOMPARE(grid.fillFromAlbum(path).ok(), exists);
    // Catches a fill that opens the album in a mode which creates the file.
    QCOMPARE(QFileInfo::exists(path), exists);
    QByteArray expected = Header;
    for (int i = 0; i < 10; ++i)
        expected += row({});
    QCOMPARE(exported(grid), expected + Closing);
}

void TestExportWriter::cellTexts_data()
{
    QTest::addColumn<QByteArray>("stored"); // the Note field's bytes as the album holds them
    QTest::addColumn<QString>("typed");     // typed into the Note cell instead, when not empty
    QTest::addColumn<QByteArray>("cell");

    QTest::newRow("accents are single bytes") << QByteArray("perch\xE9 pi\xF9 caff\xE8") << QString() << QByteArray("perch\xE9 pi\xF9 caff\xE8");
    // Byte 80 is the euro sign in Windows-1252 but a control character in Latin-1, so this row
    // fails if the two are mixed up.
    QTest::newRow("euro sign") << QByteArray("100 \x80") << QString() << QByteArray("100 \x80");
    QTest::newRow("less than") << QByteArray("Sposi <3") << QString() << QByteArray("Sposi &lt;3");
    QTest::newRow("ampersand") << QByteArray("Rossi & Bianchi") << QString() << QByteArray("Rossi &amp; Bianchi");
    QTest::newRow("markup") << QByteArray("<b>\"ciao\"</b>") << QString() << QByteArray("&lt;b&gt;&quot;ciao&quot;&lt;/b&gt;");
    // The album holds plain text, so its ampersand is escaped once more and the spreadsheet shows
    // the five characters as they were stored.
    QTest::newRow("entity stays literal") << QByteArray("&amp;") << QString() << QByteArray("&amp;amp;");
    QTest::newRow("specials far into a long text") << QByteArray("Sala del ricevimento <Villa> & \"giardino\" al tramonto")
        << QString() << QByteArray("Sala del ricevimento &lt;Villa&gt; &amp; &quot;giardino&quot; al tramonto");
    QTest::newRow("tab stays") << QByteArray("colonna\tdue\tpi\xF9 lunga") << QString() << QByteArray("colonna\tdue\tpi\xF9 lunga");
    // HTML shows a raw line break as a space; written as character references, the two bytes
    // survive as 13 and 10.
    QTest::newRow("stored line break") << QByteArray("riga\r\nriga") << QString() << QByteArray("riga&#13;&#10;riga");

    QTest::newRow("typed, trimmed") << QByteArray("vecchio") << QStringLiteral("  nuovo testo \t") << QByteArray("nuovo testo");
    QTest::newRow("typed accents") << QByteArray() << QStringLiteral("Città è più") << QByteArray("Citt\xE0 \xE8 pi\xF9");
    // A plain e followed by the combining accent U+0301. Windows-1252 has no combining accents, so
    // the pair has to be joined into é before it can become the single byte E9.
    QTest::newRow("typed mark composed") << QByteArray() << QStringLiteral("caffe\u0301") << QByteArray("caff\xE9");
    // Ł is U+0141, decimal 321, and ź is U+017A, decimal 378; neither is in the code page, while ó
    // is and stays one byte. The literal is split because the d after \xF3 would otherwise be read
    // as another hex digit.
    QTest::newRow("typed outside the code page") << QByteArray() << QStringLiteral("Łódź") << QByteArray("&#321;\xF3" "d&#378;");
    // The emoji is two UTF-16 units in a QString, but must give a single reference to U+1F600,
    // decimal 128512, not one for each half.
    QTest::newRow("typed emoji") << QByteArray() << QStringLiteral("Sì 😀") << QByteArray("S\xEC &#128512;");
    QTest::newRow("typed markup") << QByteArray() << QStringLiteral("<i>A & B</i>") << QByteArray("&lt;i&gt;A &amp; B&lt;/i&gt;");
    QTest::newRow("typed line break") << QByteArray() << QStringLiteral("uno\ndue") << QByteArray("uno&#10;due");
    QTest::newRow("typed euro") << QByteArray() << QStringLiteral("€ 5") << QByteArray("\x80 5");
}

void TestExportWriter::cellTexts()
{
    QFETCH(QByteArray, stored);
    QFETCH(QString, typed);
    QFETCH(QByteArray, cell);
    TestFolder folder;
    TScheda card;
    const FieldLayout note = layoutOf(CardField::Note);
    // The bytes are placed directly behind their length rather than through TextToField, so the
    // test controls exactly what the album holds. A row's stored text must fit the width of the
    // Note field.
    card.bytes[note.offset] = std::uint8_t(stored.size());
    std::copy(stored.begin(), stored.end(), card.bytes.begin() + note.offset + 1);
    ExportModel grid;
    QVERIFY(grid.fillFromAlbum(writeAlbum(folder, QStringLiteral("Testi"), {card})));
    // An empty typed text means "use the stored one", so these rows cannot cover a cell that is
    // cleared by typing.
    if (!typed.isEmpty())
        QVERIFY(grid.setData(grid.index(0, 12), typed));

    const QByteArray file = exported(grid);
    QCOMPARE(file, Header + row({"", "", "", "", "", "", "", "", "", "", "", cell}) + Closing);
    // The expected header has no line breaks either, so the whole file has to be a single line.
    QVERIFY(!file.contains('\n') && !file.contains('\r'));
}

// Text typed into the grid reaches the file and never the album, also in the template's empty rows.
void TestExportWriter::typedCellsGoIntoTheFileOnly()
{
    TestFolder folder;
    const QString path = writeAlbum(folder, QStringLiteral("Sposi"), {sampleCard("1"), sampleCard("2")});
    // Taken before any typing, to compare with the album after the edits and the export.
    const QByteArray album = readFile(path);
    ExportModel grid;
    QVERIFY(grid.fillFromAlbum(path));
    // Rows count from 0, so this replaces "Fotoritocco 2" of the second card, and the next line
    // "Giudizio 1" of the first.
    QVERIFY(grid.setData(grid.index(1, 8), QStringLiteral("Bianco e nero")));
    QVERIFY(grid.setData(grid.index(0, 11), QStringLiteral("Splendida")));
    QCOMPARE(grid.index(1, 8).data().toString(), QStringLiteral("Bianco e nero"));

    const QByteArray file = exported(grid);
    QVERIFY(file.contains("<td style=\"text-align: left;\">Bianco e nero</td>"));
    QVERIFY(file.contains("<td style=\"text-align: left;\">Splendida</td>"));
    QVERIFY(!file.contains("Fotoritocco 2"));
    QVERIFY(!file.contains("Giudizio 1"));
    // The same column in the other row keeps its stored text: an edit changes one cell, not the
    // column.
    QVERIFY(file.contains("Giudizio 2"));
    QCOMPARE(readFile(path), album);

    // Filling again starts from the album as stored.
    QVERIFY(grid.fillFromAlbum(path));
    QCOMPARE(grid.index(1, 8).data().toString(), QStringLiteral("Fotoritocco 2"));

    ExportModel empty;
    QVERIFY(empty.fillFromAlbum(writeAlbum(folder, QStringLiteral("Vuoto"), {})));
    // Row 9 is the last of the ten template rows, so the typed text must stand right before the
    // closing tags.
    QVERIFY(empty.setData(empty.index(9, 12), QStringLiteral("ultima riga")));
    QVERIFY(exported(empty).endsWith(row({"", "", "", "", "", "", "", "", "", "", "", "ultima riga"}) + Closing));
}

void TestExportWriter::onlyThreeColumnsTakeTypedText()
{
    TestFolder folder;
    ExportModel grid;
    QVERIFY(grid.fillFromAlbum(writeAlbum(folder, QStringLiteral("Sposi"), {sampleCard("1")})));
    QList<int> editable;
    for (int column = 0; column < grid.columnCount(); ++column) {
        const QModelIndex cell = grid.index(0, column);
        const bool flagged = grid.flags(cell).testFlag(Qt::ItemIsEditable);
        // The flag and setData have to agree for every column: a cell not marked editable must
        // also refuse text set from code.
        QCOMPARE(grid.setData(cell, QStringLiteral("x")), flagged);
        if (flagged)
            editable << column;
    }
    // The extra parentheses keep the commas inside the braces from being taken as separators of
    // the macro's arguments.
    QCOMPARE(editable, (QList<int>{8, 11, 12}));
    QCOMPARE(grid.index(0, 1).data().toString(), QStringLiteral("Titolo 1"));
}

void TestExportWriter::aFailingDeviceIsReported()
{
    TestFolder folder;
    ExportModel grid;
    QVERIFY(grid.fillFromAlbum(writeAlbum(folder, QStringLiteral("Sposi"), {sampleCard("1")})));
    // Writing to a device opened only for reading fails, and the writer must pass that on in its
    // status. The helper exported() is no use here, as it opens its own buffer for writing.
    QBuffer readOnly;
    readOnly.open(QIODevice::ReadOnly);
    QVERIFY(!ExportWriter(readOnly).write(grid));
}

void TestExportWriter::exportFileReplacesThePreviousOne()
{
    TestFolder folder;
    // Checked first, because a mismatch ends the test before anything is written to a path outside
    // the test folder.
    QCOMPARE(exportFilePath(), folder.file(QStringLiteral("Confettia.xls")));
    // Far longer than the new export, so that old bytes left behind the new ones would show up in
    // the comparison below.
    folder.write(QStringLiteral("Confettia.xls"), QByteArray(100000, 'p'));
    ExportModel grid;
    QVERIFY(grid.fillFromAlbum(writeAlbum(folder, QStringLiteral("Sposi"), {sampleCard("1")})));

    // While it is being written the previous file stays whole, so that a failure cannot leave half a file.
    int progressCalls = 0;
    // The result is collected in a flag because a QVERIFY inside the lambda would leave only the
    // lambda, and the test would go on.
    bool previousWhole = true;
    QVERIFY(writeExportFile(grid, exportFilePath(), [&](int, int) {
        ++progressCalls;
        previousWhole = previousWhole && readFile(exportFilePath()) == QByteArray(100000, 'p');
    }));
    // Without at least one call the flag would still be true and prove nothing.
    QVERIFY(progressCalls > 0);
    QVERIFY(previousWhole);
    QCOMPARE(readFile(exportFilePath()), exported(grid));
    // Nothing else is left in the program folder.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden),
             (QStringList{QStringLiteral("Confettia.xls"), QStringLiteral("Sposi.alb")}));
}

void TestExportWriter::unwritableExportFile_data()
{
    // A trailing slash asks for a folder; without it a plain file is made.
    QTest::addColumn<QString>("blocker"); // a folder where the file should be, or a file where its folder should be
    QTest::addColumn<QString>("target");
    QTest::newRow("folder named like the file") << QStringLiteral("Confettia.xls/") << QStringLiteral("Confettia.xls");
    QTest::newRow("parent is a file") << QStringLiteral("Esportazioni") << QStringLiteral("Esportazioni/Confettia.xls");
}

void TestExportWriter::unwritableExportFile()
{
    QFETCH(QString, blocker);
    QFETCH(QString, target);
    TestFolder folder;
    if (blocker.endsWith(QLatin1Char('/'))) {
        QVERIFY(QDir().mkpath(folder.file(blocker)));
        // The file inside gives the folder some content, so the test can tell whether the failed
        // export left it alone.
        folder.write(blocker + QStringLiteral("dentro.txt"), "precedente");
    } else {
        folder.write(blocker, "precedente");
    }
    // Listed before the album is written. The album's name is appended to this list further down,
    // which matches the sorted listing only because "Sposi.alb" comes after both blocker names.
    const QStringList before = QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    ExportModel grid;
    QVERIFY(grid.fillFromAlbum(writeAlbum(folder, QStringLiteral("Sposi"), {sampleCard("1")})));

    QVERIFY(!writeExportFile(grid, folder.file(target)));
    // What was there stays, and no temporary file is left behind.
    QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             before + QStringList{QStringLiteral("Sposi.alb")});
    const QString kept = blocker.endsWith(QLatin1Char('/')) ? blocker + QStringLiteral("dentro.txt") : blocker;
    QCOMPARE(folder.read(kept), QByteArray("precedente"));
}

// Runs the tests with a QCoreApplication, so no display is needed. The moc output is included
// after it because the class is defined in this source file and the generated code needs that
// definition.
QTEST_GUILESS_MAIN(TestExportWriter)
#include "tst_exportwriter.moc"
