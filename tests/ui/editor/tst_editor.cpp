/*
 * Drives the editor window through its own buttons, fields and shortcuts, then checks three
 * things: what the controls show, which message boxes appeared, and which bytes ended up in the
 * album and photo files. The editor finds its album through the lblFile and lblNome labels, so a
 * test first writes an album and sets both labels, then presses buttons. Message boxes pile up in
 * desktop->shown in the order they appeared; tests compare the whole list, which also rules out
 * extra boxes, and clear it between steps. Answers for file dialogs have to be queued before the
 * click that opens the dialog.
 */
#include "ui/editor/Album.h"
#include "ui/editor/AllegaCartella.h"
#include "ui/editor/Calendario.h"
#include "ui/editor/Zoom.h"
#include "core/editor/CardPhoto.h"
#include "core/store/AlbumFile.h"
#include "core/store/StorePaths.h"
#include "ui/widgets/PhotoView.h"

#include "StatusLine.h"
#include "Photos.h"
#include "EditorFixture.h"
#include "ScriptedDesktop.h"
#include "TestFolder.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QCalendarWidget>
#include <QTest>
#include <QTimer>

using namespace confettia;
using namespace confettia::test;
using Box = ScriptedDesktop::Box;

namespace {
// Compared character by character with the box shown, line breaks included. The breaks here run
// "\n\r", while the photo messages below use "\r\n", so the two styles must not be evened out on
// one side only.
const QString ArchiveError = QStringLiteral(
    "Attenzione: il sistema non permette di accedere all'archivio.\n\r\n\r"
    "Accertarsi di possedere i privilegi di scrittura nella cartella di installazione del programma.");
const QString EmptyNotice = QStringLiteral("L'archivio non contiene nessuna scheda.");
// This text and the next tell which way a save went: SavedNew when a card was appended,
// SavedExisting when the card at the current position was written over.
const QString SavedNew = QStringLiteral("La scheda corrente è stata inserita in archivio.");
const QString SavedExisting = QStringLiteral("Le modifiche apportate alla scheda corrente sono state salvate in archivio.");
const QString DuplicateReady = QStringLiteral(
    "E' ora possibile apportare le proprie modifiche alla scheda corrente.\n\r\n\r"
    "Al termine premere Salva per inserire la scheda in archivio.");
// %1: the system's reason.
const QString PhotoNotStored = QStringLiteral(
    "Attenzione: non è stato possibile salvare la foto della scheda nell'archivio fotografico (%1).\r\n\r\n"
    "La foto resta visualizzata: premere di nuovo Salva per ripetere il salvataggio.");
// Unlike PhotoNotStored this text has no place for a reason and is compared as it stands. It
// belongs to exporting the photo to a file the user picks, not to saving the card.
const QString PhotoFileNotWritten = QStringLiteral(
    "Attenzione: non è stato possibile salvare la foto nel file indicato.\r\n\r\n"
    "Accertarsi di possedere i privilegi di scrittura nella cartella scelta.");

// Reduces a photo file to 32 bytes, so comparing two digests stands for comparing the whole files.
QByteArray sha(const QByteArray &bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
}
} // namespace

// Qt Test runs the private slots as tests, which is why the helpers stand above them in a plain
// private section. A slot named like a test plus "_data" fills the table for that test. QObject
// has to stay the first base class, as moc requires.
class TestEditor : public QObject, private EditorFixture
{
    Q_OBJECT


    void openAlbum(int cards)
    {
        // Odd cards carry the mark and even ones do not, so of three cards 1 and 3 are marked.
        // saveGoesOnlyOverTheCardShown builds the same three cards again by hand and depends on
        // this pattern.
        QList<TScheda> list;
        // Counts from 1, as positions in the album do. Card 3 therefore has the title "Titolo 3",
        // which lets a test tell from the title which card was really read.
        for (int i = 1; i <= cards; ++i)
            list << sampleCard(QString::number(i), i % 2 == 1);
        writeAlbum(*folder, QStringLiteral("Sposi 2021"), list);
        // Sets the path of the album file and, below, the name from which photo file names are
        // built. No card is shown yet: the position stays as it was until a button is pressed.
        editor->lblFile->setText(folder->file(QStringLiteral("Sposi 2021.alb")));
        editor->lblNome->setText(QStringLiteral("Sposi 2021"));
    }
    // Fills the three fields without which Salva stops with a warning: title, date and code. On a
    // card already shown this replaces its values, so it also serves as an edit.
    void fillRequired()
    {
        editor->txtTitolo->setText(QStringLiteral("Il bacio"));
        editor->txtData->setText(QStringLiteral("07/01/2022"));
        editor->txtAbiti->setText(QStringLiteral("A-17"));
    }
    // Opens the file anew, so the count is what was written and not what the editor believes. A
    // file that cannot be opened gives -1, which keeps it apart from an empty album with 0 cards.
    int cardsOnDisk() const
    {
        auto album = AlbumFile::OpenAlbumFile(editor->lblFile->text());
        return album ? album.value()->CardCount() : -1;
    }
    // The name is fixed to the album openAlbum writes. Position 1 gives the same file that other
    // tests spell out as "Album_Fotografico/Sposi 2021_Foto_1.jpg".
    QString photoFile(int position) const { return PhotoPath(QStringLiteral("Sposi 2021"), position); }
    // QImage compares by size and pixels, so this holds for any equal picture and does not say why
    // the placeholder is there: no photo, an unreadable one or a deleted one.
    bool showsPlaceholder() const { return editor->imgFoto->image() == editor->imgBianco->image(); }

private slots:
    // Runs before each row of a data table as well as before each plain test, so no row sees files
    // or boxes left by another.
    void init() { setUp(); }
    void cleanup() { tearDown(); }

    // ---- navigation through the window ----

