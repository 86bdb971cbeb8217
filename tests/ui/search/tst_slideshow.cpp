/*
 * Drives the slideshow dialog as a user would, by button, keys, mouse and timer, against an album
 * and photos written to a folder that is new for each run. Input goes in through the dialog's
 * labels, which hold the album name, the file and the current card, and results are read back from
 * those labels, the picture and the timer. Message boxes go to a scripted desktop that records
 * them, so a test can compare the exact texts. Labels must be filled before the window is shown.
 * The last test starts from the editor instead and checks what it hands to the dialog.
 */
#include "ui/editor/Album.h"
#include "ui/search/Slideshow_Album.h"
#include "core/store/StorePaths.h"
#include "ui/widgets/PhotoView.h"

#include "Photos.h"
#include "ScriptedDesktop.h"
#include "TestFolder.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMouseEvent>
#include <QScreen>
#include <QTest>
#include <QTimer>

using namespace confettia;
using namespace confettia::test;
using Box = ScriptedDesktop::Box;

namespace {
// The photo file names in threeCards() repeat this text literally, so the two must be changed
// together.
const QString AlbumName = QStringLiteral("Sposi 2021");
const QString EmptyNotice = QStringLiteral("L'archivio non contiene nessuna scheda.");
// Compared character for character, including the unusual order of the line breaks, \n before \r.
const QString ArchiveError = QStringLiteral(
    "Attenzione: il sistema non permette di accedere all'archivio.\n\r\n\r"
    "Accertarsi di possedere i privilegi di scrittura nella cartella di installazione del programma.");

// A desktop whose first box stays open while the slideshow's timer falls due twice.
class DesktopTickingUnderTheBox : public ScriptedDesktop
{
public:
    // Belongs to the window, so it can only be set once the window exists, and must be set before
    // the first box appears.
    QTimer *timer = nullptr;
    int open = 0;
    int mostOpen = 0;
    void showNotice(NoticeKind kind, const QString &text) override
    {
        ScriptedDesktop::showNotice(kind, text);
        // Counted before the ticks below: a tick that opened a box at once would re-enter this
        // method with open at 1 and push mostOpen to 2.
        mostOpen = std::max(mostOpen, ++open);
        // The base call above has already recorded this box, so the size is 1 during the first
        // one. Later boxes do not tick, or each box could lead to another without end.
        if (shown.size() == 1) {
            // Invoked by name, the signal reaches its receivers before the call returns, with no
            // wait for the real interval.
            QMetaObject::invokeMethod(timer, "timeout");
            QMetaObject::invokeMethod(timer, "timeout");
        }
        --open;
    }
};

// Delivers the event straight to the widget; the real pointer stays where it is.
void sendMouseMove(QWidget *widget, const QPoint &at)
{
    QMouseEvent move(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &move);
}
} // namespace

