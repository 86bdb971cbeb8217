// "Segna da elenco": the closing box (kind and whole text), what reaches the album file, "Annulla",
// an empty list, "Carica da file..." through the scripted open dialog, and failures said with the
// system's text.
#include "ModalDialogs.h"
#include "ScriptedDesktop.h"
#include "TestFolder.h"
#include "core/store/Scheda.h"
#include "core/system/FileSync.h"
#include "ui/sheet/SegnaDaElenco.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtTest>

#include <algorithm>
#include <cerrno>

using namespace confettia;
using namespace confettia::test;
using Box = ScriptedDesktop::Box;

namespace {

// Offset inside one card's record of the three bytes that hold its mark. marksOf adds it to the
// start of each card, and one test writes at this offset directly to spoil the first card's mark,
// so it has to follow the layout of TScheda.
constexpr int SegnalaAt = 2042;

// Five cards: titles IMG_0001 .. IMG_0005 (the third with its extension), codes A-1 .. A-5;
// the second and the fourth are marked.
QList<TScheda> fiveCards()
{
    QList<TScheda> cards;
    // The marks come out as N, S, N, S, N, which is the "NSNSN" that the tests start from. The
    // title pattern has room for a single digit, so a tenth card would be named IMG_00010 and not
    // IMG_0010.
    for (int i = 1; i <= 5; ++i) {
        TScheda card = sampleCard(QString::number(i), i == 2 || i == 4);
        // Card 3 becomes IMG_0003.JPG, while its neighbours have no extension. A list that says
        // IMG_0003 and one that says IMG_0001.jpg therefore test the extension being ignored on
        // the album's side and on the list's side.
        TextToField(card, CardField::Titolo, QStringLiteral("IMG_000%1%2").arg(i).arg(i == 3 ? ".JPG" : ""));
        TextToField(card, CardField::Abiti, QStringLiteral("A-%1").arg(i));
        cards << card;
    }
    return cards;
}

// The whole content of a file, or an empty array when it cannot be opened, so a missing file and
// an empty one look the same to the caller.
QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The marks of an album file, one letter a card: S for "Sì", N for "No", ? for any other bytes.
QByteArray marksOf(const QString &path)
{
    const QByteArray bytes = fileBytes(path);
    QByteArray marks;
    // Steps one record at a time and leaves out a last record that is cut short. The result has
    // one letter per complete card, so comparing it with "NSNSN" also checks that the album still
    // holds five cards.
    for (qsizetype at = 0; at + TScheda::Size <= bytes.size(); at += TScheda::Size) {
        // Three bytes are compared as they stand on the disk, without FieldToText, so the tests do
        // not depend on the program's own reading of the field.
        const QByteArray mark = bytes.mid(at + SegnalaAt, 3);
        marks += mark == QByteArray("\x02\x53\xEC", 3) ? 'S' : mark == QByteArray("\x02\x4E\x6F", 3) ? 'N' : '?';
    }
    return marks;
}

} // namespace

// Qt Test runs a slot ending in _data before the slot of the same name, which then runs once per
// row. Each test that writes an album makes its own folder and scripted desktop, so no test relies
// on what another one left.
class tst_SegnaDaElenco : public QObject
{
    Q_OBJECT

private slots:
    void controlsAreNamedAndHinted();
    void segnaSaysWhatWasMarked_data();
    void segnaSaysWhatWasMarked();
    void noToRemovingMarksWritesNothing();
    void aMarkOfAnotherValueIsNoMarkRemoved();
    void aGallerysListMarksItsPhotosAndOffersItsNotes_data();
    void aGallerysListMarksItsPhotosAndOffersItsNotes();
    void anAlbumRewrittenWhileAskingIsMatchedAgain_data();
    void anAlbumRewrittenWhileAskingIsMatchedAgain();
    void annullaWritesNothing();
    void anEmptyListIsSaidAndWritesNothing();
    void caricaDaFilePutsTheFileInTheBox_data();
    void caricaDaFilePutsTheFileInTheBox();
    void failuresAreSaidWithTheSystemsText_data();
    void failuresAreSaidWithTheSystemsText();
    void aFailedMarkIsSaidWithTheSummary_data();
    void aFailedMarkIsSaidWithTheSummary();
};