    void navigation_data()
    {
        QTest::addColumn<int>("cards");
        QTest::addColumn<QStringList>("presses"); // F P N L, in order
        QTest::addColumn<QString>("position");
        QTest::addColumn<int>("notices");
        // Traced: L shows 3, N stays at 3, P goes to 2, F to 1, and P stays at 1. Both ends of the
        // album are reached and neither wraps round or gives a notice.
        QTest::newRow("three cards: last, next, previous, first, previous")
            << 3 << QStringList{"L", "N", "P", "F", "P"} << "1" << 0;
        QTest::newRow("three cards: last then next stays") << 3 << QStringList{"L", "N"} << "3" << 0;
        // A new card has no position, so there is nothing to step from: next and previous both
        // lead to card 1.
        QTest::newRow("new card: next shows 1") << 3 << QStringList{"N"} << "1" << 0;
        QTest::newRow("new card: previous shows 1") << 3 << QStringList{"P"} << "1" << 0;
        QTest::newRow("empty album: next leaves the position empty") << 0 << QStringList{"N"} << "" << 1;
        // Each press on an empty album gives its own notice, so four presses give four boxes, and
        // the position stays empty throughout.
        QTest::newRow("empty album: all four") << 0 << QStringList{"F", "P", "N", "L"} << "" << 4;
        QTest::newRow("one card: first, next, previous") << 1 << QStringList{"F", "N", "P"} << "1" << 0;
    }
    void navigation()
    {
        QFETCH(int, cards);
        QFETCH(QStringList, presses);
        QFETCH(QString, position);
        QFETCH(int, notices);
        openAlbum(cards);
        // Makes the start the same for every row: no card shown and no position.
        editor->ClearCard();
        for (const QString &press : presses) {
            // Any letter other than F, P or N presses the last-card button, so a new row must keep
            // to these four letters.
            QToolButton *button = press == "F" ? editor->cmdPrimo : press == "P" ? editor->cmdIndietro
                                : press == "N" ? editor->cmdAvanti : editor->cmdUltimo;
            button->click();
        }
        QCOMPARE(editor->lblPosizione->text(), position);
        QCOMPARE(desktop->shown.size(), notices);
        for (const auto &s : desktop->shown)
            QCOMPARE(s, (ScriptedDesktop::Shown{Box::Information, EmptyNotice}));
        // With no position there is no card whose title could be compared. Otherwise the title
        // proves that the card itself was loaded, not just the number changed.
        if (!position.isEmpty())
            QCOMPARE(editor->txtTitolo->text(), QStringLiteral("Titolo ") + position);
    }

    // Hands a record straight to ShowCard, with nothing in the album. The position 4 is shown as
    // given, although no such card exists on disk, and the photo falls back to the placeholder
    // because there is no file for it.
    void showCardFillsEveryControl()
    {
        TScheda card = sampleCard(QStringLiteral("x"), true);
        // A file name in row 02 and a description in row 03: a mix-up of rows or of the two
        // columns would put a text in the wrong label.
        TextToField(card, CardField::File02, QStringLiteral("contratto.pdf"));
        TextToField(card, CardField::Desc03, QStringLiteral("menù"));
        openAlbum(0);
        editor->ShowCard(card, 4);
        QCOMPARE(editor->txtGiudizio->text(), QStringLiteral("Giudizio x"));
        QCOMPARE(editor->txtNote->text(), QStringLiteral("Note x"));
        QVERIFY(editor->chkSegnala->isChecked());
        QCOMPARE(editor->lblFile02->text(), QStringLiteral("contratto.pdf"));
        QCOMPARE(editor->lblDesc03->text(), QStringLiteral("menù"));
        QCOMPARE(editor->lblPosizione->text(), QStringLiteral("4"));
        QVERIFY(showsPlaceholder());
        // The card read back from the controls is the same record.
        const TScheda back = editor->CardFromEditor();
        // Goes through the fields by number up to CardFieldCount, so a field added to the record
        // later is covered here at once and fails until the editor both shows it and reads it
        // back.
        for (int f = 0; f < CardFieldCount; ++f)
            QCOMPARE(FieldToText(back, CardField(f)), FieldToText(card, CardField(f)));
    }

    // A mark holding some other text neither ticks nor clears the box. It is tried from both
    // states, because a ShowCard that forced one value would still pass from the state that
    // happens to match.
    void markLeftUnchangedForOtherValues()
    {
        openAlbum(0);
        TScheda odd = sampleCard(QStringLiteral("y"));
        TextToField(odd, CardField::Segnala, QStringLiteral("si"));
        editor->chkSegnala->setChecked(true);
        editor->ShowCard(odd, 1);
        QVERIFY(editor->chkSegnala->isChecked());
        editor->chkSegnala->setChecked(false);
        editor->ShowCard(odd, 1);
        QVERIFY(!editor->chkSegnala->isChecked());
    }

    void unreadableAlbumShowsArchiveError()
    {
        // A folder where the album file should be.
        QDir().mkpath(folder->file(QStringLiteral("Rotto.alb")));
        // Opening a folder as a file fails whatever rights the user has, so the test does not
        // depend on the account it runs under.
        editor->lblFile->setText(folder->file(QStringLiteral("Rotto.alb")));
        // A marker for what was on screen: finding it after the failed step shows that the error
        // came before any control was changed.
        editor->txtTitolo->setText(QStringLiteral("resta"));
        editor->cmdPrimo->click();
        QCOMPARE(desktop->shown, (QList<ScriptedDesktop::Shown>{{Box::Error, ArchiveError}}));
        QCOMPARE(editor->txtTitolo->text(), QStringLiteral("resta"));
    }

    // Another copy of the program deleted (or renamed) the album the editor shows: stepping to
    // another card, or saving the card shown, says the archive cannot be reached and does not make
    // the album anew, empty. Only a new card saved makes it, holding that card.
    void deletedAlbumIsNotMadeAnew_data()
    {
        // "made" settles everything expected afterwards: which box is shown, whether the file
        // exists again, and whether it then holds one card.
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("made");
        QTest::newRow("next card") << "next" << false;
        QTest::newRow("last card") << "last" << false;
        QTest::newRow("saving the card shown") << "save" << false;
        QTest::newRow("saving a new card") << "new" << true;
    }
    void deletedAlbumIsNotMadeAnew()
    {
        QFETCH(QString, action);
        QFETCH(bool, made);
        openAlbum(3);
        // The card has to be read before the file goes, since the test is about an editor that
        // already shows position 1.
        editor->cmdPrimo->click();
        QVERIFY(QFile::remove(editor->lblFile->text()));
        if (action == QLatin1String("next")) {
            editor->cmdAvanti->click();
        } else if (action == QLatin1String("last")) {
            editor->cmdUltimo->click();
        } else {
            // The two saving rows differ only here. ClearCard empties the position, which turns
            // the save from writing over a card into adding one.
            if (action == QLatin1String("new"))
                editor->ClearCard();
            fillRequired();
            editor->cmdSalva->click();
        }
        QCOMPARE(desktop->shown, (QList<ScriptedDesktop::Shown>{made ? ScriptedDesktop::Shown{Box::Information, SavedNew}
                                                                      : ScriptedDesktop::Shown{Box::Error, ArchiveError}}));
        // Merely opening an album in a way that creates missing files would leave an empty one
        // behind, and the first three rows would fail here even with the right message.
        QCOMPARE(QFileInfo::exists(editor->lblFile->text()), made);
        // The card shown stays; the new card is the first of the album made for it.
        QCOMPARE(editor->lblPosizione->text(), QStringLiteral("1"));
        if (made)
            QCOMPARE(cardsOnDisk(), 1);
    }

