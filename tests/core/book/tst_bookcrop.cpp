// The crop of the photos that fill a spread ("Doppia pagina") or a page ("Pagina intera"): where
// it lies as laid out (a landscape's middle, a portrait's top with its faces), moved by hand in
// steps and never off the photo, kept in the saved file and through a change of format, one step of
// the history however many moves, and what the lab's JPEG shows of the photo, read back apart from
// the program.
#include "core/book/BookCheck.h"
#include "core/book/BookEdits.h"
#include "core/book/BookFile.h"
#include "core/book/BookOpening.h"
#include "core/book/BookOutput.h"
#include "core/book/BookRules.h"
#include "core/book/BookSession.h"
#include "core/book/SpreadPlanning.h"
#include "core/store/StorePaths.h"

#include "BookAlbum.h"
#include "OutputReaders.h"
#include "Photos.h"
#include "TestFolder.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUndoStack>
#include <QtTest>

#include <cmath>

using namespace confettia;
using namespace confettia::test;

namespace {

const QString Album = QStringLiteral("Sposi");
constexpr double Tolerance = 1e-6;
// On 30 × 30 cm pages with 3 mm of bleed: a spread is 606 × 306 mm, a page with its bleed 303 × 306.
constexpr double SpreadShape = 606.0 / 306;
constexpr double PageShape = 303.0 / 306;

// Card n ("Abiti n") with a photo of the shape `shape`: L 3:2, P 2:3, T 9:16, S square.
BookPhoto photoOf(int n, QChar shape)
{
    BookPhoto photo;
    photo.position = n;
    photo.code = QStringLiteral("Abiti %1").arg(n);
    photo.title = QStringLiteral("Titolo %1").arg(n);
    switch (shape.unicode()) {
    case 'L': photo.size = QSize(6000, 4000); break;
    case 'P': photo.size = QSize(4000, 6000); break;
    case 'T': photo.size = QSize(2700, 4800); break;
    default: photo.size = QSize(5000, 5000); break;
    }
    return photo;
}

// Ten pages of 30 × 30 cm: photo 1 on page 1, photo 2 in the shape given filling the spread of
// pages 2–3 ("spread") or page 2, page 3 empty ("page"), photos 3 and 4 on pages 4 and 5.
Book bookWith(QChar shape, const QString &fills)
{
    const QList<BookPhoto> album{photoOf(1, u'L'), photoOf(2, shape), photoOf(3, u'P'), photoOf(4, u'L')};
    const QString pages = fills == u"spread" ? QStringLiteral("1|2*||3|4|||||") : QStringLiteral("1|2f||3|4|||||");
    Book book = bookOfPages(Album, album, pages);
    book.format = formatOf(0, 10, 4);
    return book;
}

QRectF cropOn(const Book &book, int page)
{
    for (const PlacedPhoto &placed : book.spreadPhotos(book.spreadOfPage(page))) {
        if (placed.place.page == page)
            return placed.crop;
    }
    return {};
}

bool near(const QRectF &a, const QRectF &b)
{
    return std::abs(a.left() - b.left()) < Tolerance && std::abs(a.top() - b.top()) < Tolerance
           && std::abs(a.width() - b.width()) < Tolerance && std::abs(a.height() - b.height()) < Tolerance;
}

QString rectText(const QRectF &r)
{
    return QStringLiteral("(%1, %2, %3 × %4)").arg(r.left()).arg(r.top()).arg(r.width()).arg(r.height());
}

} // namespace

Q_DECLARE_METATYPE(QList<QPoint>)
Q_DECLARE_METATYPE(confettia::PhotoPlace)

class TestBookCrop : public QObject
{
    Q_OBJECT

private slots:
    void init() { m_folder = std::make_unique<TestFolder>(); }
    void cleanup() { m_folder.reset(); }