void tst_SegnaDaElenco::controlsAreNamedAndHinted()
{
    // An empty album path is enough here: Segna is not pressed, and the test looks at the controls
    // alone.
    TfrmSegnaDaElenco dialog(nullptr, QString());
    QCOMPARE(dialog.objectName(), QStringLiteral("frmSegnaDaElenco"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral(" Segna da elenco"));
    QCOMPARE(dialog.lblElenco->text(), QStringLiteral("Elenco dei file"));
    QCOMPARE(dialog.btnCarica->text(), QStringLiteral("Carica da file..."));
    QCOMPARE(dialog.chkTogliSegno->text(), QStringLiteral("Togli il segno alle altre foto"));
    QVERIFY(!dialog.chkTogliSegno->isChecked());
    QCOMPARE(dialog.btnSegna->text(), QStringLiteral("Segna"));
    QCOMPARE(dialog.btnAnnulla->text(), QStringLiteral("Annulla"));
    const QList<QWidget *> controls = {dialog.txtElenco, dialog.btnCarica, dialog.chkTogliSegno, dialog.btnAnnulla,
                                       dialog.btnSegna};
    for (QWidget *control : controls) {
        // Each check reports the control by its other name: a missing object name is told with the
        // accessible name, and the other way round. The message would be blank if it used the very
        // text that is missing.
        QVERIFY2(!control->objectName().isEmpty(), qPrintable(control->accessibleName()));
        QVERIFY2(!control->accessibleName().isEmpty(), qPrintable(control->objectName()));
        QVERIFY2(!control->accessibleDescription().isEmpty(), qPrintable(control->objectName())); // its hover hint
    }
    // The hint of the control under the pointer shows on the status line.
    QEvent enter(QEvent::Enter);
    // The event is sent straight to the button, so the dialog need not be shown nor the pointer
    // moved. sendEvent returns after delivery, which is why the label can be read on the next
    // line.
    QCoreApplication::sendEvent(dialog.btnCarica, &enter);
    QCOMPARE(dialog.lblInfo->text(), QStringLiteral("Carica l'elenco da un file di testo."));
}

void tst_SegnaDaElenco::segnaSaysWhatWasMarked_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<bool>("unmarkOthers");
    QTest::addColumn<QString>("question"); // asked and answered Sì; none when empty
    QTest::addColumn<QByteArray>("marks");
    QTest::addColumn<int>("box");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("notFound");

    // From NSNSN, cards 1 and 3 gain a mark (2) and card 2 had one already (1), giving SSSSN. Card
    // 4 is not in the list and keeps its mark because the option is off.
    QTest::newRow("all found")
        << "img_0001.jpg\r\nIMG_0002.JPG\r\nIMG_0003" << false << QString() << QByteArray("SSSSN") << int(Box::Information)
        << QStringLiteral("Foto segnate: 2\r\nGià segnate: 1\r\n\r\nNon trovate nell'album: 0") << QStringList();
    // The path and the .cr3 extension are dropped to find card 5, and a-1 finds card 1 by its
    // code. Ritratto.JPG appears twice but is told once, while ritratto.jpg, which differs in
    // case, is told separately: hence 2 not found.
    QTest::newRow("some not found, listed as given")
        << "C:\\Sposi\\IMG_0005.cr3, Ritratto.JPG;a-1 ritratto.jpg\nRitratto.JPG" << false << QString() << QByteArray("SSNSS")
        << int(Box::Warning) << QStringLiteral("Foto segnate: 2\r\nGià segnate: 0\r\n\r\nNon trovate nell'album: 2")
        << QStringList{"Ritratto.JPG", "ritratto.jpg"};
    // The narrow no-break space has to part two names, and the zero-width space at the end must
    // not become a name of its own, or the last count would not be 0.
    QTest::newRow("a quoted CSV with narrow no-break and zero-width spaces")
        << "\"IMG_0001.jpg\";\"IMG_0003.jpg\"\u202F\"IMG_0005.jpg\"\u200B" << false << QString() << QByteArray("SSSSS")
        << int(Box::Information) << QStringLiteral("Foto segnate: 3\r\nGià segnate: 0\r\n\r\nNon trovate nell'album: 0")
        << QStringList();
    // Card 4 is already marked, card 5 is new and card 2 loses its mark: one of each, and the
    // question uses the singular.
    QTest::newRow("Togli il segno alle altre foto, one mark")
        << "IMG_0004 IMG_0005" << true
        << QStringLiteral("Verrà tolto 1 segno dalle foto non presenti nell'elenco. Continuare?") << QByteArray("NNNSS")
        << int(Box::Information)
        << QStringLiteral("Foto segnate: 1\r\nGià segnate: 1\r\nSegni tolti: 1\r\n\r\nNon trovate nell'album: 0") << QStringList();
    // Card 3 is marked, cards 2 and 4 lose their marks. A name that is not found does not stop the
    // removal; it turns the closing box into a warning.
    QTest::newRow("Togli il segno alle altre foto, two marks, a name not found")
        << "IMG_0003 IMG_9" << true
        << QStringLiteral("Verranno tolti 2 segni dalle foto non presenti nell'elenco. Continuare?") << QByteArray("NNSNN")
        << int(Box::Warning)
        << QStringLiteral("Foto segnate: 1\r\nGià segnate: 0\r\nSegni tolti: 2\r\n\r\nNon trovate nell'album: 1")
        << QStringList{"IMG_9"};
    // Both marked cards are in the list, so there is nothing to confirm and no question comes. The
    // line "Segni tolti: 0" is still there, because it depends on the option and not on the count.
    QTest::newRow("Togli il segno alle altre foto, no mark to remove")
        << "IMG_0002 IMG_0004 IMG_0005" << true << QString() << QByteArray("NSNSS") << int(Box::Information)
        << QStringLiteral("Foto segnate: 1\r\nGià segnate: 2\r\nSegni tolti: 0\r\n\r\nNon trovate nell'album: 0") << QStringList();
}

