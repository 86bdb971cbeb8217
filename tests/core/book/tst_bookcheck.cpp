// The check the photographer reads before the book leaves the program: each photo's printed
// resolution as its frame gives it, the photos whose stored file changed since the book was read
// (read again, their page laid out again), and the whole book's findings as the box lists them.
#include "core/book/BookCheck.h"

#include "core/book/BookPhotos.h"
#include "core/store/StorePaths.h"

#include "BookAlbum.h"
#include "Photos.h"
#include "TestFolder.h"

#include <QFile>
#include <QtTest>

using namespace confettia;
using namespace confettia::test;

Q_DECLARE_METATYPE(confettia::ChangedPhoto)

namespace {

const QString Album = QStringLiteral("Sposi");

BookPhoto photo(int position, const QSize &size, const QString &code = {}, const QString &title = {})
{
    BookPhoto p;
    p.position = position;
    p.code = code.isNull() ? QStringLiteral("SPOSI_%1").arg(position, 4, 10, QLatin1Char('0')) : code;
    p.title = title.isNull() ? QStringLiteral("Foto %1").arg(position) : title;
    p.size = size;
    return p;
}

// The album of the check's books: sharp photos of every shape, a guest's small one (3), one of
// middling size (5) and one that is sharp on a page but not across a spread (7).
const QList<BookPhoto> &albumPhotos()
{
    static const QList<BookPhoto> photos = {
        photo(1, {6000, 4000}), photo(2, {6000, 4000}), photo(3, {800, 533}),  photo(4, {4000, 6000}),
        photo(5, {1200, 800}),  photo(6, {6000, 4000}), photo(7, {3000, 2000}), photo(8, {6000, 4000}),
        photo(9, {800, 533}, QStringLiteral(""), QStringLiteral("Torta")),
    };
    return photos;
}

// 30 × 30 cm pages with 12 mm of margin: a 3:2 photo alone on a page is 276 mm wide.
Book bookOf(const QString &pages)
{
    return bookOfPages(Album, albumPhotos(), pages);
}

} // namespace

class TestBookCheck : public QObject
{
    Q_OBJECT
private slots:
    // Pixels over printed inches, on the axis that gives fewer, of the part a crop keeps.
    void printedResolution_data()
    {
        QTest::addColumn<QSize>("pixels");
        QTest::addColumn<QRectF>("frameMm");
        QTest::addColumn<QRectF>("crop");
        QTest::addColumn<int>("ppi");

        const QRectF whole(0, 0, 1, 1);
        QTest::newRow("300 ppi on 10 inches") << QSize(3000, 2000) << QRectF(10, 10, 254, 169.333) << whole << 300;
        // The guest's photo of 800 × 533 in a frame 273 mm wide.
        QTest::newRow("a guest's small photo in a large frame") << QSize(800, 533) << QRectF(0, 0, 273, 182) << whole << 74;
        QTest::newRow("the axis that gives fewer") << QSize(3000, 2000) << QRectF(0, 0, 127, 127) << whole << 400;
        QTest::newRow("the other axis") << QSize(2000, 3000) << QRectF(0, 0, 127, 127) << whole << 400;
        // Half of the photo's height fills the frame: its pixels are half as many on that axis.
        QTest::newRow("a crop keeps part of the pixels") << QSize(6000, 4000) << QRectF(0, 0, 127, 84.666)
                                                         << QRectF(0, 0.25, 1, 0.5) << 600;
        QTest::newRow("just under 200 is 199") << QSize(1999, 1999) << QRectF(0, 0, 254, 254) << whole << 199;
        QTest::newRow("no size") << QSize() << QRectF(0, 0, 100, 100) << whole << 0;
        QTest::newRow("no frame") << QSize(100, 100) << QRectF(0, 0, 0, 100) << whole << 0;
    }
    void printedResolution()
    {
        QFETCH(QSize, pixels);
        QFETCH(QRectF, frameMm);
        QFETCH(QRectF, crop);
        QFETCH(int, ppi);
        PlacedPhoto placed;
        placed.photo = photo(1, pixels);
        placed.frameMm = frameMm;
        placed.crop = crop;
        QCOMPARE(printedPpi(placed), ppi);
    }

