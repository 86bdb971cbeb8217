// The couple's choice on its way back: the names the gallery gives the photos, the list it sends
// (told from any other list by its first line, one name a line, the notes after a tab), that list
// marking exactly the cards chosen, the notes added to the cards, and the album's texts written
// into the page so that none of them can run as a script.
#include "TestFolder.h"

#include "core/gallery/GalleryList.h"
#include "core/gallery/GalleryNames.h"
#include "core/gallery/GalleryNotes.h"
#include "core/gallery/GalleryPage.h"
#include "core/sheet/MarkList.h"
#include "core/store/AlbumFile.h"
#include "core/system/FileSync.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

using namespace confettia;
using namespace confettia::test;

namespace {

// The rows below fill this by position, title first, then code. The note has a default, so it can
// be left out, as in {"IMG_0001", "A-1"}.
struct Card
{
    QString title;
    QString code;
    QString note = QString();
};

// Each record starts as a sample card and only its title, code and note are overwritten. Cards are
// written in list order, so cards[i] sits at position i + 1, which the tests rely on when they
// check a position.
QString albumOf(const TestFolder &folder, const QList<Card> &cards)
{
    QList<TScheda> records;
    for (int i = 0; i < cards.size(); ++i) {
        TScheda record = sampleCard(QString::number(i + 1));
        TextToField(record, CardField::Titolo, cards[i].title);
        TextToField(record, CardField::Abiti, cards[i].code);
        TextToField(record, CardField::Note, cards[i].note);
        records << record;
    }
    return writeAlbum(folder, QStringLiteral("Sposi"), records);
}

// The same cards in the form galleryNames() takes, with no album file in between. The number i + 1
// matches the position albumOf() gives the card, and it is the 4 in the caption "Scheda 4".
QList<SheetCard> sheetCardsOf(const QList<Card> &cards)
{
    QList<SheetCard> sheet;
    for (int i = 0; i < cards.size(); ++i)
        sheet << SheetCard{i + 1, cards[i].code, cards[i].title, false};
    return sheet;
}

// The data of a dati.js: the JSON after "window.GALLERIA = ".
QJsonObject dataOf(const QByteArray &script)
{
    // Cuts from the first '{' to the last '}', both included: in window.GALLERIA = {"a":1}; they
    // are at 18 and 24, so 24 - 18 + 1 = 7 characters are read. Text that is no valid JSON gives
    // an empty object, and the comparisons on its values then fail.
    return QJsonDocument::fromJson(script.mid(script.indexOf('{'), script.lastIndexOf('}') - script.indexOf('{') + 1)).object();
}

// Tries both places at once: the end tag would close a script element early, and the image's
// handler would run as soon as its picture failed to load.
const QString Hostile = QStringLiteral("</script><img src=x onerror=alert(1)>");

} // namespace

// Test columns are stored by meta type, so the list of cards is declared as one for addColumn()
// and QFETCH. The macro has to stand at global scope, outside the namespaces.
Q_DECLARE_METATYPE(QList<Card>)

class TestGalleryChoice : public QObject
{
    Q_OBJECT

private slots:
    void photosAreNamedSoThatANameMarksOneCard_data();
    void photosAreNamedSoThatANameMarksOneCard();
    void eachNameMarksExactlyItsCard();
    void theGallerysListIsToldByItsFirstLine_data();
    void theGallerysListIsToldByItsFirstLine();
    void notesAreAddedWithoutCuttingWhatIsThere_data();
    void notesAreAddedWithoutCuttingWhatIsThere();
    void albumTextCannotRunInThePage();
};

