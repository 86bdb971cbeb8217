// The album book's window on a small album: what it says before opening, every edit by keyboard
// and by dropping a photo changing the book and its saved file, undone and redone; a change of
// format asking first when the book was edited by hand; the keyboard's focus back on the spread
// after each action; the lab export and the PDF preview through the desktop; its entry points.
#include "ui/book/Impaginazione.h"
#include "ui/book/AggiungiFoto.h"
#include "ui/book/SpreadPainting.h"
#include "ui/book/SpreadPictures.h"
#include "ui/book/SpreadStrip.h"
#include "ui/book/SpreadView.h"
#include "ui/sheet/ContactSheetView.h"
#include "ui/sheet/Provini.h"
#include "core/book/BookEdits.h"
#include "core/book/BookFile.h"
#include "core/book/BookOpening.h"
#include "core/book/BookOutput.h"
#include "core/book/BookPicks.h"
#include "core/sheet/MarkList.h"
#include "core/store/StorePaths.h"

#include "BookAlbum.h"
#include "EditorFixture.h"
#include "OutputReaders.h"
#include "Photos.h"
#include "ScriptedDesktop.h"
#include "TestFolder.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDropEvent>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QUndoStack>

using namespace confettia;
using namespace confettia::test;
using Box = ScriptedDesktop::Box;

namespace {

const QString Album = QStringLiteral("Sposi");
// Sixteen marked photos of every shape: ten pages of one and two photos.
const QString Cards = QStringLiteral("LPLWSLLPLLPLSLWL");
const QString NothingMarked = QStringLiteral("Attenzione: non ci sono foto selezionate da impaginare.");

// A file that is missing or cannot be opened reads as empty, so a comparison with real content
// fails without a separate check.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Reads the disk again at each call, so that the tests can compare the file with bookFileContent
// of the book in memory right after an action. It looks at the album "Sposi" only; tests on
// "Altro" build their own path.
QByteArray savedBook()
{
    return readFile(bookFilePath(Album));
}

// Card `n` of the album as the book names it (see writeBookAlbum).
BookPhoto card(int n)
{
    BookPhoto photo;
    photo.position = n;
    photo.code = QStringLiteral("Abiti %1").arg(n);
    photo.title = QStringLiteral("Titolo %1").arg(n);
    return photo;
}

const QString NotFollowing = QStringLiteral("Il libro non segue le foto selezionate: %1 da aggiungere, %2 da togliere");

// What the status line says, part by part: the pages changed, the chosen photo, the picks.
QStringList statusOf(const TfrmImpaginazione &window)
{
    return window.lblStato->text().split(QStringLiteral(" — "), Qt::SkipEmptyParts);
}

// "Aggiungi foto..." pressed, the photos of the cards `codes` chosen in its dialog and added; the
// codes of every photo offered come back, in the dialog's order.
QStringList addThroughDialog(TfrmImpaginazione &window, const QStringList &codes)
{
    QStringList offered;
    QTimer::singleShot(0, &window, [&] {
        auto *dialog = qobject_cast<TfrmAggiungiFoto *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        OfferedPhotosModel *model = dialog->model();
        QItemSelectionModel *chosen = dialog->lstFoto->selectionModel();
        for (int row = 0; row < model->rowCount(); ++row) {
            offered << model->photoAt(row).code;
            if (codes.contains(model->photoAt(row).code))
                chosen->select(model->index(row), QItemSelectionModel::Select);
        }
        (chosen->hasSelection() ? dialog->cmdAggiungi : dialog->cmdAnnulla)->click();
    });
    window.cmdAggiungiFoto->click();
    return offered;
}

// A drop as it reaches a widget at the end of a drag. The application hands a drop only to the
// target of a drag under way, which a test has not: the widget's own handling is called.
bool drop(QWidget *widget, const QPointF &at, const QMimeData *mime)
{
    QDropEvent event(at, Qt::MoveAction, mime, Qt::LeftButton, Qt::NoModifier);
    // Cleared first, so that a true result can only come from the widget accepting the drop.
    event.setAccepted(false);
    // event() is protected in QWidget but public in QObject. The call is virtual, so through the
    // base class it still reaches the widget's own handling.
    static_cast<QObject *>(widget)->event(&event);
    return event.isAccepted();
}

} // namespace

class TestImpaginazione : public QObject, private EditorFixture
{
    Q_OBJECT

    QString m_album;

    std::unique_ptr<TfrmImpaginazione> openWindow()
    {
        auto window = std::make_unique<TfrmImpaginazione>(m_album, Album);
        if (!window->load())
            return nullptr;
        window->setWindowState(Qt::WindowNoState);
        window->resize(1366, 740);
        window->show();
        window->activateWindow();
        if (!QTest::qWaitForWindowActive(window.get()))
            return nullptr;
        return window;
    }
    // A spread from page 2 on, before the last, with a photo whose page has another arrangement
    // (the busy photo): every edit has something to work on there. The first whose first photo is
    // busy, else the first with a busy photo.
    static int busySpread(const Book &book)
    {
        for (const bool first : {true, false}) {
            for (int spread = 1; spread + 1 < book.spreadCount(); ++spread) {
                const int busy = busyPhoto(book, spread);
                if (busy == 0 || (!first && busy > 0))
                    return spread;
            }
        }
        return -1;
    }
    // The busy photo's index among its spread's photos; -1 when the spread has none.
    static int busyPhoto(const Book &book, int spread)
    {
        const QList<PlacedPhoto> photos = book.spreadPhotos(spread);
        for (int i = 0; i < photos.size(); ++i) {
            if (photos.size() >= 2 && pageArrangements(book, photos[i].place.page).size() >= 2)
                return i;
        }
        return -1;
    }
    // The check before the spreads leave the program: the fixture's photos are small, so that it
    // always finds them soft; answered Sì.
    void answerCheck() { desktop->answerYesNo(true); }
    static bool isCheck(const ScriptedDesktop::Shown &shown)
    {
        return shown.box == Box::Question && shown.question == u"Esportare comunque?";
    }
    // The spread shown and its busy photo chosen (its first photo when it has none), by keyboard.
    static void chooseFirstPhoto(TfrmImpaginazione &window, int spread)
    {
        window.imgDoppiaPagina->setFocus();
        while (window.currentSpread() < spread)
            QTest::keyClick(window.imgDoppiaPagina, Qt::Key_PageDown);
        while (window.currentSpread() > spread)
            QTest::keyClick(window.imgDoppiaPagina, Qt::Key_PageUp);
        for (int i = 0; i <= std::max(0, busyPhoto(window.book(), spread)); ++i)
            QTest::keyClick(window.imgDoppiaPagina, Qt::Key_Right);
    }
    // A busy spread's photo made "Pagina intera" by Ctrl+2 and chosen: where it is.
    static std::optional<PhotoPlace> chooseFullPagePhoto(TfrmImpaginazione &window)
    {
        chooseFirstPhoto(window, busySpread(window.book()));
        QTest::keyClick(window.imgDoppiaPagina, Qt::Key_2, Qt::ControlModifier);
        const std::optional<PhotoPlace> place = window.chosenPlace();
        if (place && window.book().pageKind(place->page) != PageKind::FullPage)
            return std::nullopt;
        return place;
    }

private slots:
    void init()
    {
        setUp();
        m_album = writeBookAlbum(*folder, Album, Cards);
    }
    void cleanup() { tearDown(); }

    void warningsBeforeOpening_data()
    {
        QTest::addColumn<QString>("cards");
        QTest::addColumn<bool>("damagedFile");
        QTest::addColumn<QList<Box>>("boxes");
        QTest::addColumn<QStringList>("texts"); // the start of each box's text
        QTest::addColumn<bool>("opens");

        QTest::newRow("marked photos: no box") << QStringLiteral("LPL") << false << QList<Box>() << QStringList() << true;
        QTest::newRow("no card marked") << QStringLiteral("lpl") << false << QList<Box>{Box::Warning}
                                        << QStringList{NothingMarked} << false;
        // One character for each card: a capital letter is a marked card with a photo, a small
        // letter an unmarked one, and "-" and "?" are marked cards without a usable image name. In
        // "L-P?" cards 2 and 4 are therefore named in the warning, and the book opens with 1 and
        // 3.
        QTest::newRow("marked cards without a photo named")
            << QStringLiteral("L-P?") << false << QList<Box>{Box::Warning}
            << QStringList{QStringLiteral("Foto selezionate senza immagine, non impaginate: 2\r\nAbiti 2\r\nAbiti 4")}
            << true;
        // Cards 1 and 3 are marked but have no image, and card 2 has one but is not marked.
        // Nothing remains to lay out, so the same warning appears and the window does not open.
        QTest::newRow("every marked card without a photo")
            << QStringLiteral("-l-") << false << QList<Box>{Box::Warning}
            << QStringList{QStringLiteral("Foto selezionate senza immagine, non impaginate: 2\r\nAbiti 1\r\nAbiti 3")}
            << false;
        QTest::newRow("a damaged book set aside and said")
            << QStringLiteral("LPL") << true << QList<Box>{Box::Warning}
            << QStringList{QStringLiteral("Il libro salvato di questo album non si può leggere (")} << true;
    }
    void warningsBeforeOpening()
    {
        QFETCH(QString, cards);
        QFETCH(bool, damagedFile);
        QFETCH(QList<Box>, boxes);
        QFETCH(QStringList, texts);
        QFETCH(bool, opens);

        // A second album under another name, so that the row's cards replace the sixteen that init
        // wrote and its book file starts out absent.
        m_album = writeBookAlbum(*folder, QStringLiteral("Altro"), cards);
        const QByteArray damaged = "non è un libro";
        // Written before load(), which is where the saved book is read and the damaged one set
        // aside.
        if (damagedFile)
            folder->write(QDir(BookFolder).filePath(QStringLiteral("Altro.json")), damaged);
        TfrmImpaginazione window(m_album, QStringLiteral("Altro"));
        QCOMPARE(window.load(), opens);
        QCOMPARE(desktop->shown.size(), boxes.size());
        for (int i = 0; i < boxes.size(); ++i) {
            QCOMPARE(desktop->shown[i].box, boxes[i]);
            // Text and items are joined as the person would read them, then only the beginning is
            // compared, because the message about a damaged file goes on with details that the row
            // does not fix.
            const QString whole = Desktop::noticeWithItems(desktop->shown[i].text, desktop->shown[i].items);
            QVERIFY2(whole.startsWith(texts[i]), qPrintable(whole));
        }
        // The book the window shows is saved at once; no window, no file.
        QCOMPARE(QFileInfo::exists(bookFilePath(QStringLiteral("Altro"))), opens);
        if (opens)
            QCOMPARE(readFile(bookFilePath(QStringLiteral("Altro"))), bookFileContent(window.book()));
        if (damagedFile) {
            QVERIFY(desktop->shown[0].text.contains(QStringLiteral("Altro.json.danneggiato")));
            // The damaged file keeps its exact bytes under the new name, so nothing of it is lost
            // when the new book is saved under the old one.
            QCOMPARE(readFile(folder->file(QDir(BookFolder).filePath(QStringLiteral("Altro.json.danneggiato")))), damaged);
        }
    }