// Qt Test runs the private slots as tests, so the helpers stay outside that section. Slots ending
// in _data supply the rows for the test of the same name.
class TestSlideshow : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestFolder> folder;
    std::unique_ptr<ScriptedDesktop> desktop;
    std::unique_ptr<TfrmSlideshow_Album> window;

    // An album of three cards: card 1 red, card 2 without a photo, card 3 blue; small photos, so
    // that each one is shown enlarged.
    QString threeCards()
    {
        const QString path = writeAlbum(*folder, AlbumName, {sampleCard("1"), sampleCard("2"), sampleCard("3")});
        // Both halves have the same colour, so the centre pixel identifies the card whatever the
        // scaling.
        folder->write(PhotoStoreFolder + QStringLiteral("/Sposi 2021_Foto_1.jpg"), jpegBytes(halves({60, 40}, Qt::red, Qt::red)));
        folder->write(PhotoStoreFolder + QStringLiteral("/Sposi 2021_Foto_3.jpg"), jpegBytes(halves({40, 60}, Qt::blue, Qt::blue)));
        return path;
    }
    void openWindow(const QString &albumFile)
    {
        window = std::make_unique<TfrmSlideshow_Album>();
        window->lblNome->setText(AlbumName);
        window->lblFile->setText(albumFile);
        window->show();
        // Lets the events caused by showing the window, such as resizing, be handled before sizes
        // are checked.
        QCoreApplication::processEvents();
    }
    QSize area() const
    {
        const QSize screen = window->screen()->geometry().size();
        // A 1920 x 1080 screen gives 1860 x 990. The full screen geometry counts here, not the
        // part left free by a task bar.
        return {screen.width() - 60, screen.height() - 90};
    }
    bool showsStartPicture() const
    {
        // The null check matters because two null images compare equal, which would pass with
        // nothing on screen.
        return !window->imgBianco->image().isNull() && window->imgFoto->image() == window->imgBianco->image();
    }
    QColor shownColour() const
    {
        const QImage &image = window->imgFoto->image();
        return image.pixelColor(image.width() / 2, image.height() / 2);
    }
    // The picture fills the area in one direction and is centred in it.
    void verifyFillsTheArea() const
    {
        const QRect drawn = window->imgFoto->pictureRect();
        // With an area of 1860 x 990, the 60 x 40 photo grows by 24.75 to 1485 x 990 and the 40 x
        // 60 one by 16.5 to 660 x 990. A failed check here leaves only this helper; the calling
        // test runs on but is marked as failed.
        QVERIFY2(drawn.width() == area().width() || drawn.height() == area().height(),
                 qPrintable(QStringLiteral("%1x%2").arg(drawn.width()).arg(drawn.height())));
        QVERIFY(drawn.width() <= area().width() && drawn.height() <= area().height());
        // One pixel of tolerance, because an odd remainder cannot be split evenly: 1860 - 1485
        // leaves 375.
        QVERIFY(qAbs(drawn.center().x() - window->imgFoto->rect().center().x()) <= 1);
        QVERIFY(qAbs(drawn.center().y() - window->imgFoto->rect().center().y()) <= 1);
    }