void TestGalleryChoice::photosAreNamedSoThatANameMarksOneCard_data()
{
    QTest::addColumn<QList<Card>>("cards");
    QTest::addColumn<QStringList>("names");

    // A photo's extension is taken off the title, in capitals or not, before .jpg is put on:
    // IMG_0002.JPG gives IMG_0002.jpg, not IMG_0002.JPG.jpg.
    QTest::newRow("titles with and without their extension")
        << QList<Card>{{"IMG_0001", "A-1"}, {"IMG_0002.JPG", "A-2"}, {"_DSC0003.NEF", "A-3"}, {"Primo ballo", ""}}
        << QStringList{"IMG_0001.jpg", "IMG_0002.jpg", "_DSC0003.jpg", "Primo ballo.jpg"};
    // Without their extensions both titles are DSC_0100, so a name made from the title would mark
    // two cards. DSC_0101 is held by one card and keeps its title.
    QTest::newRow("a RAW and another camera's JPEG of one title: their codes")
        << QList<Card>{{"DSC_0100.NEF", "S1-0100"}, {"DSC_0100.JPG", "S2-0100"}, {"DSC_0101.JPG", "S2-0101"}}
        << QStringList{"S1-0100", "S2-0100", "DSC_0101.jpg"};
    // "Torta" would point at the first card by title and at the second by code, so the first goes
    // by its own code. "Sala" clashes with nothing and stays a title.
    QTest::newRow("a title another card has as its code")
        << QList<Card>{{"Torta", "T-1"}, {"Sala", "Torta"}} << QStringList{"T-1", "Sala.jpg"};
    // A difference in capitals alone does not tell two titles apart.
    QTest::newRow("titles folded alike")
        << QList<Card>{{"img_5", "x1"}, {"IMG_5", "x2"}} << QStringList{"x1", "x2"};
    // The first two cards share both title and code, so the code would help no more than the
    // title. The last two show the order of the fallbacks: code, then caption.
    QTest::newRow("shared titles and codes: the title all the same; no title: the code; nothing: the caption")
        << QList<Card>{{"Uguale", "C"}, {"Uguale", "C"}, {"", "Solo codice"}, {"", ""}}
        << QStringList{"Uguale.jpg", "Uguale.jpg", "Solo codice", "Scheda 4"};
    // A slash stays part of the name, and .txt is kept because only a photo's extension is
    // removed.
    QTest::newRow("slashes, blanks and an extension that is no photo's")
        << QList<Card>{{"Sposi / parenti 1", "P1"}, {"menu.txt", "M"}} << QStringList{"Sposi / parenti 1.jpg", "menu.txt.jpg"};
}

void TestGalleryChoice::photosAreNamedSoThatANameMarksOneCard()
{
    QFETCH(QList<Card>, cards);
    QFETCH(QStringList, names);
    QCOMPARE(galleryNames(sheetCardsOf(cards)), names);
}

// The names of an album whose cards share titles and codes in every way, sent back one at a time
// as the gallery's list: each marks its own card and no other (the two cards alike in title and
// code excepted, which no name can tell apart).
void TestGalleryChoice::eachNameMarksExactlyItsCard()
{
    // "Sposi / parenti 1" stands beside "parenti 1" on purpose: if the slash were read as a path
    // separator, the first name would shrink to the second and mark the wrong card.
    const QList<Card> cards = {
        {"DSC_0100.NEF", "S1-0100"}, {"DSC_0100.JPG", "S2-0100"}, {"Torta", "T-1"}, {"Sala", "Torta"},
        {"img_5", "x1"},             {"IMG_5", "x2"},             {"Sposi / parenti 1", "P1"},
        {"parenti 1", "P2"},         {"Primo ballo", ""},
    };
    TestFolder folder;
    const QString album = albumOf(folder, cards);
    const QStringList names = galleryNames(sheetCardsOf(cards));
    for (int i = 0; i < cards.size(); ++i) {
        // The name goes through the whole list text, first line included, so the reader is tested
        // together with the marking.
        const QString list = QStringLiteral("Galleria: Sposi, 1 foto scelta\n%1\n").arg(names[i]);
        const std::optional<GalleryChoice> choice = readGalleryChoice(list);
        QVERIFY(choice);
        // With the other cards kept as they are, the plan should hold a single change. A second
        // one would mean that the name had also caught a neighbour.
        const MarkPlan plan = planMarksFromList(album, choice->names, OtherCards::Keep, NameForm::Exact);
        QVERIFY2(plan.notFound.isEmpty(), qPrintable(names[i]));
        // This also guards front() below: a failed comparison leaves the test before an empty list
        // is touched.
        QCOMPARE(int(plan.changes.size()), 1);
        QCOMPARE(plan.changes.front().card.position, i + 1);
    }
}

