// Album creation and the album list, driven through their windows: what the user types and
// clicks, the boxes shown, the files made or deleted, and where each window leads.
#include "ScriptedDesktop.h"
#include "TestFolder.h"

#include "ui/start/Avvio.h"
#include "ui/widgets/Guida.h"
#include "ui/app/Windows.h"
#include "ui/editor/Album.h"
#include "ui/catalogue/ApriAlbum.h"
#include "ui/catalogue/CreaAlbum.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QInputMethodEvent>
#include <QStringListModel>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

using namespace confettia;
using confettia::test::ScriptedDesktop;
using confettia::test::TestFolder;
using Box = ScriptedDesktop::Box;
using Shown = ScriptedDesktop::Shown;

// Drives the shared application windows the way a user would and compares three records with what
// is expected: the message boxes in m_desktop->shown, the contents of the test folder, and which
// windows are visible. The windows are built once for the whole run, so their labels and fields
// carry over from one test to the next, while the folder and the scripted desktop are rebuilt for
// each data row. A test first writes its files, then shows a window through showCreation() or
// showList(), acts on it and checks the result. An answer to a yes/no question has to be queued
// before the click that raises the question.
Q_DECLARE_METATYPE(ScriptedDesktop::Box)

namespace {
// These texts are compared character for character with what the boxes show, including the
// \r\n\r\n between paragraphs, so a change of wording in a window has to be made here too.
const QString NameMissing = QStringLiteral(
    "Attenzione: per creare il nuovo archivio è necessario indicare il nome del nuovo album.");
const QString NameUsed = QStringLiteral(
    "Attenzione: il nome dell'album indicato è già stato utilizzato in precedenza.\r\n\r\n"
    "Inserire un nome diverso oppure, se si desidera aprire un album già creato, premere il pulsante Apri album "
    "esistente.");
const QString NameNotAllowed = QStringLiteral(
    "Attenzione: il nome dell'album indicato contiene caratteri non consentiti.\r\n\r\nInserire un nome diverso.");
const QString Created = QStringLiteral(
    "Il file di archivio relativo al nuovo album è stato creato con successo.\r\n\r\n"
    "E' ora possibile visualizzarlo nell'elenco degli album esistenti.");
const QString ListEmpty = QStringLiteral("Attenzione: l'elenco non contiene nessun album.");
const QString SelectToOpen = QStringLiteral(
    "Attenzione: selezionare dall'elenco l'album prima di premere il pulsante Apri archivio.");
const QString SelectToDelete = QStringLiteral(
    "Attenzione: selezionare dall'elenco l'album da eliminare prima di premere il pulsante del cestino.");
const QString ConfirmDelete = QStringLiteral(
    "Si sta per eliminare l'album selezionato. Si ricorda che il file eliminato non potrà essere recuperato.\r\n\r\n"
    "Si conferma l'eliminazione dell'archivio?");
const QString Deleted = QStringLiteral("L'album è stato eliminato con successo.");
const QString NotDeleted = QStringLiteral("Attenzione: non è stato possibile eliminare l'album selezionato.");

// Hidden and system entries are included so that a stray file with a leading dot would show up as
// well. Sorting by name lets callers compare with a fixed list. A folder that does not exist also
// gives an empty list, so an empty result alone does not prove that the folder is there.
QStringList entriesOf(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}
} // namespace

// QTest runs the private slots in the order they are declared. A slot with a partner ending in
// _data runs once per row of that table, and init() and cleanup() wrap each of those runs, so rows
// do not share files or recorded boxes.
class TestCatalogueWindows : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    // Album creation
    void createdAlbumIsListedAndOpened_data();
    void createdAlbumIsListedAndOpened();
    void refusedNamesCreateNothing_data();
    void refusedNamesCreateNothing();
    void blockedKeys_data();
    void blockedKeys();
    void composedBlockedLettersAreDropped();
    void enterCreatesNothing();
    void creationFailureShowsSystemError_data();
    void creationFailureShowsSystemError();
    void closingReturnsToStartAndNextShowingIsEmpty_data();
    void closingReturnsToStartAndNextShowingIsEmpty();
    void creationHelp();

    // Album list
    void countBeforeFirstListing();
    void countLabel_data();
    void countLabel();
    void listOrderAndLook();
    void listIsRebuiltOnEveryShowing();
    void missingListOrSelection_data();
    void missingListOrSelection();
    void openHandsAlbumToEditor();
    void deleteAnsweredNoKeepsEverything();
    void listedFileIsTheOneOpenedOrDeleted_data();
    void listedFileIsTheOneOpenedOrDeleted();
    void unreadableFolderIsNotAnEmptyList();
    void deleteRemovesOnlyTheAlbumFile();
    void deletingLastAlbumLeavesZero();
    void refusedDeleteShowsError_data();
    void refusedDeleteShowsError();
    void closingListReturnsToStart_data();
    void closingListReturnsToStart();
    void listHelp();
    void helpKey_data();
    void helpKey();