    // What the box before the export lists, in its order: photos changed since the book was read,
    // photos under 200 ppi with their page, the picks the book does not follow, pages without a
    // photo; and the line above the list that counts them. A book with nothing to say has no box.
    void wholeBook_data()
    {
        QTest::addColumn<QString>("pages");
        QTest::addColumn<QStringList>("notInBook");
        QTest::addColumn<QStringList>("noLongerMarked");
        QTest::addColumn<QList<ChangedPhoto>>("changed");
        QTest::addColumn<QString>("summary"); // after "Prima di esportare il libro, da controllare: "
        QTest::addColumn<QStringList>("lines");

        const QStringList none;
        QTest::newRow("every photo sharp, every page filled, the half under a spread photo no empty page")
            << QStringLiteral("1|2|4|6*||8") << none << none << QList<ChangedPhoto>() << QString() << none;
        QTest::newRow("a soft photo, with its page")
            << QStringLiteral("1|3|2 8|4") << none << none << QList<ChangedPhoto>()
            << QStringLiteral("1 foto sotto i 200 ppi alla stampa.") << QStringList{QStringLiteral("Pagina 2: SPOSI_0003, 73 ppi")};
        QTest::newRow("sharp on a page, soft across a spread")
            << QStringLiteral("5|7*||2|8|1") << none << none << QList<ChangedPhoto>()
            << QStringLiteral("2 foto sotto i 200 ppi alla stampa.")
            << QStringList{QStringLiteral("Pagina 1: SPOSI_0005, 110 ppi"), QStringLiteral("Pagina 2: SPOSI_0007, 125 ppi")};
        QTest::newRow("a photo without a code named by its card")
            << QStringLiteral("1|9|2|4") << none << none << QList<ChangedPhoto>()
            << QStringLiteral("1 foto sotto i 200 ppi alla stampa.") << QStringList{QStringLiteral("Pagina 2: Torta, 73 ppi")};
        QTest::newRow("pages without photos, within and at the end")
            << QStringLiteral("1|2||4|8|") << none << none << QList<ChangedPhoto>() << QStringLiteral("2 pagine senza foto.")
            << QStringList{QStringLiteral("Pagina 3: senza foto"), QStringLiteral("Pagina 6: senza foto")};
        QTest::newRow("picks the book does not follow")
            << QStringLiteral("1|2|4|8") << QStringList{QStringLiteral("SPOSI_0010")}
            << QStringList{QStringLiteral("SPOSI_0002"), QStringLiteral("SPOSI_0004")} << QList<ChangedPhoto>()
            << QStringLiteral("1 foto selezionata non nel libro, 2 foto del libro non più selezionate.")
            << QStringList{QStringLiteral("Selezionata nell'album, non nel libro: SPOSI_0010"),
                           QStringLiteral("Nel libro, non più selezionata: SPOSI_0002"),
                           QStringLiteral("Nel libro, non più selezionata: SPOSI_0004")};

        BookPhoto before3 = albumPhotos()[2];
        before3.size = QSize(5000, 3333);
        BookPhoto before4 = albumPhotos()[3];
        before4.size = QSize(6000, 4000);
        BookPhoto before6 = albumPhotos()[5];
        before6.size = QSize(4000, 6000);
        before6.doublePage = true;
        const QList<ChangedPhoto> changed = {{before3, QSize(800, 533), 2, false},
                                             {before4, QSize(4000, 6000), 3, true},
                                             {before6, QSize(6000, 4000), 4, true}};
        QTest::newRow("everything at once, in that order")
            << QStringLiteral("1|3|4|6*||") << QStringList{QStringLiteral("SPOSI_0010")} << none << changed
            << QStringLiteral("3 foto cambiate dopo l'impaginazione, 1 foto sotto i 200 ppi alla stampa, "
                              "1 foto selezionata non nel libro, 1 pagina senza foto.")
            << QStringList{QStringLiteral("Pagina 2: SPOSI_0003, foto cambiata dopo l'impaginazione (era 5000 × 3333, ora 800 × 533)"),
                           QStringLiteral("Pagina 3: SPOSI_0004, foto cambiata dopo l'impaginazione (era 6000 × 4000, ora 4000 × 6000): "
                                          "pagina impaginata di nuovo"),
                           QStringLiteral("Pagina 4: SPOSI_0006, foto cambiata dopo l'impaginazione (era 4000 × 6000, ora 6000 × 4000): "
                                          "ritaglio rifatto"),
                           QStringLiteral("Pagina 2: SPOSI_0003, 73 ppi"),
                           QStringLiteral("Selezionata nell'album, non nel libro: SPOSI_0010"),
                           QStringLiteral("Pagina 6: senza foto")};
    }
    void wholeBook()
    {
        QFETCH(QString, pages);
        QFETCH(QStringList, notInBook);
        QFETCH(QStringList, noLongerMarked);
        QFETCH(QList<ChangedPhoto>, changed);
        QFETCH(QString, summary);
        QFETCH(QStringList, lines);

        const BookCheck check = checkBook(bookOf(pages), notInBook, noLongerMarked, changed);
        QCOMPARE(check.lines(), lines);
        QCOMPARE(check.isEmpty(), lines.isEmpty());
        if (!summary.isEmpty())
            QCOMPARE(check.summary(), QStringLiteral("Prima di esportare il libro, da controllare: ") + summary);
    }

