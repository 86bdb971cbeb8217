/*
 * Exercises the attachments dialog against a real TfrmAlbum editor, a temporary folder that holds
 * the attachment store, and a scripted desktop that answers file pickers and questions and records
 * what was shown or opened. Data runs from the editor's labels through loadFromEditor into the
 * dialog's fields, is changed by button clicks, and returns to the labels through btnApplica.
 * Scripted answers have to be queued before the click that uses them, because the click runs the
 * whole exchange before it returns. Store contents are then compared on disk, so a test sees both
 * the visible state and the files left behind.
 */
#include "ModalDialogs.h"
#include "ScriptedDesktop.h"
#include "TestFolder.h"
#include "ui/editor/Album.h"
#include "ui/editor/AllegaCartella.h"
#include "core/store/StorePaths.h"
#include "core/system/FileSync.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTimer>
#include <QtTest>

#include <cerrno>
#include <functional>

using namespace confettia;
using namespace confettia::test;

namespace {

// Compared character for character with the recorded question, so the \r\n pairs and the accented
// letter have to match the dialog's own text.
const QString OverwriteQuestion = QStringLiteral(
    "Attenzione: nella cartella dei documenti allegati è presente un file con lo stesso nome.\r\n\r\n"
    "Si vuole sovrascrivere il file esistente?");
// %1: the system's text of the failure.
const QString CopyFailed = QStringLiteral(
    "Attenzione: non è stato possibile copiare il file selezionato nella cartella degli allegati (%1).");


// Lists names in the store, including hidden and system entries, so that a leftover temporary file
// shows up even if its name starts with a dot. A store folder that does not exist gives an empty
// list, the same as an empty one.
QStringList storeEntries(const TestFolder &folder)
{
    return QDir(folder.file(AttachmentStoreFolder))
        .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

} // namespace

// QtTest runs the private slots as tests. A slot whose name ends in _data fills the table for the
// slot of the same name without the suffix, which then runs once per row with fresh fixtures.
class tst_Attachments : public QObject
{
    Q_OBJECT

private slots:
    void openingEnablesOpenOnlyForNamedSlots();
    void cancelledBrowseChangesNothing();
    void browseStoresTheFile_data();
    void browseStoresTheFile();
    void deleteIconKeepsTheDescription();
    void longDescriptionIsHandedBackWhole();
    void cancelLeavesTheEditor();
    void applyNeedsTheEditorTag();
    void openHandsTheStoredCopy_data();
    void openHandsTheStoredCopy();
};

void tst_Attachments::openingEnablesOpenOnlyForNamedSlots()
{
    TestFolder folder;
    ScriptedDesktop desktop;
    // The editor is declared before the dialog that receives its address, so the dialog is
    // destroyed first when the test returns, including an early return from a failed check.
    TfrmAlbum editor;
    editor.lblFile01->setText(QStringLiteral("  contratto.pdf "));
    editor.lblDesc01->setText(QStringLiteral(" Contratto firmato "));
    // Blanks alone count as no name: the text is trimmed to empty on loading, so Open stays
    // disabled for slot 2 although it has a description.
    editor.lblFile02->setText(QStringLiteral("   "));
    editor.lblDesc02->setText(QStringLiteral("solo descrizione"));
    editor.lblFile03->setText(QStringLiteral("menu.docx"));

    TfrmAllegaCartella dialog(&editor);
    // Before loadFromEditor runs, Open is disabled for all three slots, even though the editor
    // already holds names for two of them.
    QVERIFY(!dialog.btnApri01->isEnabled());
    QVERIFY(!dialog.btnApri02->isEnabled());
    QVERIFY(!dialog.btnApri03->isEnabled());

    dialog.loadFromEditor();
    QCOMPARE(dialog.lblMemory->text(), QStringLiteral("album"));
    QCOMPARE(dialog.txtFile01->text(), QStringLiteral("contratto.pdf"));
    QCOMPARE(dialog.txtDesc01->text(), QStringLiteral("Contratto firmato"));
    QCOMPARE(dialog.txtFile02->text(), QString());
    QCOMPARE(dialog.txtDesc02->text(), QStringLiteral("solo descrizione"));
    QCOMPARE(dialog.txtFile03->text(), QStringLiteral("menu.docx"));
    QVERIFY(dialog.btnApri01->isEnabled());
    QVERIFY(!dialog.btnApri02->isEnabled());
    QVERIFY(dialog.btnApri03->isEnabled());
    QVERIFY(dialog.txtFile01->isReadOnly());
    QVERIFY(desktop.shown.isEmpty());
}

void tst_Attachments::cancelledBrowseChangesNothing()
{
    TestFolder folder;
    ScriptedDesktop desktop;
    TfrmAlbum editor;
    editor.lblFile02->setText(QStringLiteral("vecchio.pdf"));
    TfrmAllegaCartella dialog(&editor);
    dialog.loadFromEditor();

    // An empty path is how the scripted picker reports that the user cancelled.
    desktop.answerOpenFile(QString());
    dialog.btnSfoglia02->click();

    // The size check comes first because a failed QCOMPARE leaves the test, which keeps the index
    // below within the list.
    QCOMPARE(desktop.openRequests.size(), 1);
    QCOMPARE(desktop.openRequests[0].title, QStringLiteral("Selezionare il file da allegare:"));
    QCOMPARE(desktop.openRequests[0].filters, QStringList{QStringLiteral("Tutti i file (*.*)")});
    QCOMPARE(dialog.txtFile02->text(), QStringLiteral("vecchio.pdf"));
    QVERIFY(dialog.btnApri02->isEnabled());
    QVERIFY(desktop.shown.isEmpty());
    // Cancelling must not create the store folder either; it may appear no sooner than a file has
    // been chosen.
    QVERIFY(!QFileInfo::exists(folder.file(AttachmentStoreFolder)));
    QVERIFY(desktop.allAnswered());
}

// Situation on disk when the browse button is clicked. The switch in browseStoresTheFile prepares
// it, except for DiskFull, which is produced by the room limit set around the click.
enum class StoreState { Empty, OlderFile, ChosenIsStoredCopy, FolderAtName, StoreIsAFile, ChosenIsGone, DiskFull };

void tst_Attachments::browseStoresTheFile_data()
{
    QTest::addColumn<StoreState>("state");
    QTest::addColumn<int>("answer"); // -1: no question expected; 0: No; 1: Yes
    QTest::addColumn<QByteArray>("storedAfter"); // bytes of the stored copy; empty: no file there
    QTest::addColumn<bool>("attached"); // false: a warning, and the slot keeps what it had

    const QByteArray chosen("nuovo contenuto del documento");
    const QByteArray older("documento di un'altra scheda");
    QTest::newRow("new name is copied") << StoreState::Empty << -1 << chosen << true;
    // Answering No still attaches the name: the slot then refers to the older file, whose bytes
    // are unchanged.
    QTest::newRow("same name, No keeps the older file") << StoreState::OlderFile << 0 << older << true;
    QTest::newRow("same name, Yes replaces it") << StoreState::OlderFile << 1 << chosen << true;
    // The chosen path and the destination are the same file here. Copying it over itself could
    // destroy it, so no question is expected and the bytes have to survive.
    QTest::newRow("the stored copy itself is left intact") << StoreState::ChosenIsStoredCopy << -1 << older << true;
    QTest::newRow("name taken by a folder: not attached") << StoreState::FolderAtName << -1 << QByteArray() << false;
    QTest::newRow("store folder cannot be made: not attached") << StoreState::StoreIsAFile << -1 << QByteArray() << false;
    QTest::newRow("chosen file gone before the copy: not attached") << StoreState::ChosenIsGone << -1 << QByteArray() << false;
    QTest::newRow("disk full: not attached") << StoreState::DiskFull << -1 << QByteArray() << false;
}

void tst_Attachments::browseStoresTheFile()
{
    QFETCH(StoreState, state);
    QFETCH(int, answer);
    QFETCH(QByteArray, storedAfter);
    QFETCH(bool, attached);

    TestFolder folder;
    ScriptedDesktop desktop;
    TfrmAlbum editor;
    // Slot 3 starts with a name so that a failed attachment can be told apart from a cleared slot:
    // the old name has to remain.
    editor.lblFile03->setText(QStringLiteral("vecchio.pdf"));
    TfrmAllegaCartella dialog(&editor);
    dialog.loadFromEditor();

    const QString storeName = AttachmentStoreFolder + QStringLiteral("/preventivo.pdf");
    QString chosen = folder.write(QStringLiteral("Documenti/preventivo.pdf"), "nuovo contenuto del documento");
    switch (state) {
    case StoreState::Empty:
        break;
    case StoreState::OlderFile:
        folder.write(storeName, "documento di un'altra scheda");
        break;
    case StoreState::ChosenIsStoredCopy:
        chosen = folder.write(storeName, "documento di un'altra scheda");
        break;
    case StoreState::FolderAtName:
        QVERIFY(QDir().mkpath(folder.file(storeName)));
        break;
    case StoreState::StoreIsAFile:
        folder.write(AttachmentStoreFolder, "un file al posto della cartella");
        break;
    case StoreState::ChosenIsGone:
        // Only the path is built and nothing is written to it, so the picker hands over a file
        // that does not exist by the time of the copy.
        chosen = folder.file(QStringLiteral("Documenti/preventivo (spostato).pdf"));
        break;
    case StoreState::DiskFull:
        break;
    }
    desktop.answerOpenFile(chosen);
    if (answer >= 0)
        desktop.answerYesNo(answer == 1);

    {
        // With room for 10, the 29 bytes of the chosen file cannot fit; other rows get a limit far
        // above what they write. The cast to qint64 is needed because shifting a plain int by 40
        // is undefined. The inner block ends the limit's lifetime right after the click, before
        // the results are read.
        const DiskRoomLimit room(state == StoreState::DiskFull ? 10 : qint64(1) << 40);
        dialog.btnSfoglia03->click();
    }

    const QString expectedName = attached ? QStringLiteral("preventivo.pdf") : QStringLiteral("vecchio.pdf");
    QCOMPARE(dialog.txtFile03->text(), expectedName);
    // Open is enabled on success and on failure alike, since the slot holds either the new name or
    // the old one.
    QVERIFY(dialog.btnApri03->isEnabled());
    QVERIFY(dialog.txtFile01->text().isEmpty());
    const QList<ScriptedDesktop::Shown> question{{ScriptedDesktop::Box::Question, OverwriteQuestion}};
    // A full disk is named in the system's words; other failures by whatever the system says,
    // which is never Qt's "Unknown error".
    QString reason = qt_error_string(ENOSPC);
    if (state != StoreState::DiskFull) {
        // Takes the text between the first opening bracket and the next closing one: "... (No such
        // file)." gives "No such file". value(0) yields an empty entry when nothing was shown, so
        // rows without a message do not read past the list. The full message is rebuilt from this
        // reason below, so wording outside the brackets is still checked.
        reason = desktop.shown.value(0).text.section(QLatin1Char('('), 1).section(QLatin1Char(')'), 0, 0);
        if (!attached) {
            QVERIFY(!reason.isEmpty());
            QVERIFY(reason != QStringLiteral("Unknown error"));
        }
    }
    const QList<ScriptedDesktop::Shown> warning{{ScriptedDesktop::Box::Warning, CopyFailed.arg(reason)}};
    // Exactly one outcome per row: the question if an answer was scripted, nothing if the file was
    // attached without one, otherwise the warning. A row never expects both a question and a
    // warning.
    QCOMPARE(desktop.shown, answer >= 0 ? question : attached ? QList<ScriptedDesktop::Shown>() : warning);
    // Enter must not replace another card's file: the question's default button is No.
    if (answer >= 0)
        QCOMPARE(desktop.questionDefaults, QList<DefaultAnswer>{DefaultAnswer::No});
    QVERIFY(desktop.allAnswered());

    QCOMPARE(folder.read(storeName), storedAfter);
    // The source has to survive every row, including those where the picker returned a different
    // path.
    QCOMPARE(folder.read(QStringLiteral("Documenti/preventivo.pdf")), QByteArray("nuovo contenuto del documento"));
    if (state == StoreState::StoreIsAFile) {
        QCOMPARE(folder.read(AttachmentStoreFolder), QByteArray("un file al posto della cartella"));
    } else {
        // Nothing half-written is left beside the stored copy.
        const bool nothingStored = state == StoreState::ChosenIsGone || state == StoreState::DiskFull;
        // For FolderAtName the single entry is the folder itself, which the next check confirms is
        // still a folder. Had a failed copy left a partial file, the list would hold an extra or
        // unexpected name.
        QCOMPARE(storeEntries(folder), nothingStored ? QStringList() : QStringList{QStringLiteral("preventivo.pdf")});
        QCOMPARE(QFileInfo(folder.file(storeName)).isDir(), state == StoreState::FolderAtName);
    }
}

void tst_Attachments::deleteIconKeepsTheDescription()
{
    TestFolder folder;
    ScriptedDesktop desktop;
    TfrmAlbum editor;
    editor.lblFile02->setText(QStringLiteral("invito.pdf"));
    editor.lblDesc02->setText(QStringLiteral("Invito al ricevimento"));
    folder.write(AttachmentStoreFolder + QStringLiteral("/invito.pdf"), "invito");
    TfrmAllegaCartella dialog(&editor);
    dialog.loadFromEditor();

    dialog.imgCancella02->click();
    QCOMPARE(dialog.txtFile02->text(), QString());
    QVERIFY(!dialog.btnApri02->isEnabled());
    QCOMPARE(dialog.txtDesc02->text(), QStringLiteral("Invito al ricevimento"));

    // The surrounding blanks are there to show that Apply trims: the editor receives "Menu del
    // pranzo".
    dialog.txtDesc01->setText(QStringLiteral("   Menu del pranzo  "));
    QVERIFY(closedBy(dialog, [&] { dialog.btnApplica->click(); }));
    QCOMPARE(editor.lblFile02->text(), QString());
    QCOMPARE(editor.lblDesc02->text(), QStringLiteral("Invito al ricevimento"));
    QCOMPARE(editor.lblDesc01->text(), QStringLiteral("Menu del pranzo"));
    // The stored copy stays: the store only grows.
    QCOMPARE(folder.read(AttachmentStoreFolder + QStringLiteral("/invito.pdf")), QByteArray("invito"));
    QVERIFY(desktop.shown.isEmpty());
}

void tst_Attachments::longDescriptionIsHandedBackWhole()
{
    TestFolder folder;
    ScriptedDesktop desktop;
    TfrmAlbum editor;
    TfrmAllegaCartella dialog(&editor);
    dialog.loadFromEditor();

    // 400 characters are set by code and three more typed with the keyboard, because a length
    // limit on the field would cut the first or refuse the second. All 403 have to reach the
    // editor.
    const QString text = QString(400, QLatin1Char('d'));
    dialog.txtDesc03->setFocus();
    dialog.txtDesc03->setText(text);
    QTest::keyClicks(dialog.txtDesc03, QStringLiteral("xyz"));
    QCOMPARE(dialog.txtDesc03->text(), text + QStringLiteral("xyz"));

    QVERIFY(closedBy(dialog, [&] { dialog.btnApplica->click(); }));
    QCOMPARE(editor.lblDesc03->text(), text + QStringLiteral("xyz"));
}

void tst_Attachments::cancelLeavesTheEditor()
{
    TestFolder folder;
    ScriptedDesktop desktop;
    TfrmAlbum editor;
    editor.lblFile01->setText(QStringLiteral("prima.pdf"));
    editor.lblDesc01->setText(QStringLiteral("Prima"));
    TfrmAllegaCartella dialog(&editor);
    dialog.loadFromEditor();

    // The browse copies at once, before Apply or Cancel, so cancelling undoes the slot's name and
    // description but not the file in the store.
    desktop.answerOpenFile(folder.write(QStringLiteral("altro/seconda.pdf"), "seconda"));
    dialog.btnSfoglia01->click();
    dialog.txtDesc01->setText(QStringLiteral("Seconda"));
    QVERIFY(closedBy(dialog, [&] { dialog.btnAnnulla->click(); }));

    QCOMPARE(editor.lblFile01->text(), QStringLiteral("prima.pdf"));
    QCOMPARE(editor.lblDesc01->text(), QStringLiteral("Prima"));
    // The copy made by the browse stays in the store.
    QCOMPARE(folder.read(AttachmentStoreFolder + QStringLiteral("/seconda.pdf")), QByteArray("seconda"));
}

void tst_Attachments::applyNeedsTheEditorTag()
{
    TestFolder folder;
    ScriptedDesktop desktop;
    TfrmAlbum editor;
    editor.lblFile01->setText(QStringLiteral("prima.pdf"));
    TfrmAllegaCartella dialog(&editor);
    dialog.loadFromEditor();
    // Loading puts "album" in lblMemory. With any other value, here "trova", Apply must neither
    // write to the editor nor close the dialog, although both fields of slot 1 were changed.
    dialog.lblMemory->setText(QStringLiteral("trova"));
    dialog.imgCancella01->click();
    dialog.txtDesc01->setText(QStringLiteral("Nuova"));

    QVERIFY(!closedBy(dialog, [&] { dialog.btnApplica->click(); }));
    QCOMPARE(editor.lblFile01->text(), QStringLiteral("prima.pdf"));
    QCOMPARE(editor.lblDesc01->text(), QString());
}

void tst_Attachments::openHandsTheStoredCopy_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("storedName"); // empty: nothing is handed to the desktop

