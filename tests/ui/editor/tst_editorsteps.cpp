// Steps between cards in the card editor show each card's own photo as its file is now, whether
// the photo was decoded ahead, is still being decoded, or is read on the step.
#include "ui/editor/Album.h"
#include "core/editor/CardPhoto.h"
#include "core/editor/PreviewCache.h"
#include "core/store/StorePaths.h"
#include "ui/widgets/PhotoView.h"

#include "EditorFixture.h"
#include "Photos.h"
#include "ScriptedDesktop.h"
#include "TestFolder.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QTest>

using namespace confettia;
using namespace confettia::test;
using Box = ScriptedDesktop::Box;

namespace {
// photoName spells this name out again in its literal, so the two change together; otherwise
// photos are written where PhotoPath does not look.
const QString Album = QStringLiteral("Sposi 2021");
const QString SavedExisting = QStringLiteral("Le modifiche apportate alla scheda corrente sono state salvate in archivio.");
// Has to match the frame the editor scales its previews to, since checkPhotoIsTheFileNow compares
// the two images exactly.
const QSize Frame(614, 410);
const int FileSize = 20000; // every photo of these tests, so that a replaced one can keep its size

// Card n uses entry n - 1, so an album here has at most eight cards. No colour repeats, so a photo
// taken from the wrong card shows in its colour.
const QColor CardColours[] = {Qt::red, Qt::green, Qt::blue, Qt::yellow, Qt::magenta, Qt::cyan, Qt::white, Qt::black};
// Card n's photo: its own colour and its own size.
QSize sizeOf(int card)
{
    return QSize(600 + 40 * card, 400 + 10 * card);
}
QByteArray photoOf(int card, const QColor &colour)
{
    // Both halves get one colour, which makes the centre pixel speak for the whole picture. A
    // second photo for the same card then differs in content but in neither pixel size nor file
    // size.
    return padded(jpegBytes(halves(sizeOf(card), colour, colour)), FileSize);
}

QColor centreOf(const QImage &image)
{
    // JPEG is lossy, so callers compare this colour with near() and not for equality.
    return image.pixelColor(image.width() / 2, image.height() / 2);
}
} // namespace

// Each test writes an album with openAlbum, walks it with press and reads lblPosizione to learn
// which card came up. Calling previews().waitUntilReady() between presses gives steps onto photos
// already decoded; leaving it out lets a step overtake the decodes. QObject comes first among the
// bases because moc requires it.
class TestEditorSteps : public QObject, private EditorFixture
{
    Q_OBJECT

    // An album of `cards` cards, each with a photo of its own colour.
    void openAlbum(int cards)
    {
        QList<TScheda> list;
        for (int i = 1; i <= cards; ++i) {
            list << sampleCard(QString::number(i));
            folder->write(photoName(i), photoOf(i, CardColours[i - 1]));
        }
        writeAlbum(*folder, Album, list);
        // These labels point the editor at the album. No card is opened here; the first press of a
        // walk does that.
        editor->lblFile->setText(folder->file(Album + QStringLiteral(".alb")));
        editor->lblNome->setText(Album);
    }
    static QString photoName(int card) { return QStringLiteral("Album_Fotografico/Sposi 2021_Foto_%1.jpg").arg(card); }
    QString photoPath(int card) const { return PhotoPath(Album, card); }
    // Compares pictures only, so a missing and an unreadable photo look alike; the tests tell them
    // apart with standsInForUnreadable().
    bool showsPlaceholder() const { return editor->imgFoto->image() == editor->imgBianco->image(); }

    // The card on screen shows and would store exactly what its photo file holds now.
    void checkPhotoIsTheFileNow()
    {
        const int card = editor->lblPosizione->text().toInt();
        // Read at the moment of the check, so the comparisons below use the file's present content
        // and not what it held when the album was written.
        const CardPhotoFile now = readCardPhotoFile(photoPath(card), Frame);
        QCOMPARE(now.state, CardPhotoFile::State::Read);
        QCOMPARE(editor->imgFoto->image(), now.photo.preview());
        QCOMPARE(editor->photo().fullSize(), now.photo.fullSize());
        // The preview and the size could be right while the photo kept for storing is stale, so
        // its bytes are compared too. On a walk this runs once per step and replaces the copy left
        // by the step before.
        const QString copy = folder->file(QStringLiteral("copia.jpg"));
        QVERIFY(editor->photo().saveTo(copy));
        QCOMPARE(folder->read(QStringLiteral("copia.jpg")), folder->read(photoName(card)));
    }

