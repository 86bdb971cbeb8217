// "Galleria per gli sposi": its controls and what they propose, opened from the contact sheet with
// the sheet's filter; "Crea galleria" writing the gallery and offering to open it; a gallery in the
// folder replaced only when the user says so; wrong entries and failures said, the folder left as
// it was.
#include "GalleryAlbum.h"
#include "ModalDialogs.h"
#include "OffscreenScreen.h"
#include "ScriptedDesktop.h"
#include "TestFolder.h"

#include "core/gallery/GalleryWriter.h"
#include "ui/gallery/Galleria.h"
#include "ui/sheet/ContactSheetView.h"
#include "ui/sheet/Provini.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>
#include <QTimer>
#include <QtTest>

using namespace confettia;
using namespace confettia::test;
using Box = ScriptedDesktop::Box;

namespace {

// Also the title the dialog proposes, and the last part of the folder it proposes, Gallerie/Anna e
// Marco.
const QString Album = QStringLiteral("Anna e Marco");

// Three cards, the second marked; the third has no photo.
QString writeThreeCards(const TestFolder &folder)
{
    // Returns the album's path. The empty QSize leaves card 3 without a photo, so a gallery of all
    // three cards holds two photos and names A-3 as left out.
    return writeGalleryAlbum(folder, Album,
                             {{QStringLiteral("IMG_1"), QStringLiteral("A-1")},
                              {QStringLiteral("IMG_2"), QStringLiteral("A-2"), true},
                              {QStringLiteral("IMG_3"), QStringLiteral("A-3"), false, QSize()}});
}

// The cards as the contact sheet would hand them over: position from 1, and the identity made of
// code and title. These must agree with writeThreeCards; tests pick single entries by index to
// play a filtered sheet, so allThree()[1] is card 2.
std::vector<CardSeen> allThree()
{
    return {{1, CardIdentity(QStringLiteral("A-1"), QStringLiteral("IMG_1"))},
            {2, CardIdentity(QStringLiteral("A-2"), QStringLiteral("IMG_2"))},
            {3, CardIdentity(QStringLiteral("A-3"), QStringLiteral("IMG_3"))}};
}

// Paths relative to the folder, in the snapshot's key order. The expected lists below are written
// in that same order, since they are compared as lists.
QStringList filesUnder(const QString &folder)
{
    return folderSnapshot(folder).keys();
}

} // namespace

// Qt Test runs a slot once for each row of the slot with the same name ending in _data. Every run
// makes its own TestFolder and album, so no run sees a gallery another one wrote.
class TestGalleria : public QObject
{
    Q_OBJECT

private slots:
    void controlsProposeTheAlbumsGallery_data();
    void controlsProposeTheAlbumsGallery();
    void creaGalleriaWritesItAndOffersToOpenIt_data();
    void creaGalleriaWritesItAndOffersToOpenIt();
    void aGalleryInTheFolderIsReplacedOnlyWhenAsked_data();
    void aGalleryInTheFolderIsReplacedOnlyWhenAsked();
    void wrongEntriesAreSaidAndWriteNothing_data();
    void wrongEntriesAreSaidAndWriteNothing();
    void aFailureIsSaidWithTheSystemsText();
    void theContactSheetOpensItWithItsFilter_data();
    void theContactSheetOpensItWithItsFilter();
};

void TestGalleria::controlsProposeTheAlbumsGallery_data()
{
    QTest::addColumn<bool>("filtered");
    QTest::newRow("the sheet shows every card") << false;
    QTest::newRow("the sheet's filter leaves cards out") << true;
}