void TestGalleryChoice::theGallerysListIsToldByItsFirstLine_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("isGallery");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("notes"); // "name|note"

    // Only the end of the line ends a name, so blanks and slashes inside it are kept.
    QTest::newRow("names as written, blanks and slashes in them")
        << "Galleria: Anna e Marco, 3 foto scelte\nDSC_0001.jpg\nPrimo ballo.jpg\nSposi / parenti 1.jpg\n" << true
        << "Anna e Marco" << QStringList{"DSC_0001.jpg", "Primo ballo.jpg", "Sposi / parenti 1.jpg"} << QStringList();
    // The byte order mark must not hide the first line, the carriage returns must not stick to
    // names or notes, and the empty line at the end must not become a name.
    QTest::newRow("notes after a tab, and as a file saved on Windows")
        << "\xEF\xBB\xBFGalleria: Villa, 2 foto scelte\r\nIMG_1.jpg\tpiù grande, per favore\r\nIMG_2.jpg\r\n\r\n" << true << "Villa"
        << QStringList{"IMG_1.jpg", "IMG_2.jpg"} << QStringList{"IMG_1.jpg|più grande, per favore"};
    // Blank lines before the first line are skipped and blanks around a name are dropped. A tab
    // followed only by blanks adds no note.
    QTest::newRow("one photo, pasted with blanks around, a tab with no note")
        << "  \n Galleria: Sposi, 1 foto scelta  \n  Torta.jpg \t \n" << true << "Sposi" << QStringList{"Torta.jpg"} << QStringList();
    // Only the last ", N foto scelte" is the count, and the rest belongs to the title. The count
    // is not held against the names: it says 4 here and one name follows.
    QTest::newRow("a title that looks like the end of the first line")
        << "Galleria: Noi, 2 foto scelte, 4 foto scelte\nA\n" << true << "Noi, 2 foto scelte" << QStringList{"A"} << QStringList();
    // An empty choice is still a gallery's list, which is different from text that is no such
    // list.
    QTest::newRow("no photo chosen") << "Galleria: Sposi, 0 foto scelte\n" << true << "Sposi" << QStringList() << QStringList();
    // The gallery's line is there, but second, so the text is an ordinary list.
    QTest::newRow("a list of file names") << "IMG_1.jpg IMG_2.jpg\nGalleria: x, 1 foto scelta" << false << "" << QStringList()
                                          << QStringList();
    // The word and colon at the start are not enough: the count at the end of the line is needed
    // too.
    QTest::newRow("a name that begins like the first line") << "Galleria: prova.jpg\nIMG_1.jpg" << false << ""
                                                             << QStringList() << QStringList();
    QTest::newRow("empty") << "" << false << "" << QStringList() << QStringList();
}

void TestGalleryChoice::theGallerysListIsToldByItsFirstLine()
{
    QFETCH(QString, text);
    QFETCH(bool, isGallery);
    QFETCH(QString, title);
    QFETCH(QStringList, names);
    QFETCH(QStringList, notes);
    const std::optional<GalleryChoice> choice = readGalleryChoice(text);
    // Compared before anything is read from the choice. For rows that are no gallery's list the
    // test ends just after, so their other columns are not looked at.
    QCOMPARE(choice.has_value(), isGallery);
    if (!choice)
        return;
    QCOMPARE(choice->title, title);
    QCOMPARE(choice->names, names);
    // Each note is joined as "name|note", the form of the notes column, so one comparison covers
    // count, order and text.
    QStringList read;
    for (const GalleryNote &note : choice->notes)
        read << note.name + u'|' + note.note;
    QCOMPARE(read, notes);
}

void TestGalleryChoice::notesAreAddedWithoutCuttingWhatIsThere_data()
{
    QTest::addColumn<QString>("before"); // the card's "Note"
    QTest::addColumn<QString>("note");
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("after");

    QTest::newRow("an empty field") << "" << "più grande" << int(CardNote::State::Added) << "Sposi: più grande";
    QTest::newRow("after what is there") << "Ritoccare il cielo" << "più grande" << int(CardNote::State::Added)
                                         << "Ritoccare il cielo – Sposi: più grande";
    // The note is compared with the whole entries of the field, so sending the same list twice
    // does not repeat it.
    QTest::newRow("already there") << "Ritoccare – Sposi: più grande" << "più grande" << int(CardNote::State::Present)
                                   << "Ritoccare – Sposi: più grande";
    // The field contains the text of the new note, but as the start of a longer entry, so the note
    // is still added.
    QTest::newRow("a longer note holding it is not it")
        << "Sposi: più grande ancora" << "più grande" << int(CardNote::State::Added) << "Sposi: più grande ancora – Sposi: più grande";
    // 240 characters plus 3 for " – ", 7 for "Sposi: " and 10 for the note make 260, over the 250
    // that fit.
    const QString full = QString(240, u'x');
    QTest::newRow("no room: nothing cut, nothing added") << full << "più grande" << int(CardNote::State::TooLong) << full;
    // The same sum from the other side: 230 + 3 + 7 + 10 fills the 250 characters exactly, so one
    // more would be refused.
    const QString justFits = QString(250 - 3 - 7 - 10, u'y');
    QTest::newRow("just room") << justFits << "più grande" << int(CardNote::State::Added)
                               << justFits + " – Sposi: più grande";
}