    void press(const QString &key)
    {
        // Page keys go to the widget with focus, so the window must be shown and a field focused
        // first. The letters click buttons, and any key other than F, P or N ends at cmdUltimo.
        if (key == QLatin1String("PgDn") || key == QLatin1String("PgUp")) {
            QTest::keyClick(QApplication::focusWidget(), key == QLatin1String("PgDn") ? Qt::Key_PageDown : Qt::Key_PageUp);
            return;
        }
        QToolButton *button = key == "F" ? editor->cmdPrimo : key == "P" ? editor->cmdIndietro
                            : key == "N" ? editor->cmdAvanti : editor->cmdUltimo;
        button->click();
    }

private slots:
    // Qt Test calls init and cleanup around each data row, so no row sees the files or photos of
    // another.
    void init() { setUp(); }
    void cleanup() { tearDown(); }

    void stepsShowEachCardsOwnPhoto_data()
    {
        QTest::addColumn<QStringList>("presses"); // F P N L, PgUp PgDn
        QTest::addColumn<bool>("neighboursReady");
        const QStringList forward{"N", "N", "N", "N", "N", "N"};
        // With six cards this visits 6, 5, 6, 5, 4, 5, 6, 1, 2, 1: turns at the end, a jump, and
        // returns to cards just left.
        const QStringList backAndForth{"L", "P", "N", "P", "P", "N", "N", "F", "N", "P"};
        const QStringList keys{"PgDn", "PgDn", "PgDn", "PgUp", "PgDn", "PgUp", "PgUp"};
        QTest::newRow("forward, neighbours decoded") << forward << true;
        QTest::newRow("forward, quicker than the decodes") << forward << false;
        QTest::newRow("back and forth, neighbours decoded") << backAndForth << true;
        QTest::newRow("back and forth, quicker than the decodes") << backAndForth << false;
        QTest::newRow("PgDown and PgUp") << keys << true;
        QTest::newRow("PgDown and PgUp, quicker than the decodes") << keys << false;
    }
    void stepsShowEachCardsOwnPhoto()
    {
        QFETCH(QStringList, presses);
        QFETCH(bool, neighboursReady);
        openAlbum(6);
        editor->show();
        QVERIFY(QTest::qWaitForWindowExposed(editor.get()));
        editor->txtTitolo->setFocus();
        for (const QString &key : presses) {
            press(key);
            const int card = editor->lblPosizione->text().toInt();
            // toInt gives 0 for text that is no number, and CardColours[card - 1] would then read
            // before the array.
            QVERIFY2(card >= 1, qPrintable(key));
            QCOMPARE(editor->txtTitolo->text(), QStringLiteral("Titolo %1").arg(card));
            QVERIFY2(near(centreOf(editor->imgFoto->image()).rgb(), CardColours[card - 1]), qPrintable(QString::number(card)));
            checkPhotoIsTheFileNow();
            // A failed check inside the helper returns from the helper alone, so the walk has to
            // stop itself here.
            if (QTest::currentTestFailed())
                return;
            // Comes after the checks, so waiting prepares the next step and cannot hide a late
            // photo on this one.
            if (neighboursReady)
                editor->previews().waitUntilReady();
        }
        QVERIFY(desktop->shown.isEmpty());
    }