    void laidOut_data()
    {
        QTest::addColumn<QChar>("shape");
        QTest::addColumn<QString>("fills");
        QTest::addColumn<QRectF>("crop");

        // A 3:2 landscape across a spread keeps all its width and its middle three quarters.
        const double landscapeBand = 1.5 / SpreadShape;
        QTest::newRow("a landscape across a spread: its middle")
            << QChar(u'L') << QStringLiteral("spread") << QRectF(0, (1 - landscapeBand) / 2, 1, landscapeBand);
        // A 2:3 portrait there keeps just over a third of its height: its top third, the faces.
        QTest::newRow("a portrait across a spread: its top")
            << QChar(u'P') << QStringLiteral("spread") << QRectF(0, 0, 1, (2.0 / 3) / SpreadShape);
        // A 9:16 portrait keeps less than a third: the band centred on the top third.
        const double tallBand = (9.0 / 16) / SpreadShape;
        QTest::newRow("a tall portrait across a spread: the middle of its top third")
            << QChar(u'T') << QStringLiteral("spread") << QRectF(0, 1.0 / 6 - tallBand / 2, 1, tallBand);
        const double landscapeWidth = PageShape / 1.5;
        QTest::newRow("a landscape on a whole page: its middle")
            << QChar(u'L') << QStringLiteral("page") << QRectF((1 - landscapeWidth) / 2, 0, landscapeWidth, 1);
        QTest::newRow("a portrait on a whole page: its top")
            << QChar(u'P') << QStringLiteral("page") << QRectF(0, 0, 1, (2.0 / 3) / PageShape);
        QTest::newRow("a square on a whole page: its middle")
            << QChar(u'S') << QStringLiteral("page") << QRectF((1 - PageShape) / 2, 0, PageShape, 1);
    }
    // Laid out, and as the export and the PDF take it, the crop keeps a landscape's middle and a
    // portrait's top third.
    void laidOut()
    {
        QFETCH(QChar, shape);
        QFETCH(QString, fills);
        QFETCH(QRectF, crop);
        const Book book = bookWith(shape, fills);
        QCOMPARE(brokenRule(book).value_or(QString()), QString());
        QVERIFY2(near(cropOn(book, 2), crop), qPrintable(rectText(cropOn(book, 2))));
        const SpreadPlan plan = planOf(book, 1);
        QCOMPARE(plan.pictures.size(), 1);
        QVERIFY2(near(plan.pictures[0].crop, crop), qPrintable(rectText(plan.pictures[0].crop)));
    }