void tst_SegnaDaElenco::segnaSaysWhatWasMarked()
{
    QFETCH(QString, list);
    QFETCH(bool, unmarkOthers);
    QFETCH(QString, question);
    QFETCH(QByteArray, marks);
    QFETCH(int, box);
    QFETCH(QString, text);
    QFETCH(QStringList, notFound);
    TestFolder folder;
    ScriptedDesktop desktop;
    const QString album = writeAlbum(folder, QStringLiteral("Sposi"), fiveCards());
    // Confirms the starting marks, so that a row's expected marks show what the dialog did and not
    // what the fixture happened to hold.
    QCOMPARE(marksOf(album), QByteArray("NSNSN"));

    TfrmSegnaDaElenco dialog(nullptr, album);
    dialog.txtElenco->setPlainText(list);
    dialog.chkTogliSegno->setChecked(unmarkOthers);
    QList<ScriptedDesktop::Shown> shown;
    if (!question.isEmpty()) {
        // The answer is queued before the click, since the question is asked and answered while
        // click() is still running. A row without a question queues none.
        desktop.answerYesNo(true);
        shown << ScriptedDesktop::Shown{Box::Question, question};
    }
    // The kind of box travels through the table as an int and is turned back here. The closing box
    // is added after the question because the lists are compared in the order shown.
    shown << ScriptedDesktop::Shown{Box(box), text, notFound};
    QVERIFY(closedBy(dialog, [&] { dialog.btnSegna->click(); }));
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(desktop.shown, shown);
    // Built with a size and a value: no entries when no question is expected, otherwise a single
    // No, so that pressing Enter by habit does not remove marks.
    QCOMPARE(desktop.questionDefaults, QList<DefaultAnswer>(question.isEmpty() ? 0 : 1, DefaultAnswer::No));
    QCOMPARE(marksOf(album), marks);
    QVERIFY(desktop.allAnswered());
}

// A mistyped name with "Togli il segno alle altre foto" would remove every mark: No writes nothing,
// and the dialog stays open with the list, to be put right.
void tst_SegnaDaElenco::noToRemovingMarksWritesNothing()
{
    TestFolder folder;
    ScriptedDesktop desktop;
    const QString album = writeAlbum(folder, QStringLiteral("Sposi"), fiveCards());
    // The whole file is kept, not just its marks, so a write to any other field would also be
    // noticed.
    const QByteArray before = fileBytes(album);
    TfrmSegnaDaElenco dialog(nullptr, album);
    // One zero is missing, so the name matches no card and both marks, on cards 2 and 4, would go:
    // the "2 segni" of the question.
    dialog.txtElenco->setPlainText(QStringLiteral("IMG_002"));
    dialog.chkTogliSegno->setChecked(true);
    desktop.answerYesNo(false);
    // The dialog must still be open after No. The checks below then find the list and the option
    // as they were, ready for a corrected name.
    QVERIFY(!closedBy(dialog, [&] { dialog.btnSegna->click(); }));
    QCOMPARE(desktop.shown, (QList<ScriptedDesktop::Shown>{
                                {Box::Question, QStringLiteral("Verranno tolti 2 segni dalle foto non presenti nell'elenco. Continuare?")}}));
    QCOMPARE(desktop.questionDefaults, QList<DefaultAnswer>{DefaultAnswer::No});
    QCOMPARE(fileBytes(album), before);
    QCOMPARE(dialog.txtElenco->toPlainText(), QStringLiteral("IMG_002"));
    QVERIFY(dialog.chkTogliSegno->isChecked());
    QVERIFY(desktop.allAnswered());
}