    // ---- saving ----

    void requiredFieldsInOrder_data()
    {
        // The fields are checked in the order title, date, code, and only the first one missing is
        // reported. The "date missing" row leaves the code empty too, which is what proves the
        // order; the blank title and blank code show that spaces alone count as nothing.
        QTest::addColumn<QString>("titolo");
        QTest::addColumn<QString>("data");
        QTest::addColumn<QString>("codice");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focused");
        QTest::newRow("all empty: title first") << "" << "" << "" << "Attenzione: per salvare la scheda è necessario indicare il titolo della foto." << "txtTitolo";
        QTest::newRow("blank title counts as empty") << "   " << "01/01/2020" << "C" << "Attenzione: per salvare la scheda è necessario indicare il titolo della foto." << "txtTitolo";
        QTest::newRow("date missing") << "T" << "" << "" << "Attenzione: per salvare la scheda è necessario indicare la data della foto." << "txtData";
        QTest::newRow("code missing") << "T" << "01/01/2020" << " " << "Attenzione: per salvare la scheda è necessario indicare il codice identificativo della foto." << "txtAbiti";
    }
    void requiredFieldsInOrder()
    {
        QFETCH(QString, titolo);
        QFETCH(QString, data);
        QFETCH(QString, codice);
        QFETCH(QString, message);
        QFETCH(QString, focused);
        openAlbum(2);
        // Focus exists only in a window that is shown and active; without this, focusWidget()
        // could be null when its name is asked for below.
        editor->show();
        QVERIFY(QTest::qWaitForWindowExposed(editor.get()));
        editor->txtTitolo->setText(titolo);
        editor->txtData->setText(data);
        editor->txtAbiti->setText(codice);
        editor->cmdSalva->click();
        // A list of exactly one box: the save stops at the first missing field and does not go on
        // to report the next.
        QCOMPARE(desktop->shown, (QList<ScriptedDesktop::Shown>{{Box::Warning, message}}));
        QCOMPARE(QApplication::focusWidget()->objectName(), focused);
        // The warning comes before anything is written, so the album still has its two cards.
        QCOMPARE(cardsOnDisk(), 2);
    }

    // Saving writes over the card the editor was showing, even with its code and title typed anew;
    // when another copy of the program rewrote the album since, no other card now at that place is
    // written over: the editor says so, and the edits stay on screen.
    void saveGoesOnlyOverTheCardShown_data()
    {
        QTest::addColumn<QString>("meanwhile");
        QTest::addColumn<bool>("saved");
        QTest::newRow("code and title typed anew") << "typed" << true;
        QTest::newRow("another card in its place") << "swapped" << false;
        QTest::newRow("album cut short") << "cut" << false;
    }
    void saveGoesOnlyOverTheCardShown()
    {
        QFETCH(QString, meanwhile);
        QFETCH(bool, saved);
        openAlbum(3);
        // Goes to card 2, which has a neighbour on either side that a misplaced write could hit.
        editor->cmdPrimo->click();
        editor->cmdAvanti->click();
        QCOMPARE(editor->lblPosizione->text(), QStringLiteral("2"));
        // Equal to what openAlbum(3) wrote. The list counts from 0, so cards[1] is the card at
        // position 2, the one being shown.
        const QList<TScheda> cards{sampleCard(QStringLiteral("1"), true), sampleCard(QStringLiteral("2")),
                                   sampleCard(QStringLiteral("3"), true)};
        // After "swapped" the order is 2, 3, 1: position 2 now holds card 3, and the card shown
        // has moved to position 1. After "cut" only card 1 is left, so position 2 lies past the
        // end.
        if (meanwhile == QLatin1String("swapped"))
            writeAlbum(*folder, QStringLiteral("Sposi 2021"), {cards[1], cards[2], cards[0]});
        else if (meanwhile == QLatin1String("cut"))
            writeAlbum(*folder, QStringLiteral("Sposi 2021"), {cards[0]});
        // Taken after the rewrite, because the album as the other copy left it is what a refused
        // save must preserve.
        const QByteArray before = folder->read(QStringLiteral("Sposi 2021.alb"));
        // Title and code change in every row, so the editor cannot recognise its card by what is
        // now typed; it has to go by the record as it was loaded.
        fillRequired();
        editor->cmdSalva->click();
        const QString cardGone = QStringLiteral("Attenzione: la scheda selezionata non è più presente nell'album.");
        QCOMPARE(desktop->shown, (QList<ScriptedDesktop::Shown>{saved ? ScriptedDesktop::Shown{Box::Information, SavedExisting}
                                                                       : ScriptedDesktop::Shown{Box::Warning, cardGone}}));
        QCOMPARE(editor->txtTitolo->text(), QStringLiteral("Il bacio"));
        const QByteArray after = folder->read(QStringLiteral("Sposi 2021.alb"));
        // A refused save must not touch the file at all, so the bytes are compared and not just
        // the cards.
        if (!saved) {
            QCOMPARE(after, before);
            return;
        }
        auto album = AlbumFile::OpenAlbumFile(editor->lblFile->text());
        QCOMPARE(FieldToText(*album.value()->ReadCard(2), CardField::Titolo), QStringLiteral("Il bacio"));
        QCOMPARE(FieldToText(*album.value()->ReadCard(2), CardField::Abiti), QStringLiteral("A-17"));
        // Saved, the card is the one now at its place: saving again goes over it.
        desktop->clear();
        // The record to recognise has to move on with each save. If the editor still looked for
        // the card as first loaded, this second save would no longer find it and would report it
        // gone.
        editor->txtNote->setText(QStringLiteral("ancora"));
        editor->cmdSalva->click();
        QCOMPARE(desktop->shown, (QList<ScriptedDesktop::Shown>{{Box::Information, SavedExisting}}));
    }

    // The first save adds card 13 to the 12 and takes on that position; the second has to write
    // over 13 and not add a 14th.
    void saveNewThenOverwrite()
    {
        openAlbum(12);
        editor->ClearCard();
        fillRequired();
        editor->txtDescrizione->setText(QStringLiteral("  città  "));
        editor->cmdSalva->click();
        QCOMPARE(editor->lblPosizione->text(), QStringLiteral("13"));
        QCOMPARE(desktop->shown, (QList<ScriptedDesktop::Shown>{{Box::Information, SavedNew}}));
        QCOMPARE(cardsOnDisk(), 13);
        desktop->clear();
        editor->txtDescrizione->setText(QStringLiteral("modificata"));
        editor->cmdSalva->click();
        QCOMPARE(desktop->shown, (QList<ScriptedDesktop::Shown>{{Box::Information, SavedExisting}}));
        QCOMPARE(cardsOnDisk(), 13);
        auto album = AlbumFile::OpenAlbumFile(editor->lblFile->text());
        QCOMPARE(FieldToText(*album.value()->ReadCard(13), CardField::Descrizione), QStringLiteral("modificata"));
        // The card just before the one written is read as well, since a write at a wrong offset
        // would damage the neighbour first.
        QCOMPARE(FieldToText(*album.value()->ReadCard(12), CardField::Titolo), QStringLiteral("Titolo 12"));
    }