    void moves_data()
    {
        QTest::addColumn<QChar>("shape");
        QTest::addColumn<QString>("fills");
        QTest::addColumn<QList<QPoint>>("moves"); // each one press: steps right and down
        QTest::addColumn<QPointF>("shift");       // how far the crop's corner went, as a share of the photo

        const double landscapeRoom = (1 - 1.5 / SpreadShape) / 2; // above and below the middle band
        const double pageRoom = 1 - PageShape / 1.5;               // of a landscape on a whole page
        QTest::newRow("a spread photo one step down: its crop up by 2 %")
            << QChar(u'L') << QStringLiteral("spread") << QList<QPoint>{{0, 1}} << QPointF(0, -0.02);
        QTest::newRow("three steps up, one at a time")
            << QChar(u'L') << QStringLiteral("spread") << QList<QPoint>{{0, -1}, {0, -1}, {0, -1}} << QPointF(0, 0.06);
        QTest::newRow("past its top: stops at it")
            << QChar(u'L') << QStringLiteral("spread") << QList<QPoint>{{0, 5}, {0, 5}, {0, 5}} << QPointF(0, -landscapeRoom);
        QTest::newRow("past its bottom: stops at it")
            << QChar(u'L') << QStringLiteral("spread") << QList<QPoint>{{0, -20}} << QPointF(0, landscapeRoom);
        QTest::newRow("askew, where it shows all its width: down only")
            << QChar(u'L') << QStringLiteral("spread") << QList<QPoint>{{1, 1}, {-3, 1}} << QPointF(0, -0.04);
        QTest::newRow("a portrait down, at its top already: stays")
            << QChar(u'P') << QStringLiteral("spread") << QList<QPoint>{{0, 1}} << QPointF(0, 0);
        QTest::newRow("a portrait up and back down")
            << QChar(u'P') << QStringLiteral("spread") << QList<QPoint>{{0, -4}, {0, 1}} << QPointF(0, 0.06);
        QTest::newRow("a whole-page landscape to the left")
            << QChar(u'L') << QStringLiteral("page") << QList<QPoint>{{-5, 0}} << QPointF(0.1, 0);
        QTest::newRow("a whole-page landscape past its left edge")
            << QChar(u'L') << QStringLiteral("page") << QList<QPoint>{{30, 0}, {1, 0}} << QPointF(-(pageRoom / 2), 0);
    }
    // Each press moves the photo a step of 2 % of its size in its frame, its crop the other way, and
    // never so far that the frame shows past the photo's edge; the page keeps its frame, the other
    // pages are untouched, and the file gives the crop back.
    void moves()
    {
        QFETCH(QChar, shape);
        QFETCH(QString, fills);
        QFETCH(QList<QPoint>, moves);
        QFETCH(QPointF, shift);
        Book book = bookWith(shape, fills);
        const Book original = book;
        const QRectF before = cropOn(book, 2);
        for (const QPoint &steps : moves) {
            const BookEdit edit = moveCrop(book, PhotoPlace{2, 0}, steps);
            QVERIFY2(edit.ok(), qPrintable(edit.text()));
            QCOMPARE(edit.place, std::optional<PhotoPlace>(PhotoPlace{2, 0}));
        }
        const QRectF after = cropOn(book, 2);
        QVERIFY2(near(after, before.translated(shift)), qPrintable(rectText(after)));
        QVERIFY(after.left() > -Tolerance && after.top() > -Tolerance && after.right() < 1 + Tolerance && after.bottom() < 1 + Tolerance);
        QCOMPARE(brokenRule(book).value_or(QString()), QString());
        QCOMPARE(book.pageFrames(2), original.pageFrames(2));
        QCOMPARE(pagesChanged(original, book), shift.isNull() ? QList<int>() : QList<int>{2});
        if (shift.isNull())
            QCOMPARE(book, original);

        const Result<Book> read = bookFromFileContent(bookFileContent(book));
        QVERIFY2(read, qPrintable(read ? QString() : read.error()));
        QCOMPARE(*read, book);
        QVERIFY(near(cropOn(*read, 2), after));
    }

    void refused_data()
    {
        QTest::addColumn<QString>("fills");
        QTest::addColumn<PhotoPlace>("place");
        QTest::addColumn<QPoint>("steps");
        QTest::addColumn<QString>("said");

        QTest::newRow("a photo shown whole") << QStringLiteral("spread") << PhotoPlace{4, 0} << QPoint(1, 0)
            << QStringLiteral("La foto è intera nella sua cornice: con Alt e le frecce si sposta la foto solo nelle foto a "
                              "doppia pagina o a pagina intera.");
        QTest::newRow("across a landscape that shows its whole width") << QStringLiteral("spread") << PhotoPlace{2, 0} << QPoint(-1, 0)
            << QStringLiteral("La foto mostra già tutta la sua larghezza: nella cornice si sposta solo in alto e in basso, "
                              "o anche di lato dopo averla inquadrata più da vicino con Alt e +.");
        QTest::newRow("down a landscape that shows its whole height") << QStringLiteral("page") << PhotoPlace{2, 0} << QPoint(0, 1)
            << QStringLiteral("La foto mostra già tutta la sua altezza: nella cornice si sposta solo a destra e a sinistra, "
                              "o anche in alto e in basso dopo averla inquadrata più da vicino con Alt e +.");
    }
    // Where there is no crop to move, or none that way, the move is refused, saying why, and the
    // book is untouched.
    void refused()
    {
        QFETCH(QString, fills);
        QFETCH(PhotoPlace, place);
        QFETCH(QPoint, steps);
        QFETCH(QString, said);
        Book book = bookWith(u'L', fills);
        const Book original = book;
        const BookEdit edit = moveCrop(book, place, steps);
        QVERIFY(!edit.ok());
        QCOMPARE(edit.text(), said);
        QCOMPARE(book, original);
    }