private:
    // These four look the window up at each call, so they are usable between Windows::create() in
    // initTestCase() and Windows::destroy() in cleanupTestCase().
    TfrmCreaAlbum *crea() const { return Windows::instance().frmCreaAlbum; }
    TfrmApriAlbum *apri() const { return Windows::instance().frmApriAlbum; }
    TfrmAvvio *avvio() const { return Windows::instance().frmAvvio; }
    TfrmAlbum *album() const { return Windows::instance().frmAlbum; }

    // Both helpers leave from the start window, which init() has made visible. A test that moved
    // on to the editor has to switch back to the start window before calling them again.
    void showCreation() { switchWindow(avvio(), crea()); }
    void showList() { switchWindow(avvio(), apri()); }
    void clickLine(int row);
    // Taken from the model behind the list, top to bottom, so a comparison checks the order as
    // well as the names.
    QStringList listLines() const { return apri()->albumLines()->stringList(); }
    // Presses the help window's close button and returns its title, or "" when none opened.
    QString helpTitleAfterClicking(QAbstractButton *button, QWidget *opener);
    QString helpTitleAfter(const std::function<void()> &act, QWidget *opener);

    std::unique_ptr<TestFolder> m_folder;
    std::unique_ptr<ScriptedDesktop> m_desktop;
};

void TestCatalogueWindows::initTestCase()
{
    Windows::create();
}

void TestCatalogueWindows::cleanupTestCase()
{
    Windows::destroy();
}

void TestCatalogueWindows::init()
{
    // m_folder has to exist before the test body runs, because the tests write their files through
    // it and the list is read from disk when its window is shown.
    m_folder = std::make_unique<TestFolder>();
    m_desktop = std::make_unique<ScriptedDesktop>();
    // A test that ended early or finished in another window may leave that window open. hide() is
    // used because close() would run the window's own closing steps, which lead back to the start
    // window, as the title bar tests show.
    for (QWidget *w : QApplication::topLevelWidgets())
        w->hide();
    avvio()->show();
}

void TestCatalogueWindows::cleanup()
{
    // Checking here covers every test without repeating it in each one. The boxes noted as
    // unexpected become the failure message, one per line.
    QVERIFY2(m_desktop->allAnswered(), qPrintable(m_desktop->unexpected.join(QLatin1Char('\n'))));
    m_desktop.reset();
    m_folder.reset();
}

// Selects a row with a real mouse click, so the list's own selection handling is exercised. A
// check that fails in here leaves this helper but not the calling test, which carries on although
// it is already marked as failed.
void TestCatalogueWindows::clickLine(int row)
{
    const QModelIndex index = apri()->albumLines()->index(row);
    QVERIFY(index.isValid());
    // The row must be inside the visible area, since visualRect() is relative to the viewport and
    // a click outside it would miss the row.
    apri()->lstFiles->scrollTo(index);
    // Mouse events of an item view go to its viewport, not to the view itself.
    QTest::mouseClick(apri()->lstFiles->viewport(), Qt::LeftButton, {},
                      apri()->lstFiles->visualRect(index).center());
    // Confirms that the click really selected the row and that the window reports the row's text
    // unchanged, including a leading blank.
    QCOMPARE(apri()->selectedLine(), index.data().toString());
}

QString TestCatalogueWindows::helpTitleAfterClicking(QAbstractButton *button, QWidget *opener)
{
    return helpTitleAfter([button] { button->click(); }, opener);
}

// The look at the help window is queued before act() runs, because a modal window keeps act() from
// returning until it is closed. The modal window's own event loop then runs the queued step, which
// reads the title and presses the close button, and that lets act() finish.
QString TestCatalogueWindows::helpTitleAfter(const std::function<void()> &act, QWidget *opener)
{
    QString title;
    QWidget *owner = nullptr;
    // The lambda captures the local variables by reference, so it has to run before this function
    // returns; the processEvents() call below sees to that when act() did not block.
    QTimer::singleShot(0, this, [&] {
        // With no modal window, or with one of another kind, the cast gives null and the title
        // stays empty.
        if (auto *help = qobject_cast<TfrmGuida *>(QApplication::activeModalWidget())) {
            title = help->lblTitolo->text();
            owner = help->parentWidget();
            help->btnChiudi->click();
        }
    });
    act();
    QCoreApplication::processEvents(); // lets the queued look run when no modal window blocked the act
    // The title counts when the help window belongs to the expected opener. Help opened with
    // another parent gives an empty string, just like no help at all, so the caller's comparison
    // fails in both cases.
    return owner == opener ? title : QString();
}

// ---- Album creation --------------------------------------------------------------------------

void TestCatalogueWindows::createdAlbumIsListedAndOpened_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("name");
    // The blanks at both ends are dropped and the one inside is kept, then the ending is added: "
    // Sposi 2021  " becomes "Sposi 2021.alb".
    QTest::newRow("blanks around the name") << "   Sposi 2021  " << "Sposi 2021.alb" << "Sposi 2021";
    // The ending is added even when the name already has it, and one ending is removed to get the
    // name back: "a.alb" is stored as "a.alb.alb" and shown in the editor as "a.alb".
    QTest::newRow("name with its own ending") << "a.alb" << "a.alb.alb" << "a.alb";
}