void TestGalleria::controlsProposeTheAlbumsGallery()
{
    QFETCH(bool, filtered);
    TestFolder folder;
    const QString album = writeThreeCards(folder);
    // Card 2 is the only one handed over in both rows, so the count of shown cards stays at 1 and
    // the flag alone decides which option starts checked.
    TfrmGalleria dialog(nullptr, album, Album, {allThree()[1]}, filtered);
    QCOMPARE(dialog.objectName(), QStringLiteral("frmGalleria"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral(" Galleria per gli sposi"));
    QCOMPARE(dialog.txtTitolo->text(), Album);
    QCOMPARE(dialog.txtMessaggio->toPlainText(), TfrmGalleria::defaultMessage());
    QCOMPARE(dialog.spnFoto->value(), 60);
    QCOMPARE(dialog.spnFoto->minimum(), 0);
    QCOMPARE(dialog.txtEmail->text(), QString());
    QCOMPARE(dialog.optTutte->text(), QStringLiteral("Tutte le foto dell'album"));
    QCOMPARE(dialog.optMostrate->text(), QStringLiteral("Solo quelle mostrate nei provini"));
    // The count is of cards, not of stored photos: card 3 is included although it has no photo.
    QCOMPARE(dialog.lblContaTutte->text(), QStringLiteral("(3 foto)"));
    QCOMPARE(dialog.lblContaMostrate->text(), QStringLiteral("(1 foto)"));
    QCOMPARE(dialog.optMostrate->isChecked(), filtered);
    QCOMPARE(dialog.optTutte->isChecked(), !filtered);
    QCOMPARE(QDir::fromNativeSeparators(dialog.txtCartella->text()), folder.file(QStringLiteral("Gallerie/Anna e Marco")));
    QCOMPARE(dialog.cmdCrea->text(), QStringLiteral("Crea galleria"));
    QCOMPARE(dialog.btnAnnulla->text(), QStringLiteral("Annulla"));
    const QList<QWidget *> controls = {dialog.txtTitolo, dialog.txtMessaggio, dialog.spnFoto, dialog.txtEmail,
                                       dialog.optTutte, dialog.optMostrate, dialog.txtCartella, dialog.btnSfoglia,
                                       dialog.btnAnnulla, dialog.cmdCrea};
    for (QWidget *control : controls) {
        QVERIFY2(!control->accessibleName().isEmpty(), qPrintable(control->objectName()));
        QVERIFY2(!control->accessibleDescription().isEmpty(), qPrintable(control->objectName())); // its hover hint
    }
    // Tab goes through the controls in the order they stand (the two options are one stop or two,
    // as Qt keeps a group of options).
    dialog.show();
    // Keyboard focus is settled only once the window is active; without the wait focusWidget()
    // could be null and the Tab keys would have no target.
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    QCOMPARE(QApplication::focusWidget(), dialog.txtTitolo);
    QList<QWidget *> visited{dialog.txtTitolo};
    // Records each new stop of the Tab key until Crea galleria is reached. The limit of 20 ends a
    // cycle through the controls that misses the button.
    while (visited.size() < 20 && visited.last() != dialog.cmdCrea) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        if (QApplication::focusWidget() != visited.last())
            visited << QApplication::focusWidget();
    }
    // Counts the stops between the email and the folder. With the email at index 3 and the folder
    // at 5, 5 - 3 - 1 gives one stop for the options; with the folder at 6 it gives two.
    const qsizetype options = visited.indexOf(dialog.txtCartella) - visited.indexOf(dialog.txtEmail) - 1;
    QVERIFY(options == 1 || options == 2);
    for (QWidget *option : {dialog.optTutte, dialog.optMostrate})
        visited.removeAll(option);
    // With both options taken out of both lists, the eight remaining controls must match in order.
    // The order of the controls list above is therefore part of the test: Annulla comes before
    // Crea galleria.
    QList<QWidget *> others = controls;
    others.removeAll(dialog.optTutte);
    others.removeAll(dialog.optMostrate);
    QCOMPARE(visited, others);
    // The whole dialog, its title bar included, on a 1366 × 768 screen.
    QVERIFY(dialog.screen()->availableGeometry().contains(dialog.frameGeometry()));
}

void TestGalleria::creaGalleriaWritesItAndOffersToOpenIt_data()
{
    QTest::addColumn<bool>("onlyShown");
    QTest::addColumn<bool>("open");
    QTest::addColumn<bool>("typed"); // the folder typed as a name alone, else chosen with Sfoglia
    QTest::newRow("every photo, the page opened") << false << true << false;
    QTest::newRow("every photo, not opened") << false << false << false;
    QTest::newRow("the sheet's cards only") << true << true << false;
    // The test expects the files in the same place as in the other rows, so the bare name has to
    // be resolved against the program folder, which here is the test folder.
    QTest::newRow("a folder named without its path: in the program folder") << false << false << true;
}