    void closer_data()
    {
        QTest::addColumn<QString>("fills");
        QTest::addColumn<QList<int>>("steps"); // Alt + "+" (positive) and Alt + "-" (negative), in turn
        QTest::addColumn<double>("zoom");

        QTest::newRow("a landscape across a spread, two steps closer") << QStringLiteral("spread") << QList<int>{1, 1} << 1.2;
        QTest::newRow("far past twice: stops at twice") << QStringLiteral("spread") << QList<int>{25} << 2.0;
        QTest::newRow("wider than the largest crop: stays") << QStringLiteral("spread") << QList<int>{-1} << 1.0;
        QTest::newRow("in and out again: the book's crop") << QStringLiteral("spread") << QList<int>{3, -1, -2} << 1.0;
        QTest::newRow("a whole-page landscape, half way") << QStringLiteral("page") << QList<int>{5} << 1.5;
    }
    // Framed closer, the crop shrinks around the middle of what it showed, never past twice and
    // never wider than the largest crop; back out to the largest, the photo follows the book's
    // crop again and the file keeps nothing of it.
    void closer()
    {
        QFETCH(QString, fills);
        QFETCH(QList<int>, steps);
        QFETCH(double, zoom);
        Book book = bookWith(u'L', fills);
        const int page = 2;
        const QRectF largest = cropOn(book, page);
        for (const int step : steps)
            QVERIFY(zoomCrop(book, PhotoPlace{page, 0}, step).ok());
        const BookPhoto &photo = book.photoAt(PhotoPlace{page, 0});
        QVERIFY2(std::abs(photo.cropZoom - zoom) < Tolerance, qPrintable(QString::number(photo.cropZoom)));
        const QRectF crop = cropOn(book, page);
        QVERIFY2(std::abs(crop.width() - largest.width() / zoom) < Tolerance, qPrintable(rectText(crop)));
        QVERIFY2(std::abs(crop.height() - largest.height() / zoom) < Tolerance, qPrintable(rectText(crop)));
        QVERIFY2((crop.center() - largest.center()).manhattanLength() < Tolerance, qPrintable(rectText(crop)));
        QCOMPARE(photo.cropShare.has_value(), zoom > 1);
        QCOMPARE(bookFileContent(book).contains("\"cropZoom\""), zoom > 1);
        const Result<Book> read = bookFromFileContent(bookFileContent(book));
        QVERIFY2(read, qPrintable(read ? QString() : read.error()));
        QCOMPARE(*read, book);
    }

    // A 3:2 photo across a 2:1 spread shows its whole width, so its middle (a face, often) lies
    // on the fold and cannot be moved sideways; framed closer it can, and the check reports the
    // lower resolution it then prints at.
    void closerMovesOffTheFold()
    {
        Book book = bookWith(u'L', QStringLiteral("spread"));
        const PhotoPlace place{2, 0};
        QVERIFY(!moveCrop(book, place, QPoint(-1, 0)).ok());
        const int sharp = printedPpiAt(book, place);
        QVERIFY(zoomCrop(book, place, 2).ok());
        const QRectF before = cropOn(book, 2);
        QVERIFY(moveCrop(book, place, QPoint(-3, 0)).ok());
        const QRectF moved = cropOn(book, 2);
        QVERIFY2(std::abs(moved.left() - (before.left() + 3 * CropStep)) < Tolerance, qPrintable(rectText(moved)));
        const int closer = printedPpiAt(book, place);
        QVERIFY2(std::abs(closer - sharp / 1.2) <= 1, qPrintable(QStringLiteral("%1 ppi, then %2").arg(sharp).arg(closer)));
        // Framed wider again, the crop grows around the middle it had, inside the photo.
        QVERIFY(zoomCrop(book, place, -2).ok());
        const QRectF wider = cropOn(book, 2);
        QVERIFY(QRectF(0, 0, 1, 1).contains(wider));
        QVERIFY(near(wider, cropOn(bookWith(u'L', QStringLiteral("spread")), 2)));
        QVERIFY(!zoomCrop(book, PhotoPlace{4, 0}, 1).ok());
    }