// A card whose mark holds something else than "Sì" or "No" (here nothing, as a card written by
// another program may hold it) is set to "No" with the others, but the question and the summary
// count only the marks that read "Sì".
void tst_SegnaDaElenco::aMarkOfAnotherValueIsNoMarkRemoved()
{
    TestFolder folder;
    ScriptedDesktop desktop;
    const QString album = writeAlbum(folder, QStringLiteral("Sposi"), fiveCards());
    QFile file(album);
    // ReadWrite keeps the content, whereas opening with WriteOnly alone would truncate the album.
    // The seek adds no card offset, so it lands in the first card.
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.seek(SegnalaAt));
    QCOMPARE(file.write(QByteArray(3, '\0')), 3);
    // Closing flushes the three bytes to the file before marksOf and the dialog read it through
    // handles of their own.
    file.close();
    QCOMPARE(marksOf(album), QByteArray("?SNSN"));

    TfrmSegnaDaElenco dialog(nullptr, album);
    dialog.txtElenco->setPlainText(QStringLiteral("IMG_0004 IMG_0005"));
    dialog.chkTogliSegno->setChecked(true);
    desktop.answerYesNo(true);
    QVERIFY(closedBy(dialog, [&] { dialog.btnSegna->click(); }));
    QCOMPARE(desktop.shown,
             (QList<ScriptedDesktop::Shown>{
                 {Box::Question, QStringLiteral("Verrà tolto 1 segno dalle foto non presenti nell'elenco. Continuare?")},
                 {Box::Information,
                  QStringLiteral("Foto segnate: 1\r\nGià segnate: 1\r\nSegni tolti: 1\r\n\r\nNon trovate nell'album: 0")}}));
    // Cards 1 and 2 both end as N, but card 1 held no "Sì" to begin with, so the question and the
    // summary above say 1 and not 2.
    QCOMPARE(marksOf(album), QByteArray("NNNSS"));
    QVERIFY(desktop.allAnswered());
}

void tst_SegnaDaElenco::aGallerysListMarksItsPhotosAndOffersItsNotes_data()
{
    QTest::addColumn<bool>("fromFile");
    QTest::addColumn<bool>("addNotes");
    QTest::addColumn<QString>("notesText");
    QTest::addColumn<QStringList>("notes"); // the cards' "Note" after

    const QStringList before{"Note 1", "Note 2", "Note 3", "Note 4", "Note 5"};
    // A note is appended to what the card already holds, after a dash and "Sposi:", and does not
    // replace it. Cards 1, 2 and 4 have no note in the list and stay unchanged.
    const QStringList after{"Note 1", "Note 2", "Note 3 – Sposi: più luce, per favore", "Note 4", "Note 5 – Sposi: in copertina"};
    QTest::newRow("pasted, notes added") << false << true
                                         << QStringLiteral("Note degli sposi: 2\r\nAggiunte al campo Note: 2") << after;
    QTest::newRow("pasted, notes not added") << false << false
                                             << QStringLiteral("Note degli sposi: 2, non aggiunte alle schede") << before;
    // Same list and same outcome as the first row, but it goes through the file dialog, so the
    // tabs and the accented letter must survive being loaded into the box.
    QTest::newRow("read from the file downloaded") << true << true
                                                   << QStringLiteral("Note degli sposi: 2\r\nAggiunte al campo Note: 2") << after;
}