void TestGalleryChoice::notesAreAddedWithoutCuttingWhatIsThere()
{
    QFETCH(QString, before);
    QFETCH(QString, note);
    QFETCH(int, state);
    QFETCH(QString, after);
    TestFolder folder;
    // The first card's note "prima" must come through unchanged. The second card is the one the
    // list names, as b.jpg.
    const QString album = albumOf(folder, {{"a", "A", "prima"}, {"b", "B", before}});
    QFile file(album);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray original = file.readAll();
    file.close();
    // The second name belongs to no card, to check that it is reported and does not stop the
    // first.
    const QList<GalleryNote> notes{{"b.jpg", note}, {"assente.jpg", "non c'è"}};

    // Only listed: nothing is written.
    const NotesOutcome listed = addGalleryNotes(album, notes, false);
    QCOMPARE(listed.failure, QString());
    QCOMPARE(listed.notes.size(), 2);
    // In a run that only lists, a note that would be added is reported as Listed, while Present
    // and TooLong are the same in both runs.
    QCOMPARE(int(listed.notes[0].state), state == int(CardNote::State::Added) ? int(CardNote::State::Listed) : state);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), original);
    file.close();

    // The same notes again, now written. Had the first run saved anything, a note expected as
    // Added would come back as Present.
    const NotesOutcome added = addGalleryNotes(album, notes, true);
    QCOMPARE(added.failure, QString());
    QCOMPARE(added.notes.size(), 2);
    QCOMPARE(added.notes[0].position, 2);
    QCOMPARE(added.notes[0].code, QStringLiteral("B"));
    QCOMPARE(added.notes[0].note, note);
    QCOMPARE(int(added.notes[0].state), state);
    // With no card to take a code from, the entry carries the name as the list gave it.
    QCOMPARE(added.notes[1].code, QStringLiteral("assente.jpg"));
    QCOMPARE(added.notes[1].state, CardNote::State::NotFound);
    QCOMPARE(fieldOfCards(album, CardField::Note), (QStringList{"prima", after}));
}

// The title and message go into index.html as text; every text goes into dati.js as JSON strings
// in which nothing can end the script or open a tag, and reads back as it was.
void TestGalleryChoice::albumTextCannotRunInThePage()
{
    // U+2028 counts as a line end in older JavaScript, so left raw in a string it could break the
    // script. The quotes and the line break try the page's text and the JSON alike.
    const GallerySettings settings{QStringLiteral("Anna & Marco <b>") + Hostile, QStringLiteral("Ciao\u2028\"a tutti\"\n") + Hostile,
                                   60, QStringLiteral("foto@studio.it")};
    const GalleryPhoto photo{Hostile + QStringLiteral(".jpg"), QStringLiteral("A&B\u2029"), QDateTime(),
                             QStringLiteral("foto/00001.jpg"), QSize(2048, 1365), QStringLiteral("miniature/00001.jpg"),
                             QSize(480, 320)};

    const QByteArray page = galleryIndex(settings);
    // The handler's words may stay, since without a real tag around them they are only text.
    QVERIFY(page.contains("<title>Anna &amp; Marco &lt;b&gt;&lt;/script&gt;&lt;img src=x onerror=alert(1)&gt;</title>"));
    QVERIFY(page.contains("Ciao\xE2\x80\xA8&quot;a tutti&quot;\n&lt;/script&gt;"));
    // These are the page's own two script elements. The one in the title and message is escaped
    // and must not add to the count.
    QCOMPARE(page.count("<script"), 2);
    QCOMPARE(page.count("</script>"), 2);
    QVERIFY(!page.contains("<img src=x"));
    // A second barrier behind the escaping: with scripts allowed only from the page's own files,
    // an inline handler such as onerror would not run even if a tag got through.
    QVERIFY(page.contains("<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; script-src 'self'; "
                          "style-src 'self'; img-src 'self'"));
    // The page must fetch nothing from elsewhere. The bare "//" also catches an address written
    // without its scheme.
    QVERIFY(!page.contains("http:") && !page.contains("https:") && !page.contains("//"));

    const QByteArray script = galleryData(settings, QStringLiteral("abc123"), {photo});
    QVERIFY(script.startsWith("window.GALLERIA = {"));
    // These may appear only as JSON escapes. The comparisons that follow show that the texts are
    // still whole once parsed.
    for (const char *never : {"<", ">", "&", "\xE2\x80\xA8", "\xE2\x80\xA9"})
        QVERIFY2(!script.contains(never), never);
    const QJsonObject data = dataOf(script);
    QCOMPARE(data.value("titolo").toString(), settings.title);
    QCOMPARE(data.value("messaggio").toString(), settings.message.trimmed());
    QCOMPARE(data.value("email").toString(), settings.email);
    const QJsonObject read = data.value("foto").toArray().at(0).toObject();
    QCOMPARE(read.value("nome").toString(), photo.name);
    QCOMPARE(read.value("codice").toString(), photo.code);
    // The id must be readable from the script alone, since a gallery written again has to keep the
    // one it had.
    QCOMPARE(galleryIdOf(script), QStringLiteral("abc123"));
}

// Runs without a GUI application. The .moc include after it is needed because the class with
// Q_OBJECT is declared in a .cpp file.
QTEST_GUILESS_MAIN(TestGalleryChoice)
#include "tst_gallerychoice.moc"