void TestCatalogueWindows::createdAlbumIsListedAndOpened()
{
    QFETCH(QString, typed);
    QFETCH(QString, line);
    QFETCH(QString, name);

    showCreation();
    QTest::keyClicks(crea()->txtFile, typed);
    // The field keeps the blanks as typed; they are dropped when the file name is formed, not
    // while typing.
    QCOMPARE(crea()->txtFile->text(), typed);
    crea()->btnApplica->click();

    QCOMPARE(m_desktop->shown, (QList<Shown>{{Box::Information, Created}}));
    QCOMPARE(entriesOf(m_folder->path()), QStringList{line});
    // A new album is a file of zero bytes, and the second half of this test relies on the list and
    // the editor accepting such a file.
    QCOMPARE(QFileInfo(m_folder->file(line)).size(), 0);
    QVERIFY(avvio()->isVisible());
    QVERIFY(!crea()->isVisible());

    // Goes on with the file just made, to show that the name written by one window is the name the
    // other lists and opens.
    showList();
    QCOMPARE(listLines(), QStringList{line});
    clickLine(0);
    apri()->btnApri->click();
    QVERIFY(album()->isVisible());
    QCOMPARE(album()->lblFile->text(), m_folder->path() + line);
    QCOMPARE(album()->lblNome->text(), name);
}

void TestCatalogueWindows::refusedNamesCreateNothing_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("pasted");
    QTest::addColumn<QString>("warning");
    QTest::newRow("nothing typed") << "" << false << NameMissing;
    QTest::newRow("only blanks") << "     " << false << NameMissing;
    // The test folder already holds "Sposi.alb". The comparison must ignore case, whether or not
    // the file system does.
    QTest::newRow("same name in capitals") << "SPOSI" << false << NameUsed;
    QTest::newRow("same name in small letters, blanks around") << " sposi " << false << NameUsed;
    // The pasted rows hold characters that the key filter would drop or that cannot be typed as
    // plain text, so they test the check made when the button is pressed.
    QTest::newRow("pasted: up a folder") << "../x" << true << NameNotAllowed;
    QTest::newRow("pasted: into a subfolder") << "a/b" << true << NameNotAllowed;
    QTest::newRow("pasted: backslash") << "a\\b" << true << NameNotAllowed;
    QTest::newRow("pasted: dot dot") << ".." << true << NameNotAllowed;
    QTest::newRow("pasted: tab inside") << "Sposi\t2021" << true << NameNotAllowed;
}

void TestCatalogueWindows::refusedNamesCreateNothing()
{
    QFETCH(QString, text);
    QFETCH(bool, pasted);
    QFETCH(QString, warning);

    // The program folder sits inside the test's own folder, so that a name leading up one folder
    // would show there.
    const QString outside = m_folder->path();
    QVERIFY(QDir(outside).mkdir(QStringLiteral("programma")));
    // From here on m_folder writes and reads inside "programma", which is why the outer path was
    // saved first. The check on the outer folder further down expects "programma" and nothing else
    // there.
    ProgramFolder::setPath(outside + QStringLiteral("programma"));
    m_folder->write(QStringLiteral("Sposi.alb"), "cards");
    // Without this folder, creating "a/b" would fail simply because "a" is missing, and the test
    // could not tell a refused name from a failed creation.
    QVERIFY(QDir(m_folder->path()).mkdir(QStringLiteral("a")));
    // Taken after the fixture is complete, so it holds "Sposi.alb" and "a"; any further entry
    // later on comes from the window.
    const QStringList before = entriesOf(m_folder->path());

    showCreation();
    if (pasted)
        crea()->txtFile->insert(text); // what a paste does: no key filter
    else
        QTest::keyClicks(crea()->txtFile, text);
    crea()->btnApplica->click();

    QCOMPARE(m_desktop->shown, (QList<Shown>{{Box::Warning, warning}}));
    QCOMPARE(entriesOf(m_folder->path()), before);
    QVERIFY(entriesOf(m_folder->file(QStringLiteral("a"))).isEmpty());
    QCOMPARE(entriesOf(outside), QStringList{"programma"});
    QCOMPARE(m_folder->read(QStringLiteral("Sposi.alb")), QByteArray("cards"));
    // After a refusal the user stays in the creation window with the text untouched, blanks
    // included, ready to be corrected.
    QVERIFY(crea()->isVisible());
    QVERIFY(!avvio()->isVisible());
    QCOMPARE(crea()->txtFile->text(), text);
    // The row set leaves focus unchecked for a name already in use; the other warnings must put
    // the cursor back in the name field.
    if (warning != NameUsed)
        QCOMPARE(crea()->focusWidget(), crea()->txtFile);
}