// The list the couple's gallery sends: one name a line, the notes after a tab. Its first line and
// its notes are no names; the notes are offered for the cards' "Note" (No the default) and listed
// with the cards' codes either way.
void tst_SegnaDaElenco::aGallerysListMarksItsPhotosAndOffersItsNotes()
{
    QFETCH(bool, fromFile);
    QFETCH(bool, addNotes);
    QFETCH(QString, notesText);
    QFETCH(QStringList, notes);
    TestFolder folder;
    ScriptedDesktop desktop;
    const QString album = writeAlbum(folder, QStringLiteral("Sposi"), fiveCards());
    // The first line has blanks and a comma, and so has the first note. If either were split into
    // names, the summary would not say 0 not found.
    const QString list = QStringLiteral("Galleria: Sposi, 3 foto scelte\r\nIMG_0001.jpg\r\nIMG_0003.jpg\tpiù luce, per favore\r\n"
                                        "IMG_0005.jpg\tin copertina\r\n");
    TfrmSegnaDaElenco dialog(nullptr, album);
    if (fromFile) {
        desktop.answerOpenFile(folder.write(QStringLiteral("scelta-Sposi.txt"), list.toUtf8()));
        dialog.btnCarica->click();
    } else {
        dialog.txtElenco->setPlainText(list);
    }
    // This answer is for the notes. "Togli il segno" is off, so no question about removing marks
    // comes before it.
    desktop.answerYesNo(addNotes);
    QVERIFY(closedBy(dialog, [&] { dialog.btnSegna->click(); }));
    QCOMPARE(desktop.shown,
             (QList<ScriptedDesktop::Shown>{
                 {Box::Question, QStringLiteral("Le note degli sposi: 2. Aggiungerle al campo Note delle schede?")},
                 {Box::Information,
                  QStringLiteral("Foto segnate: 3\r\nGià segnate: 0\r\n\r\nNon trovate nell'album: 0\r\n\r\n") + notesText,
                  {QStringLiteral("Nota per A-3: più luce, per favore"), QStringLiteral("Nota per A-5: in copertina")}}}));
    QCOMPARE(desktop.questionDefaults, QList<DefaultAnswer>{DefaultAnswer::No});
    // The photos are marked whatever the answer about the notes: cards 1, 3 and 5 join 2 and 4 in
    // both cases.
    QCOMPARE(marksOf(album), QByteArray("SSSSS"));
    QCOMPARE(fieldOfCards(album, CardField::Note), notes);
    QVERIFY(desktop.allAnswered());
}

// Another copy of the program rewrites the album while the question is open: the marks go to the
// cards the list names as the album now holds them, and the question is asked again with what
// would now be removed.
void tst_SegnaDaElenco::anAlbumRewrittenWhileAskingIsMatchedAgain_data()
{
    QTest::addColumn<bool>("secondAnswer");
    QTest::addColumn<QByteArray>("marks");
    // The rewritten album starts as NSNSNS in the order 5, 4, 3, 2, 1, 6. With Sì, IMG_0005 gains
    // a mark, IMG_0004 keeps its own, and IMG_0002 and IMG_0006 lose theirs: SSNNNN. With No it
    // stays as the other copy wrote it.
    QTest::newRow("Sì") << true << QByteArray("SSNNNN");
    QTest::newRow("No") << false << QByteArray("NSNSNS");
}

void tst_SegnaDaElenco::anAlbumRewrittenWhileAskingIsMatchedAgain()
{
    QFETCH(bool, secondAnswer);
    QFETCH(QByteArray, marks);
    TestFolder folder;
    ScriptedDesktop desktop;
    const QString album = writeAlbum(folder, QStringLiteral("Sposi"), fiveCards());
    // The same cards in the reverse order, and a sixth one, marked.
    QList<TScheda> rewritten = fiveCards();
    // The reversal moves both listed cards from positions 4 and 5 to positions 2 and 1. Marks
    // written to the positions first read would land on IMG_0002 and IMG_0001, and the expected
    // letters would not match.
    std::reverse(rewritten.begin(), rewritten.end());
    TScheda sixth = sampleCard(QStringLiteral("6"), true);
    TextToField(sixth, CardField::Titolo, QStringLiteral("IMG_0006"));
    rewritten << sixth;

    TfrmSegnaDaElenco dialog(nullptr, album);
    dialog.txtElenco->setPlainText(QStringLiteral("IMG_0004 IMG_0005"));
    dialog.chkTogliSegno->setChecked(true);
    // The rewrite is tied to the first answer, so it happens after the dialog has matched the list
    // and before it writes. The lambda refers to locals of this test, which outlive the click that
    // runs it.
    desktop.answerYesNo(true, [&] { writeAlbum(folder, QStringLiteral("Sposi"), rewritten); });
    desktop.answerYesNo(secondAnswer);
    // The first question counts IMG_0002 alone. The second also counts IMG_0006, which was not in
    // the album when the first was asked.
    QList<ScriptedDesktop::Shown> shown{
        {Box::Question, QStringLiteral("Verrà tolto 1 segno dalle foto non presenti nell'elenco. Continuare?")},
        {Box::Question, QStringLiteral("Verranno tolti 2 segni dalle foto non presenti nell'elenco. Continuare?")}};
    if (secondAnswer) {
        shown << ScriptedDesktop::Shown{
            Box::Information, QStringLiteral("Foto segnate: 1\r\nGià segnate: 1\r\nSegni tolti: 2\r\n\r\nNon trovate nell'album: 0")};
    }
    // A Sì to the second question closes the dialog, a No leaves it open, so the expected value is
    // the answer itself.
    QCOMPARE(closedBy(dialog, [&] { dialog.btnSegna->click(); }), secondAnswer);
    QCOMPARE(desktop.shown, shown);
    // Card by card as rewritten: IMG_0005, IMG_0004, IMG_0003, IMG_0002, IMG_0001, IMG_0006.
    QCOMPARE(marksOf(album), marks);
    QVERIFY(desktop.allAnswered());
}