    void saveIntoEmptyAlbumGivesPositionOne()
    {
        openAlbum(0);
        // No ClearCard is needed here: a fresh editor starts without a position, so the save adds
        // a card.
        fillRequired();
        editor->chkSegnala->setChecked(true);
        editor->cmdSalva->click();
        QCOMPARE(editor->lblPosizione->text(), QStringLiteral("1"));
        QFile file(editor->lblFile->text());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        // Checks the raw file and not what AlbumFile reads back, so a change that altered writing
        // and reading in the same way would still be caught. An album with one card is exactly
        // 3551 bytes long.
        QCOMPARE(bytes.size(), 3551);
        QCOMPARE(bytes.mid(2042, 3), QByteArray("\x02\x53\xEC"));
    }

    void failedWriteKeepsPositionAndPhotoStore()
    {
        openAlbum(0);
        // The album path names a folder: the file cannot be opened.
        QDir().mkpath(folder->file(QStringLiteral("Cartella.alb")));
        // Only the path changes; lblNome still says "Sposi 2021". A photo stored in spite of the
        // failed write would therefore land in photoFile(1), the file looked for at the end.
        editor->lblFile->setText(folder->file(QStringLiteral("Cartella.alb")));
        fillRequired();
        editor->cmdSalva->click();
        QCOMPARE(desktop->shown, (QList<ScriptedDesktop::Shown>{{Box::Error, ArchiveError}}));
        // The position stays empty, so pressing Salva again would still add the card as new.
        QCOMPARE(editor->lblPosizione->text(), QString());
        QVERIFY(!QFile::exists(photoFile(1)));
    }

    void cardSavedWithoutPhotoStoresThePlaceholder()
    {
        openAlbum(0);
        fillRequired();
        editor->cmdSalva->click();
        QImage stored(photoFile(1));
        // An image that could not be loaded has the size 0 x 0, so this check also covers a photo
        // file that is missing or cannot be decoded.
        QCOMPARE(stored.size(), QSize(614, 410));
    }

    // ---- new and duplicate ----

    void duplicateKeepsTextDropsAttachmentsAndPhoto()
    {
        openAlbum(5);
        // Built in memory with an attachment that the card on disk does not have, then shown as
        // card 5. The duplicate is taken from what the window shows.
        TScheda card = sampleCard(QStringLiteral("5"), true);
        TextToField(card, CardField::File01, QStringLiteral("a.pdf"));
        editor->ShowCard(card, 5);
        editor->cmdDuplica->click();
        QCOMPARE(desktop->shown, (QList<ScriptedDesktop::Shown>{{Box::Information, DuplicateReady}}));
        // The empty position is what makes the duplicate a new card: the save further down adds it
        // as number 6 and leaves card 5 alone.
        QCOMPARE(editor->lblPosizione->text(), QString());
        QCOMPARE(editor->lblFile01->text(), QString());
        QCOMPARE(editor->txtTitolo->text(), QStringLiteral("Titolo 5"));
        QVERIFY(editor->chkSegnala->isChecked());
        QVERIFY(showsPlaceholder());
        desktop->clear();
        // Only the date is typed. The title and code that a save requires come along with the
        // duplicated text.
        editor->txtData->setText(QStringLiteral("01/01/2021"));
        editor->cmdSalva->click();
        QCOMPARE(editor->lblPosizione->text(), QStringLiteral("6"));
        QCOMPARE(cardsOnDisk(), 6);
    }

    // A card without a position has not been saved, and duplicating it is refused. The single
    // warning shows that the "ready" message does not follow, and the typed title stays.
    void duplicateOfNewCardOnlyWarns()
    {
        openAlbum(1);
        editor->ClearCard();
        editor->txtTitolo->setText(QStringLiteral("T"));
        editor->cmdDuplica->click();
        QCOMPARE(desktop->shown, (QList<ScriptedDesktop::Shown>{{Box::Warning, QStringLiteral(
            "Attenzione: la duplicazione di una scheda può avvenire soltanto dopo che questa è stata inserita in archivio.")}}));
        QCOMPARE(editor->txtTitolo->text(), QStringLiteral("T"));
    }

    void newClearsEverything()
    {
        openAlbum(2);
        editor->cmdUltimo->click();
        // Set by hand so that there is an attachment text to clear, whatever the sample card
        // holds.
        editor->lblDesc02->setText(QStringLiteral("d"));
        editor->cmdNuovo->click();
        QCOMPARE(editor->lblPosizione->text(), QString());
        QCOMPARE(editor->txtTitolo->text(), QString());
        QCOMPARE(editor->lblDesc02->text(), QString());
        QVERIFY(!editor->chkSegnala->isChecked());
        QVERIFY(showsPlaceholder());
    }

    // ---- photos ----

    void missingOrBrokenPhotoShowsPlaceholder()
    {
        // Card 1 has no photo file, card 2 has one that is not a picture. Both look the same on
        // screen, and neither brings up a message while the user steps through the album.
        openAlbum(2);
        folder->write(QStringLiteral("Album_Fotografico/Sposi 2021_Foto_2.jpg"), "not a picture at all");
        editor->cmdPrimo->click();
        QVERIFY(showsPlaceholder());
        editor->cmdAvanti->click();
        QVERIFY(showsPlaceholder());
        QVERIFY(desktop->shown.isEmpty());
    }