    // Cards deleted or rewritten since the book was saved are named once, and the book shown and
    // saved without them.
    void reopenedAfterCardsGone()
    {
        {
            auto window = openWindow();
            QVERIFY(window);
            QCOMPARE(window->book().photoCount(), 16);
        }
        QList<TScheda> cards;
        for (int i = 1; i <= 15; ++i) {
            TScheda card = sampleCard(QString::number(i), true);
            if (i == 3)
                TextToField(card, CardField::Titolo, QStringLiteral("Riscritta"));
            cards << card;
        }
        writeAlbum(*folder, Album, cards);
        // The rewritten card is a marked card the book lacks: the book offers to follow the picks.
        desktop->answerYesNo(false);
        auto window = openWindow();
        QVERIFY(window);
        QCOMPARE(desktop->shown.size(), 2);
        QCOMPARE(desktop->shown[0].box, Box::Warning);
        QCOMPARE(desktop->shown[0].text,
                 QStringLiteral("Schede cancellate o modificate dopo l'ultima impaginazione, tolte dal libro: 2"));
        QCOMPARE(desktop->shown[0].items, (QStringList{QStringLiteral("Abiti 3 - Titolo 3"), QStringLiteral("Abiti 16 - Titolo 16")}));
        QCOMPARE(desktop->shown[1].box, Box::Question);
        QCOMPARE(desktop->shown[1].items, QStringList{QStringLiteral("Da aggiungere: Abiti 3 - Riscritta")});
        QCOMPARE(window->book().photoCount(), 14);
        QCOMPARE(savedBook(), bookFileContent(window->book()));
        QCOMPARE(window->lblStato->text(), NotFollowing.arg(1).arg(0));
    }