    // The chosen photo's resolution as the status line says it.
    void statusLineText()
    {
        QCOMPARE(printedPpiText(albumPhotos()[2], 73), QStringLiteral("SPOSI_0003: 73 ppi alla stampa"));
        QCOMPARE(printedPpiText(albumPhotos()[8], 73), QStringLiteral("Torta: 73 ppi alla stampa"));
    }

    // The book's photos read again from the store: a photo of another shape has its page laid out
    // again, so that its frame has its new shape; one saved again at its shape keeps its frame; a
    // "Doppia pagina" photo keeps its spread with a new crop; a photo whose file is gone is left as
    // it is; every other page keeps its arrangement.
    void photosReadAgain_data()
    {
        QTest::addColumn<QString>("pages");
        QTest::addColumn<int>("position"); // the card whose stored photo is replaced
        QTest::addColumn<QSize>("now");    // its new photo; empty: the file removed
        QTest::addColumn<bool>("reshaped");

        QTest::newRow("landscape turned portrait: its page laid out again") << QStringLiteral("1 2|3 4|5|6") << 3 << QSize(40, 60) << true;
        QTest::newRow("saved larger at its shape: its frame kept") << QStringLiteral("1 2|3 4|5|6") << 3 << QSize(120, 80) << false;
        QTest::newRow("a pixel cut off: its frame kept exactly, the photo cropped to it") << QStringLiteral("1 2|3 4|5|6") << 3
                                                                                          << QSize(59, 40) << false;
        QTest::newRow("a spread photo of another shape: a new crop") << QStringLiteral("1|2*||3") << 2 << QSize(40, 60) << true;
        QTest::newRow("a photo gone: left as it is") << QStringLiteral("1 2|3 4|5|6") << 3 << QSize() << false;
    }
    void photosReadAgain()
    {
        QFETCH(QString, pages);
        QFETCH(int, position);
        QFETCH(QSize, now);
        QFETCH(bool, reshaped);

        TestFolder folder;
        writeBookAlbum(folder, Album, QStringLiteral("LLLPLL"));
        QList<BookPhoto> photos;
        for (int i = 1; i <= 6; ++i)
            photos << photo(i, *uprightPhotoSize(PhotoPath(Album, i)));
        const Book book = bookOfPages(Album, photos, pages);
        const QString path = PhotoPath(Album, position);
        QVERIFY(QFile::remove(path));
        if (!now.isEmpty())
            folder.write(QDir(folder.path()).relativeFilePath(path), jpegBytes(halves(now, Qt::red, Qt::blue)));

        const PhotosReadAgain read = withStoredPhotoSizes(book);
        Book wanted = book;
        const PhotoPlace place = *book.placeOf(photos[position - 1]);
        if (now.isEmpty()) {
            QVERIFY(read.changed.isEmpty());
            QCOMPARE(read.book, book);
            return;
        }
        QCOMPARE(read.changed, (QList<ChangedPhoto>{{book.photoAt(place), now, place.page, reshaped}}));
        BookPhoto &changed = wanted.page(place.page).photos[place.index];
        const double frameBefore = changed.shownAspect();
        changed.size = now;
        if (!reshaped && !changed.doublePage && changed.aspect() != frameBefore)
            changed.frameAspect = frameBefore;
        if (!reshaped)
            QCOMPARE(read.book.pageFrames(place.page), book.pageFrames(place.page));
        const QList<PlacedPhoto> placed = read.book.spreadPhotos(spreadOfPage(place.page));
        for (const PlacedPhoto &p : placed) {
            if (p.place != place)
                continue;
            // Printed at its own shape: the frame's shape is the part of the photo it shows.
            const double frame = p.frameMm.width() / p.frameMm.height();
            const double shown = now.width() * p.crop.width() / (now.height() * p.crop.height());
            QVERIFY2(std::abs(frame / shown - 1) < 1e-6, qPrintable(QStringLiteral("%1 against %2").arg(frame).arg(shown)));
        }
        for (int number = 1; number <= book.pages.size(); ++number) {
            if (number != place.page || !reshaped || book.page(number).photos[0].doublePage)
                QCOMPARE(read.book.page(number), wanted.page(number));
        }
    }
};

QTEST_GUILESS_MAIN(TestBookCheck)
#include "tst_bookcheck.moc"