void TestCatalogueWindows::blockedKeys_data()
{
    QTest::addColumn<QString>("character");
    QTest::addColumn<bool>("blocked");
    // Both cases of the two accented letters are listed, because each has its own code and the
    // filter has to stop both. The accepted set below has other accented letters, which shows that
    // not everything outside ASCII is refused.
    for (const char16_t c : {u'"', u'*', u'/', u':', u'<', u'>', u'?', u'\\', u'\u00B0', u'\u00C7', u'\u00D1',
                             u'\u00E7', u'\u00F1'})
        QTest::addRow("blocked U+%04X", unsigned(c)) << QString(QChar(c)) << true;
    for (const char16_t c : {u'|', u'a', u'Z', u' ', u'.', u'\u00E8', u'\u00E0', u'\'', u'_', u'&'})
        QTest::addRow("accepted U+%04X", unsigned(c)) << QString(QChar(c)) << false;
}

void TestCatalogueWindows::blockedKeys()
{
    QFETCH(QString, character);
    QFETCH(bool, blocked);

    showCreation();
    // Text already present shows that a blocked key drops just itself and that an accepted one is
    // appended: "*" leaves "ab", while "_" gives "ab_".
    QTest::keyClicks(crea()->txtFile, QStringLiteral("ab"));
    const QChar c = character.at(0);
    // The event carries its text explicitly, so characters outside ASCII arrive intact. Key codes
    // follow the capital letter: 'a' is sent as 0x41, and U+00F1 as 0xD1.
    QTest::sendKeyEvent(QTest::Click, crea()->txtFile, Qt::Key(c.toUpper().unicode()), character, Qt::NoModifier);
    QCOMPARE(crea()->txtFile->text(), blocked ? QStringLiteral("ab") : QStringLiteral("ab") + character);
}

// Letters composed with dead keys or an input method arrive as a commit string, not as a key
// press, so a filter on key presses alone would let them in. The two blocked letters are removed
// and the rest of the text is kept, unlike pasted text, which goes in whole and is refused later.
void TestCatalogueWindows::composedBlockedLettersAreDropped()
{
    showCreation();
    QInputMethodEvent composed;
    composed.setCommitString(QStringLiteral("Pe\u00F1a e Fran\u00E7ois"));
    QCoreApplication::sendEvent(crea()->txtFile, &composed);
    QCOMPARE(crea()->txtFile->text(), QStringLiteral("Pea e Franois"));
}

// Return and the keypad's Enter are two different key codes, so both are tried. Neither may act as
// a press of the create button.
void TestCatalogueWindows::enterCreatesNothing()
{
    showCreation();
    QTest::keyClicks(crea()->txtFile, QStringLiteral("Sposi"));
    QTest::keyClick(crea()->txtFile, Qt::Key_Return);
    QTest::keyClick(crea()->txtFile, Qt::Key_Enter);

    QVERIFY(m_desktop->shown.isEmpty());
    QVERIFY(entriesOf(m_folder->path()).isEmpty());
    QVERIFY(crea()->isVisible());
    QCOMPARE(crea()->txtFile->text(), QStringLiteral("Sposi"));
}

void TestCatalogueWindows::creationFailureShowsSystemError_data()
{
    QTest::addColumn<bool>("folderInTheWay");
    QTest::newRow("a folder has the album's file name") << true;
    QTest::newRow("the program folder cannot hold files") << false;
}

void TestCatalogueWindows::creationFailureShowsSystemError()
{
    QFETCH(bool, folderInTheWay);
    // Saved first, because in the second case the program folder is changed and m_folder->path()
    // would no longer give the original one.
    const QString root = m_folder->path();
    if (folderInTheWay)
        QVERIFY(QDir(m_folder->path()).mkdir(QStringLiteral("Sposi.alb")));
    else // a program folder whose path is a file: nothing can be created in it
        ProgramFolder::setPath(m_folder->write(QStringLiteral("file"), "x"));

    showCreation();
    QTest::keyClicks(crea()->txtFile, QStringLiteral(" Sposi "));
    crea()->btnApplica->click();

    // The wording comes from the system and can differ between platforms and languages, so the
    // test checks the kind of box and that there is some text. In the first case this also shows
    // that a folder called "Sposi.alb" is not reported as a name already used.
    QCOMPARE(m_desktop->shown.size(), 1);
    QCOMPARE(m_desktop->shown.first().box, Box::Error);
    QVERIFY(!m_desktop->shown.first().text.isEmpty());
    QVERIFY(crea()->isVisible());
    QCOMPARE(crea()->txtFile->text(), QStringLiteral(" Sposi "));
    // The obstacle must survive: a failed creation may not replace or remove the folder that was
    // in its way.
    if (folderInTheWay)
        QVERIFY(QFileInfo(m_folder->file(QStringLiteral("Sposi.alb"))).isDir());
    QCOMPARE(entriesOf(root), QStringList{folderInTheWay ? "Sposi.alb" : "file"});
}