    void keptAcrossEdits_data()
    {
        QTest::addColumn<QString>("edit");
        QTest::addColumn<bool>("kept"); // the crop moved by hand survives the edit

        QTest::newRow("Doppia pagina off: shown whole") << QStringLiteral("double") << false;
        QTest::newRow("Foto da sola: shown whole") << QStringLiteral("alone") << false;
        QTest::newRow("Pagina intera: still cropped") << QStringLiteral("fullPage") << true;
        QTest::newRow("swapped onto an ordinary page") << QStringLiteral("swap") << false;
        QTest::newRow("Impagina di nuovo") << QStringLiteral("again") << true;
    }
    // A crop placed by hand stays with the photo while it fills a page or a spread, and goes when
    // the photo is shown whole: the book never keeps a crop it does not use.
    void keptAcrossEdits()
    {
        QFETCH(QString, edit);
        QFETCH(bool, kept);
        Book book = bookWith(u'L', QStringLiteral("spread"));
        QVERIFY(moveCrop(book, PhotoPlace{2, 0}, QPoint(0, 3)).ok());
        const std::optional<QPointF> share = book.photoAt(PhotoPlace{2, 0}).cropShare;
        QVERIFY(share);
        BookEdit done;
        if (edit == u"double")
            done = toggleDoublePage(book, PhotoPlace{2, 0});
        else if (edit == u"alone")
            done = toggleRoom(book, PhotoPlace{2, 0}, PhotoRoom::Alone);
        else if (edit == u"fullPage")
            done = toggleRoom(book, PhotoPlace{2, 0}, PhotoRoom::FullPage);
        else if (edit == u"swap")
            done = swapPhotos(book, PhotoPlace{2, 0}, PhotoPlace{5, 0});
        else {
            const BookLayout again = layOutAgain(book);
            QVERIFY(again.ok());
            book = again.book;
        }
        QVERIFY2(edit == u"again" || done.ok(), qPrintable(done.text()));
        QCOMPARE(brokenRule(book).value_or(QString()), QString());
        const BookPhoto &moved = book.photoAt(*book.placeOf(photoOf(2, u'L')));
        QCOMPARE(moved.cropShare, kept ? share : std::nullopt);
    }

    // A change of format keeps where the crop was placed as a share of the room it has to move: a
    // photo moved to its edge stays at its edge, one moved half way stays half way.
    void formatChange()
    {
        Book book = bookWith(u'L', QStringLiteral("page"));
        QVERIFY(moveCrop(book, PhotoPlace{2, 0}, QPoint(-50, 0)).ok());
        QCOMPARE(cropOn(book, 2).right(), 1.0);
        // 40 × 30 cm: a landscape page, on which the photo is cropped less.
        const BookLayout wider = reformatted(book, formatOf(5, 10, 4));
        QVERIFY(wider.ok());
        const std::optional<PhotoPlace> place = wider.book.placeOf(photoOf(2, u'L'));
        QVERIFY(place);
        QCOMPARE(wider.book.pageKind(place->page), PageKind::FullPage);
        const QRectF crop = cropOn(wider.book, place->page);
        QVERIFY2(crop.width() > cropOn(book, 2).width() + 0.1, qPrintable(rectText(crop)));
        QVERIFY2(std::abs(crop.right() - 1) < Tolerance, qPrintable(rectText(crop)));

        Book halfWay = bookWith(u'L', QStringLiteral("page"));
        const double room = 1 - cropOn(halfWay, 2).width();
        QVERIFY(moveCrop(halfWay, PhotoPlace{2, 0}, QPoint(-50, 0)).ok());
        QVERIFY(moveCrop(halfWay, PhotoPlace{2, 0}, QPoint(int(std::round(room / 2 / CropStep)), 0)).ok());
        const double share = cropOn(halfWay, 2).left() / room;
        const BookLayout again = reformatted(halfWay, formatOf(5, 10, 4));
        const QRectF there = cropOn(again.book, again.book.placeOf(photoOf(2, u'L'))->page);
        QVERIFY(std::abs(there.left() / (1 - there.width()) - share) < Tolerance);
    }