    QTest::newRow("plain name") << QStringLiteral("foto matrimonio.pdf") << QStringLiteral("foto matrimonio.pdf");
    QTest::newRow("parent folder is dropped") << QStringLiteral("../x.pdf") << QStringLiteral("x.pdf");
    // The escaped literal is ..\..\y.txt. Backslashes have to count as separators on every
    // platform, or the whole string would be taken as one file name on systems that use only the
    // slash.
    QTest::newRow("backslash path is dropped") << QStringLiteral("..\\..\\y.txt") << QStringLiteral("y.txt");
    // This name is not blank, so Open is enabled, yet nothing is left to open once the path is
    // reduced to a file name.
    QTest::newRow("no file part") << QStringLiteral("..") << QString();
}

void tst_Attachments::openHandsTheStoredCopy()
{
    QFETCH(QString, name);
    QFETCH(QString, storedName);

    TestFolder folder;
    ScriptedDesktop desktop;
    TfrmAlbum editor;
    editor.lblFile02->setText(name);
    TfrmAllegaCartella dialog(&editor);
    dialog.loadFromEditor();
    QVERIFY(dialog.btnApri02->isEnabled());

    dialog.btnApri02->click();

    if (storedName.isEmpty()) {
        QVERIFY(desktop.opened.isEmpty());
    } else {
        // The test writes no file at this path, so the URL is expected from the name alone, with
        // no message about a missing copy. It must lie directly inside the store, whatever folders
        // the name carried.
        const QString expected = QDir(folder.file(AttachmentStoreFolder)).filePath(storedName);
        QCOMPARE(desktop.opened, QList<QUrl>{QUrl::fromLocalFile(expected)});
    }
    QVERIFY(desktop.shown.isEmpty());
}

// The generated main creates the QApplication that widgets need. The moc include after it is
// required because the Q_OBJECT class is defined in a source file rather than a header.
QTEST_MAIN(tst_Attachments)
#include "tst_attachments.moc"