    void followsPicks_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::newRow("Sì: the book follows the picks, in one step") << true;
        QTest::newRow("No: the book stays, and the status line says so until it follows") << false;
    }
    // After "Segna da elenco" with the couple's revised list (one pick dropped, one added, the other
    // cards unmarked), the book asks once whether to follow, naming the cards; a photo taken out by
    // hand earlier is not offered again. Answered No, the status line says where the book parts
    // from the picks until edits by hand make it follow.
    void followsPicks()
    {
        QFETCH(bool, yes);
        m_album = writeBookAlbum(*folder, Album, Cards + QStringLiteral("l"));
        {
            auto window = openWindow();
            QVERIFY(window);
            QCOMPARE(window->book().photoCount(), 16);
            window->choosePhoto(*window->book().placeOf(card(7)));
            QTest::keyClick(window->imgDoppiaPagina, Qt::Key_Delete);
            QCOMPARE(window->book().photoCount(), 15);
            QCOMPARE(window->lblStato->text().startsWith(QStringLiteral("Modificata la pagina ")), true);
        }
        QStringList names;
        for (int n = 1; n <= 17; ++n) {
            if (n != 4)
                names << card(n).code;
        }
        const MarkOutcome marked = markFromList(m_album, names, OtherCards::Unmark);
        QVERIFY(marked.writeFailure.isEmpty() && marked.readFailure.isEmpty());
        const QByteArray fileBefore = savedBook();
        const Book saved = *bookFromFileContent(fileBefore);

        desktop->answerYesNo(yes);
        auto window = openWindow();
        QVERIFY(window);
        QCOMPARE(desktop->shown, (QList<ScriptedDesktop::Shown>{
                                     {Box::Question,
                                      QStringLiteral("Le foto selezionate sono cambiate dall'ultima impaginazione: 1 da aggiungere, 1 "
                                                     "da togliere."),
                                      {QStringLiteral("Da aggiungere: Abiti 17 - Titolo 17"), QStringLiteral("Da togliere: Abiti 4 - Titolo 4")},
                                      QStringLiteral("Aggiornare il libro?")}}));
        QCOMPARE(desktop->questionDefaults, QList<DefaultAnswer>{DefaultAnswer::No});
        if (yes) {
            const Book &book = window->book();
            QVERIFY(book.placeOf(card(17)) && !book.placeOf(card(4)) && !book.placeOf(card(7)));
            QCOMPARE(window->undoStack()->count(), 1);
            QCOMPARE(savedBook(), bookFileContent(book));
            QCOMPARE(window->lblStato->text(), pagesChangedText(pagesChanged(saved, book)));
            QVERIFY(!window->chosenPlace());
            window->cmdAnnullaModifica->click();
            QCOMPARE(window->book(), saved);
            QCOMPARE(savedBook(), fileBefore);
            QVERIFY2(window->lblStato->text().endsWith(NotFollowing.arg(1).arg(1)), qPrintable(window->lblStato->text()));
            window->cmdRipetiModifica->click();
        } else {
            QCOMPARE(window->book(), saved);
            QCOMPARE(savedBook(), fileBefore);
            QCOMPARE(window->undoStack()->count(), 0);
            QCOMPARE(window->lblStato->text(), NotFollowing.arg(1).arg(1));
            // The check before the book leaves names them too.
            desktop->answerYesNo(false);
            window->cmdEsporta->click();
            QCOMPARE(desktop->shown.size(), 2);
            QCOMPARE(desktop->shown[1].question, QStringLiteral("Esportare comunque?"));
            QVERIFY(desktop->shown[1].items.contains(QStringLiteral("Selezionata nell'album, non nel libro: Abiti 17")));
            QVERIFY(desktop->shown[1].items.contains(QStringLiteral("Nel libro, non più selezionata: Abiti 4")));
            window->choosePhoto(*window->book().placeOf(card(4)));
            QTest::keyClick(window->imgDoppiaPagina, Qt::Key_Delete);
            QVERIFY2(window->lblStato->text().endsWith(QStringLiteral(" — ") + NotFollowing.arg(1).arg(0)),
                     qPrintable(window->lblStato->text()));
            QCOMPARE(addThroughDialog(*window, {card(17).code}), (QStringList{card(4).code, card(7).code, card(17).code}));
            QVERIFY(window->book().placeOf(card(17)));
            QVERIFY2(window->lblStato->text().startsWith(QStringLiteral("Modificata la pagina ")), qPrintable(window->lblStato->text()));
            QVERIFY(!window->lblStato->text().contains(QStringLiteral("non segue")));
        }
        // Opened again, the book follows the picks: nothing is asked.
        window.reset();
        desktop->clear();
        window = openWindow();
        QVERIFY(window);
        QVERIFY(desktop->shown.isEmpty());
        QVERIFY(window->lblStato->text().isEmpty());
    }

    void keyboardEdits_data()
    {
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QString>("button"); // pressed with the space bar; empty: a key on the spread
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");

        QTest::newRow("Pagina successiva (Ctrl+Right)") << QStringLiteral("next") << QString() << int(Qt::Key_Right) << int(Qt::ControlModifier);
        QTest::newRow("Pagina precedente (Ctrl+Left)") << QStringLiteral("previous") << QString() << int(Qt::Key_Left) << int(Qt::ControlModifier);
        QTest::newRow("Togli dal libro (Canc)") << QStringLiteral("remove") << QString() << int(Qt::Key_Delete) << 0;
        QTest::newRow("Altra disposizione (Ctrl+D)") << QStringLiteral("arrangement") << QString() << int(Qt::Key_D) << int(Qt::ControlModifier);
        QTest::newRow("Doppia pagina") << QStringLiteral("double") << QStringLiteral("cmdDoppiaPagina") << int(Qt::Key_Space) << 0;
        QTest::newRow("Foto da sola (Ctrl+1)") << QStringLiteral("alone") << QString() << int(Qt::Key_1) << int(Qt::ControlModifier);
        QTest::newRow("Pagina intera (Ctrl+2)") << QStringLiteral("fullPage") << QString() << int(Qt::Key_2) << int(Qt::ControlModifier);
        QTest::newRow("Foto da sola by its button") << QStringLiteral("alone") << QStringLiteral("cmdFotoDaSola") << int(Qt::Key_Space) << 0;
        QTest::newRow("Pagina intera by its button") << QStringLiteral("fullPage") << QStringLiteral("cmdPaginaIntera") << int(Qt::Key_Space) << 0;
        QTest::newRow("Pagina successiva by its button") << QStringLiteral("next") << QStringLiteral("cmdPaginaSuccessiva") << int(Qt::Key_Space) << 0;
    }
    // Each edit changes the book as the core's edit does and saves it at once; Ctrl+Z puts back the
    // book and the file as they were, Ctrl+Y the edit again; the spread keeps the keyboard.
    void keyboardEdits()
    {
        QFETCH(QString, edit);
        QFETCH(QString, button);
        QFETCH(int, key);
        QFETCH(int, modifiers);

        auto window = openWindow();
        QVERIFY(window);
        const int spread = busySpread(window->book());
        QVERIFY(spread > 0);
        chooseFirstPhoto(*window, spread);
        const std::optional<PhotoPlace> place = window->chosenPlace();
        QVERIFY(place);
        QCOMPARE(*place, window->book().spreadPhotos(spread)[busyPhoto(window->book(), spread)].place);

        const Book before = window->book();
        const QByteArray fileBefore = savedBook();
        QCOMPARE(fileBefore, bookFileContent(before));
        const QByteArray albumBefore = readFile(m_album);
        Book expected = before;
        BookEdit done;
        if (edit == u"next")
            done = movePhoto(expected, *place, Towards::NextPage);
        else if (edit == u"previous")
            done = movePhoto(expected, *place, Towards::PreviousPage);
        else if (edit == u"remove")
            done = removePhoto(expected, *place);
        else if (edit == u"arrangement")
            done = nextArrangement(expected, place->page);
        else if (edit == u"alone")
            done = toggleRoom(expected, *place, PhotoRoom::Alone);
        else if (edit == u"fullPage")
            done = toggleRoom(expected, *place, PhotoRoom::FullPage);
        else
            done = toggleDoublePage(expected, *place);
        QVERIFY2(done.ok(), qPrintable(done.text()));

        if (button.isEmpty()) {
            QTest::keyClick(window->imgDoppiaPagina, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        } else {
            auto *pressed = window->findChild<QPushButton *>(button);
            QVERIFY(pressed);
            pressed->setFocus();
            QTest::keyClick(pressed, Qt::Key(key));
        }
        QCOMPARE(window->book(), expected);
        QCOMPARE(savedBook(), bookFileContent(expected));
        QCOMPARE(QApplication::focusWidget(), window->imgDoppiaPagina);
        // The toggles show the room the photo has now.
        if (const std::optional<PhotoPlace> now = expected.placeOf(before.photoAt(*place))) {
            QCOMPARE(window->cmdDoppiaPagina->isChecked(), expected.photoAt(*now).doublePage);
            QCOMPARE(window->cmdFotoDaSola->isChecked(), edit == u"alone");
            QCOMPARE(window->cmdPaginaIntera->isChecked(), edit == u"fullPage");
        }
        // The status line names the pages changed.
        const QString pagesText = pagesChangedText(pagesChanged(before, expected));
        QVERIFY(pagesText.startsWith(QStringLiteral("Modificat")));
        QCOMPARE(statusOf(*window).value(0), pagesText);
        // The book never writes the album: a photo taken out keeps its card's mark.
        QCOMPARE(readFile(m_album), albumBefore);

        QTest::keyClick(window->imgDoppiaPagina, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(window->book(), before);
        QCOMPARE(savedBook(), fileBefore);
        QCOMPARE(statusOf(*window).value(0), pagesText);
        QTest::keyClick(window->imgDoppiaPagina, Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(window->book(), expected);
        QCOMPARE(savedBook(), bookFileContent(expected));
        QCOMPARE(QApplication::focusWidget(), window->imgDoppiaPagina);
        QVERIFY(desktop->shown.isEmpty());
    }

    void cropMoves_data()
    {
        QTest::addColumn<QString>("by"); // "keys": Alt + arrows; "drag": dragging with Alt held
        QTest::newRow("Alt + arrows") << QStringLiteral("keys");
        QTest::newRow("dragging with Alt held") << QStringLiteral("drag");
    }
    // A "Pagina intera" photo moves in its frame by 2 % of its size for each Alt + arrow, or as
    // far as the pointer drags it with Alt held; the book is saved after each move, and Ctrl+Z puts
    // back the crop as it was before the moves, in one step. The spread keeps the keyboard.
    void cropMoves()
    {
        QFETCH(QString, by);
        auto window = openWindow();
        QVERIFY(window);
        const int spread = busySpread(window->book());
        const std::optional<PhotoPlace> place = chooseFullPagePhoto(*window);
        QVERIFY(place);
        const Book full = window->book();
        // The photo's shape decides which way it has room: a landscape across, a portrait down.
        const bool landscape = full.photoAt(*place).aspect() > 1;
        const QPoint step = landscape ? QPoint(-1, 0) : QPoint(0, -1);
        Book expected = full;
        for (int i = 0; i < 3; ++i)
            QVERIFY(moveCrop(expected, *place, step).ok());
        QVERIFY(!(expected == full));

        if (by == u"keys") {
            for (int i = 0; i < 3; ++i)
                QTest::keyClick(window->imgDoppiaPagina, landscape ? Qt::Key_Left : Qt::Key_Up, Qt::AltModifier);
        } else {
            // Three steps and a half of the photo's size on screen: three steps.
            const QRectF frame = window->imgDoppiaPagina->photoRect(*place);
            const QRectF crop = full.spreadPhotos(spread)[0].place == *place ? full.spreadPhotos(spread)[0].crop
                                                                             : full.spreadPhotos(spread)[1].crop;
            const QPointF start = frame.center();
            const QPointF by(step.x() * 3.5 * CropStep * frame.width() / crop.width(),
                             step.y() * 3.5 * CropStep * frame.height() / crop.height());
            const auto send = [&](QEvent::Type type, const QPointF &at, Qt::MouseButton button, Qt::MouseButtons buttons) {
                QMouseEvent event(type, at, window->imgDoppiaPagina->mapToGlobal(at), button, buttons, Qt::AltModifier);
                QApplication::sendEvent(window->imgDoppiaPagina, &event);
            };
            send(QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
            for (int i = 1; i <= 7; ++i)
                send(QEvent::MouseMove, start + by * i / 7, Qt::NoButton, Qt::LeftButton);
            send(QEvent::MouseButtonRelease, start + by, Qt::LeftButton, Qt::NoButton);
        }
        QCOMPARE(window->book(), expected);
        QCOMPARE(savedBook(), bookFileContent(expected));
        QCOMPARE(QApplication::focusWidget(), window->imgDoppiaPagina);
        QCOMPARE(statusOf(*window).value(0), QStringLiteral("Modificata la pagina %1").arg(place->page));
        QTest::keyClick(window->imgDoppiaPagina, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(window->book(), full);
        QCOMPARE(savedBook(), bookFileContent(full));
        QVERIFY(desktop->shown.isEmpty());

        // An ordinary photo has no crop to move: the window says so.
        QTest::keyClick(window->imgDoppiaPagina, Qt::Key_Z, Qt::ControlModifier);
        chooseFirstPhoto(*window, spread);
        QTest::keyClick(window->imgDoppiaPagina, Qt::Key_Left, Qt::AltModifier);
        QCOMPARE(desktop->shown.size(), 1);
        QCOMPARE(desktop->shown[0].box, Box::Warning);
        QVERIFY(desktop->shown[0].text.startsWith(QStringLiteral("La foto è intera nella sua cornice")));
        QCOMPARE(QApplication::focusWidget(), window->imgDoppiaPagina);
    }

    void cropCloser_data()
    {
        QTest::addColumn<QString>("by"); // "keys": Alt + "+" (or "="); "wheel": the wheel with Alt held
        QTest::newRow("Alt + \"+\"") << QStringLiteral("plus");
        QTest::newRow("Alt + \"=\", the same key unshifted") << QStringLiteral("equal");
        QTest::newRow("the wheel with Alt held") << QStringLiteral("wheel");
    }
    // A "Pagina intera" photo is framed closer two steps by two presses or two notches of the
    // wheel, saved, and framed as it was by one Ctrl+Z; Alt + "-" frames it wider again.
    void cropCloser()
    {
        QFETCH(QString, by);
        auto window = openWindow();
        QVERIFY(window);
        const std::optional<PhotoPlace> place = chooseFullPagePhoto(*window);
        QVERIFY(place);
        const Book full = window->book();
        Book expected = full;
        QVERIFY(zoomCrop(expected, *place, 2).ok());
        if (by == u"wheel") {
            const QPointF at = window->imgDoppiaPagina->photoRect(*place).center();
            // Two notches; with Alt held the system may send them sideways.
            QWheelEvent wheel(at, window->imgDoppiaPagina->mapToGlobal(at), QPoint(), QPoint(2 * QWheelEvent::DefaultDeltasPerStep, 0),
                              Qt::NoButton, Qt::AltModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(window->imgDoppiaPagina, &wheel);
        } else {
            for (int i = 0; i < 2; ++i)
                QTest::keyClick(window->imgDoppiaPagina, by == u"plus" ? Qt::Key_Plus : Qt::Key_Equal, Qt::AltModifier);
        }
        QCOMPARE(window->book(), expected);
        QCOMPARE(savedBook(), bookFileContent(expected));
        QCOMPARE(QApplication::focusWidget(), window->imgDoppiaPagina);
        QTest::keyClick(window->imgDoppiaPagina, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(window->book(), full);
        QTest::keyClick(window->imgDoppiaPagina, Qt::Key_Y, Qt::ControlModifier);
        QTest::keyClick(window->imgDoppiaPagina, Qt::Key_Minus, Qt::AltModifier);
        QVERIFY(zoomCrop(expected, *place, -1).ok());
        QCOMPARE(window->book(), expected);
        QVERIFY(desktop->shown.isEmpty());
    }

    // While a "Doppia pagina" photo is chosen, the fold shows over it even with the guides hidden,
    // so that a face can be kept off it; chosen no longer, the photo is whole again.
    void foldOverSpreadPhoto()
    {
        auto window = openWindow();
        QVERIFY(window);
        window->chkGuide->setChecked(false);
        const int spread = busySpread(window->book());
        chooseFirstPhoto(*window, spread);
        window->cmdDoppiaPagina->click();
        const std::optional<PhotoPlace> place = window->chosenPlace();
        QVERIFY(place && window->book().holdsSpreadPhoto(place->page));
        window->pictures()->finish();
        const auto foldPixels = [&] {
            const QImage image = window->imgDoppiaPagina->grab().toImage();
            const qreal ratio = image.devicePixelRatio();
            const QRectF spreadRect = window->imgDoppiaPagina->spreadRect();
            const int x = int((spreadRect.left() + spreadRect.width() / 2) * ratio);
            int white = 0;
            // The photo is red on the left of the fold and blue on its right; the fold is white.
            for (int y = int((spreadRect.top() + 20) * ratio); y < int((spreadRect.bottom() - 20) * ratio); ++y) {
                for (int dx = -1; dx <= 1; ++dx)
                    white += near(image.pixel(x + dx, y), Qt::white, 40) ? 1 : 0;
            }
            return white;
        };
        QVERIFY(foldPixels() > 50);
        QTest::keyClick(window->imgDoppiaPagina, Qt::Key_PageDown);
        QTest::keyClick(window->imgDoppiaPagina, Qt::Key_PageUp);
        QVERIFY(!window->chosenPlace());
        QCOMPARE(foldPixels(), 0);
    }

    void dropSwaps_data()
    {
        QTest::addColumn<QString>("onto"); // "spread": a photo of the large spread; "strip": of the next spread in the strip
        QTest::addColumn<bool>("staleDrag"); // dragged from the book as it was before another change
        QTest::addColumn<bool>("swapped");

        QTest::newRow("onto a photo of the same spread") << QStringLiteral("spread") << false << true;
        QTest::newRow("onto a photo of another spread in the strip") << QStringLiteral("strip") << false << true;
        // The dragged place is still valid, but in the window's book it holds a different card
        // from the one carried, so swapping by place alone would move the wrong photo.
        QTest::newRow("a drag whose photo moved meanwhile is refused") << QStringLiteral("spread") << true << false;
    }
    // A photo dropped onto another swaps them, as the core's swap does, saved and undone like any
    // edit; a drop that no longer names the card it carried changes nothing.
    void dropSwaps()
    {
        QFETCH(QString, onto);
        QFETCH(bool, staleDrag);
        QFETCH(bool, swapped);

        auto window = openWindow();
        QVERIFY(window);
        const int spread = busySpread(window->book());
        QVERIFY(spread > 0);
        window->showSpread(spread);
        const Book before = window->book();
        const QByteArray fileBefore = savedBook();
        const QList<PlacedPhoto> here = before.spreadPhotos(spread);
        const PhotoPlace dragged = here[0].place;

        PhotoPlace target;
        QPointF at;
        // The large view shows one spread, so its target is the second photo there. The strip
        // shows other spreads as well, so there the target is the first photo of the following
        // spread, looked up by spread and place.
        if (onto == u"spread") {
            target = here[1].place;
            at = window->imgDoppiaPagina->photoRect(target).center();
        } else {
            target = before.spreadPhotos(spread + 1).first().place;
            at = window->lstDoppiePagine->photoRect(spread + 1, target).center();
        }
        // A photo the view does not find would give an empty rectangle centred on 0, 0; the drop
        // would then miss for a reason that has nothing to do with the case tested.
        QVERIFY(!at.isNull());

        Book dragSource = before;
        // Swaps the photos in the copy the drag is made from, not in the window. The place dragged
        // now names one card in the drag's data and another in the window's book.
        if (staleDrag)
            QVERIFY(swapPhotos(dragSource, dragged, here[1].place).ok());
        // The unique_ptr owns the data for the whole test; the drop only borrows it.
        const std::unique_ptr<QMimeData> mime(bookPhotoMime(dragSource, dragged));
        // The large view gets a real drop event through drop(), while the strip is called directly
        // with the data and the point; both report whether the photo was taken.
        if (onto == u"spread")
            QCOMPARE(drop(window->imgDoppiaPagina, at, mime.get()), swapped);
        else
            QCOMPARE(window->lstDoppiePagine->dropPhoto(mime.get(), at), swapped);

        Book expected = before;
        if (swapped)
            QVERIFY(swapPhotos(expected, dragged, target).ok());
        QCOMPARE(window->book(), expected);
        QCOMPARE(savedBook(), swapped ? bookFileContent(expected) : fileBefore);
        // A swap is a single undo step, and a refused drop leaves none, so undo never has an empty
        // step to go through.
        QCOMPARE(window->undoStack()->count(), swapped ? 1 : 0);
        if (swapped) {
            window->cmdAnnullaModifica->click();
            QCOMPARE(window->book(), before);
            QCOMPARE(savedBook(), fileBefore);
        }
    }

    void dropOnStripPage_data()
    {
        QTest::addColumn<bool>("full");
        QTest::newRow("on a page with room: moved there") << false;
        QTest::newRow("on a full page: refused, saying why") << true;
    }
    // A photo dragged over the strip off its photos marks the page under the pointer (red-edged when
    // the page is full) and, dropped there, moves to that page, or is refused with the reason.
    void dropOnStripPage()
    {
        QFETCH(bool, full);
        auto window = openWindow();
        QVERIFY(window);
        // Two a page at most, so that some pages are full; no edit yet, so no question.
        window->spnFotoPerPagina->setValue(2);
        QVERIFY(desktop->shown.isEmpty());
        const Book before = window->book();
        const QByteArray fileBefore = savedBook();
        const int steps = window->undoStack()->count();
        const PhotoPlace dragged = before.spreadPhotos(1).first().place;
        int page = 0;
        for (int n = int(before.pages.size()); n >= 1 && page == 0; --n) {
            const qsizetype count = before.page(n).photos.size();
            if (before.spreadOfPage(n) != before.spreadOfPage(dragged.page) && !before.isFilledBySpreadPhoto(n) && count > 0
                && (count == 2) == full)
                page = n;
        }
        QVERIFY(page > 0);
        const int row = before.spreadOfPage(page);
        SpreadStrip *strip = window->lstDoppiePagine;
        strip->scrollTo(strip->stripModel()->index(row));
        const QRectF half = strip->pageRect(row, page);
        QVERIFY(!half.isEmpty());
        // In the page's margin, by its top corner: on the page, on none of its photos.
        const QPointF at = half.topLeft() + QPointF(2, 2);

        const std::unique_ptr<QMimeData> mime(bookPhotoMime(before, dragged));
        QVERIFY(strip->dragPhotoOver(mime.get(), at));
        QCOMPARE(strip->dropTarget().row, row);
        QCOMPARE(strip->dropTarget().page, page);
        QVERIFY(!strip->dropTarget().photo);
        QCOMPARE(strip->dropTarget().refused, full);
        const QImage shot = strip->viewport()->grab().toImage();
        const QColor edge = shot.pixelColor(QPoint(int(half.left()) + 1, int(half.center().y())));
        if (full)
            QVERIFY2(edge.red() > 150 && edge.blue() < 100, qPrintable(edge.name()));
        else
            QVERIFY2(edge.blue() > 100 && edge.red() < 80, qPrintable(edge.name()));

        QVERIFY(strip->dropPhoto(mime.get(), at));
        QCOMPARE(strip->dropTarget().row, -1);
        if (full) {
            QCOMPARE(desktop->shown, (QList<ScriptedDesktop::Shown>{
                                         {Box::Warning, QStringLiteral("La pagina %1 ha già il massimo di foto per pagina.").arg(page)}}));
            QCOMPARE(window->book(), before);
            QCOMPARE(savedBook(), fileBefore);
            QCOMPARE(window->undoStack()->count(), steps);
            return;
        }
        Book expected = before;
        QVERIFY(movePhotoTo(expected, dragged, page).ok());
        QCOMPARE(window->book().placeOf(before.photoAt(dragged))->page, page);
        QCOMPARE(window->book(), expected);
        QCOMPARE(savedBook(), bookFileContent(expected));
        QCOMPARE(window->undoStack()->count(), steps + 1);
        QCOMPARE(statusOf(*window).value(0), QStringLiteral("Modificate le pagine %1").arg(pageRunsText({dragged.page, page})));
        QVERIFY(desktop->shown.isEmpty());
    }

    // "Aggiungi foto..." after another copy of the program deleted a card: the book follows its
    // cards first (the one gone named), so that each photo offered is its own card's and none in
    // the book is offered again.
    void addPhotosAfterAlbumRewritten()
    {
        m_album = writeBookAlbum(*folder, Album, QStringLiteral("LlPsL"));
        auto window = openWindow();
        QVERIFY(window);
        QCOMPARE(window->book().photoCount(), 3);
        QVERIFY(QFile::remove(PhotoPath(Album, 1)));
        for (int position = 2; position <= 5; ++position)
            QVERIFY(QFile::rename(PhotoPath(Album, position), PhotoPath(Album, position - 1)));
        QList<TScheda> cards;
        for (int n = 2; n <= 5; ++n)
            cards << sampleCard(QString::number(n), n % 2 == 1);
        writeAlbum(*folder, Album, cards);

        QCOMPARE(addThroughDialog(*window, {card(4).code}), (QStringList{card(2).code, card(4).code}));
        QCOMPARE(desktop->shown.size(), 1);
        QCOMPARE(desktop->shown[0].box, Box::Warning);
        QVERIFY2(desktop->shown[0].text.startsWith(QStringLiteral("Attenzione: l'album è stato modificato altrove")),
                 qPrintable(desktop->shown[0].text));
        QCOMPARE(desktop->shown[0].items, QStringList{QStringLiteral("Abiti 1 - Titolo 1")});
        QStringList codes;
        for (const BookPhoto &photo : window->book().photos()) {
            codes << photo.code;
            QCOMPARE(photo.position, photo.code.mid(QStringLiteral("Abiti ").size()).toInt() - 1);
        }
        QCOMPARE(codes, (QStringList{card(3).code, card(4).code, card(5).code}));
        QCOMPARE(savedBook(), bookFileContent(window->book()));
        QCOMPARE(window->focusWidget(), window->imgDoppiaPagina);
    }

    // The question before a new format says which pages are laid out again and what stays as it
    // was: the photos added by hand, the "Doppia pagina" photo, the photo taken out by hand; and so it
    // is once answered Sì.
    void formatChangeSaysWhatItKeeps()
    {
        m_album = writeBookAlbum(*folder, Album, Cards + QStringLiteral("l"));
        auto window = openWindow();
        QVERIFY(window);
        QCOMPARE(addThroughDialog(*window, {card(17).code}), QStringList{card(17).code});
        window->choosePhoto(*window->book().placeOf(card(9)));
        window->cmdDoppiaPagina->click();
        QVERIFY(window->book().photoAt(*window->book().placeOf(card(9))).doublePage);
        window->choosePhoto(*window->book().placeOf(card(3)));
        window->cmdTogli->click();
        QVERIFY(desktop->shown.isEmpty());
        const Book before = window->book();

        desktop->answerYesNo(true);
        window->spnFotoPerPagina->setValue(3);
        QCOMPARE(desktop->shown.size(), 1);
        const QString asked = desktop->shown[0].text;
        const Book &after = window->book();
        const QList<int> pages = pagesChanged(before, after);
        const QString which = pages.size() == before.pages.size()
                                  ? QStringLiteral("tutte le pagine del libro verranno impaginate di nuovo")
                                  : QStringLiteral("le pagine %1 verranno impaginate di nuovo").arg(pageRunsText(pages));
        QVERIFY2(asked.startsWith(QStringLiteral("Il libro è stato modificato a mano. Con il nuovo formato ") + which), qPrintable(asked));
        QVERIFY2(asked.endsWith(QStringLiteral(
                     "\r\n\r\nRestano nel libro tutte le sue 16 foto, compresa quella aggiunta a mano; la foto a doppia pagina "
                     "resta a doppia pagina; la foto tolta a mano resta fuori dal libro.\r\n\r\nCambiare il formato?")),
                 qPrintable(QString(asked).replace(QLatin1Char('\r'), QStringLiteral("\\r")).replace(QLatin1Char('\n'), QStringLiteral("\\n"))));
        QCOMPARE(after.format.maxPerPage, 3);
        QCOMPARE(after.photoCount(), 16);
        QVERIFY(after.photoAt(*after.placeOf(card(9))).doublePage);
        QVERIFY(after.placeOf(card(17)));
        QVERIFY(!after.placeOf(card(3)));
        QCOMPARE(after.takenOut, before.takenOut);
        QCOMPARE(after.addedByHand, before.addedByHand);
    }

    // The status line keeps what the last change did: a button's hint shows over it while the
    // pointer is on the button, and gives way to it when the pointer leaves; after a button's work,
    // moving within the button keeps the new status; over the spread and the strip it stays.
    void hintsGiveWayToTheStatus()
    {
        auto window = openWindow();
        QVERIFY(window);
        const auto send = [](QWidget *to, QEvent::Type type) {
            if (type == QEvent::Enter) {
                QEnterEvent enter(QPointF(3, 3), QPointF(3, 3), QPointF(3, 3));
                QCoreApplication::sendEvent(to, &enter);
            } else if (type == QEvent::MouseMove) {
                QMouseEvent moved(QEvent::MouseMove, QPointF(5, 4), QPointF(5, 4), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
                QCoreApplication::sendEvent(to, &moved);
            } else {
                QEvent left(type);
                QCoreApplication::sendEvent(to, &left);
            }
        };
        // Nothing to say yet: the spread's hint shows.
        send(window->imgDoppiaPagina, QEvent::Enter);
        QCOMPARE(window->lblStato->text(), window->imgDoppiaPagina->accessibleDescription());
        chooseFirstPhoto(*window, busySpread(window->book()));
        QTest::keyClick(window->imgDoppiaPagina, Qt::Key_Delete);
        const QString status = window->lblStato->text();
        const QString pageChanged = statusOf(*window).value(0);
        QVERIFY(pageChanged.startsWith(QStringLiteral("Modificata la pagina ")));
        // The spread and the strip, where the pointer rests while one works, leave it in sight.
        send(window->imgDoppiaPagina, QEvent::Enter);
        QCOMPARE(window->lblStato->text(), status);
        send(window->lstDoppiePagine, QEvent::Enter);
        QCOMPARE(window->lblStato->text(), status);
        send(window->cmdTogli, QEvent::Enter);
        QCOMPARE(window->lblStato->text(), window->cmdTogli->accessibleDescription());
        send(window->cmdTogli, QEvent::MouseMove);
        QCOMPARE(window->lblStato->text(), window->cmdTogli->accessibleDescription());
        send(window->cmdTogli, QEvent::Leave);
        QCOMPARE(window->lblStato->text(), status);

        send(window->cmdAnnullaModifica, QEvent::Enter);
        QCOMPARE(window->lblStato->text(), window->cmdAnnullaModifica->accessibleDescription());
        window->cmdAnnullaModifica->click();
        const QString undone = window->lblStato->text();
        QCOMPARE(statusOf(*window).value(0), pageChanged);
        send(window->cmdAnnullaModifica, QEvent::MouseMove);
        QCOMPARE(window->lblStato->text(), undone);
    }

    void formatChange_data()
    {
        QTest::addColumn<bool>("edited");   // two photos swapped by hand first
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("answer");    // -1: no question expected; 0: No; 1: Yes
        QTest::addColumn<bool>("changed");

        QTest::newRow("not edited: laid out again without a question") << false << QStringLiteral("spnFotoPerPagina") << -1 << true;
        QTest::newRow("edited, answered No: everything kept") << true << QStringLiteral("spnFotoPerPagina") << 0 << false;
        QTest::newRow("edited, answered Yes: laid out again") << true << QStringLiteral("spnFotoPerPagina") << 1 << true;
        QTest::newRow("edited, Pagine, answered No") << true << QStringLiteral("spnPagine") << 0 << false;
        QTest::newRow("edited, Formato, answered No") << true << QStringLiteral("cboFormato") << 0 << false;
        QTest::newRow("edited, Fondo: the pages kept, no question") << true << QStringLiteral("cboFondo") << -1 << true;
        QTest::newRow("not edited, Prima e ultima pagina: in spreads without a question") << false
            << QStringLiteral("cboPrimaUltimaPagina") << -1 << true;
        QTest::newRow("edited, Prima e ultima pagina, answered No") << true << QStringLiteral("cboPrimaUltimaPagina") << 0 << false;
        QTest::newRow("edited, Prima e ultima pagina, answered Yes") << true << QStringLiteral("cboPrimaUltimaPagina") << 1 << true;
        QTest::newRow("edited, Pagina del titolo off, answered No") << true << QStringLiteral("chkPaginaTitolo") << 0 << false;
        QTest::newRow("not edited, Pagina del titolo off") << false << QStringLiteral("chkPaginaTitolo") << -1 << true;
    }
    void formatChange()
    {
        QFETCH(bool, edited);
        QFETCH(QString, control);
        QFETCH(int, answer);
        QFETCH(bool, changed);

        auto window = openWindow();
        QVERIFY(window);
        if (edited) {
            window->swapPhotos({2, 0}, {3, 0});
            QVERIFY(layoutHasHandEdits(window->book()));
        }
        const Book before = window->book();
        const QByteArray fileBefore = savedBook();
        const int undoBefore = window->undoStack()->count();
        if (answer >= 0)
            desktop->answerYesNo(answer == 1);

        BookFormat format = before.format;
        if (control == u"spnFotoPerPagina") {
            format.maxPerPage = 3;
            window->spnFotoPerPagina->setValue(3);
        } else if (control == u"spnPagine") {
            format.pages = 12;
            window->spnPagine->setValue(12);
        } else if (control == u"cboFormato") {
            format.pageSize = 2;
            window->cboFormato->setCurrentIndex(2);
        } else if (control == u"cboPrimaUltimaPagina") {
            format.binding = BookBinding::DoppiaPagina;
            window->cboPrimaUltimaPagina->setCurrentIndex(1);
        } else if (control == u"chkPaginaTitolo") {
            format.titlePage = false;
            window->chkPaginaTitolo->setChecked(false);
        } else {
            format.background = BookBackground::Nero;
            window->cboFondo->setCurrentIndex(1);
        }

        QCOMPARE(desktop->questionDefaults.size(), answer >= 0 ? 1 : 0);
        if (answer >= 0)
            QCOMPARE(desktop->questionDefaults[0], DefaultAnswer::No);
        if (!changed) {
            QCOMPARE(window->book(), before);
            QCOMPARE(savedBook(), fileBefore);
            QCOMPARE(window->undoStack()->count(), undoBefore);
            // The controls show the book's format again.
            QCOMPARE(window->spnFotoPerPagina->value(), before.format.maxPerPage);
            QCOMPARE(window->spnPagine->value(), before.format.pages);
            QCOMPARE(window->cboFormato->currentIndex(), before.format.pageSize);
            QCOMPARE(window->cboPrimaUltimaPagina->currentIndex(), 0);
            QVERIFY(window->chkPaginaTitolo->isChecked());
            return;
        }
        QCOMPARE(window->book().format, format);
        QCOMPARE(window->book(), reformatted(before, format).book);
        QCOMPARE(savedBook(), bookFileContent(window->book()));
        window->cmdAnnullaModifica->click();
        QCOMPARE(window->book(), before);
        QCOMPARE(window->spnFotoPerPagina->value(), before.format.maxPerPage);
        QCOMPARE(window->cboFondo->currentIndex(), before.format.background == BookBackground::Nero ? 1 : 0);
        QCOMPARE(window->cboPrimaUltimaPagina->currentIndex(), 0);
        QVERIFY(window->chkPaginaTitolo->isChecked());
        QCOMPARE(savedBook(), fileBefore);
    }

    // The title page as the window shows it: its lines on the first spread, in the strip too, the
    // lines written in the panel one undoable step each; in spreads, the first spread is pages 1–2.
    void titlePage()
    {
        auto window = openWindow();
        QVERIFY(window);
        QVERIFY(window->chkPaginaTitolo->isChecked());
        QVERIFY(window->book().page(1).photos.isEmpty());
        QCOMPARE(window->txtTitolo->text(), Album);
        QCOMPARE(window->txtSottotitolo->text(), QString()); // the fixture's photos say no shooting time
        QCOMPARE(window->lblPagine->text(), QStringLiteral("Pagina 1 di 10"));

        // Dark ink in the middle of the title page, the right half of the first spread.
        const auto inkIn = [](const QImage &image, const QRectF &area) {
            int ink = 0;
            const QRect inside = area.toAlignedRect() & image.rect();
            for (int y = inside.top(); y <= inside.bottom(); ++y) {
                for (int x = inside.left(); x <= inside.right(); ++x)
                    ink += qGray(image.pixel(x, y)) < 200 ? 1 : 0;
            }
            return ink;
        };
        const auto titleArea = [](const QRectF &spread) {
            return QRectF(spread.left() + spread.width() * 0.6, spread.top() + spread.height() * 0.35, spread.width() * 0.3,
                          spread.height() * 0.2);
        };
        const QImage large = window->imgDoppiaPagina->grab().toImage();
        const qreal ratio = large.devicePixelRatio();
        const QRectF spread = spreadRectIn(QRectF(window->imgDoppiaPagina->rect()), window->book());
        const QRectF onImage(spread.topLeft() * ratio, spread.size() * ratio);
        QVERIFY(inkIn(large, titleArea(onImage)) > 50);
        const QImage strip = window->lstDoppiePagine->viewport()->grab().toImage();
        const QRectF first = window->lstDoppiePagine->visualRect(window->lstDoppiePagine->stripModel()->index(0));
        const QRectF firstSpread = SpreadStripDelegate::spreadArea(first.toRect(), window->book());
        QVERIFY(inkIn(strip, titleArea(QRectF(firstSpread.topLeft() * ratio, firstSpread.size() * ratio))) > 0);

        // A title written: kept with the book, undone with Ctrl+Z's button.
        const int steps = window->undoStack()->count();
        window->txtTitolo->setText(QStringLiteral("Giulia e Marco"));
        emit window->txtTitolo->editingFinished();
        QCOMPARE(window->book().title, std::optional<QString>(QStringLiteral("Giulia e Marco")));
        QCOMPARE(window->book().subtitle, std::nullopt);
        QCOMPARE(savedBook(), bookFileContent(window->book()));
        QCOMPARE(window->undoStack()->count(), steps + 1);
        emit window->txtSottotitolo->editingFinished(); // nothing changed: no step
        QCOMPARE(window->undoStack()->count(), steps + 1);
        window->cmdAnnullaModifica->click();
        QCOMPARE(window->book().title, std::nullopt);
        QCOMPARE(window->txtTitolo->text(), Album);

        // In spreads: pages 1–2 first, the title page on the left.
        window->cboPrimaUltimaPagina->setCurrentIndex(1);
        QCOMPARE(window->book().format.binding, BookBinding::DoppiaPagina);
        QCOMPARE(window->lstDoppiePagine->stripModel()->rowCount(), 5);
        window->showSpread(0);
        QCOMPARE(window->lblPagine->text(), QStringLiteral("Pagine 1–2 di 10"));
        QCOMPARE(window->book().pagesOfSpread(0), (SpreadPages{1, 2}));
        QVERIFY(window->book().page(1).photos.isEmpty());
        QVERIFY(!window->book().page(2).photos.isEmpty());

        // Without the title page, page 1 takes photos and the lines cannot be written.
        window->chkPaginaTitolo->setChecked(false);
        QVERIFY(!window->book().page(1).photos.isEmpty());
        QVERIFY(!window->txtTitolo->isEnabled());
        QVERIFY(!window->txtSottotitolo->isEnabled());
    }

    void focusAfterActions_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("script"); // what the desktop answers

        QTest::newRow("Pagina successiva") << QStringLiteral("cmdPaginaSuccessiva") << QString();
        QTest::newRow("Altra disposizione") << QStringLiteral("cmdAltraDisposizione") << QString();
        QTest::newRow("Foto da sola") << QStringLiteral("cmdFotoDaSola") << QString();
        QTest::newRow("Pagina intera") << QStringLiteral("cmdPaginaIntera") << QString();
        QTest::newRow("Annulla modifica") << QStringLiteral("cmdAnnullaModifica") << QString();
        QTest::newRow("Impagina di nuovo, answered No") << QStringLiteral("cmdImpagina") << QStringLiteral("no");
        QTest::newRow("Esporta, no folder chosen") << QStringLiteral("cmdEsporta") << QStringLiteral("folder");
        QTest::newRow("Anteprima PDF, no name given") << QStringLiteral("cmdAnteprimaPdf") << QStringLiteral("save");
        QTest::newRow("Aggiungi foto, nothing to add") << QStringLiteral("cmdAggiungiFoto") << QString();
    }
    // After a bar button has done its work, the keyboard is back on the spread.
    void focusAfterActions()
    {
        QFETCH(QString, button);
        QFETCH(QString, script);

        auto window = openWindow();
        QVERIFY(window);
        const int spread = busySpread(window->book());
        chooseFirstPhoto(*window, spread);
        window->cmdPaginaPrecedente->click();
        QCOMPARE(window->undoStack()->count(), 1);
        chooseFirstPhoto(*window, spread);
        if (script == u"no")
            desktop->answerYesNo(false);
        if (script == u"folder" || script == u"save")
            answerCheck();
        if (script == u"folder")
            desktop->answerFolder(QString());
        else if (script == u"save")
            desktop->answerSaveFile(QString());
        const QByteArray fileBefore = savedBook();

        auto *pressed = window->findChild<QPushButton *>(button);
        QVERIFY(pressed);
        QVERIFY(pressed->isEnabled());
        QTest::mouseClick(pressed, Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), window->imgDoppiaPagina);
        if (!script.isEmpty())
            QCOMPARE(savedBook(), fileBefore);
    }

    // "Aggiungi foto..." offers the album's cards with a photo that are not in the book; the chosen
    // ones go in album order.
    void addPhotos()
    {
        m_album = writeBookAlbum(*folder, Album, QStringLiteral("LlPsL"));
        auto window = openWindow();
        QVERIFY(window);
        QCOMPARE(window->book().photoCount(), 3);
        bool offered = false;
        QTimer::singleShot(0, this, [&] {
            auto *dialog = qobject_cast<TfrmAggiungiFoto *>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            offered = dialog->model()->rowCount() == 2;
            QTest::mouseClick(dialog->lstFoto->viewport(), Qt::LeftButton, Qt::NoModifier,
                              dialog->lstFoto->visualRect(dialog->model()->index(1)).center());
            dialog->cmdAggiungi->click();
        });
        window->cmdAggiungiFoto->click();
        QVERIFY(offered);
        QList<int> positions;
        for (const BookPhoto &photo : window->book().photos())
            positions << photo.position;
        QCOMPARE(positions, (QList<int>{1, 3, 4, 5}));
        QCOMPARE(savedBook(), bookFileContent(window->book()));
        QCOMPARE(window->focusWidget(), window->imgDoppiaPagina);
    }

    void reopensOnLastSpread_data()
    {
        QTest::addColumn<QString>("closing"); // "Chiudi", "Esc", or the title bar's close
        QTest::addColumn<int>("pagedTo");     // PgDn pressed so many times on the spread
        QTest::addColumn<int>("kept");        // the spread the file is given before reopening; -1: as closed
        QTest::addColumn<int>("reopensOn");   // -1: the last spread

        QTest::newRow("Chiudi on the fourth spread") << QStringLiteral("Chiudi") << 3 << -1 << 3;
        QTest::newRow("Esc on the fourth spread") << QStringLiteral("Esc") << 3 << -1 << 3;
        QTest::newRow("the title bar's close on the last spread") << QStringLiteral("close") << 99 << -1 << -1;
        QTest::newRow("closed on the first: the file as it was") << QStringLiteral("Chiudi") << 0 << -1 << 0;
        QTest::newRow("a spread past the book's end: the last") << QStringLiteral("Chiudi") << 0 << 40 << -1;
    }
    // The window opens on the spread it showed when it last closed, however it closed; paging
    // writes nothing and is no edit, the spread is written with the book as the window closes; a
    // book that lost pages since opens on its last spread.
    void reopensOnLastSpread()
    {
        QFETCH(QString, closing);
        QFETCH(int, pagedTo);
        QFETCH(int, kept);
        QFETCH(int, reopensOn);

        auto window = openWindow();
        QVERIFY(window);
        QCOMPARE(window->currentSpread(), 0);
        const QByteArray fileAtOpening = savedBook();
        const int last = window->book().spreadCount() - 1;
        QVERIFY(last > 3);
        window->imgDoppiaPagina->setFocus();
        for (int i = 0; i < pagedTo; ++i)
            QTest::keyClick(window->imgDoppiaPagina, Qt::Key_PageDown);
        const int shown = std::min(pagedTo, last);
        QCOMPARE(window->currentSpread(), shown);
        QCOMPARE(savedBook(), fileAtOpening);

        if (closing == u"Chiudi")
            QTest::mouseClick(window->cmdChiudi, Qt::LeftButton);
        else if (closing == u"Esc")
            QTest::keyClick(window->imgDoppiaPagina, Qt::Key_Escape);
        else
            QVERIFY(window->close());
        QVERIFY(!window->isVisible());
        QCOMPARE(window->undoStack()->count(), 0);
        int saved = -1;
        const Result<Book> book = bookFromFileContent(savedBook(), &saved);
        QVERIFY(book);
        QCOMPARE(*book, window->book());
        QCOMPARE(saved, shown);
        if (shown == 0)
            QCOMPARE(savedBook(), fileAtOpening);
        if (kept >= 0)
            folder->write(QDir(BookFolder).filePath(Album + QStringLiteral(".json")), bookFileContent(*book, kept));
        window.reset();

        auto again = openWindow();
        QVERIFY(again);
        const int expected = reopensOn < 0 ? last : reopensOn;
        QCOMPARE(again->currentSpread(), expected);
        QCOMPARE(again->imgDoppiaPagina->spread(), expected);
        QCOMPARE(again->lstDoppiePagine->currentIndex().row(), expected);
        QVERIFY(again->lstDoppiePagine->visibleRows().contains(expected));
        QCOMPARE(again->undoStack()->count(), 0);
        QVERIFY(desktop->shown.isEmpty());
    }

    // The strip lets go of the pictures of spreads that scrolled out of its sight: however long the
    // book, the window holds the pictures of what is in sight (the spread shown and its neighbours,
    // the strip's spreads in sight) and a fixed few more; a spread scrolled back into sight has its
    // pictures again.
    void stripLetsPicturesGo()
    {
        m_album = writeBookAlbum(*folder, Album, Cards.repeated(15));
        auto window = openWindow();
        QVERIFY(window);
        const Book &book = window->book();
        QCOMPARE(book.photoCount(), 240);
        SpreadPictures *pictures = window->pictures();
        const auto photosOf = [&](const QList<int> &spreads) {
            QList<int> positions;
            for (const int spread : spreads) {
                if (spread >= 0 && spread < book.spreadCount()) {
                    for (const PlacedPhoto &placed : book.spreadPhotos(spread))
                        positions << placed.photo.position;
                }
            }
            return positions;
        };
        int mostHeld = 0;
        for (int spread = 0; spread < book.spreadCount(); ++spread) {
            window->showSpread(spread);
            pictures->finish();
            QVERIFY(pictures->settled());
            const QList<int> inSight = photosOf({spread - 1, spread, spread + 1}) + photosOf(window->lstDoppiePagine->visibleRows());
            QVERIFY2(pictures->heldCount() <= inSight.size() + SpreadPictures::SmallOutOfSight,
                     qPrintable(QStringLiteral("spread %1: %2 pictures held").arg(spread).arg(pictures->heldCount())));
            mostHeld = std::max(mostHeld, pictures->heldCount());
        }
        QVERIFY(mostHeld < book.photoCount() / 2);

        window->showSpread(0);
        pictures->finish();
        for (const int position : photosOf(window->lstDoppiePagine->visibleRows()))
            QVERIFY(!pictures->picture(position, SpreadStripDelegate::PictureSide).isNull());
    }

    void labExport_data()
    {
        QTest::addColumn<int>("earlier");  // spreads of an earlier export of the album in the folder
        QTest::addColumn<int>("answer");   // to "replace?": -1 none asked, 0 No, 1 Yes
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("closing"); // the end of the closing box; empty: none

        const QString written = QStringLiteral("Doppie pagine scritte: 6, nella cartella:\r\n%1");
        QTest::newRow("an empty folder") << 0 << -1 << QString() << written;
        QTest::newRow("a longer earlier export, answered No: nothing written")
            << 8 << 0
            << QStringLiteral("Nella cartella scelta ci sono già 8 file di questo album per il laboratorio: verranno sostituiti dai 6 "
                              "file del libro attuale (2 file in più verranno tolti). Continuare?")
            << QString();
        QTest::newRow("a longer earlier export, answered Yes: this book's set only")
            << 8 << 1
            << QStringLiteral("Nella cartella scelta ci sono già 8 file di questo album per il laboratorio: verranno sostituiti dai 6 "
                              "file del libro attuale (2 file in più verranno tolti). Continuare?")
            << written + QStringLiteral("\r\n\r\nFile dell'esportazione precedente tolti: 2");
        QTest::newRow("a shorter earlier export, answered Yes")
            << 3 << 1
            << QStringLiteral("Nella cartella scelta ci sono già 3 file di questo album per il laboratorio: verranno sostituiti dai 6 "
                              "file del libro attuale. Continuare?")
            << written;
    }
    // Before the export, one question counts the album's lab files really in the folder and those
    // that will go; No, the default, writes nothing; after it the folder holds this book's spreads
    // and no other of the album's, and the closing box says what was written and taken away.
    void labExport()
    {
        QFETCH(int, earlier);
        QFETCH(int, answer);
        QFETCH(QString, question);
        QFETCH(QString, closing);

        auto window = openWindow();
        QVERIFY(window);
        // The smallest pages, so that the files are quick to write.
        window->cboFormato->setCurrentIndex(2);
        QCOMPARE(window->book().spreadCount(), 6);
        const QString out = folder->file(QStringLiteral("Laboratorio"));
        QVERIFY(QDir().mkpath(out));
        for (int i = 0; i < earlier; ++i)
            folder->write(QStringLiteral("Laboratorio/") + labFileName(Album, i, earlier), "vecchio");
        folder->write(QStringLiteral("Laboratorio/Sposi_01 copia.jpg"), "dell'utente");
        const FolderSnapshot before = folderSnapshot(out);
        answerCheck();
        desktop->answerFolder(out);
        if (answer >= 0)
            desktop->answerYesNo(answer == 1);

        QTest::mouseClick(window->cmdEsporta, Qt::LeftButton);
        QCOMPARE(window->focusWidget(), window->imgDoppiaPagina);
        QVERIFY(isCheck(desktop->shown.value(0)));
        const QList<ScriptedDesktop::Shown> boxes = desktop->shown.mid(1);
        if (answer >= 0) {
            QCOMPARE(boxes.value(0), (ScriptedDesktop::Shown{Box::Question, question}));
            QCOMPARE(desktop->questionDefaults.last(), DefaultAnswer::No);
        }
        if (closing.isEmpty()) {
            QCOMPARE(boxes.size(), 1);
            QCOMPARE(folderSnapshot(out), before);
            return;
        }
        QCOMPARE(boxes.last().box, Box::Information);
        QVERIFY2(boxes.last().text.endsWith(closing.arg(QDir::toNativeSeparators(out))), qPrintable(boxes.last().text));
        QStringList files = labFileNames(Album, 6) + QStringList{QStringLiteral("Sposi_01 copia.jpg")};
        files.sort();
        QCOMPARE(QDir(out).entryList(QDir::Files), files);
        QCOMPARE(folder->read(QStringLiteral("Laboratorio/Sposi_01 copia.jpg")), QByteArray("dell'utente"));
        const PictureFacts facts = readPicture(QDir(out).filePath(labFileName(Album, 0, 6)));
        QVERIFY2(facts.error.isEmpty(), qPrintable(facts.error));
        QCOMPARE(facts.format, QStringLiteral("JPEG"));
        QCOMPARE(qRound(facts.dpiX), 300);
    }

    // A folder where a spread's file goes: the export stops at once, says why, and the folder is
    // as it was.
    void labExportFolderInTheWay()
    {
        auto window = openWindow();
        QVERIFY(window);
        window->cboFormato->setCurrentIndex(2);
        const QString out = folder->file(QStringLiteral("Laboratorio"));
        QVERIFY(QDir().mkpath(QDir(out).filePath(labFileName(Album, 1, 6))));
        folder->write(QStringLiteral("Laboratorio/") + labFileName(Album, 0, 6), "vecchio");
        const FolderSnapshot before = folderSnapshot(out);
        answerCheck();
        desktop->answerFolder(out);
        desktop->answerYesNo(true);
        QTest::mouseClick(window->cmdEsporta, Qt::LeftButton);
        QCOMPARE(desktop->shown.last().box, Box::Error);
        QCOMPARE(desktop->shown.last().text,
                 QStringLiteral("Attenzione: l'esportazione si è interrotta (al posto del file %1 c'è una cartella).\r\n\r\n"
                                "La cartella è rimasta com'era: nessun file è stato scritto né tolto.")
                     .arg(QDir::toNativeSeparators(QDir(out).filePath(labFileName(Album, 1, 6)))));
        QCOMPARE(folderSnapshot(out), before);
        QCOMPARE(window->focusWidget(), window->imgDoppiaPagina);
    }

    void previewPdf()
    {
        auto window = openWindow();
        QVERIFY(window);
        window->cboFormato->setCurrentIndex(2);
        const QString path = folder->file(QStringLiteral("Anteprima.pdf"));
        answerCheck();
        desktop->answerSaveFile(path);
        QTest::mouseClick(window->cmdAnteprimaPdf, Qt::LeftButton);
        QCOMPARE(desktop->saveRequests.size(), 1);
        QCOMPARE(desktop->saveRequests[0].proposedName, QStringLiteral("Sposi.pdf"));
        const PdfFacts pdf = readPdf(path);
        QVERIFY2(pdf.error.isEmpty(), qPrintable(pdf.error));
        QCOMPARE(pdf.pageSizesMm.size(), window->book().spreadCount());
        QVERIFY(pdf.pageTexts.value(1).contains(QStringLiteral("Pagine 2–3")));
        QCOMPARE(desktop->shown.size(), 2);
        QVERIFY(isCheck(desktop->shown[0]));
        QCOMPARE(desktop->shown[1].box, Box::Information);
        QCOMPARE(window->focusWidget(), window->imgDoppiaPagina);
    }

    // The spreads never leave with the photos of cards no longer where the book has them: when the
    // album was rewritten elsewhere since the window opened, nothing is written, the book follows
    // its cards (those gone named), and the next try writes.
    void outputAfterAlbumRewritten_data()
    {
        QTest::addColumn<bool>("pdf");
        QTest::addColumn<bool>("swapped"); // cards 1 and 2 swapped, photos too; else 3 rewritten, 16 deleted
        QTest::addColumn<QStringList>("gone");

        const QStringList gone{QStringLiteral("Abiti 3 - Titolo 3"), QStringLiteral("Abiti 16 - Titolo 16")};
        QTest::newRow("lab, cards gone") << false << false << gone;
        QTest::newRow("PDF, cards gone") << true << false << gone;
        QTest::newRow("lab, two cards swapped") << false << true << QStringList();
    }
    void outputAfterAlbumRewritten()
    {
        QFETCH(bool, pdf);
        QFETCH(bool, swapped);
        QFETCH(QStringList, gone);

        auto window = openWindow();
        QVERIFY(window);
        window->cboFormato->setCurrentIndex(2);
        QCOMPARE(window->book().photoCount(), 16);
        QList<TScheda> cards;
        for (int i = 1; i <= (swapped ? 16 : 15); ++i) {
            TScheda card = sampleCard(QString::number(i), true);
            if (i == 3 && !swapped)
                TextToField(card, CardField::Titolo, QStringLiteral("Riscritta"));
            cards << card;
        }
        if (swapped) {
            cards.swapItemsAt(0, 1);
            const QString one = PhotoPath(Album, 1);
            const QString two = PhotoPath(Album, 2);
            QVERIFY(QFile::rename(one, one + QStringLiteral(".tmp")));
            QVERIFY(QFile::rename(two, one));
            QVERIFY(QFile::rename(one + QStringLiteral(".tmp"), two));
        }
        writeAlbum(*folder, Album, cards);

        const QString out = folder->file(QStringLiteral("Laboratorio"));
        QVERIFY(QDir().mkpath(out));
        const QString path = folder->file(QStringLiteral("Anteprima.pdf"));
        // The album is checked first: rewritten, nothing more is asked.
        const auto tryOutput = [&](bool asked) {
            if (asked) {
                answerCheck();
                if (pdf)
                    desktop->answerSaveFile(path);
                else
                    desktop->answerFolder(out);
            }
            QTest::mouseClick(pdf ? window->cmdAnteprimaPdf : window->cmdEsporta, Qt::LeftButton);
        };
        tryOutput(false);
        QVERIFY(!QFileInfo::exists(path));
        QVERIFY(QDir(out).entryList(QDir::Files).isEmpty());
        QCOMPARE(desktop->shown.size(), 1);
        QCOMPARE(desktop->shown[0].box, Box::Warning);
        QVERIFY2(desktop->shown[0].text.startsWith(QStringLiteral("Attenzione: l'album è stato modificato altrove")),
                 qPrintable(desktop->shown[0].text));
        QCOMPARE(desktop->shown[0].items, gone);
        QCOMPARE(window->book().photoCount(), 16 - gone.size());
        for (const BookPhoto &photo : window->book().photos()) {
            const QString number = photo.code.mid(QStringLiteral("Abiti ").size());
            const int expected = swapped && number.toInt() <= 2 ? 3 - number.toInt() : number.toInt();
            QCOMPARE(photo.position, expected);
        }
        QCOMPARE(savedBook(), bookFileContent(window->book()));
        QCOMPARE(window->undoStack()->count(), 0);
        QCOMPARE(window->focusWidget(), window->imgDoppiaPagina);

        tryOutput(true);
        QCOMPARE(desktop->shown.size(), 3);
        QVERIFY(isCheck(desktop->shown[1]));
        QCOMPARE(desktop->shown[2].box, Box::Information);
        QVERIFY(pdf ? QFileInfo::exists(path) : !QDir(out).entryList(QDir::Files).isEmpty());
    }

    void checkBeforeOutput_data()
    {
        QTest::addColumn<bool>("pdf");
        QTest::addColumn<bool>("anyway");
        QTest::newRow("lab, answered No: nothing more asked, nothing written") << false << false;
        QTest::newRow("lab, answered Sì: the folder asked") << false << true;
        QTest::newRow("PDF, answered No") << true << false;
        QTest::newRow("PDF, answered Sì: the file asked") << true << true;
    }
    // Before the spreads leave the program, one box lists what the check of the book found (here
    // every photo, too small for its frame, with its page and resolution) and asks "Esportare
    // comunque?", No where Enter goes.
    void checkBeforeOutput()
    {
        QFETCH(bool, pdf);
        QFETCH(bool, anyway);
        auto window = openWindow();
        QVERIFY(window);
        desktop->answerYesNo(anyway);
        if (anyway) {
            if (pdf)
                desktop->answerSaveFile(QString());
            else
                desktop->answerFolder(QString());
        }
        const QByteArray fileBefore = savedBook();
        QTest::mouseClick(pdf ? window->cmdAnteprimaPdf : window->cmdEsporta, Qt::LeftButton);

        QCOMPARE(desktop->shown.size(), 1);
        const ScriptedDesktop::Shown &check = desktop->shown[0];
        QVERIFY(isCheck(check));
        QCOMPARE(desktop->questionDefaults, QList<DefaultAnswer>{DefaultAnswer::No});
        QCOMPARE(check.text, QStringLiteral("Prima di esportare il libro, da controllare: 16 foto sotto i 200 ppi alla stampa."));
        const QList<BookPhoto> photos = window->book().photos();
        QCOMPARE(check.items.size(), photos.size());
        for (int i = 0; i < photos.size(); ++i) {
            const QString line = check.items[i];
            const QString start = QStringLiteral("Pagina %1: %2, ").arg(window->book().placeOf(photos[i])->page).arg(photos[i].code);
            QVERIFY2(line.startsWith(start) && line.endsWith(QStringLiteral(" ppi")), qPrintable(line));
        }
        QCOMPARE(desktop->folderRequests.size(), anyway && !pdf ? 1 : 0);
        QCOMPARE(desktop->saveRequests.size(), anyway && pdf ? 1 : 0);
        QCOMPARE(savedBook(), fileBefore);
        QCOMPARE(window->focusWidget(), window->imgDoppiaPagina);
    }

    // A book whose photos are all sharp, on pages all filled: the spreads leave without a box.
    void noCheckBoxWhenNothingFound()
    {
        m_album = writeBookAlbum(*folder, Album, QStringLiteral("BBBBBBBBBB"));
        auto window = openWindow();
        QVERIFY(window);
        QCOMPARE(window->book().pages.size(), 10);
        desktop->answerSaveFile(QString());
        QTest::mouseClick(window->cmdAnteprimaPdf, Qt::LeftButton);
        QCOMPARE(desktop->saveRequests.size(), 1);
        QVERIFY(desktop->shown.isEmpty());
    }

    // A stored photo replaced by one of another shape while the window is open: before anything is
    // written its size is read again and its page laid out for it (one step of the history, the
    // book saved), the check names it first, and the spreads then leave with it unstretched.
    void photoChangedWhileOpen()
    {
        auto window = openWindow();
        QVERIFY(window);
        window->cboFormato->setCurrentIndex(2);
        const Book before = window->book();
        const BookPhoto first = before.photos().first();
        const PhotoPlace place = *before.placeOf(first);
        QCOMPARE(first.size, QSize(60, 40));
        writeBookPhoto(Album, first.position, u'P');
        const int steps = window->undoStack()->count();

        desktop->answerYesNo(false);
        QTest::mouseClick(window->cmdEsporta, Qt::LeftButton);
        QCOMPARE(desktop->shown.size(), 1);
        QVERIFY(isCheck(desktop->shown[0]));
        QVERIFY2(desktop->shown[0].text.startsWith(
                     QStringLiteral("Prima di esportare il libro, da controllare: 1 foto cambiata dopo l'impaginazione, ")),
                 qPrintable(desktop->shown[0].text));
        QCOMPARE(desktop->shown[0].items.value(0),
                 QStringLiteral("Pagina %1: Abiti 1, foto cambiata dopo l'impaginazione (era 60 × 40, ora 40 × 60): "
                                "pagina impaginata di nuovo")
                     .arg(place.page));
        QVERIFY(desktop->folderRequests.isEmpty());

        const Book &now = window->book();
        QCOMPARE(now.photoAt(place).size, QSize(40, 60));
        for (const PlacedPhoto &placed : now.spreadPhotos(now.spreadOfPage(place.page))) {
            const double frame = placed.frameMm.width() / placed.frameMm.height();
            QVERIFY2(std::abs(frame / placed.photo.aspect() - 1) < 1e-6, qPrintable(placed.photo.code));
        }
        for (int number = 1; number <= before.pages.size(); ++number) {
            if (number != place.page)
                QCOMPARE(now.page(number), before.page(number));
        }
        QCOMPARE(savedBook(), bookFileContent(now));
        QCOMPARE(window->undoStack()->count(), steps + 1);

        // Asked again, the photo is as the book knows it; the spreads leave.
        const QString out = folder->file(QStringLiteral("Laboratorio"));
        QVERIFY(QDir().mkpath(out));
        answerCheck();
        desktop->answerFolder(out);
        QTest::mouseClick(window->cmdEsporta, Qt::LeftButton);
        QCOMPARE(desktop->shown.size(), 3);
        QVERIFY(!desktop->shown[1].items.value(0).contains(QStringLiteral("cambiata")));
        QCOMPARE(desktop->shown[2].box, Box::Information);
        QCOMPARE(QDir(out).entryList(QDir::Files), labFileNames(Album, now.spreadCount()));
    }

    void savedByAnotherCopy_data()
    {
        QTest::addColumn<bool>("keep"); // the answer: Sì keeps this window's book
        QTest::newRow("No, the default: the saved book shown") << false;
        QTest::newRow("Sì: this window's book written over it") << true;
    }
    // Another copy of the program saved the album's book while this window had it open: the next
    // change overwrites nothing; the person is told what each book holds and chooses, No (the
    // default) taking the saved one.
    void savedByAnotherCopy()
    {
        QFETCH(bool, keep);
        auto window = openWindow();
        QVERIFY(window);
        Book other = window->book();
        QVERIFY(removePhoto(other, {2, 0}).ok());
        QVERIFY(saveBook(other));
        const QByteArray otherBytes = savedBook();
        const int spread = busySpread(window->book());
        const QList<PlacedPhoto> here = window->book().spreadPhotos(spread);
        window->showSpread(spread);
        desktop->answerYesNo(keep);
        window->swapPhotos(here[0].place, here[1].place);

        QCOMPARE(desktop->shown.size(), 1);
        QCOMPARE(desktop->shown[0].box, Box::Question);
        QCOMPARE(desktop->shown[0].text,
                 QStringLiteral("Attenzione: il libro di questo album è stato salvato da un'altra finestra del programma dopo "
                                "che questa lo ha letto, e l'ultima modifica fatta qui non è stata salvata.\r\n\r\n"
                                "Libro salvato dall'altra finestra: 15 foto su 10 pagine.\r\n"
                                "Libro di questa finestra: 16 foto su 10 pagine.\r\n\r\n"
                                "Sostituire il libro salvato con quello di questa finestra? Con No si apre qui il libro salvato "
                                "e le modifiche di questa finestra non salvate vanno perse."));
        QCOMPARE(desktop->questionDefaults, QList<DefaultAnswer>{DefaultAnswer::No});
        if (keep) {
            QCOMPARE(window->book().photoCount(), 16);
            QCOMPARE(savedBook(), bookFileContent(window->book()));
            QCOMPARE(window->undoStack()->count(), 1);
        } else {
            QCOMPARE(window->book(), other);
            QCOMPARE(savedBook(), otherBytes);
            QCOMPARE(window->undoStack()->count(), 0);
            QCOMPARE(window->lstDoppiePagine->stripModel()->rowCount(), other.spreadCount());
        }
        QCOMPARE(QApplication::focusWidget(), window->imgDoppiaPagina);
        // Either way the window and the file agree again: the next change is saved without a word.
        window->cmdAltraDisposizione->click();
        QCOMPARE(savedBook(), bookFileContent(window->book()));
        QCOMPARE(desktop->shown.size(), 1);
    }

    void resolutionSigns_data()
    {
        QTest::addColumn<int>("background"); // "Fondo": 0 Bianco, 1 Nero
        QTest::newRow("Fondo: Bianco") << 0;
        QTest::newRow("Fondo: Nero") << 1;
    }
    // A photo that prints under 200 ppi carries a warning sign on the large spread and in the
    // strip; a sharp one none. Choosing a photo puts its printed resolution on the status line,
    // where the pointer over the spread leaves it.
    void resolutionSigns()
    {
        QFETCH(int, background);
        // Photo 1 is a small one among sharp ones, alone on page 2 after the title page.
        m_album = writeBookAlbum(*folder, Album, QStringLiteral("LBBBBBBBB"));
        auto window = openWindow();
        QVERIFY(window);
        window->cboFondo->setCurrentIndex(background);
        window->showSpread(1);
        const PhotoPlace soft{2, 0}, sharp{3, 0};
        QCOMPARE(window->book().photoAt(soft).code, QStringLiteral("Abiti 1"));
        QCOMPARE(window->book().photoAt(sharp).code, QStringLiteral("Abiti 2"));

        const auto signPixels = [](const QImage &image, const QRectF &area) {
            int count = 0;
            const QRect inside = area.toAlignedRect() & image.rect();
            for (int y = inside.top(); y <= inside.bottom(); ++y) {
                for (int x = inside.left(); x <= inside.right(); ++x)
                    count += near(image.pixel(x, y), QColor(0xFF, 0xC4, 0x00), 30) ? 1 : 0;
            }
            return count;
        };
        const QImage large = window->imgDoppiaPagina->grab().toImage();
        const qreal ratio = large.devicePixelRatio();
        const auto scaled = [ratio](const QRectF &r) { return QRectF(r.topLeft() * ratio, r.size() * ratio); };
        QVERIFY(signPixels(large, scaled(window->imgDoppiaPagina->photoRect(soft))) > 100);
        QCOMPARE(signPixels(large, scaled(window->imgDoppiaPagina->photoRect(sharp))), 0);
        const QImage strip = window->lstDoppiePagine->viewport()->grab().toImage();
        QVERIFY(signPixels(strip, scaled(window->lstDoppiePagine->photoRect(1, soft))) > 4);
        QCOMPARE(signPixels(strip, scaled(window->lstDoppiePagine->photoRect(1, sharp))), 0);
        if (qEnvironmentVariableIsSet("BOOK_PICTURES"))
            window->grab().save(QDir(qEnvironmentVariable("BOOK_PICTURES")).filePath(QString::fromLatin1(QTest::currentDataTag()) + ".png"));

        // A 60 × 40 photo alone on a 30 × 30 cm page is 276 mm wide; one of 2400 × 1600 too.
        QTest::mouseClick(window->imgDoppiaPagina, Qt::LeftButton, {}, window->imgDoppiaPagina->photoRect(soft).center().toPoint());
        QCOMPARE(window->lblStato->text(), QStringLiteral("Abiti 1: 5 ppi alla stampa"));
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        QApplication::sendEvent(window->imgDoppiaPagina, &enter);
        QCOMPARE(window->lblStato->text(), QStringLiteral("Abiti 1: 5 ppi alla stampa"));
        QTest::keyClick(window->imgDoppiaPagina, Qt::Key_Right);
        QCOMPARE(window->lblStato->text(), QStringLiteral("Abiti 2: 220 ppi alla stampa"));
        // Nothing chosen: the status line no longer names a photo.
        QTest::keyClick(window->imgDoppiaPagina, Qt::Key_PageDown);
        QVERIFY(!window->chosenPlace());
        QCOMPARE(window->lblStato->text(), QString());
    }

    // On a 1366 × 768 screen, less its task bar and the window's title bar, every control of the
    // window is there, whole, and the spread keeps most of the room.
    void fitsTheScreen()
    {
        auto window = openWindow();
        QVERIFY(window);
        const QSize screen(1366, 768 - 40 - 30);
        // The status line's longest hint (the spread's, shown while the pointer is over it) wraps
        // rather than widening the window.
        QMouseEvent over(QEvent::Enter, QPointF(10, 10), QPointF(10, 10), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(window->imgDoppiaPagina, &over);
        QVERIFY(window->lblStato->text().size() > 200);
        QVERIFY(window->minimumSizeHint().width() <= screen.width());
        QVERIFY(window->minimumSizeHint().height() <= screen.height());
        window->resize(screen);
        QCoreApplication::processEvents();
        if (qEnvironmentVariableIsSet("BOOK_PICTURES"))
            window->grab().save(QDir(qEnvironmentVariable("BOOK_PICTURES")).filePath(QStringLiteral("1366x768.png")));
        const QRect inside = window->rect();
        for (QWidget *control : window->findChildren<QWidget *>()) {
            if (!control->isVisibleTo(window.get()) || control->objectName().isEmpty() || control->parent() == nullptr)
                continue;
            if (!qobject_cast<QAbstractButton *>(control) && !qobject_cast<QAbstractSpinBox *>(control)
                && !qobject_cast<QComboBox *>(control))
                continue;
            const QRect at(control->mapTo(window.get(), QPoint(0, 0)), control->size());
            QVERIFY2(inside.contains(at), qPrintable(control->objectName()));
        }
        QVERIFY(window->imgDoppiaPagina->width() >= 900);
        QVERIFY(window->imgDoppiaPagina->height() >= 400);
    }

    void entryPoints_data()
    {
        QTest::addColumn<QString>("from"); // "editor": Ctrl+L; "sheet": its "Impagina"
        QTest::addColumn<QString>("cards");
        QTest::addColumn<bool>("opens");

        QTest::newRow("editor, marked photos") << QStringLiteral("editor") << Cards << true;
        QTest::newRow("editor, nothing marked") << QStringLiteral("editor") << QStringLiteral("lp") << false;
        QTest::newRow("contact sheet, marked photos") << QStringLiteral("sheet") << Cards << true;
    }
    void entryPoints()
    {
        QFETCH(QString, from);
        QFETCH(QString, cards);
        QFETCH(bool, opens);

        m_album = writeBookAlbum(*folder, Album, cards);
        QCOMPARE(editor->btnImpaginazione->accessibleName(), QStringLiteral("Impaginazione"));
        QVERIFY(editor->btnImpaginazione->toolTip().contains(QKeySequence(QStringLiteral("Ctrl+L")).toString(QKeySequence::NativeText)));
        QVERIFY(!editor->btnImpaginazione->accessibleDescription().isEmpty());
        // The editor takes the file and the name of the open album from its two labels, so filling
        // them stands for opening the album from the list.
        editor->lblFile->setText(m_album);
        editor->lblNome->setText(Album);

        bool sawWindow = false;
        // Runs in the event loop of the modal window, notes what it sees there and closes it;
        // without that the call that opened it would not return. When no book window is open it
        // leaves sawWindow false, as expected with nothing marked.
        const auto closeWindow = [&] {
            auto *window = qobject_cast<TfrmImpaginazione *>(QApplication::activeModalWidget());
            if (!window)
                return;
            // The number of characters serves as the number of photos, because in the rows that
            // open every card is marked and has a photo.
            sawWindow = window->objectName() == u"frmImpaginazione" && window->book().photoCount() == cards.size();
            window->cmdChiudi->click();
        };
        if (from == u"editor") {
            editor->show();
            editor->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(editor.get()));
            // Started before the key press for the same reason as in addPhotos: keyClick comes
            // back only after the modal window has closed.
            QTimer::singleShot(0, this, closeWindow);
            QTest::keyClick(editor.get(), Qt::Key_L, Qt::ControlModifier);
        } else {
            TfrmProvini sheet(m_album, Album);
            QVERIFY(sheet.load());
            sheet.show();
            QTimer::singleShot(0, this, closeWindow);
            sheet.cmdImpagina->click();
            // Once the book window is closed, the keyboard must be on the contact sheet's list and
            // not on the button that was pressed.
            QCOMPARE(sheet.focusWidget(), sheet.lstProvini);
        }
        QCOMPARE(sawWindow, opens);
        if (!opens)
            QCOMPARE(desktop->shown, (QList<ScriptedDesktop::Shown>{{Box::Warning, NothingMarked}}));
    }
};

QTEST_MAIN(TestImpaginazione)
#include "tst_impaginazione.moc"