    // The file keeps the crop placed by hand as two shares and nothing for a crop where the book
    // puts it; a file without the key reads as the book's crop, one with shares off the photo, or
    // with a crop on a photo shown whole, is damaged.
    void savedFile()
    {
        Book book = bookWith(u'P', QStringLiteral("spread"));
        QVERIFY(!bookFileContent(book).contains("\"crop\""));
        QVERIFY(moveCrop(book, PhotoPlace{2, 0}, QPoint(0, -5)).ok());
        const QJsonObject root = QJsonDocument::fromJson(bookFileContent(book)).object();
        const QJsonObject photo = root[QStringLiteral("pages")].toArray()[1].toObject()[QStringLiteral("photos")].toArray()[0].toObject();
        const QJsonArray crop = photo[QStringLiteral("crop")].toArray();
        QCOMPARE(crop.size(), 2);
        QCOMPARE(crop[0].toDouble(), 0.5);
        QVERIFY(crop[1].toDouble() > 0 && crop[1].toDouble() < 1);

        const auto withCrop = [&](const QJsonValue &value, int page) {
            QJsonObject changed = root;
            QJsonArray pages = changed[QStringLiteral("pages")].toArray();
            QJsonObject p = pages[page].toObject();
            QJsonArray photos = p[QStringLiteral("photos")].toArray();
            QJsonObject o = photos[0].toObject();
            o.insert(QStringLiteral("crop"), value);
            photos[0] = o;
            p.insert(QStringLiteral("photos"), photos);
            pages[page] = p;
            changed.insert(QStringLiteral("pages"), pages);
            return bookFromFileContent(QJsonDocument(changed).toJson());
        };
        QVERIFY(withCrop(QJsonArray{0.5, 0.25}, 1));
        const Result<Book> off = withCrop(QJsonArray{0.5, 1.5}, 1);
        QVERIFY(!off);
        QCOMPARE(off.error(), QStringLiteral("il valore \"crop\" non è valido"));
        QVERIFY(!withCrop(QStringLiteral("centro"), 1));
        QVERIFY(!withCrop(QJsonArray{0.5}, 1));
        const Result<Book> whole = withCrop(QJsonArray{0.5, 0.5}, 3);
        QVERIFY(!whole);
        QCOMPARE(whole.error(), QStringLiteral("la foto Abiti 3 della pagina 4 ha un ritaglio che non può avere"));
    }

    // In the window's session the moves of one photo's crop, however many, are one step: Ctrl+Z
    // puts the crop back where it was before them, Ctrl+Y where they left it; a move of another
    // photo is a step of its own, and moves that bring the crop back where it was leave none.
    void oneStepOfTheHistory()
    {
        BookSession session;
        Book book = bookWith(u'L', QStringLiteral("spread"));
        book.page(5).photos[0].room = PhotoRoom::FullPage;
        book.page(5).photos[0].roomByHand = true;
        arrangeAnew(book, 5);
        QCOMPARE(brokenRule(book).value_or(QString()), QString());
        session.open(book, true);
        for (int i = 0; i < 3; ++i)
            QVERIFY(session.moveCrop(PhotoPlace{2, 0}, QPoint(0, 1)).ok());
        QCOMPARE(session.undoStack()->count(), 1);
        const Book moved = session.book();
        QVERIFY(near(cropOn(moved, 2), cropOn(book, 2).translated(0, -0.06)));
        QCOMPARE(session.changedPages(), QList<int>{2});
        QCOMPARE(*readSavedBook(Album), moved);

        QVERIFY(session.moveCrop(PhotoPlace{5, 0}, QPoint(1, 0)).ok());
        QCOMPARE(session.undoStack()->count(), 2);
        session.undo();
        QCOMPARE(session.book(), moved);
        session.undo();
        QCOMPARE(session.book(), book);
        QCOMPARE(*readSavedBook(Album), book);
        session.redo();
        QCOMPARE(session.book(), moved);
        session.undo();

        QVERIFY(session.moveCrop(PhotoPlace{2, 0}, QPoint(0, 2)).ok());
        QVERIFY(session.moveCrop(PhotoPlace{2, 0}, QPoint(0, -2)).ok());
        QCOMPARE(session.undoStack()->count(), 0);
        QCOMPARE(session.book(), book);
    }