    // A photo file that exists but cannot be decoded must survive a save, since it may be the only
    // copy. Only a deliberate act replaces it: deleting the photo, or loading another one that can
    // be read. A failed load is not such an act, though it too ends with the placeholder on
    // screen.
    void unreadablePhotoIsNotOverwrittenBySave_data()
    {
        QTest::addColumn<QByteArray>("stored");     // what the photo file holds
        QTest::addColumn<QString>("meanwhile");      // what the user does before saving
        QTest::addColumn<QString>("after");          // "same", "placeholder" or "other"
        const QByteArray notDecodable("\x89PNG\r\n\x1a\n but cut short while being copied");
        const QByteArray unknownFormat("a photo in a format the program cannot read");
        QTest::newRow("save only") << notDecodable << "" << "same";
        QTest::newRow("unknown format, save only") << unknownFormat << "" << "same";
        QTest::newRow("another card and back") << notDecodable << "away and back" << "same";
        QTest::newRow("a load that fails") << notDecodable << "load broken" << "same";
        QTest::newRow("Cancella foto") << notDecodable << "delete" << "placeholder";
        QTest::newRow("another photo loaded") << notDecodable << "load other" << "other";
    }
    void unreadablePhotoIsNotOverwrittenBySave()
    {
        QFETCH(QByteArray, stored);
        QFETCH(QString, meanwhile);
        QFETCH(QString, after);
        openAlbum(2);
        folder->write(QStringLiteral("Album_Fotografico/Sposi 2021_Foto_1.jpg"), stored);
        const QString other = folder->write(QStringLiteral("altra.jpg"), jpegBytes(halves({300, 200}, Qt::red, Qt::blue)));
        const QString broken = folder->write(QStringLiteral("rotta.jpg"), "not a picture");
        editor->cmdPrimo->click();
        // On screen this is no different from a card without a photo, whose save does store the
        // placeholder. The editor therefore has to remember the reason for the placeholder; the
        // picture alone cannot tell it.
        QVERIFY(showsPlaceholder());
        if (meanwhile == QLatin1String("away and back")) {
            // Coming back reads the photo file again, so what the editor knows about it has to be
            // worked out on every load and not only the first.
            editor->cmdAvanti->click();
            editor->cmdPrimo->click();
        } else if (meanwhile == QLatin1String("load broken")) {
            desktop->answerOpenFile(broken);
            editor->btnCaricaFoto->click();
        } else if (meanwhile == QLatin1String("delete")) {
            editor->btnCancFoto->click();
        } else if (meanwhile == QLatin1String("load other")) {
            desktop->answerOpenFile(other);
            editor->btnCaricaFoto->click();
        }
        editor->txtNote->setText(QStringLiteral("nota aggiunta"));
        editor->cmdSalva->click();
        // Exactly one box: keeping the unreadable file is part of a normal save and gives no photo
        // warning.
        QCOMPARE(desktop->shown, (QList<ScriptedDesktop::Shown>{{Box::Information, SavedExisting}}));

        const QByteArray now = folder->read(QStringLiteral("Album_Fotografico/Sposi 2021_Foto_1.jpg"));
        // A loaded JPEG is expected byte for byte. The placeholder is written as a picture of its
        // own and is recognised by its size, 614 x 410, against 300 x 200 for the other photo.
        if (after == QLatin1String("same"))
            QCOMPARE(now, stored);
        else if (after == QLatin1String("other"))
            QCOMPARE(now, folder->read(QStringLiteral("altra.jpg")));
        else
            QCOMPARE(QImage::fromData(now).size(), QSize(614, 410));
    }

    // Trimming the album name anywhere on the way to the photo path would turn " x" into "x" and
    // mix up the photos of two albums. Loading is checked first, then saving.
    void albumWithBlankInItsNameKeepsItsOwnPhotos()
    {
        // "x.alb" and " x.alb" (made outside the program) each have a card 1 with a photo.
        const QByteArray plain = jpegBytes(halves({300, 200}, Qt::red, Qt::red));
        const QByteArray blank = jpegBytes(halves({300, 200}, Qt::blue, Qt::blue));
        writeAlbum(*folder, QStringLiteral("x"), {sampleCard(QStringLiteral("1"))});
        writeAlbum(*folder, QStringLiteral(" x"), {sampleCard(QStringLiteral("1"))});
        folder->write(QStringLiteral("Album_Fotografico/x_Foto_1.jpg"), plain);
        folder->write(QStringLiteral("Album_Fotografico/ x_Foto_1.jpg"), blank);
        editor->lblFile->setText(folder->file(QStringLiteral(" x.alb")));
        editor->lblNome->setText(QStringLiteral(" x"));

        editor->cmdPrimo->click();
        // JPEG does not keep colours exactly, so the pixel is compared with some tolerance. Blue
        // belongs to " x"; red would mean that the photo of "x" was shown.
        QVERIFY(near(editor->imgFoto->image().pixel(10, 10), Qt::blue));
        const QString other = folder->write(QStringLiteral("altra.jpg"), jpegBytes(halves({300, 200}, Qt::green, Qt::green)));
        desktop->answerOpenFile(other);
        editor->btnCaricaFoto->click();
        editor->cmdSalva->click();
        QCOMPARE(folder->read(QStringLiteral("Album_Fotografico/ x_Foto_1.jpg")), folder->read(QStringLiteral("altra.jpg")));
        QCOMPARE(folder->read(QStringLiteral("Album_Fotografico/x_Foto_1.jpg")), plain);
    }

    void photoStoreFolderIsCreatedWhenMissing()
    {
        openAlbum(1);
        // Makes sure the folder is really absent at the start; otherwise the check at the end
        // would prove nothing.
        QVERIFY(!QFileInfo::exists(folder->file(QStringLiteral("Album_Fotografico"))));
        // Showing a card is enough to create the folder; no save is needed.
        editor->cmdPrimo->click();
        QVERIFY(QFileInfo(folder->file(QStringLiteral("Album_Fotografico"))).isDir());
    }

    void orientationTagShowsPhotoUpright()
    {
        openAlbum(1);
        const QByteArray jpeg = withOrientation(jpegBytes(halves({600, 400}, Qt::red, Qt::blue)), 6);
        folder->write(QStringLiteral("Album_Fotografico/Sposi 2021_Foto_1.jpg"), jpeg);
        editor->cmdPrimo->click();
        // The width follows from the height: 400 x 410 / 600 is 273.3, hence 273.
        const QImage shown = editor->imgFoto->image();
        // Turned a quarter clockwise: 400 x 600, reduced to the frame's height.
        QCOMPARE(shown.size(), QSize(273, 410));
        // A clockwise quarter turn brings the left half to the top, so red is looked for near the
        // top and blue near the bottom, in the middle column. Turned the other way, the size would
        // be the same but the colours would be swapped.
        QVERIFY(near(shown.pixel(136, 40), Qt::red));
        QVERIFY(near(shown.pixel(136, 370), Qt::blue));
        // The full size is given as the photo is seen, after the turn, and not as the 600 x 400
        // stored in the file.
        QCOMPARE(editor->photo().fullSize(), QSize(400, 600));
    }