    // A photo file changed by another program while it was held, decoded ahead, is shown as it is
    // now on the step that reaches it.
    void stepShowsAPhotoReplacedOnDisk_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("press");
        QTest::newRow("another photo, another size, next card") << "other size" << "N";
        QTest::newRow("another photo, another size, previous card") << "other size" << "P";
        QTest::newRow("another photo of the same size, written later") << "same size" << "N";
        QTest::newRow("deleted") << "deleted" << "N";
    }
    void stepShowsAPhotoReplacedOnDisk()
    {
        QFETCH(QString, change);
        QFETCH(QString, press);
        openAlbum(3);
        editor->cmdPrimo->click();
        // Card 2 of three is now on screen, so both 1 and 3 are neighbours and can be the target.
        editor->cmdAvanti->click();
        editor->previews().waitUntilReady();
        const int target = press == QLatin1String("N") ? 3 : 1;
        // Without the target already held, the step would simply read the file and the test would
        // prove nothing.
        QVERIFY(editor->previews().held().contains(photoPath(target)));
        const QString path = photoPath(target);
        const QDateTime written = QFileInfo(path).lastModified();
        if (change == QLatin1String("other size")) {
            folder->write(photoName(target), jpegBytes(halves({500, 700}, Qt::darkGreen, Qt::darkGreen)));
        } else if (change == QLatin1String("same size")) {
            // The size stays at 20000 bytes, so the time is what tells the files apart. Two
            // seconds is enough even for a file system that records times in two-second steps.
            folder->write(photoName(target), photoOf(target, Qt::darkGreen));
            QVERIFY(setModified(path, written.addSecs(2)));
        } else {
            QVERIFY(QFile::remove(path));
        }

        // The fetched QString press hides the method of that name, hence this->.
        this->press(press);
        QCOMPARE(editor->lblPosizione->text(), QString::number(target));
        if (change == QLatin1String("deleted")) {
            QVERIFY(showsPlaceholder());
            // A missing file means the card has no photo, which is a different state from a file
            // that is there but cannot be read.
            QVERIFY(!editor->photo().standsInForUnreadable());
        } else {
            QVERIFY(near(centreOf(editor->imgFoto->image()).rgb(), Qt::darkGreen));
            checkPhotoIsTheFileNow();
        }
    }

    // After Salva has stored a card's photo, showing that card again shows what was stored, even
    // when the file keeps its size and the clock of its drive gives it the time it had.
    void savedPhotoIsShownOnTheNextSteps_data()
    {
        QTest::addColumn<QString>("photo"); // "loaded" or "deleted"
        QTest::addColumn<bool>("sameTime");
        QTest::newRow("another photo loaded") << "loaded" << false;
        QTest::newRow("another photo loaded, same size and time") << "loaded" << true;
        QTest::newRow("photo deleted") << "deleted" << false;
    }
    void savedPhotoIsShownOnTheNextSteps()
    {
        QFETCH(QString, photo);
        QFETCH(bool, sameTime);
        openAlbum(3);
        editor->cmdPrimo->click();
        editor->cmdAvanti->click();
        editor->previews().waitUntilReady();
        const QString path = photoPath(2);
        const QDateTime written = QFileInfo(path).lastModified();
        if (photo == QLatin1String("loaded")) {
            // The answer is set before the click because the dialog is asked for during it. The
            // new photo has the pixel size and file size of the old one.
            desktop->answerOpenFile(folder->write(QStringLiteral("nuova.jpg"), photoOf(2, Qt::darkBlue)));
            editor->btnCaricaFoto->click();
        } else {
            editor->btnCancFoto->click();
        }
        editor->cmdSalva->click();
        QCOMPARE(desktop->shown, (QList<ScriptedDesktop::Shown>{{Box::Information, SavedExisting}}));
        if (sameTime) {
            QCOMPARE(QFileInfo(path).size(), qint64(FileSize));
            // Size and time now equal those of the photo replaced, so a preview decoded before
            // Salva cannot be recognised as old by these two.
            QVERIFY(setModified(path, written));
        }

        // From card 2 this goes to 3, 2, 1 and 2, so the saved card is reached from both sides,
        // each time after the decodes have finished.
        for (const char *key : {"N", "P", "P", "N"}) {
            press(key);
            editor->previews().waitUntilReady();
        }
        QCOMPARE(editor->lblPosizione->text(), QStringLiteral("2"));
        checkPhotoIsTheFileNow();
        if (photo == QLatin1String("loaded"))
            QVERIFY(near(centreOf(editor->imgFoto->image()).rgb(), Qt::darkBlue));
        else
            QCOMPARE(editor->photo().fullSize(), Frame); // the placeholder, stored as a JPEG
    }

    // A photo file that cannot be read shows the placeholder and Salva leaves it as it is, however
    // the step reached it.
    void unreadablePhotoStaysAStandIn_data()
    {
        QTest::addColumn<QStringList>("presses");
        QTest::addColumn<bool>("neighboursReady");
        QTest::newRow("decoded ahead") << QStringList{"F", "N"} << true;
        QTest::newRow("still being decoded") << QStringList{"F", "N"} << false;
        QTest::newRow("from the other side") << QStringList{"L", "P"} << true;
        QTest::newRow("away and back") << QStringList{"F", "N", "N", "P"} << true;
        QTest::newRow("reached by a jump") << QStringList{"L"} << false;
    }
    void unreadablePhotoStaysAStandIn()
    {
        QFETCH(QStringList, presses);
        QFETCH(bool, neighboursReady);
        openAlbum(3);
        // Starts with the PNG signature and goes on as plain text, so it looks like a picture but
        // cannot be decoded.
        const QByteArray unreadable("\x89PNG\r\n\x1a\n but cut short while being copied");
        // The single jump ends on card 3; the other walks end on card 2, for example F, N, N, P
        // through 1, 2, 3, 2.
        const int card = presses == QStringList{"L"} ? 3 : 2;
        folder->write(photoName(card), unreadable);
        for (const QString &key : presses) {
            press(key);
            if (neighboursReady)
                editor->previews().waitUntilReady();
        }
        QCOMPARE(editor->lblPosizione->text(), QString::number(card));
        QVERIFY(showsPlaceholder());
        QVERIFY(editor->photo().standsInForUnreadable());
        // The edit gives Salva something to store, so an untouched photo file is not just the
        // result of a save with nothing to do.
        editor->txtNote->setText(QStringLiteral("nota aggiunta"));
        editor->cmdSalva->click();
        QCOMPARE(desktop->shown, (QList<ScriptedDesktop::Shown>{{Box::Information, SavedExisting}}));
        QCOMPARE(folder->read(photoName(card)), unreadable);
    }

    // Whatever the walk, the editor holds the photos of the card on screen and of the cards that
    // cmdIndietro and cmdAvanti lead to, and no others.
    void holdsTheCardOnScreenAndItsNeighbours_data()
    {
        QTest::addColumn<QStringList>("presses");
        QTest::newRow("forward") << QStringList{"F", "N", "N", "N", "N", "N", "N", "N"};
        QTest::newRow("backward") << QStringList{"L", "P", "P", "P", "P", "P", "P", "P"};
        QTest::newRow("jumps") << QStringList{"F", "L", "P", "F", "N", "L"};
    }
    void holdsTheCardOnScreenAndItsNeighbours()
    {
        QFETCH(QStringList, presses);
        openAlbum(8);
        for (const QString &key : presses) {
            press(key);
            const int card = editor->lblPosizione->text().toInt();
            // Two paths at either end and three between: card 1 expects 1 and 2, card 5 expects 4,
            // 5 and 6, card 8 expects 7 and 8.
            QStringList expected{photoPath(card)};
            if (card > 1)
                expected << photoPath(card - 1);
            if (card < 8)
                expected << photoPath(card + 1);
            // Asked straight after the press with no wait, so photos still being decoded have to
            // be listed as well.
            QStringList held = editor->previews().held();
            QVERIFY(held.size() <= PreviewCache::MostHeld);
            held.sort();
            expected.sort();
            QCOMPARE(held, expected);
        }
    }
};

// The .moc include below is needed because a class with Q_OBJECT is defined in this .cpp file.
QTEST_MAIN(TestEditorSteps)
#include "tst_editorsteps.moc"