    void labFile_data()
    {
        QTest::addColumn<QString>("fills");
        QTest::addColumn<QSize>("stored");
        QTest::addColumn<int>("bandsAcross"); // Qt::Horizontal: bands from top to bottom
        QTest::addColumn<QPoint>("steps");
        QTest::addColumn<QPointF>("pointMm");  // on the spread
        QTest::addColumn<int>("band");         // the band seen there: 0, 1, 2

        // 20 × 20 cm pages: a spread is 406 × 206 mm, its left page with the bleed 203 × 206.
        const QPoint none;
        QTest::newRow("a landscape across the spread, as laid out: its middle")
            << QStringLiteral("spread") << QSize(600, 400) << int(Qt::Horizontal) << none << QPointF(100, 68) << 1;
        QTest::newRow("the same moved down to its top")
            << QStringLiteral("spread") << QSize(600, 400) << int(Qt::Horizontal) << QPoint(0, 20) << QPointF(100, 68) << 0;
        QTest::newRow("a portrait across the spread, as laid out: its top, low on the spread")
            << QStringLiteral("spread") << QSize(400, 600) << int(Qt::Horizontal) << none << QPointF(100, 190) << 0;
        QTest::newRow("a portrait on a whole page, as laid out: its middle at the page's foot")
            << QStringLiteral("page") << QSize(400, 600) << int(Qt::Horizontal) << none << QPointF(100, 195) << 1;
        QTest::newRow("the same moved up to its foot: its foot below the page's middle")
            << QStringLiteral("page") << QSize(400, 600) << int(Qt::Horizontal) << QPoint(0, -30) << QPointF(100, 128) << 2;
        QTest::newRow("a landscape on a whole page moved left")
            << QStringLiteral("page") << QSize(600, 400) << int(Qt::Vertical) << QPoint(-30, 0) << QPointF(15, 100) << 1;
    }
    // The lab's JPEG, read back by Pillow, shows the part of the photo the crop keeps: where the
    // book puts it, and another part once the crop is moved.
    void labFile()
    {
        QFETCH(QString, fills);
        QFETCH(QSize, stored);
        QFETCH(int, bandsAcross);
        QFETCH(QPoint, steps);
        QFETCH(QPointF, pointMm);
        QFETCH(int, band);
        const QList<QColor> colours{QColor(200, 30, 40), QColor(30, 170, 60), QColor(40, 60, 200)};
        QDir().mkpath(ProgramFolder::filePath(PhotoStoreFolder));
        QFile file(PhotoPath(Album, 2));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(jpegBytes(bands(stored, colours, Qt::Orientation(bandsAcross)), 95));
        file.close();

        Book book = bookWith(stored.width() > stored.height() ? u'L' : u'P', fills);
        book.format = formatOf(2, 10, 4);
        book.page(2).photos[0].size = stored;
        if (!steps.isNull())
            QVERIFY(moveCrop(book, PhotoPlace{2, 0}, steps).ok());
        const QString out = m_folder->file(QStringLiteral("laboratorio"));
        QVERIFY(QDir().mkpath(out));
        const std::atomic<bool> cancelled{false};
        const BookOutputResult result = exportForLab({planOf(book, 1)}, int(book.pages.size()), out, Album, {}, cancelled);
        QVERIFY2(result.ok(), qPrintable(result.failure));
        const QPoint pixel(int(pointMm.x() * 300 / 25.4), int(pointMm.y() * 300 / 25.4));
        const PictureFacts read = readPicture(result.files.value(0), {pixel});
        QVERIFY2(read.error.isEmpty(), qPrintable(read.error));
        QVERIFY2(near(read.samples.value(0).rgb(), colours[band], 12),
                 qPrintable(QStringLiteral("%1 %2 %3").arg(read.samples.value(0).red()).arg(read.samples.value(0).green()).arg(read.samples.value(0).blue())));
    }

private:
    std::unique_ptr<TestFolder> m_folder;
};

QTEST_GUILESS_MAIN(TestBookCrop)
#include "tst_bookcrop.moc"