    void loadedPhotoIsShownReducedAndStoredInFull()
    {
        openAlbum(0);
        const QString source = folder->write(QStringLiteral("scatto.jpg"), jpegBytes(halves({4000, 3000}, Qt::green, Qt::white)));
        desktop->answerOpenFile(source);
        editor->btnCaricaFoto->click();
        QCOMPARE(desktop->openRequests.first().title, QStringLiteral("Selezionare un file di immagine in formato Jpeg o Bitmap."));
        // Fitted to a height of 410: 4000 x 410 / 3000 is 546.7, cut down to 546. Only the view is
        // reduced; the stored file is compared with the full original below.
        QCOMPARE(editor->imgFoto->pictureRect().size(), QSize(546, 410));
        fillRequired();
        editor->cmdSalva->click();
        // Stored by copying the chosen file's bytes.
        QCOMPARE(folder->read(QStringLiteral("Album_Fotografico/Sposi 2021_Foto_1.jpg")), folder->read(QStringLiteral("scatto.jpg")));
    }

    // A JPEG is stored by copying its bytes, but the store names its files ".jpg", so a bitmap has
    // to be converted on the way.
    void bitmapIsStoredAsJpeg()
    {
        openAlbum(0);
        const QString source = folder->file(QStringLiteral("scatto.bmp"));
        QVERIFY(halves({320, 200}, Qt::red, Qt::blue).save(source, "BMP"));
        desktop->answerOpenFile(source);
        editor->btnCaricaFoto->click();
        fillRequired();
        editor->cmdSalva->click();
        const QByteArray stored = folder->read(QStringLiteral("Album_Fotografico/Sposi 2021_Foto_1.jpg"));
        // These bytes open a JPEG file. The content is checked because the name ends in ".jpg"
        // whatever was written.
        QVERIFY(stored.startsWith("\xFF\xD8\xFF"));
        QCOMPARE(QImage::fromData(stored).size(), QSize(320, 200));
    }

    // Encoding a JPEG again loses a little each time and changes its bytes. A photo that was not
    // replaced must therefore not be written from the picture in memory.
    void savingTenTimesLeavesPhotoBytesUnchanged()
    {
        openAlbum(1);
        const QByteArray jpeg = jpegBytes(halves({800, 600}, Qt::yellow, Qt::darkGreen), 75);
        folder->write(QStringLiteral("Album_Fotografico/Sposi 2021_Foto_1.jpg"), jpeg);
        editor->cmdPrimo->click();
        for (int i = 0; i < 10; ++i) {
            editor->cmdSalva->click();
            // Reads the card again after each save, so any change made by one round would be
            // carried into the next.
            editor->cmdPrimo->click();
        }
        QCOMPARE(sha(folder->read(QStringLiteral("Album_Fotografico/Sposi 2021_Foto_1.jpg"))), sha(jpeg));
    }

    void notAPictureShowsPlaceholderCancelKeepsPicture()
    {
        openAlbum(1);
        const QString good = folder->write(QStringLiteral("buona.jpg"), jpegBytes(halves({100, 80}, Qt::red, Qt::red)));
        const QString bad = folder->write(QStringLiteral("falsa.jpg"), "GIF89a nonsense");
        desktop->answerOpenFile(good);
        editor->btnCaricaFoto->click();
        QVERIFY(!showsPlaceholder());
        desktop->answerOpenFile(QString()); // cancelled
        editor->btnCaricaFoto->click();
        // Cancelling keeps the loaded picture. The size also shows that a photo smaller than the
        // frame is not enlarged.
        QCOMPARE(editor->imgFoto->image().size(), QSize(100, 80));
        desktop->answerOpenFile(bad);
        editor->btnCaricaFoto->click();
        // A failed load does not keep the previous picture, unlike a cancelled dialog.
        QVERIFY(showsPlaceholder());
    }

    void largePhotoLoads()
    {
        // 40 megapixels: above the decoder's default limit of 128 MB.
        openAlbum(0);
        // At 4 bytes a pixel, 8000 x 5000 takes 160,000,000 bytes, about 153 MB, so the limit has
        // to be raised for this photo to decode.
        const QString source = folder->write(QStringLiteral("grande.jpg"), jpegBytes(halves({8000, 5000}, Qt::blue, Qt::white), 50));
        desktop->answerOpenFile(source);
        editor->btnCaricaFoto->click();
        QVERIFY(!showsPlaceholder());
        QCOMPARE(editor->photo().fullSize(), QSize(8000, 5000));
        // fullSize() only gives numbers; full() has to deliver the pixels, and so has to get past
        // the limit as well.
        QCOMPARE(editor->photo().full().size(), QSize(8000, 5000));
    }

    void photoStoreFailureKeepsCardAndPicture()
    {
        openAlbum(0);
        // A folder where the photo file should be.
        QDir().mkpath(photoFile(1));
        const QString source = folder->write(QStringLiteral("scatto.jpg"), jpegBytes(halves({300, 200}, Qt::red, Qt::blue)));
        desktop->answerOpenFile(source);
        editor->btnCaricaFoto->click();
        fillRequired();
        editor->cmdSalva->click();
        // The card is saved first and the photo after it, so success and warning appear in that
        // order. The text in parentheses is Qt's own reason, compared word for word, so other Qt
        // wording or a translation would fail here.
        QCOMPARE(desktop->shown, (QList<ScriptedDesktop::Shown>{{Box::Information, SavedNew}, {Box::Warning, PhotoNotStored.arg("Filename refers to a directory")}}));
        QCOMPARE(cardsOnDisk(), 1);
        // The picture stays on screen because the retry below uses it: no file dialog is answered
        // a second time.
        QCOMPARE(editor->imgFoto->image().size(), QSize(300, 200));
        // Once the obstacle is gone, another save stores the photo.
        QDir(photoFile(1)).removeRecursively();
        desktop->clear();
        // The card now has position 1, so this save writes over it, and the photo that could not
        // be stored before still counts as waiting to be stored.
        editor->cmdSalva->click();
        QCOMPARE(folder->read(QStringLiteral("Album_Fotografico/Sposi 2021_Foto_1.jpg")), folder->read(QStringLiteral("scatto.jpg")));
    }

    // Exporting needs no saved card: the album is empty and the photo has only been loaded.
    void savePhotoToFile()
    {
        openAlbum(0);
        const QString source = folder->write(QStringLiteral("scatto.jpg"), jpegBytes(halves({300, 200}, Qt::red, Qt::blue)));
        desktop->answerOpenFile(source);
        editor->btnCaricaFoto->click();
        // The dialog has added ".jpg" to a name typed without it (and asked about replacing that
        // file); the name it gives back is written as it is, nothing is added after the question.
        desktop->answerSaveFile(folder->file(QStringLiteral("copia.jpg")));
        editor->btnSalvaFoto->click();
        const FileDialogRequest request = desktop->saveRequests.first();
        QCOMPARE(request.title, QStringLiteral("Selezionare la cartella in cui si desidera salvare il file Jpeg."));
        QCOMPARE(request.proposedName, QStringLiteral("Foto.jpg"));
        QCOMPARE(request.filters, QStringList{QStringLiteral("File Jpeg (*.jpg)")});
        QCOMPARE(request.defaultSuffix, QStringLiteral("jpg"));
        QVERIFY(request.confirmOverwrite);
        // Equal bytes show that the export copies the original file and does not encode the
        // picture on screen again.
        QCOMPARE(folder->read(QStringLiteral("copia.jpg")), folder->read(QStringLiteral("scatto.jpg")));
    }