void tst_SegnaDaElenco::annullaWritesNothing()
{
    TestFolder folder;
    ScriptedDesktop desktop;
    const QString album = writeAlbum(folder, QStringLiteral("Sposi"), fiveCards());
    const QByteArray before = fileBytes(album);
    TfrmSegnaDaElenco dialog(nullptr, album);
    // List and option are chosen so that Segna would change all of cards 1 to 4. If Annulla wrote
    // anything, the bytes would differ.
    dialog.txtElenco->setPlainText(QStringLiteral("IMG_0001 IMG_0003"));
    dialog.chkTogliSegno->setChecked(true);
    QVERIFY(closedBy(dialog, [&] { dialog.btnAnnulla->click(); }));
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QCOMPARE(fileBytes(album), before);
    QCOMPARE(desktop.shown, QList<ScriptedDesktop::Shown>());
}

// Blanks and separators only are no list: with "Togli il segno" on, marking it would unmark the
// whole album.
void tst_SegnaDaElenco::anEmptyListIsSaidAndWritesNothing()
{
    TestFolder folder;
    ScriptedDesktop desktop;
    const QString album = writeAlbum(folder, QStringLiteral("Sposi"), fiveCards());
    const QByteArray before = fileBytes(album);
    TfrmSegnaDaElenco dialog(nullptr, album);
    // Holds a blank, a comma, a semicolon, a line break and a tab, so a box that is not empty as
    // text must still count as empty as a list.
    dialog.txtElenco->setPlainText(QStringLiteral(" ,;\r\n\t"));
    dialog.chkTogliSegno->setChecked(true);
    QVERIFY(!closedBy(dialog, [&] { dialog.btnSegna->click(); }));
    // A single warning is expected, so the empty list has to be caught before the question about
    // removing marks is reached.
    QCOMPARE(desktop.shown, (QList<ScriptedDesktop::Shown>{{Box::Warning, QStringLiteral(
        "Attenzione: per segnare le foto è necessario indicare l'elenco dei file scelti.")}}));
    QCOMPARE(fileBytes(album), before);
}

void tst_SegnaDaElenco::caricaDaFilePutsTheFileInTheBox_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("text");
    // The file ends its lines with CR LF, but toPlainText gives a single LF, which is why the
    // expected text differs.
    QTest::newRow("UTF-8") << QByteArray("IMG_0001.JPG\r\nCitt\xC3\xA0.jpg\r\n") << QStringLiteral("IMG_0001.JPG\nCittà.jpg\n");
    QTest::newRow("UTF-8 with its mark") << QByteArray("\xEF\xBB\xBFPerch\xC3\xA9.jpg") << QStringLiteral("Perché.jpg");
    // Here E0 and E9 are followed by plain ASCII characters, which is not valid UTF-8. The accents
    // come out right only if the reading falls back to the Windows code page.
    QTest::newRow("Windows-1252") << QByteArray("Citt\xE0.jpg;Perch\xE9.jpg") << QStringLiteral("Città.jpg;Perché.jpg");
    // The length is given because the array contains zero bytes; without it the text would end at
    // the first one. It is 12: two bytes of mark and five characters of two bytes each.
    QTest::newRow("UTF-16 with its mark") << QByteArray("\xFF\xFEx\0.\0j\0p\0g\0", 12) << QStringLiteral("x.jpg");
}