void TestGalleria::creaGalleriaWritesItAndOffersToOpenIt()
{
    QFETCH(bool, onlyShown);
    QFETCH(bool, open);
    QFETCH(bool, typed);
    TestFolder folder;
    ScriptedDesktop desktop;
    const QString album = writeThreeCards(folder);
    // Cards 2 and 3 are the shown ones. Card 3 has no photo, so the gallery gets one photo from
    // the shown cards or two from the whole album, and in both cases A-3 is the one card reported
    // as left out.
    TfrmGalleria dialog(nullptr, album, Album, {allThree()[1], allThree()[2]}, onlyShown);
    const QString out = folder.file(QStringLiteral("Per gli sposi"));
    if (typed) {
        dialog.txtCartella->setText(QStringLiteral("Per gli sposi"));
    } else {
        // The answer must be queued before the click, because the folder request is made and
        // answered while the click is being handled.
        desktop.answerFolder(out);
        dialog.btnSfoglia->click();
        QCOMPARE(desktop.folderRequests.size(), 1);
        QCOMPARE(desktop.folderRequests[0].title, QStringLiteral("Selezionare la cartella in cui scrivere la galleria per gli sposi."));
        QCOMPARE(QDir::fromNativeSeparators(dialog.txtCartella->text()), out);
    }
    dialog.txtEmail->setText(QStringLiteral("studio@foto.it"));
    // Answers the question at the end, whether to open the gallery in the browser.
    desktop.answerYesNo(open);

    QVERIFY(closedBy(dialog, [&] { dialog.cmdCrea->click(); }));
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    const QStringList pictures = onlyShown ? QStringList{"foto/00002.jpg", "miniature/00002.jpg"}
                                           : QStringList{"foto/00001.jpg", "foto/00002.jpg", "miniature/00001.jpg", "miniature/00002.jpg"};
    // The first half of pictures are the large ones under foto/, the second half the small ones
    // under miniature/. Splitting the list in the middle puts each half at its alphabetical place
    // among the fixed files.
    QCOMPARE(filesUnder(out), (QStringList{"dati.js"} + pictures.mid(0, pictures.size() / 2)
                               + QStringList{"galleria.css", "galleria.js", "index.html"} + pictures.mid(pictures.size() / 2)));
    // Megabytes of a million bytes with one decimal and the Italian comma: 1 234 567 bytes read as
    // 1,2. It is worked out from the files on disk, so the message must match what was really
    // written.
    const QString size = QLocale(QLocale::Italian).toString(double(folderBytes(out)) / 1e6, 'f', 1);
    const int photos = onlyShown ? 1 : 2;
    // The order counts: the warning about the left-out card comes before the question. Size and
    // path go in through one arg call, so a percent sign followed by a digit in the path is not
    // taken for another placeholder.
    QCOMPARE(desktop.shown,
             (QList<ScriptedDesktop::Shown>{
                 {Box::Warning, QStringLiteral("Foto lasciate fuori dalla galleria: 1"), {QStringLiteral("A-3 - IMG_3")}},
                 {Box::Question, QStringLiteral("Galleria creata: %1 foto, %2 MB, nella cartella:\r\n%3\r\n\r\nAprire la galleria nel browser?")
                                     .arg(photos)
                                     .arg(size, QDir::toNativeSeparators(out))}}));
    QCOMPARE(desktop.opened, open ? QList<QUrl>{QUrl::fromLocalFile(QDir(out).filePath(QStringLiteral("index.html")))} : QList<QUrl>());
    // Fails if a queued answer was left over, that is, if a question the test expected was not
    // asked.
    QVERIFY(desktop.allAnswered());
}

void TestGalleria::aGalleryInTheFolderIsReplacedOnlyWhenAsked_data()
{
    QTest::addColumn<bool>("replace");
    QTest::newRow("Sì") << true;
    QTest::newRow("No") << false;
}