    void savePhotoFailureKeepsPicture()
    {
        openAlbum(0);
        const QString source = folder->write(QStringLiteral("scatto.jpg"), jpegBytes(halves({300, 200}, Qt::red, Qt::blue)));
        desktop->answerOpenFile(source);
        editor->btnCaricaFoto->click();
        // A folder with the chosen name makes the write fail. The picture has to stay, so the user
        // can try another name.
        QDir().mkpath(folder->file(QStringLiteral("occupato.jpg")));
        desktop->answerSaveFile(folder->file(QStringLiteral("occupato.jpg")));
        editor->btnSalvaFoto->click();
        QCOMPARE(desktop->shown, (QList<ScriptedDesktop::Shown>{{Box::Warning, PhotoFileNotWritten}}));
        QCOMPARE(editor->imgFoto->image().size(), QSize(300, 200));
    }

    // Deleting a photo is an edit like any other: it takes effect on disk with Salva and is
    // dropped when the user moves to another card.
    void deletedPhotoReachesStoreOnlyOnSave()
    {
        openAlbum(2);
        const QByteArray jpeg = jpegBytes(halves({300, 200}, Qt::red, Qt::blue));
        folder->write(QStringLiteral("Album_Fotografico/Sposi 2021_Foto_1.jpg"), jpeg);
        editor->cmdPrimo->click();
        editor->btnCancFoto->click();
        QVERIFY(showsPlaceholder());
        // Leaves the card without saving; the photo file must still hold its original bytes.
        editor->cmdAvanti->click();
        QCOMPARE(folder->read(QStringLiteral("Album_Fotografico/Sposi 2021_Foto_1.jpg")), jpeg);
        editor->cmdPrimo->click();
        editor->btnCancFoto->click();
        // The same deletion again, now saved: the placeholder replaces the photo, recognised by
        // its size.
        editor->cmdSalva->click();
        QCOMPARE(QImage(photoFile(1)).size(), QSize(614, 410));
    }

    // ---- keyboard ----

    void enterMovesThroughFields()
    {
        openAlbum(0);
        editor->show();
        QVERIFY(QTest::qWaitForWindowExposed(editor.get()));
        // The order in which Enter moves, which runs from txtNote on to txtTitolo. txtData is left
        // out because Enter opens the date picker there.
        const QList<QLineEdit *> chain = {editor->txtFotocamera, editor->txtLocation, editor->txtFotografo,
                                          editor->txtAccessori, editor->txtFotoritocco, editor->txtAbiti,
                                          editor->txtTrucco, editor->txtGiudizio, editor->txtNote, editor->txtTitolo,
                                          editor->txtDescrizione};
        chain.first()->setFocus();
        for (int i = 1; i < chain.size(); ++i) {
            // The key goes to whatever has the focus, as it would for a user, and a wrong jump is
            // caught at once by the check below. Enter is not pressed in the last field, so where
            // it leads from there is not tested.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QCOMPARE(QApplication::focusWidget(), chain.at(i));
        }
    }

    void dateFieldKeys()
    {
        openAlbum(0);
        editor->txtData->setText(QStringLiteral("05/03/2019"));
        // One Backspace empties the whole date, not just its last character.
        QTest::keyClick(editor->txtData, Qt::Key_Backspace);
        QCOMPARE(editor->txtData->text(), QString());

        // Any other key opens the date picker and types nothing; Importa writes the picked date.
        bool opened = false;
        // The picker is modal, so the key press below returns only after it closes. What is to
        // happen inside it has to be queued beforehand, and the timer fires in the picker's own
        // event loop. The captured variables stay valid because the test waits in that key press.
        QTimer::singleShot(0, this, [&] {
            auto *picker = qobject_cast<TfrmCalendario *>(QApplication::activeModalWidget());
            opened = picker != nullptr;
            if (!picker)
                return;
            // 7 January 2022 has to come back as "07/01/2022", day first. The typed "a" must not
            // appear in the field.
            picker->calAppuntamenti->setSelectedDate(QDate(2022, 1, 7));
            picker->btnImportaData->click();
        });
        QTest::keyClick(editor->txtData, Qt::Key_A);
        QVERIFY(opened);
        QCOMPARE(editor->txtData->text(), QStringLiteral("07/01/2022"));

        // Enter opens the picker too; Annulla keeps the date.
        opened = false;
        QTimer::singleShot(0, this, [&] {
            auto *picker = qobject_cast<TfrmCalendario *>(QApplication::activeModalWidget());
            opened = picker != nullptr;
            if (picker)
                picker->btnAnnulla->click();
        });
        QTest::keyClick(editor->txtData, Qt::Key_Return);
        QVERIFY(opened);
        QCOMPARE(editor->txtData->text(), QStringLiteral("07/01/2022"));
    }

    void attachmentsRoundTripThroughTheWindow()
    {
        openAlbum(0);
        editor->lblFile01->setText(QStringLiteral("contratto.pdf"));
        editor->lblDesc03->setText(QStringLiteral("menù"));
        QString seen;
        QTimer::singleShot(0, this, [&] {
            auto *window = qobject_cast<TfrmAllegaCartella *>(QApplication::activeModalWidget());
            if (!window)
                return;
            // Carried out of the lambda and compared later, because QCOMPARE returns only from the
            // function it stands in: a failure here would skip the closing click and leave the
            // window open.
            seen = window->findChild<QLineEdit *>(QStringLiteral("txtFile01"))->text();
            window->findChild<QLineEdit *>(QStringLiteral("txtDesc02"))->setText(QStringLiteral("  nuova  "));
            window->btnApplica->click();
        });
        editor->cmdFile->click();
        QCOMPARE(seen, QStringLiteral("contratto.pdf"));
        // Applica trims the blanks round the description before handing it back, while the
        // description in row 03, not touched in the window, passes through unchanged.
        QCOMPARE(editor->lblDesc02->text(), QStringLiteral("nuova"));
        QCOMPARE(editor->lblDesc03->text(), QStringLiteral("menù"));
        // Saved with the card.
        fillRequired();
        editor->cmdSalva->click();
        auto album = AlbumFile::OpenAlbumFile(editor->lblFile->text());
        QCOMPARE(FieldToText(*album.value()->ReadCard(1), CardField::Desc02), QStringLiteral("nuova"));
        QCOMPARE(FieldToText(*album.value()->ReadCard(1), CardField::File01), QStringLiteral("contratto.pdf"));
    }