void TestCatalogueWindows::closingReturnsToStartAndNextShowingIsEmpty_data()
{
    QTest::addColumn<bool>("byTitleBar");
    QTest::newRow("Annulla") << false;
    QTest::newRow("title bar") << true;
}

void TestCatalogueWindows::closingReturnsToStartAndNextShowingIsEmpty()
{
    QFETCH(bool, byTitleBar);
    showCreation();
    QTest::keyClicks(crea()->txtFile, QStringLiteral("Sposi"));
    // The title bar and the Annulla button take different routes through the window, and both have
    // to end in the start window.
    if (byTitleBar)
        crea()->close();
    else
        crea()->btnAnnulla->click();

    QVERIFY(avvio()->isVisible());
    QVERIFY(!crea()->isVisible());
    QVERIFY(m_desktop->shown.isEmpty());
    QVERIFY(entriesOf(m_folder->path()).isEmpty());

    // The same window object is shown again, so the text left by the cancelled attempt has to be
    // cleared at showing time or at closing time.
    showCreation();
    QVERIFY(crea()->txtFile->text().isEmpty());
    QCOMPARE(crea()->focusWidget(), crea()->txtFile);
}

void TestCatalogueWindows::creationHelp()
{
    showCreation();
    QCOMPARE(helpTitleAfterClicking(crea()->imgGuida, crea()), QStringLiteral("App Creazione album."));
    QVERIFY(crea()->isVisible());
}

// ---- Album list ------------------------------------------------------------------------------

void TestCatalogueWindows::countBeforeFirstListing()
{
    // A window of its own is needed here, because the shared one may already have counted albums
    // in an earlier test.
    TfrmApriAlbum fresh;
    QCOMPARE(fresh.lblCreati->text(), QStringLiteral("Sono stati creati 0 album."));
}

void TestCatalogueWindows::countLabel_data()
{
    QTest::addColumn<int>("albums");
    QTest::addColumn<QString>("text");
    QTest::newRow("none") << 0 << "Sono stati creati 0 album.";
    // The sentence keeps its plural form for one album; the number is the part that changes.
    QTest::newRow("one") << 1 << "Sono stati creati 1 album.";
    QTest::newRow("three") << 3 << "Sono stati creati 3 album.";
}

void TestCatalogueWindows::countLabel()
{
    QFETCH(int, albums);
    QFETCH(QString, text);
    for (int i = 0; i < albums; ++i)
        m_folder->write(QStringLiteral("Album %1.alb").arg(i), {});
    // A file with another ending must change neither the count nor the list.
    m_folder->write(QStringLiteral("note.txt"), "x");
    showList();
    QCOMPARE(apri()->lblCreati->text(), text);
    QCOMPARE(listLines().size(), albums);
}

void TestCatalogueWindows::listOrderAndLook()
{
    // Written out of order on purpose. The accented capital U+00C8 is expected after "zeta.alb",
    // since its code is higher than that of 'z' (U+007A); sorting by the Italian alphabet would
    // place it between "beta" and "zeta".
    for (const QString &name : {QStringLiteral("zeta.alb"), QStringLiteral("\u00C8lite.alb"), QStringLiteral("beta.alb"),
                                QStringLiteral("Alfa.alb"), QStringLiteral("note.txt")})
        m_folder->write(name, {});
    // Neither a folder whose name ends like an album nor an album file inside a subfolder belongs
    // in the list.
    QVERIFY(QDir(m_folder->path()).mkdir(QStringLiteral("cartella.alb")));
    m_folder->write(QStringLiteral("Album_Fotografico/dentro.alb"), {});

    showList();
    QCOMPARE(listLines(), (QStringList{"Alfa.alb", "beta.alb", "zeta.alb", QStringLiteral("\u00C8lite.alb")}));

    const QModelIndex first = apri()->albumLines()->index(0);
    const QFont font = first.data(Qt::FontRole).value<QFont>();
    // QFont::family() gives the family that was asked for, so this holds even where that font is
    // not installed.
    QCOMPARE(font.family(), QStringLiteral("Courier New"));
    QCOMPARE(font.pointSize(), 14);
    QCOMPARE(first.data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::black));
    // The text of a line is the name of the file to open or delete, so the user must not be able
    // to edit it.
    QVERIFY(!(first.flags() & Qt::ItemIsEditable));
}

void TestCatalogueWindows::listIsRebuiltOnEveryShowing()
{
    m_folder->write(QStringLiteral("Primo.alb"), {});
    showList();
    QCOMPARE(listLines(), QStringList{"Primo.alb"});
    apri()->btnAnnulla->click();

    // A file added while the window is hidden has to appear at the next showing, and the first one
    // must not be listed twice.
    m_folder->write(QStringLiteral("Secondo.alb"), {});
    showList();
    QCOMPARE(listLines(), (QStringList{"Primo.alb", "Secondo.alb"}));
    QCOMPARE(apri()->lblCreati->text(), QStringLiteral("Sono stati creati 2 album."));
}