void TestGalleria::aGalleryInTheFolderIsReplacedOnlyWhenAsked()
{
    QFETCH(bool, replace);
    TestFolder folder;
    ScriptedDesktop desktop;
    const QString album = writeThreeCards(folder);
    // The dialogs below keep the folder they propose, so both write to this one.
    const QString out = defaultGalleryFolder(Album);
    {
        TfrmGalleria first(nullptr, album, Album, allThree(), false);
        desktop.answerYesNo(false);
        QVERIFY(closedBy(first, [&] { first.cmdCrea->click(); }));
    }
    // Drops the messages of the first gallery, so that shown.first() below is the first message of
    // the second dialog.
    desktop.clear();
    const QStringList before = filesUnder(out);
    // Four fixed files, plus a large and a small picture for each of the two cards that have a
    // photo.
    QCOMPARE(before.size(), 8);

    TfrmGalleria dialog(nullptr, album, Album, {allThree()[0]}, true);
    // The first answer goes to the question about replacing. Only a Sì leads on to the question
    // about opening the gallery, so the second answer is queued for that row alone; otherwise it
    // would stay unused and allAnswered() would fail.
    desktop.answerYesNo(replace);
    if (replace)
        desktop.answerYesNo(false);
    // Read inside the action, right after the click, to see where the focus is before closedBy
    // finishes with the dialog.
    QWidget *focused = nullptr;
    QCOMPARE(closedBy(dialog, [&] {
        dialog.cmdCrea->click();
        focused = dialog.focusWidget();
    }), replace);
    // The two photos are those of the gallery already there, not the single one about to be
    // written.
    QCOMPARE(desktop.shown.first(), (ScriptedDesktop::Shown{Box::Question, QStringLiteral(
        "Nella cartella c'è già una galleria di 2 foto.\r\n\r\nSostituirla con la nuova?")}));
    // No is the default, so a hasty Enter keeps the gallery that is there.
    QCOMPARE(desktop.questionDefaults.first(), DefaultAnswer::No);
    // The new gallery holds card 1 alone. Both pictures 00002 of the old one must be gone: a
    // replacement does not merge with what was there.
    const QStringList replaced{"dati.js", "foto/00001.jpg", "galleria.css", "galleria.js", "index.html", "miniature/00001.jpg"};
    QCOMPARE(filesUnder(out), replace ? replaced : before);
    // After a No the dialog stays open with the focus on the button, and nothing more is said.
    if (!replace) {
        QCOMPARE(desktop.shown.size(), 1);
        QCOMPARE(focused, dialog.cmdCrea);
    }
    QVERIFY(desktop.allAnswered());
}

void TestGalleria::wrongEntriesAreSaidAndWriteNothing_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("email");
    QTest::addColumn<QString>("folderName");
    QTest::addColumn<QString>("warning");
    QTest::addColumn<QString>("focused");
    // A title of blanks alone counts as missing.
    QTest::newRow("no title") << "  " << "" << "Galleria" << "Attenzione: indicare il titolo della galleria." << "txtTitolo";
    QTest::newRow("an email without its domain") << "Sposi" << "studio@" << "Galleria"
                                                 << "Attenzione: l'email del fotografo non è valida." << "txtEmail";
    QTest::newRow("an email with a blank") << "Sposi" << "studio foto@x.it" << "Galleria"
                                           << "Attenzione: l'email del fotografo non è valida." << "txtEmail";
    QTest::newRow("no folder") << "Sposi" << "" << "" << "Attenzione: indicare la cartella in cui scrivere la galleria."
                               << "txtCartella";
}

void TestGalleria::wrongEntriesAreSaidAndWriteNothing()
{
    QFETCH(QString, title);
    QFETCH(QString, email);
    QFETCH(QString, folderName);
    QFETCH(QString, warning);
    QFETCH(QString, focused);
    TestFolder folder;
    ScriptedDesktop desktop;
    const QString album = writeThreeCards(folder);
    TfrmGalleria dialog(nullptr, album, Album, allThree(), false);
    dialog.txtTitolo->setText(title);
    dialog.txtEmail->setText(email);
    // An empty name is kept empty instead of being joined to the test folder's path, which would
    // no longer be an empty entry.
    dialog.txtCartella->setText(folderName.isEmpty() ? QString() : folder.file(folderName));
    // A check that fails inside the lambda returns from the lambda only; Qt Test still records the
    // test as failed.
    QVERIFY(!closedBy(dialog, [&] {
        dialog.cmdCrea->click();
        QVERIFY(dialog.focusWidget());
        QCOMPARE(dialog.focusWidget()->objectName(), focused);
    }));
    QCOMPARE(desktop.shown, (QList<ScriptedDesktop::Shown>{{Box::Warning, warning}}));
    // The search covers the whole test folder, so a gallery written anywhere in it would be found,
    // not just one in the folder entered.
    QCOMPARE(filesUnder(folder.path()).filter(QStringLiteral("index.html")), QStringList());
}