    void zoomShowsThePhotoDecodedForTheScreen()
    {
        openAlbum(0);
        const QString source = folder->write(QStringLiteral("grande.jpg"), jpegBytes(halves({4000, 3000}, Qt::red, Qt::blue), 60));
        desktop->answerOpenFile(source);
        editor->btnCaricaFoto->click();
        QSize shown;
        QTimer::singleShot(0, this, [&] {
            auto *zoom = qobject_cast<TfrmZoom *>(QApplication::activeModalWidget());
            if (!zoom)
                return;
            // Taken before the click on the picture, which closes the window and lets the test go
            // on.
            shown = zoom->imgFoto->image().size();
            QTest::mouseClick(zoom->imgFoto, Qt::LeftButton);
        });
        editor->btnZoomFoto->click();
        const QSize area = TfrmZoom::photoArea(editor->screen());
        // The size is invalid from the start, so this fails if the zoom window never opened.
        QVERIFY(shown.isValid());
        QVERIFY(shown.width() <= area.width() && shown.height() <= area.height());
        // Touching one side as well as fitting inside means the photo is as large as the area
        // allows with its proportions kept. In an area of 1920 x 1080, for example, 4000 x 3000
        // would become 1440 x 1080.
        QVERIFY(shown.width() == area.width() || shown.height() == area.height());
    }

    void shortcutsRunTheButtons()
    {
        openAlbum(3);
        editor->show();
        QVERIFY(QTest::qWaitForWindowExposed(editor.get()));
        editor->txtTitolo->setFocus();
        // Sent while the cursor is in a text field, which has its own use for such keys; the
        // shortcut has to win. Ctrl+End leads to card 3, Page Up from there to 2, and Ctrl+S saves
        // that card.
        QTest::keyClick(editor->txtTitolo, Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(editor->lblPosizione->text(), QStringLiteral("3"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageUp);
        QCOMPARE(editor->lblPosizione->text(), QStringLiteral("2"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(desktop->shown, (QList<ScriptedDesktop::Shown>{{Box::Information, SavedExisting}}));
        // After a save the focus leaves the text fields and goes to btnFocus.
        QCOMPARE(QApplication::focusWidget(), editor->btnFocus);
        QVERIFY(editor->cmdSalva->toolTip().contains(QStringLiteral("Ctrl+S")));
    }

    void hoverHintsOnTheStatusLine()
    {
        // Sends the enter event straight to the control, so the first part works without a visible
        // window and does not depend on where the real pointer is.
        const auto enter = [](QWidget *w) {
            QEnterEvent event(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
            QCoreApplication::sendEvent(w, &event);
        };
        QCOMPARE(editor->panInfo->text(), QStringLiteral("Pronto per archiviare una nuova scheda..."));
        enter(editor->cmdSalva);
        QCOMPARE(editor->panInfo->text(), QStringLiteral("Salva la scheda in archivio."));
        // An edit box without a hint leaves the text as it was.
        enter(editor->txtTitolo);
        QCOMPARE(editor->panInfo->text(), QStringLiteral("Salva la scheda in archivio."));
        enter(editor->txtData);
        QCOMPARE(editor->panInfo->text(), QStringLiteral(
            "Fai clic su questo campo e premi un tasto qualsiasi per importare una data dal calendario."));
        // The photo and the sheet clear the line, whereas a field without a hint leaves the
        // previous one standing.
        enter(editor->imgFoto);
        QCOMPARE(editor->panInfo->text(), QString());
        enter(editor->chkSegnala);
        QVERIFY(editor->panInfo->text().startsWith(QStringLiteral("Spunta questa casella")));
        enter(editor->findChild<QWidget *>(QStringLiteral("shpFoglio")));
        QCOMPARE(editor->panInfo->text(), QString());

        // With a real pointer: moving within a control keeps its hint, moving onto the sheet clears it.
        editor->setWindowState(Qt::WindowNoState);
        editor->resize(1040, 720);
        editor->show();
        QVERIFY(QTest::qWaitForWindowExposed(editor.get()));
        // Two moves for each control: the first brings the pointer in, the second moves it inside,
        // where the hint must not be lost.
        QTest::mouseMove(editor->chkSegnala, QPoint(60, 10));
        QTest::mouseMove(editor->chkSegnala, QPoint(70, 12));
        QVERIFY(editor->panInfo->text().startsWith(QStringLiteral("Spunta questa casella")));
        QTest::mouseMove(editor->btnCancFoto, QPoint(20, 20));
        QTest::mouseMove(editor->btnCancFoto, QPoint(22, 21));
        QCOMPARE(editor->panInfo->text(), QStringLiteral("Cancella la foto."));
        QTest::mouseMove(editor->findChild<QWidget *>(QStringLiteral("shpFoglio")), QPoint(5, 5));
        QCOMPARE(editor->panInfo->text(), QString());
        // Every hint fits on the line.
        QCOMPARE(hintsCutOff(*editor, *editor->panInfo), QStringList());
    }

    void everyControlHasAnAccessibleName()
    {
        // Goes through the whole window, so a button or edit box added later is checked without
        // changing this test.
        for (QWidget *w : editor->findChildren<QWidget *>()) {
            // Asks whether the control would be visible if the window were. Here the window is
            // never shown, so isVisible() would be false throughout and nothing would be checked.
            // Controls that take no focus are skipped, as the keyboard cannot reach them.
            if (!w->isVisibleTo(editor.get()) || w->focusPolicy() == Qt::NoFocus)
                continue;
            if (qobject_cast<QAbstractButton *>(w) || qobject_cast<QLineEdit *>(w))
                QVERIFY2(!w->accessibleName().isEmpty(), qPrintable(w->objectName()));
        }
        // The loop accepts any name that is not empty, so a few are compared in full. This field's
        // spoken name follows its use as the code, not the name of the object.
        QCOMPARE(editor->txtAbiti->accessibleName(), QStringLiteral("Codice identificativo"));
        QCOMPARE(editor->txtNote->accessibleName(), QStringLiteral("Note"));
        QCOMPARE(editor->cmdIndietro->accessibleDescription(), QStringLiteral("Visualizza la scheda precedente in archivio."));
    }
};

// Creates the QApplication that the widgets need and runs the test class. The class is declared in
// a .cpp file, so the moc output has to be included after it.
QTEST_MAIN(TestEditor)
#include "tst_editor.moc"