void TestCatalogueWindows::missingListOrSelection_data()
{
    QTest::addColumn<bool>("deleting");
    QTest::addColumn<bool>("withAlbums");
    QTest::addColumn<QString>("warning");
    // An empty list is reported before a missing selection, with the same text for both buttons.
    // With albums present, each button has its own text.
    QTest::newRow("open, empty list") << false << false << ListEmpty;
    QTest::newRow("open, nothing selected") << false << true << SelectToOpen;
    QTest::newRow("delete, empty list") << true << false << ListEmpty;
    QTest::newRow("delete, nothing selected") << true << true << SelectToDelete;
}

void TestCatalogueWindows::missingListOrSelection()
{
    QFETCH(bool, deleting);
    QFETCH(bool, withAlbums);
    QFETCH(QString, warning);
    if (withAlbums)
        m_folder->write(QStringLiteral("Sposi.alb"), "cards");

    showList();
    (deleting ? apri()->btnElimina : apri()->btnApri)->click();

    QCOMPARE(m_desktop->shown, (QList<Shown>{{Box::Warning, warning}}));
    QVERIFY(apri()->isVisible());
    QVERIFY(!album()->isVisible());
    // lblMemory reads "avvio" as long as no album has been opened and "album" once one has, as
    // openHandsAlbumToEditor() checks. A refused click must leave it alone.
    QCOMPARE(apri()->lblMemory->text(), QStringLiteral("avvio"));
    if (withAlbums)
        QCOMPARE(m_folder->read(QStringLiteral("Sposi.alb")), QByteArray("cards"));
}

void TestCatalogueWindows::openHandsAlbumToEditor()
{
    m_folder->write(QStringLiteral("Altro.alb"), "other");
    m_folder->write(QStringLiteral("Sposi 2021.alb"), "cards");
    // Old values are put in first, so the checks below cannot pass on text left by an earlier
    // test.
    album()->lblFile->setText(QStringLiteral("precedente"));
    album()->lblNome->setText(QStringLiteral("precedente"));

    showList();
    // "Altro.alb" sorts first, so row 1 is "Sposi 2021.alb". Picking a row other than the first
    // shows that the selection is used.
    clickLine(1);
    apri()->btnApri->click();

    QVERIFY(m_desktop->shown.isEmpty());
    QVERIFY(album()->isVisible());
    QVERIFY(!apri()->isVisible());
    QVERIFY(!avvio()->isVisible());
    QCOMPARE(album()->lblFile->text(), ProgramFolder::path() + QStringLiteral("Sposi 2021.alb"));
    QCOMPARE(album()->lblNome->text(), QStringLiteral("Sposi 2021"));
    QCOMPARE(apri()->lblMemory->text(), QStringLiteral("album"));
    // Opening an album must leave its file as it was.
    QCOMPARE(m_folder->read(QStringLiteral("Sposi 2021.alb")), QByteArray("cards"));
}

void TestCatalogueWindows::deleteAnsweredNoKeepsEverything()
{
    m_folder->write(QStringLiteral("Altro.alb"), "other");
    m_folder->write(QStringLiteral("Sposi.alb"), "cards");
    showList();
    clickLine(1);
    // Queued before the click, because the question is asked and answered while the click is still
    // being handled.
    m_desktop->answerYesNo(false);
    apri()->btnElimina->click();

    QCOMPARE(m_desktop->shown, (QList<Shown>{{Box::Question, ConfirmDelete}}));
    // Enter in the question keeps the album: No is its default button.
    QCOMPARE(m_desktop->questionDefaults, QList<DefaultAnswer>{DefaultAnswer::No});
    QCOMPARE(m_folder->read(QStringLiteral("Sposi.alb")), QByteArray("cards"));
    QCOMPARE(listLines(), (QStringList{"Altro.alb", "Sposi.alb"}));
    // After a No the selection is still there, so the user can go on with the same album.
    QCOMPARE(apri()->selectedLine(), QStringLiteral("Sposi.alb"));
    QCOMPARE(apri()->lblCreati->text(), QStringLiteral("Sono stati creati 2 album."));
    QVERIFY(apri()->isVisible());
}

void TestCatalogueWindows::listedFileIsTheOneOpenedOrDeleted_data()
{
    QTest::addColumn<bool>("open"); // false: delete
    QTest::newRow("open") << true;
    QTest::newRow("delete") << false;
}