// A file stands where the gallery's folder would be made.
void TestGalleria::aFailureIsSaidWithTheSystemsText()
{
    TestFolder folder;
    ScriptedDesktop desktop;
    const QString album = writeThreeCards(folder);
    // The proposed folder is Gallerie/Anna e Marco. With a plain file called Gallerie in its way,
    // it cannot be created.
    const QString blocked = folder.write(QStringLiteral("Gallerie"), QByteArray("un file"));
    TfrmGalleria dialog(nullptr, album, Album, allThree(), false);
    QWidget *focused = nullptr;
    QVERIFY(!closedBy(dialog, [&] {
        dialog.cmdCrea->click();
        focused = dialog.focusWidget();
    }));
    QCOMPARE(desktop.shown.size(), 1);
    QCOMPARE(desktop.shown[0].box, Box::Error);
    // The text in the parentheses comes from the system and varies with platform and language, so
    // only the words before and after it are compared.
    QVERIFY2(desktop.shown[0].text.startsWith(QStringLiteral("Attenzione: la galleria non è stata creata (")),
             qPrintable(desktop.shown[0].text));
    QVERIFY(desktop.shown[0].text.endsWith(QStringLiteral(").\r\n\r\nLa cartella è rimasta com'era.")));
    // The file in the way must survive the failed attempt.
    QCOMPARE(QFileInfo(blocked).isFile(), true);
    QCOMPARE(focused, dialog.cmdCrea);
}

void TestGalleria::theContactSheetOpensItWithItsFilter_data()
{
    QTest::addColumn<int>("filter"); // the sheet's "Mostra"
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("proposed");
    // Card 2 is the only marked one, so the three filters show 3, 1 and 2 cards; card 3 counts
    // even without a photo. With every card shown there is nothing to narrow, and the whole album
    // is proposed.
    QTest::newRow("Tutte le foto") << 0 << "(3 foto)" << false;
    QTest::newRow("Solo selezionate") << 1 << "(1 foto)" << true;
    QTest::newRow("Non selezionate") << 2 << "(2 foto)" << true;
}

void TestGalleria::theContactSheetOpensItWithItsFilter()
{
    QFETCH(int, filter);
    QFETCH(QString, shown);
    QFETCH(bool, proposed);
    TestFolder folder;
    ScriptedDesktop desktop;
    const QString album = writeThreeCards(folder);
    TfrmProvini sheet(album, Album);
    QVERIFY(sheet.load());
    sheet.show();
    QCOMPARE(sheet.cmdGalleria->text(), QStringLiteral("Galleria per gli sposi..."));
    QVERIFY(!sheet.cmdGalleria->accessibleDescription().isEmpty());
    sheet.cboMostra->setCurrentIndex(filter);
    bool sawDialog = false;
    // The click below returns only after the modal dialog has closed, so the checks are queued
    // beforehand and run in the dialog's own event loop. If another window or none is modal by
    // then, sawDialog stays false and the test fails after the click.
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<TfrmGalleria *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        sawDialog = true;
        QCOMPARE(dialog->lblContaMostrate->text(), shown);
        QCOMPARE(dialog->optMostrate->isChecked(), proposed);
        // Closes the dialog, which lets the click on the contact sheet return.
        dialog->btnAnnulla->click();
    });
    QTest::mouseClick(sheet.cmdGalleria, Qt::LeftButton);
    QVERIFY(sawDialog);
    // Opening the dialog and cancelling it must not even create the proposed folder.
    QVERIFY(!QFileInfo::exists(defaultGalleryFolder(Album)));
    // Back on the grid, where the keys work on the cards.
    QCOMPARE(sheet.focusWidget(), static_cast<QWidget *>(sheet.lstProvini));
}

int main(int argc, char *argv[])
{
    // An offscreen screen as the laptop's, at 100 %.
    QTemporaryDir screenFolder;
    // The screen has to be set up before QApplication is constructed, since the platform is chosen
    // and its screens are made there. The folder is declared before the application and so
    // outlives it. The first test relies on this size when it checks that the dialog fits.
    if (!useOffscreenScreen(screenFolder, 1366, 768))
        return 1;
    QApplication app(argc, argv);
    TestGalleria test;
    // The result becomes the exit code, and is zero only when no test failed.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_galleria.moc"