void tst_SegnaDaElenco::caricaDaFilePutsTheFileInTheBox()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, text);
    TestFolder folder;
    ScriptedDesktop desktop;
    // The album is named but not written, since this test presses just the load button.
    TfrmSegnaDaElenco dialog(nullptr, folder.file(QStringLiteral("Sposi.alb")));
    dialog.txtElenco->setPlainText(QStringLiteral("prima"));

    // Cancelled: the box keeps what it had.
    desktop.answerOpenFile(QString());
    dialog.btnCarica->click();
    QCOMPARE(dialog.txtElenco->toPlainText(), QStringLiteral("prima"));

    desktop.answerOpenFile(folder.write(QStringLiteral("scelte.txt"), content));
    dialog.btnCarica->click();
    QCOMPARE(dialog.txtElenco->toPlainText(), text);
    // The cancelled request counts too, so the one that loaded the file is at index 1.
    QCOMPARE(desktop.openRequests.size(), 2);
    QCOMPARE(desktop.openRequests[1].title, QStringLiteral("Selezionare il file con l'elenco delle foto:"));
    QCOMPARE(desktop.openRequests[1].filters,
             (QStringList{QStringLiteral("File di testo (*.txt *.csv)"), QStringLiteral("Tutti i file (*.*)")}));
    QCOMPARE(desktop.shown, QList<ScriptedDesktop::Shown>());
    QVERIFY(desktop.allAnswered());
}

void tst_SegnaDaElenco::failuresAreSaidWithTheSystemsText_data()
{
    QTest::addColumn<QString>("failure");
    QTest::addColumn<int>("result");
    // The -1 is a filler: this row returns before the result of the dialog is compared.
    QTest::newRow("the chosen list is a folder") << QStringLiteral("list") << -1;
    QTest::newRow("the album is a folder") << QStringLiteral("album") << int(QDialog::Rejected);
    // Accepted even though no mark was written: a failure while writing closes the dialog the same
    // way as a success, whereas an album that cannot be read gives Rejected.
    QTest::newRow("the disk takes no mark") << QStringLiteral("disk full") << int(QDialog::Accepted);
}

void tst_SegnaDaElenco::failuresAreSaidWithTheSystemsText()
{
    QFETCH(QString, failure);
    QFETCH(int, result);
    TestFolder folder;
    ScriptedDesktop desktop;
    QString album = writeAlbum(folder, QStringLiteral("Sposi"), fiveCards());
    if (failure == u"album") {
        album = folder.file(QStringLiteral("Cartella.alb"));
        QVERIFY(QDir().mkpath(album));
    }
    // What the system says about the thing in the way.
    QString systemText = qt_error_string(ENOSPC);
    // A folder standing where a file is expected makes the opening fail. The probe fails in the
    // same way first, so the expected text is taken from the system and not written into the test.
    // For the album row the folder exists already and mkpath succeeds again.
    if (failure != u"disk full") {
        const QString folderPath = failure == u"list" ? folder.file(QStringLiteral("elenco.txt")) : album;
        QVERIFY(QDir().mkpath(folderPath));
        QFile probe(folderPath);
        // The album is read before anything is marked: its reason is the reading one.
        QVERIFY(!probe.open(QIODevice::ReadOnly));
        systemText = probe.errorString();
        QVERIFY(!systemText.isEmpty());
    }
    const QByteArray before = fileBytes(album);

    TfrmSegnaDaElenco dialog(nullptr, album);
    dialog.txtElenco->setPlainText(QStringLiteral("IMG_0001"));
    if (failure == u"list") {
        desktop.answerOpenFile(folder.file(QStringLiteral("elenco.txt")));
        dialog.btnCarica->click();
        QCOMPARE(desktop.shown, (QList<ScriptedDesktop::Shown>{{Box::Warning, QStringLiteral(
            "Attenzione: non è stato possibile leggere il file selezionato (%1).").arg(systemText)}}));
        // A failed load keeps the typed list, just as a cancelled one does.
        QCOMPARE(dialog.txtElenco->toPlainText(), QStringLiteral("IMG_0001"));
        return;
    }
    {
        // The limit is made in both remaining cases, with 0 bytes for the full disk and a very
        // large room for the other. The inner block ends its life before the files are checked.
        const DiskRoomLimit room(failure == u"disk full" ? 0 : qint64(1) << 40);
        QVERIFY(closedBy(dialog, [&] { dialog.btnSegna->click(); }));
    }
    QCOMPARE(dialog.result(), result);
    if (failure == u"album") {
        QCOMPARE(desktop.shown, (QList<ScriptedDesktop::Shown>{{Box::Warning, QStringLiteral(
            "Attenzione: non è stato possibile leggere l'album (%1).").arg(systemText)}}));
        // Nothing was made in its place or inside it.
        QVERIFY(QFileInfo(album).isDir());
        // Hidden and system entries are listed as well, so a temporary file left in the folder
        // would be found.
        QCOMPARE(QDir(album).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot), QStringList());
    } else {
        // The summary follows the error even when all its counts are 0: IMG_0001 was found in the
        // album, but its mark was not written and is not counted.
        QCOMPARE(desktop.shown, (QList<ScriptedDesktop::Shown>{{Box::Warning, QStringLiteral(
            "Attenzione: non è stato possibile salvare il segno della scheda (%1).\r\n\r\n"
            "Foto segnate: 0\r\nGià segnate: 0\r\n\r\nNon trovate nell'album: 0").arg(systemText)}}));
        QCOMPARE(marksOf(album), QByteArray("NSNSN"));
        QCOMPARE(fileBytes(album), before);
    }
}