void TestCatalogueWindows::listedFileIsTheOneOpenedOrDeleted()
{
    QFETCH(bool, open);
    // " x.alb" was made outside the program; the blank sorts it first.
    m_folder->write(QStringLiteral(" x.alb"), "blank first");
    m_folder->write(QStringLiteral("x.alb"), "plain");
    showList();
    QCOMPARE(listLines(), (QStringList{" x.alb", "x.alb"}));
    clickLine(0);
    if (open) {
        apri()->btnApri->click();
        QVERIFY(album()->isVisible());
        QCOMPARE(album()->lblFile->text(), ProgramFolder::path() + QStringLiteral(" x.alb"));
        QCOMPARE(album()->lblNome->text(), QStringLiteral(" x"));
        // Leaves the editor, which the open branch has made visible, through the normal route back
        // to the start window.
        switchWindow(album(), avvio());
    } else {
        m_desktop->answerYesNo(true);
        apri()->btnElimina->click();
        QCOMPARE(m_desktop->shown, (QList<Shown>{{Box::Question, ConfirmDelete}, {Box::Information, Deleted}}));
        QVERIFY(!QFileInfo::exists(m_folder->file(QStringLiteral(" x.alb"))));
        QCOMPARE(listLines(), QStringList{"x.alb"});
    }
    // Checked for both rows: the neighbour with the nearly equal name keeps its contents.
    QCOMPARE(m_folder->read(QStringLiteral("x.alb")), QByteArray("plain"));
}

void TestCatalogueWindows::unreadableFolderIsNotAnEmptyList()
{
    // The program folder cannot be listed: here, a file stands where it should be.
    const QString notAFolder = m_folder->write(QStringLiteral("cartella"), "x");
    ProgramFolder::setPath(notAFolder);
    showList();
    ProgramFolder::setPath(m_folder->path());
    // A folder that cannot be read gives an error box, not the message for a list without albums,
    // so the user does not take a failed reading for lost albums.
    QCOMPARE(m_desktop->shown.size(), 1);
    QCOMPARE(m_desktop->shown.first().box, Box::Error);
    QVERIFY(!m_desktop->shown.first().text.isEmpty());
    QVERIFY(listLines().isEmpty());
}

void TestCatalogueWindows::deleteRemovesOnlyTheAlbumFile()
{
    m_folder->write(QStringLiteral("Altro.alb"), "other");
    m_folder->write(QStringLiteral("Sposi.alb"), "cards");
    // Photos and attachments live in subfolders and may carry the album's name, as this one does;
    // deleting the album must leave them in place.
    m_folder->write(QStringLiteral("Album_Fotografico/Sposi_Foto_1.jpg"), "jpeg");
    m_folder->write(QStringLiteral("Documenti_Allegati/menu.pdf"), "pdf");
    showList();
    clickLine(1);
    // Both labels get values they would not have at this point, so the checks at the end show that
    // a deletion resets them: lblFile to empty and lblMemory to "avvio".
    apri()->lblFile->setText(QStringLiteral("scelto"));
    apri()->lblMemory->setText(QStringLiteral("album"));
    m_desktop->answerYesNo(true);
    apri()->btnElimina->click();

    QCOMPARE(m_desktop->shown, (QList<Shown>{{Box::Question, ConfirmDelete}, {Box::Information, Deleted}}));
    QVERIFY(!QFileInfo::exists(m_folder->file(QStringLiteral("Sposi.alb"))));
    QCOMPARE(m_folder->read(QStringLiteral("Altro.alb")), QByteArray("other"));
    QCOMPARE(m_folder->read(QStringLiteral("Album_Fotografico/Sposi_Foto_1.jpg")), QByteArray("jpeg"));
    QCOMPARE(m_folder->read(QStringLiteral("Documenti_Allegati/menu.pdf")), QByteArray("pdf"));
    QCOMPARE(listLines(), QStringList{"Altro.alb"});
    QCOMPARE(apri()->lblCreati->text(), QStringLiteral("Sono stati creati 1 album."));
    QCOMPARE(apri()->lblMemory->text(), QStringLiteral("avvio"));
    QVERIFY(apri()->lblFile->text().isEmpty());
    QVERIFY(apri()->isVisible());
}

void TestCatalogueWindows::deletingLastAlbumLeavesZero()
{
    m_folder->write(QStringLiteral("Sposi.alb"), {});
    showList();
    // Checked before the deletion as well, so the zero below is known to come from a new count.
    QCOMPARE(apri()->lblCreati->text(), QStringLiteral("Sono stati creati 1 album."));
    clickLine(0);
    m_desktop->answerYesNo(true);
    apri()->btnElimina->click();

    QVERIFY(listLines().isEmpty());
    QCOMPARE(apri()->lblCreati->text(), QStringLiteral("Sono stati creati 0 album."));
}

void TestCatalogueWindows::refusedDeleteShowsError_data()
{
    QTest::addColumn<bool>("replacedByFolder");
    QTest::newRow("file gone behind the window's back") << false;
    QTest::newRow("file replaced by a folder with contents") << true;
}