private slots:
    // Runs before each test and before each data row, so no files or recorded boxes carry over.
    void init()
    {
        folder = std::make_unique<TestFolder>();
        desktop = std::make_unique<ScriptedDesktop>();
    }
    void cleanup()
    {
        // The window goes first, so that a box opened during its destruction is still recorded and
        // checked below.
        window.reset();
        QVERIFY2(desktop->allAnswered(), qPrintable(desktop->unexpected.join(QLatin1Char('\n'))));
        desktop.reset();
        folder.reset();
    }

    void shownWithTheStartPictureAndTheTimerOn()
    {
        window = std::make_unique<TfrmSlideshow_Album>();
        QCOMPARE(window->objectName(), QStringLiteral("frmSlideshow_Album"));
        QCOMPARE(window->windowTitle(), QStringLiteral(" Slide Show Confettia"));
        QCOMPARE(window->imgFoto->accessibleName(), QStringLiteral("Slide show"));
        QCOMPARE(window->Timer->interval(), 6000);
        // Building the window does not start the timer; showing it does, as the second half of
        // this test confirms.
        QVERIFY(!window->Timer->isActive());
        window.reset();

        openWindow(threeCards());
        QVERIFY(window->isMaximized());
        QVERIFY(window->Timer->isActive());
        QCOMPARE(window->panContainer->size(), area());
        QCOMPARE(window->imgFoto->size(), area());
        QVERIFY(showsStartPicture());
        verifyFillsTheArea();
        QCOMPARE(window->lblPosizione->text(), QString());
        // These widgets hold state or actions without being seen. click() also works on a hidden
        // button, which is how the tests step with cmdAvanti. The list type is spelled out because
        // the widget classes differ.
        for (QWidget *hidden : std::initializer_list<QWidget *>{window->lblNome, window->lblFile, window->lblPosizione,
                                                                window->cmdAvanti, window->imgBianco})
            QVERIFY2(!hidden->isVisible(), qPrintable(hidden->objectName()));
        QVERIFY(desktop->shown.isEmpty());
    }

    void eachStepShowsTheNextCard()
    {
        openWindow(threeCards());
        struct Expected { QString position; QColor colour; };
        // Card 2 has no photo: the start picture takes its place. The last card stays two steps.
        const QList<Expected> steps = {{"1", Qt::red}, {"2", {}}, {"3", Qt::blue}, {"0", Qt::blue}, {"1", Qt::red}};
        // The position runs from empty through 1, 2, 3 and 0 back to 1, so a full round of three
        // cards takes four steps. At 0 the last photo simply stays on screen.
        for (const Expected &e : steps) {
            window->cmdAvanti->click();
            QCOMPARE(window->lblPosizione->text(), e.position);
            if (e.colour.isValid()) {
                // JPEG is lossy, so the colour is compared with near() and not for equality.
                QVERIFY2(near(shownColour().rgb(), e.colour), qPrintable(e.position));
                // Decoded at the size it is shown, enlarged as far as its proportions allow.
                QCOMPARE(window->imgFoto->image().size(), window->imgFoto->pictureRect().size());
                verifyFillsTheArea();
            } else {
                QVERIFY(showsStartPicture());
            }
        }
        QVERIFY(window->Timer->isActive());
        QVERIFY(window->isVisible());
        QVERIFY(desktop->shown.isEmpty());
    }

    void emptyAlbumClosesAfterTheNotice()
    {
        window = std::make_unique<TfrmSlideshow_Album>();
        window->lblNome->setText(AlbumName);
        window->lblFile->setText(writeAlbum(*folder, AlbumName, {}));
        bool ran = false;
        // Queued now but run inside the event loop of exec(), when the dialog is already modal.
        // With the window as context, the call is dropped if the window is destroyed first.
        QTimer::singleShot(0, window.get(), [&] {
            ran = QApplication::activeModalWidget() == window.get();
            QVERIFY(showsStartPicture());
            window->cmdAvanti->click();
        });
        // A safety net: the test fails rather than hang if the window stays open.
        QTimer::singleShot(5000, window.get(), [&] { window->done(-1); });
        // The safety net ends the dialog with -1, which differs from Accepted and so fails this
        // comparison.
        QCOMPARE(window->exec(), int(QDialog::Accepted));
        QVERIFY(ran);
        QCOMPARE(desktop->shown, (QList<ScriptedDesktop::Shown>{{Box::Information, EmptyNotice}}));
        QVERIFY(!window->Timer->isActive());
        QCOMPARE(window->lblPosizione->text(), QString());
    }

    void archiveFailureKeepsTheSlideshowRunning()
    {
        const QString album = threeCards();
        openWindow(album);
        window->cmdAvanti->click();
        const QImage onScreen = window->imgFoto->image();
        // The album file becomes a folder.
        QVERIFY(QFile::remove(album));
        // A folder under the album's name cannot be opened as a file, whatever rights the account
        // running the tests has.
        QVERIFY(QDir().mkdir(album));
        window->cmdAvanti->click();
        QCOMPARE(desktop->shown, (QList<ScriptedDesktop::Shown>{{Box::Error, ArchiveError}}));
        // A failed step must not advance the position, or the retry below would skip card 2.
        QCOMPARE(window->lblPosizione->text(), QStringLiteral("1"));
        QCOMPARE(window->imgFoto->image(), onScreen);
        QVERIFY(window->Timer->isActive());
        QVERIFY(window->isVisible());
        // Once the album can be read again, the slideshow goes on from where it was.
        QVERIFY(QDir().rmdir(album));
        writeAlbum(*folder, AlbumName, {sampleCard("1"), sampleCard("2"), sampleCard("3")});
        window->cmdAvanti->click();
        QCOMPARE(window->lblPosizione->text(), QStringLiteral("2"));
    }

    void ticksWaitWhileTheErrorBoxIsOpen()
    {
        // Destroyed before its replacement is built, so that two desktops never exist at once.
        desktop.reset();
        // desktop owns the object; this pointer only gives access to the members that the base
        // class lacks.
        auto *ticking = new DesktopTickingUnderTheBox;
        desktop.reset(ticking);
        openWindow(folder->path()); // a folder, not an album file
        ticking->timer = window->Timer;
        window->cmdAvanti->click();
        // The two ticks did not open boxes over the first one; they run as one step after it.
        QCOMPARE(ticking->shown.size(), 1);
        // Runs the postponed step, which fails on the folder again and opens the second box.
        // Further down, another pass shows that no second tick was left waiting.
        QCoreApplication::processEvents();
        QCOMPARE(ticking->shown.size(), 2);
        QCOMPARE(ticking->mostOpen, 1);
        QCoreApplication::processEvents();
        QCOMPARE(ticking->shown.size(), 2);
    }

    // `shown`: the card whose photo is on screen afterwards (1 red, 3 blue), 0 for the start picture.
    void keys_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<QString>("position");
        QTest::addColumn<int>("shown");
        QTest::addColumn<bool>("running");
        QTest::addColumn<bool>("open");
        QTest::newRow("Right: the next card at once") << "2" << QList<int>{Qt::Key_Right} << "3" << 3 << true << true;
        // Two presses are needed: the first goes from 3 to 0 and keeps the blue photo, the second
        // reaches card 1. Left takes no such stop and goes from 1 straight to 3.
        QTest::newRow("Right after the last card: the first")
            << "3" << QList<int>{Qt::Key_Right, Qt::Key_Right} << "1" << 1 << true << true;
        QTest::newRow("Left: the card before") << "2" << QList<int>{Qt::Key_Left} << "1" << 1 << true << true;
        QTest::newRow("Left on the first card: the last") << "1" << QList<int>{Qt::Key_Left} << "3" << 3 << true << true;
        // No step is made, so the start picture remains although the position says 1.
        QTest::newRow("Space pauses") << "1" << QList<int>{Qt::Key_Space} << "1" << 0 << false << true;
        QTest::newRow("Space again resumes") << "1" << QList<int>{Qt::Key_Space, Qt::Key_Space} << "1" << 0 << true << true;
        QTest::newRow("Right while paused stays paused")
            << "2" << QList<int>{Qt::Key_Space, Qt::Key_Right} << "3" << 3 << false << true;
        QTest::newRow("Esc closes") << "2" << QList<int>{Qt::Key_Escape} << "2" << 0 << true << false;
    }
    void keys()
    {
        QFETCH(QString, from);
        QFETCH(QList<int>, keys);
        QFETCH(QString, position);
        QFETCH(int, shown);
        QFETCH(bool, running);
        QFETCH(bool, open);
        openWindow(threeCards());
        // Puts the slideshow on a card without loading its photo, since a step reads the current
        // position from this label. From "2", Right leads to card 3 and blue.
        window->lblPosizione->setText(from);
        for (int key : keys)
            QTest::keyClick(window.get(), Qt::Key(key));
        QCOMPARE(window->lblPosizione->text(), position);
        QCOMPARE(window->Timer->isActive(), running);
        QCOMPARE(window->isVisible(), open);
        if (shown == 0)
            QVERIFY(showsStartPicture());
        else
            QVERIFY(near(shownColour().rgb(), shown == 1 ? QColor(Qt::red) : QColor(Qt::blue)));
    }

    void arrowKeyGivesTheCardAWholeInterval()
    {
        openWindow(threeCards());
        // Longer than the 5% by which the system may move a six-second timer either way.
        QTest::qWait(800);
        const int before = window->Timer->remainingTime();
        QTest::keyClick(window.get(), Qt::Key_Right);
        // A timer that was not restarted could only have less time left. In the worst case the
        // first interval is 6300 ms and the new one 5700 ms: 5700 - (6300 - 800) is still a gain
        // of 200 ms, above the 150 required.
        QVERIFY2(window->Timer->remainingTime() > before + 150,
                 qPrintable(QStringLiteral("%1 ms left before, %2 after").arg(before).arg(window->Timer->remainingTime())));
    }

    void clickCloses_data()
    {
        QTest::addColumn<bool>("onPicture");
        QTest::newRow("click on the picture") << true;
        QTest::newRow("click on the panel") << false;
    }
    void clickCloses()
    {
        QFETCH(bool, onPicture);
        openWindow(threeCards());
        // Puts a photo on screen first, so the click is tested on a card and not on the start
        // picture.
        window->cmdAvanti->click();
        if (onPicture)
            QTest::mouseClick(window->imgFoto, Qt::LeftButton, {}, window->imgFoto->pictureRect().center());
        else
            QTest::mouseClick(window->panContainer, Qt::LeftButton, {}, QPoint(2, 2));
        QVERIFY(!window->isVisible());
    }

    void pointerHidesWhileItRestsOnThePicture()
    {
        openWindow(threeCards());
        // Looked up by object name, so renaming the timer in the window breaks this test.
        auto *rest = window->findChild<QTimer *>(QStringLiteral("tmrPuntatore"));
        QVERIFY(rest);
        const QPoint middle = window->imgFoto->rect().center();
        sendMouseMove(window->imgFoto, middle);
        QVERIFY(rest->isActive());
        QVERIFY(window->imgFoto->cursor().shape() != Qt::BlankCursor);
        // Fires the rest period by hand instead of waiting for it.
        QMetaObject::invokeMethod(rest, "timeout");
        QCOMPARE(window->imgFoto->cursor().shape(), Qt::BlankCursor);
        sendMouseMove(window->imgFoto, middle + QPoint(5, 0));
        QVERIFY(window->imgFoto->cursor().shape() != Qt::BlankCursor);
    }

    void editorOpensTheSlideshowOnItsAlbum()
    {
        const QString album = threeCards();
        TfrmAlbum editor;
        // An album whose file name begins with a blank: its photos are named with that blank.
        const QString exactName = QStringLiteral(" ") + AlbumName;
        editor.lblNome->setText(exactName);
        // The blank and the tab around the path must be gone when it reaches the slideshow, while
        // the blank in the album name must survive.
        editor.lblFile->setText(QStringLiteral(" ") + album + QStringLiteral("\t"));
        QString name, file;
        bool running = false;
        // The click on cmdSlideshow returns only after the slideshow has closed, so this runs
        // inside its modal loop. The values are copied out because the dialog no longer exists
        // when they are compared.
        QTimer::singleShot(0, &editor, [&] {
            auto *slideshow = qobject_cast<TfrmSlideshow_Album *>(QApplication::activeModalWidget());
            if (!slideshow)
                return;
            name = slideshow->lblNome->text();
            file = slideshow->lblFile->text();
            running = slideshow->Timer->isActive() && slideshow->parent() == &editor;
            slideshow->cmdAvanti->click();
            QTest::mouseClick(slideshow->imgFoto, Qt::LeftButton, {}, slideshow->imgFoto->pictureRect().center());
        });
        QTimer::singleShot(5000, &editor, [&] {
            if (auto *open = QApplication::activeModalWidget())
                open->close();
        });
        editor.cmdSlideshow->click();
        QCOMPARE(name, exactName);
        QCOMPARE(file, album);
        QVERIFY(running);
        // Destroyed once closed; the editor is as it was.
        QVERIFY(editor.findChildren<TfrmSlideshow_Album *>().isEmpty());
        QCOMPARE(editor.lblPosizione->text(), QString());
        QVERIFY(desktop->shown.isEmpty());
    }
};

// Supplies main() with a QApplication. The include after it is needed because a Q_OBJECT class is
// defined in this source file.
QTEST_MAIN(TestSlideshow)
#include "tst_slideshow.moc"