// A mark that cannot be written is said together with what was done before it and every name
// not found; the marks written are on the disk.
void tst_SegnaDaElenco::aFailedMarkIsSaidWithTheSummary_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<bool>("unmarkOthers");
    QTest::addColumn<qint64>("room");
    QTest::addColumn<QByteArray>("marks");
    QTest::addColumn<QString>("summary");
    QTest::addColumn<QStringList>("notFound");
    // A mark takes three bytes, so there is room for card 1 and none for card 3. Card 4 comes
    // after the failure but still counts as already marked, and both unknown names are still
    // listed.
    QTest::newRow("the second mark fails")
        << "IMG_0001 IMG_0003 IMG_0004 IMG_9999 Ritratto" << false << qint64(3) << QByteArray("SSNSN")
        << QStringLiteral("Foto segnate: 1\r\nGià segnate: 1\r\n\r\nNon trovate nell'album: 2")
        << QStringList{"IMG_9999", "Ritratto"};
    // Six bytes are enough to mark card 1 and to clear card 2. Clearing card 4 fails, so it keeps
    // its S and the summary says 1 removed, although the question spoke of two.
    QTest::newRow("removing the second mark fails")
        << "IMG_0001" << true << qint64(6) << QByteArray("SNNSN")
        << QStringLiteral("Foto segnate: 1\r\nGià segnate: 0\r\nSegni tolti: 1\r\n\r\nNon trovate nell'album: 0")
        << QStringList();
}

void tst_SegnaDaElenco::aFailedMarkIsSaidWithTheSummary()
{
    QFETCH(QString, list);
    QFETCH(bool, unmarkOthers);
    QFETCH(qint64, room);
    QFETCH(QByteArray, marks);
    QFETCH(QString, summary);
    QFETCH(QStringList, notFound);
    TestFolder folder;
    ScriptedDesktop desktop;
    const QString album = writeAlbum(folder, QStringLiteral("Sposi"), fiveCards());
    TfrmSegnaDaElenco dialog(nullptr, album);
    dialog.txtElenco->setPlainText(list);
    dialog.chkTogliSegno->setChecked(unmarkOthers);
    // The question comes with the option that removes marks; the other row has none, and an answer
    // queued for it would be left over.
    if (unmarkOthers)
        desktop.answerYesNo(true);
    // Made before the click so that it is already there when the dialog writes.
    const SyncLog synced;
    {
        const DiskRoomLimit limit(room);
        QVERIFY(closedBy(dialog, [&] { dialog.btnSegna->click(); }));
    }
    // Accepted: the caller reads the marks that were written.
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    const ScriptedDesktop::Shown closing{
        Box::Warning,
        QStringLiteral("Attenzione: non è stato possibile salvare il segno della scheda (%1).\r\n\r\n").arg(qt_error_string(ENOSPC))
            + summary,
        notFound};
    // Just the last box is compared, because in the row that removes marks the question was shown
    // before it.
    QCOMPARE(desktop.shown.last(), closing);
    QCOMPARE(marksOf(album), marks);
    // The marks that did get through must be synced to the disk although a later one failed, and
    // the album is the one file in the log.
    QCOMPARE(synced.files(), QStringList{album});
    QVERIFY(desktop.allAnswered());
}

// Supplies main(), which creates the application object the widgets need and runs the slots. The
// moc file is included after it because the Q_OBJECT class is declared in this source and not in a
// header.
QTEST_MAIN(tst_SegnaDaElenco)
#include "tst_segnadaelenco.moc"