void TestCatalogueWindows::refusedDeleteShowsError()
{
    QFETCH(bool, replacedByFolder);
    m_folder->write(QStringLiteral("Altro.alb"), "other");
    m_folder->write(QStringLiteral("Sposi.alb"), "cards");
    showList();
    clickLine(1);

    // Done after the list was filled and the line selected, so the window still offers a file that
    // is no longer there.
    QVERIFY(QFile::remove(m_folder->file(QStringLiteral("Sposi.alb"))));
    if (replacedByFolder)
        m_folder->write(QStringLiteral("Sposi.alb/dentro.txt"), "x");
    m_desktop->answerYesNo(true);
    apri()->btnElimina->click();

    // The question comes first in both cases, and the failure shows only after the user has said
    // yes.
    QCOMPARE(m_desktop->shown, (QList<Shown>{{Box::Question, ConfirmDelete}, {Box::Error, NotDeleted}}));
    if (replacedByFolder)
        QVERIFY(QFileInfo::exists(m_folder->file(QStringLiteral("Sposi.alb/dentro.txt"))));
    // In the second case "Sposi.alb" still exists on disk, but as a folder, and folders are not
    // listed.
    QCOMPARE(listLines(), QStringList{"Altro.alb"}); // refilled from the folder as it now is
    QCOMPARE(apri()->lblCreati->text(), QStringLiteral("Sono stati creati 1 album."));
    QCOMPARE(apri()->lblMemory->text(), QStringLiteral("avvio"));
    QVERIFY(apri()->isVisible());
}

void TestCatalogueWindows::closingListReturnsToStart_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<bool>("byTitleBar");
    QTest::newRow("Annulla") << "nothing" << false;
    QTest::newRow("title bar") << "nothing" << true;
    QTest::newRow("Annulla with a line selected") << "select" << false;
    // After the deletion a line is selected again, so closing happens with an album chosen that
    // must not be opened.
    QTest::newRow("title bar right after a deletion") << "delete" << true;
    QTest::newRow("title bar after an album was opened earlier") << "opened" << true;
}

void TestCatalogueWindows::closingListReturnsToStart()
{
    QFETCH(QString, before);
    QFETCH(bool, byTitleBar);
    m_folder->write(QStringLiteral("Altro.alb"), {});
    m_folder->write(QStringLiteral("Sposi.alb"), {});
    // A marker in the editor's label: if closing the list passed a file on to the editor, this
    // text would be replaced.
    album()->lblFile->setText(QStringLiteral("invariato"));

    showList();
    if (before == QLatin1String("select")) {
        clickLine(1);
    } else if (before == QLatin1String("delete")) {
        clickLine(1);
        m_desktop->answerYesNo(true);
        apri()->btnElimina->click();
        // Drops the question and the success box of the deletion, so the last check covers the
        // boxes raised by closing alone.
        m_desktop->shown.clear();
        clickLine(0);
    } else if (before == QLatin1String("opened")) {
        clickLine(1);
        apri()->btnApri->click();
        QVERIFY(album()->isVisible());
        switchWindow(album(), avvio()); // the editor always returns to the start window
        // Opening the album has overwritten the marker, so it is set again before the list is
        // shown a second time.
        album()->lblFile->setText(QStringLiteral("invariato"));
        // The earlier opening left lblMemory at "album". Closing after this new showing must still
        // lead to the start window, not to the editor.
        showList();
        clickLine(0);
    }

    if (byTitleBar)
        apri()->close();
    else
        apri()->btnAnnulla->click();

    QVERIFY(avvio()->isVisible());
    QVERIFY(!apri()->isVisible());
    QVERIFY(!album()->isVisible());
    QCOMPARE(album()->lblFile->text(), QStringLiteral("invariato"));
    QVERIFY(m_desktop->shown.isEmpty());
}

void TestCatalogueWindows::listHelp()
{
    showList();
    QCOMPARE(helpTitleAfterClicking(apri()->imgGuida, apri()), QStringLiteral("App Gestione album."));
    QVERIFY(apri()->isVisible());
}

void TestCatalogueWindows::helpKey_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("title");
    // This row needs no switch, because init() has already shown the start window.
    QTest::newRow("start window") << "avvio" << "Uno sguardo ad Confettia.";
    QTest::newRow("album creation") << "crea" << "App Creazione album.";
    QTest::newRow("album list") << "apri" << "App Gestione album.";
}

void TestCatalogueWindows::helpKey()
{
    QFETCH(QString, window);
    QFETCH(QString, title);
    if (window == QLatin1String("crea"))
        showCreation();
    else if (window == QLatin1String("apri"))
        showList();
    // The three windows are of different classes, so the casts give the conditional expression one
    // common type.
    QWidget *shown = window == QLatin1String("crea") ? static_cast<QWidget *>(crea())
                   : window == QLatin1String("apri") ? static_cast<QWidget *>(apri())
                                                     : static_cast<QWidget *>(avvio());
    // Activation is granted by the window system some time after the request, so the test waits
    // for it before sending F1.
    shown->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(shown));
    QCOMPARE(helpTitleAfter([shown] { QTest::keyClick(shown, Qt::Key_F1); }, shown), title);
    QVERIFY(shown->isVisible());
}

// Supplies main() with the application object the windows need. The moc include after it is
// required because the class with Q_OBJECT is defined in a .cpp file.
QTEST_MAIN(TestCatalogueWindows)
#include "tst_cataloguewindows.moc"
