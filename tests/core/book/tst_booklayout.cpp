// The album book's layout: every page's photos whole, at their own shape, exactly the gap apart,
// inside the safe area of their page; album order kept; the pages and "Foto per pagina" respected;
// a "Doppia pagina" photo alone on a two-page spread.
#include "core/book/BookLayout.h"
#include "core/book/BookRules.h"
#include "core/book/BookStatistics.h"
#include "core/book/SpreadPlanning.h"
#include "core/store/StorePaths.h"

#include "BookAlbum.h"
#include "TestFolder.h"

#include <QtTest>

#include <cmath>

using namespace confettia;
using namespace confettia::test;

namespace {

constexpr double Tolerance = 1e-6; // mm

// Photos of the shapes a code names, one letter each, repeated to `count`: L landscape 3:2,
// P portrait 2:3, W 16:9, S square, A panorama 3:1, T tall 1:3. A letter after "*" (as "L*")
// is a "Doppia pagina" photo.
QList<BookPhoto> photosOf(const QString &pattern, int count)
{
    struct Shape
    {
        QChar letter;
        QSize size;
    };
    const QList<Shape> shapes{{u'L', {6000, 4000}}, {u'P', {4000, 6000}}, {u'W', {6400, 3600}},
                              {u'S', {5000, 5000}}, {u'A', {9000, 3000}}, {u'T', {2000, 6000}}};
    QList<QPair<QSize, bool>> cycle;
    for (int i = 0; i < pattern.size(); ++i) {
        for (const Shape &s : shapes) {
            if (s.letter == pattern[i])
                cycle.push_back({s.size, i + 1 < pattern.size() && pattern[i + 1] == u'*'});
        }
    }
    QList<BookPhoto> photos;
    for (int i = 0; i < count; ++i) {
        const auto &[size, doublePage] = cycle[i % cycle.size()];
        BookPhoto photo;
        photo.position = i + 1;
        photo.code = QStringLiteral("F%1").arg(i + 1);
        photo.title = QStringLiteral("Foto %1").arg(i + 1);
        photo.size = size;
        photo.doublePage = doublePage;
        photos.push_back(photo);
    }
    return photos;
}

// Whether a tree's root sets one part in as an inset ("V>pp").
bool hasInset(const QString &tree)
{
    return tree.size() > 1 && QStringLiteral("<>{}").contains(tree[1]);
}

bool overlapsOpen(double a0, double a1, double b0, double b1)
{
    return std::min(a1, b1) - std::max(a0, b0) > Tolerance;
}

// The rules of one page's frames, `area` its safe area: inside it, each at its photo's shape within
// 0.5 %, no two closer than the gap, and every photo that does not reach the edge of the group on
// one side has its neighbour on that side exactly the gap away; beside an inset (`inset`), where
// white space may stand instead, a neighbour there is exactly the gap away.
void checkFrames(const QList<QRectF> &frames, const QList<double> &aspects, const QRectF &area, double gap, const QString &where,
                 bool inset = false)
{
    QCOMPARE(frames.size(), aspects.size());
    QRectF group;
    for (int i = 0; i < frames.size(); ++i) {
        const QRectF &f = frames[i];
        QVERIFY2(f.width() > 0 && f.height() > 0, qPrintable(where));
        QVERIFY2(f.left() >= area.left() - Tolerance && f.top() >= area.top() - Tolerance && f.right() <= area.right() + Tolerance
                     && f.bottom() <= area.bottom() + Tolerance,
                 qPrintable(QStringLiteral("%1: photo %2 outside the safe area").arg(where).arg(i)));
        const double shape = f.width() / f.height();
        QVERIFY2(std::abs(shape / aspects[i] - 1) <= 0.005, qPrintable(QStringLiteral("%1: photo %2 cropped or stretched").arg(where).arg(i)));
        group = group.isNull() ? f : group.united(f);
    }
    for (int i = 0; i < frames.size(); ++i) {
        const QRectF &f = frames[i];
        double right = HUGE_VAL, below = HUGE_VAL;
        for (int j = 0; j < frames.size(); ++j) {
            if (i == j)
                continue;
            const QRectF &g = frames[j];
            const double apartX = std::max(g.left() - f.right(), f.left() - g.right());
            const double apartY = std::max(g.top() - f.bottom(), f.top() - g.bottom());
            QVERIFY2(std::max(apartX, apartY) >= gap - Tolerance,
                     qPrintable(QStringLiteral("%1: photos %2 and %3 closer than the gap").arg(where).arg(i).arg(j)));
            if (overlapsOpen(f.top(), f.bottom(), g.top(), g.bottom()) && g.left() >= f.right() - Tolerance)
                right = std::min(right, g.left() - f.right());
            if (overlapsOpen(f.left(), f.right(), g.left(), g.right()) && g.top() >= f.bottom() - Tolerance)
                below = std::min(below, g.top() - f.bottom());
        }
        if (f.right() < group.right() - Tolerance && !(inset && right == HUGE_VAL))
            QVERIFY2(std::abs(right - gap) <= Tolerance, qPrintable(QStringLiteral("%1: photo %2 not the gap from its right neighbour").arg(where).arg(i)));
        if (f.bottom() < group.bottom() - Tolerance && !(inset && below == HUGE_VAL))
            QVERIFY2(std::abs(below - gap) <= Tolerance, qPrintable(QStringLiteral("%1: photo %2 not the gap from the one below").arg(where).arg(i)));
    }
    // The group fills the area on one side at least, and is centred.
    QVERIFY2(std::abs(group.width() - area.width()) <= Tolerance || std::abs(group.height() - area.height()) <= Tolerance,
             qPrintable(where + QStringLiteral(": the photos could be larger")));
    QVERIFY2((group.center() - area.center()).manhattanLength() <= 2 * Tolerance, qPrintable(where + QStringLiteral(": not centred")));
}

QList<double> aspectsOf(const QList<BookPhoto> &photos)
{
    QList<double> aspects;
    for (const BookPhoto &p : photos)
        aspects.push_back(p.aspect());
    return aspects;
}

} // namespace

class TestBookLayout : public QObject
{
    Q_OBJECT

private slots:
    void arrangements_data();
    void arrangements();
    void insets_data();
    void insets();
    void book_data();
    void book();
    void tooManyPhotos_data();
    void tooManyPhotos();
    void spreads_data();
    void spreads();
    void proposedPages_data();
    void proposedPages();
    void spreadPlan();
};

void TestBookLayout::arrangements_data()
{
    QTest::addColumn<QString>("shapes");
    QTest::addColumn<QRectF>("area");
    QTest::addColumn<double>("gap");
    // Distinct arrangements that reach the coverage floor, or all of them when none does.
    QTest::addColumn<int>("kept");

    const QRectF square(15, 15, 276, 276);
    QTest::newRow("one landscape") << "L" << square << 4.0 << 1;
    QTest::newRow("one panorama, under the floor") << "A" << square << 4.0 << 1;
    // Stacked, and a large one with the other under its left or right end, or above them; side by
    // side covers too little.
    QTest::newRow("two landscapes") << "LL" << square << 4.0 << 5;
    QTest::newRow("two portraits") << "PP" << square << 4.0 << 5;
    QTest::newRow("three mixed") << "LPW" << square << 4.0 << 2;
    QTest::newRow("four landscapes, wide gap") << "LLLL" << square << 20.0 << KeptArrangements;
    QTest::newRow("five, no gap") << "LPSWL" << square << 0.0 << KeptArrangements;
    QTest::newRow("six of every shape") << "LPWSAT" << square << 4.0 << KeptArrangements;
    QTest::newRow("six on a landscape page") << "PPPPPP" << QRectF(12, 12, 376, 276) << 4.0 << KeptArrangements;
    QTest::newRow("panoramas on a tall page") << "AAA" << QRectF(12, 12, 176, 276) << 8.0 << 1;
}

// Every kept arrangement keeps the page's rules and the coverage floor; they are distinct, best
// first, and the photos are the tree's leaves in reading order.
void TestBookLayout::arrangements()
{
    QFETCH(QString, shapes);
    QFETCH(QRectF, area);
    QFETCH(double, gap);
    QFETCH(int, kept);
    const QList<double> aspects = aspectsOf(photosOf(shapes, int(shapes.size())));
    const QList<PageArrangement> arrangements = bestArrangements(aspects, area, gap);
    QCOMPARE(arrangements.size(), kept);
    for (int k = 0; k < arrangements.size(); ++k) {
        const PageArrangement &a = arrangements[k];
        checkFrames(a.frames, aspects, area, gap, QStringLiteral("arrangement %1 (%2)").arg(k).arg(a.tree), hasInset(a.tree));
        if (QTest::currentTestFailed())
            return;
        QVERIFY(isPageTree(a.tree, int(aspects.size())));
        QCOMPARE(a.coverage >= CoverageFloor, arrangements.front().coverage >= CoverageFloor);
        // The same frames again from the tree alone, as a reopened book gets them.
        const std::optional<PageArrangement> again = arrangePage(aspects, a.tree, area, gap);
        QVERIFY(again);
        QCOMPARE(again->frames, a.frames);
        if (k > 0)
            QVERIFY(arrangements[k - 1].score >= a.score);
        for (int other = 0; other < k; ++other)
            QVERIFY2(arrangements[other].frames != a.frames, "two kept arrangements place the photos alike");
        double covered = 0;
        for (const QRectF &f : a.frames)
            covered += f.width() * f.height();
        QVERIFY(std::abs(covered / (area.width() * area.height()) - a.coverage) < 1e-9);
    }
    // Reading order: in "HpV.." the first photo is left of the rest; in "Vp.." above them.
    for (const PageArrangement &a : arrangements) {
        if (a.tree.startsWith(QLatin1String("Hp")))
            for (int i = 1; i < a.frames.size(); ++i)
                QVERIFY(a.frames[0].right() + gap <= a.frames[i].left() + Tolerance);
        if (a.tree.startsWith(QLatin1String("Vp")))
            for (int i = 1; i < a.frames.size(); ++i)
                QVERIFY(a.frames[0].bottom() + gap <= a.frames[i].top() + Tolerance);
    }
}

void TestBookLayout::insets_data()
{
    QTest::addColumn<QString>("shapes");
    QTest::addColumn<QString>("tree");
    QTest::addColumn<QList<QRectF>>("frames"); // none: no such arrangement

    // A safe area of 276 mm at (15, 15), photos 4 mm apart: a 3:2 photo across it is 184 high and
    // leaves 88 for a 3:2 inset 132 wide; a 2:3 photo down it is 184 wide and leaves 88 for an
    // inset 132 high.
    const QRectF across(15, 15, 276, 184);
    QTest::newRow("large above, small under its left end") << "LL" << "V<pp" << QList<QRectF>{across, {15, 203, 132, 88}};
    QTest::newRow("large above, small under its right end") << "LL" << "V>pp" << QList<QRectF>{across, {159, 203, 132, 88}};
    QTest::newRow("small above the left end of a large one")
        << "LL" << "V{pp" << QList<QRectF>{{15, 15, 132, 88}, {15, 107, 276, 184}};
    QTest::newRow("small above the right end of a large one")
        << "LL" << "V}pp" << QList<QRectF>{{159, 15, 132, 88}, {15, 107, 276, 184}};
    QTest::newRow("large on the left, small at the top right")
        << "PP" << "H<pp" << QList<QRectF>{{15, 15, 184, 276}, {203, 15, 88, 132}};
    QTest::newRow("small at the bottom left, large on the right")
        << "PP" << "H}pp" << QList<QRectF>{{15, 159, 88, 132}, {107, 15, 184, 276}};
    // A portrait under a landscape would be 59 wide, a stamp in a corner; a landscape beside a
    // portrait would be 88 high at most across a 184 one: both too small to be an inset. A
    // landscape cannot run down the page's height.
    QTest::newRow("an inset too small") << "LP" << "V>pp" << QList<QRectF>{};
    QTest::newRow("nothing left across") << "LL" << "H<pp" << QList<QRectF>{};
    // The inset is one photo, and only the root's cut makes one.
    QTest::newRow("a group as the inset") << "LLL" << "V>pHpp" << QList<QRectF>{};
    QTest::newRow("an inset below the root") << "LLL" << "VpV>pp" << QList<QRectF>{};
}

// A large photo (or group) spanning the page with a smaller one set against one end of the cut:
// placed exactly, or refused when it would not read as an inset.
void TestBookLayout::insets()
{
    QFETCH(QString, shapes);
    QFETCH(QString, tree);
    QFETCH(QList<QRectF>, frames);
    const QList<double> aspects = aspectsOf(photosOf(shapes, int(shapes.size())));
    const std::optional<PageArrangement> arranged = arrangePage(aspects, tree, QRectF(15, 15, 276, 276), 4);
    QCOMPARE(bool(arranged), !frames.isEmpty());
    if (!arranged)
        return;
    QVERIFY(sameFrames(arranged->frames, frames));
    QCOMPARE(arranged->band, 0.0);
}

void TestBookLayout::book_data()
{
    QTest::addColumn<QString>("shapes");
    QTest::addColumn<int>("count");
    QTest::addColumn<BookFormat>("format");

    QTest::newRow("one photo") << "L" << 1 << formatOf(0, 10, 4);
    QTest::newRow("fewer photos than pages") << "LP" << 7 << formatOf(0, 12, 4);
    QTest::newRow("the usual book") << "LLLLLLLLPPPPPPWS" << 150 << formatOf(0, 60, 4);
    QTest::newRow("every page full") << "LP" << 40 << formatOf(2, 10, 4);
    QTest::newRow("600 photos, six a page") << "LLPWS" << 600 << formatOf(0, 100, 6);
    QTest::newRow("one a page") << "LPWS" << 10 << formatOf(3, 10, 1);
    QTest::newRow("landscape pages") << "LPWSAT" << 60 << formatOf(5, 20, 5);
    QTest::newRow("tall pages, wide gap") << "LPWSAT" << 60 << [] { BookFormat f = formatOf(4, 20, 6); f.gapMm = 20; f.marginMm = 30; return f; }();
    QTest::newRow("spread photos") << "LLPL*LPPSLWLLPPLLS*WL" << 19 << formatOf(0, 20, 4);
    QTest::newRow("a spread photo first") << "L*PLLW" << 5 << formatOf(0, 10, 4);
    QTest::newRow("spread photos in a row") << "L*P*" << 4 << formatOf(0, 10, 4);
    QTest::newRow("a spread photo last") << QString(27, u'L') + "P*" << 28 << formatOf(0, 10, 4);
}

// The layout of a whole book keeps every rule.
void TestBookLayout::book()
{
    QFETCH(QString, shapes);
    QFETCH(int, count);
    QFETCH(BookFormat, format);
    const QList<BookPhoto> photos = photosOf(shapes, count);
    const BookLayout layout = layOutBook(QStringLiteral("Sposi"), photos, format);
    QVERIFY(layout.ok());
    const Book &book = layout.book;
    QCOMPARE(book.pages.size(), format.pages);
    QCOMPARE(brokenRule(book), std::nullopt);
    // Album order across pages and within each, every photo as it was given but for its room.
    QList<BookPhoto> laidOut = book.photos();
    QCOMPARE(laidOut.size(), photos.size());
    for (int i = 0; i < laidOut.size(); ++i) {
        laidOut[i].room = photos[i].room;
        QCOMPARE(laidOut[i], photos[i]);
    }

    const SpreadGeometry geometry(format);
    bool emptySeen = false;
    int spreadPhotos = 0;
    for (int number = 1; number <= format.pages; ++number) {
        const BookPage &page = book.page(number);
        QVERIFY(page.photos.size() <= format.maxPerPage);
        // Empty pages only at the end, or before and under a "Doppia pagina" photo.
        const bool spreadNext = number + 1 <= format.pages && book.holdsSpreadPhoto(number + 1);
        if (page.photos.isEmpty() && !book.isUnderSpreadPhoto(number) && !spreadNext)
            emptySeen = true;
        else if (!page.photos.isEmpty())
            QVERIFY2(!emptySeen, qPrintable(QStringLiteral("page %1 follows an empty page").arg(number)));
        if (book.holdsSpreadPhoto(number)) {
            ++spreadPhotos;
            continue;
        }
        if (page.photos.isEmpty())
            continue;
        const QRectF safe = geometry.safeArea(sideOfPage(number));
        checkFrames(book.pageFrames(number), aspectsOf(page.photos), safe, format.gapMm, QStringLiteral("page %1").arg(number),
                    hasInset(page.tree));
        if (QTest::currentTestFailed())
            return;
        // Nothing crosses the spine, whichever side the page is on.
        for (const QRectF &f : book.pageFrames(number))
            QVERIFY(sideOfPage(number) == PageSide::Left ? f.right() < geometry.spineX() : f.left() > geometry.spineX());
    }
    QCOMPARE(spreadPhotos, int(std::count_if(photos.cbegin(), photos.cend(), [](const BookPhoto &p) { return p.doublePage; })));

    // A "Doppia pagina" photo is alone on a two-page spread and fills it, bleed included, cropped
    // evenly to the spread's shape.
    for (int s = 0; s < book.spreadCount(); ++s) {
        const QList<PlacedPhoto> placed = book.spreadPhotos(s);
        for (const PlacedPhoto &p : placed) {
            if (!p.photo.doublePage) {
                QCOMPARE(p.crop, QRectF(0, 0, 1, 1));
                continue;
            }
            QCOMPARE(placed.size(), 1);
            QVERIFY(pagesOfSpread(s, format.pages).isReal());
            QCOMPARE(p.frameMm, geometry.bleedBox());
            const QRectF c = p.crop;
            QVERIFY(c.left() >= 0 && c.top() >= 0 && c.right() <= 1 + Tolerance && c.bottom() <= 1 + Tolerance);
            QVERIFY(std::abs(c.center().x() - 0.5) < Tolerance && std::abs(c.center().y() - 0.5) < Tolerance);
            QVERIFY(std::abs(c.width() - 1) < Tolerance || std::abs(c.height() - 1) < Tolerance);
            const double croppedShape = c.width() * p.photo.size.width() / (c.height() * p.photo.size.height());
            QVERIFY(std::abs(croppedShape / (geometry.size().width() / geometry.size().height()) - 1) < 1e-9);
        }
    }
}

void TestBookLayout::tooManyPhotos_data()
{
    QTest::addColumn<QString>("shapes");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("maxPerPage");
    QTest::addColumn<int>("fitsWith"); // 0: no "Foto per pagina" is enough

    QTest::newRow("one over") << "LP" << 41 << 4 << 5;
    QTest::newRow("fits only with six") << "LP" << 60 << 2 << 6;
    QTest::newRow("too many even with six") << "LP" << 61 << 4 << 0;
    // Ten pages have four two-page spreads: 2–3, 4–5, 6–7, 8–9.
    QTest::newRow("five spread photos") << "L*" << 5 << 4 << 0;
    // Three spread photos first: page 1 stays empty and pages 8 to 10 take the 17 others.
    QTest::newRow("spread photos leave three pages") << "L*L*L*LLLLLLLLLLLLLLLLL" << 20 << 4 << 6;
}

// More photos than the pages hold: nothing is laid out, and the smallest "Foto per pagina" that
// would do is proposed when there is one.
void TestBookLayout::tooManyPhotos()
{
    QFETCH(QString, shapes);
    QFETCH(int, count);
    QFETCH(int, maxPerPage);
    QFETCH(int, fitsWith);
    const BookLayout layout = layOutBook(QStringLiteral("Sposi"), photosOf(shapes, count), formatOf(0, 10, maxPerPage));
    QVERIFY(!layout.ok());
    QCOMPARE(layout.book.photoCount(), 0);
    QCOMPARE(layout.tooMany->photos, count);
    QCOMPARE(layout.tooMany->maxPerPageThatFits.value_or(0), fitsWith);
    if (fitsWith > 0)
        QVERIFY(layOutBook(QStringLiteral("Sposi"), photosOf(shapes, count), formatOf(0, 10, fitsWith)).ok());
}

void TestBookLayout::spreads_data()
{
    QTest::addColumn<int>("pages");
    QTest::addColumn<int>("spread");
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("right");
    QTest::addColumn<QString>("label");

    QTest::newRow("first page alone on the right") << 40 << 0 << 0 << 1 << QStringLiteral("Pagina 1 di 40");
    QTest::newRow("second spread") << 40 << 1 << 2 << 3 << QStringLiteral("Pagine 2–3 di 40");
    QTest::newRow("before the last") << 40 << 19 << 38 << 39 << QStringLiteral("Pagine 38–39 di 40");
    QTest::newRow("last page alone on the left") << 40 << 20 << 40 << 0 << QStringLiteral("Pagina 40 di 40");
    QTest::newRow("short book") << 10 << 5 << 10 << 0 << QStringLiteral("Pagina 10 di 10");
}

void TestBookLayout::spreads()
{
    QFETCH(int, pages);
    QFETCH(int, spread);
    QFETCH(int, left);
    QFETCH(int, right);
    QFETCH(QString, label);
    QCOMPARE(spreadCount(pages), pages / 2 + 1);
    QCOMPARE(pagesOfSpread(spread, pages), (SpreadPages{left, right}));
    QCOMPARE(spreadLabel(spread, pages), label);
    for (int page : {left, right}) {
        if (page > 0)
            QCOMPARE(spreadOfPage(page), spread);
    }
}

void TestBookLayout::proposedPages_data()
{
    QTest::addColumn<int>("photos");
    QTest::addColumn<int>("pages");

    QTest::newRow("none") << 0 << 10;
    QTest::newRow("few") << 12 << 10;
    QTest::newRow("150") << 150 << 60;
    QTest::newRow("152: 60.8") << 152 << 60;
    QTest::newRow("153: 61.2") << 153 << 62;
    QTest::newRow("58: 23.2") << 58 << 24;
    QTest::newRow("many") << 1000 << 100;
}

void TestBookLayout::proposedPages()
{
    QFETCH(int, photos);
    QFETCH(int, pages);
    QCOMPARE(proposedPageCount(photos), pages);
}

// A spread as the export takes it: its size with the bleed, the background, each photo's stored
// file with its frame and crop, the label.
void TestBookLayout::spreadPlan()
{
    TestFolder folder;
    BookFormat format = formatOf(0, 10, 4);
    format.background = BookBackground::Nero;
    const BookLayout layout = layOutBook(QStringLiteral("Sposi 2021"), photosOf(QStringLiteral("LP*LLLL"), 12), format);
    QVERIFY(layout.ok());
    const Book &book = layout.book;

    const SpreadPlan first = planOf(book, 0);
    QCOMPARE(first.sizeMm, QSizeF(606, 306));
    QCOMPARE(first.background, QColor(Qt::black));
    QCOMPARE(first.label, QStringLiteral("Pagina 1"));
    QCOMPARE(first.pictures.size(), book.page(1).photos.size());
    for (int i = 0; i < first.pictures.size(); ++i) {
        QCOMPARE(first.pictures[i].photoPath, PhotoPath(QStringLiteral("Sposi 2021"), book.page(1).photos[i].position));
        QCOMPARE(first.pictures[i].frameMm, book.pageFrames(1)[i]);
        // The lone first page is the right half.
        QVERIFY(first.pictures[i].frameMm.left() > 303);
    }
    const std::optional<PhotoPlace> spreadPhoto = book.placeOf(photosOf(QStringLiteral("LP"), 2)[1]);
    QVERIFY(spreadPhoto);
    const SpreadPlan filled = planOf(book, spreadOfPage(spreadPhoto->page));
    QCOMPARE(filled.label, QStringLiteral("Pagine %1–%2").arg(spreadPhoto->page).arg(spreadPhoto->page + 1));
    QCOMPARE(filled.pictures.size(), 1);
    QCOMPARE(filled.pictures[0].frameMm, QRectF(0, 0, 606, 306));
    // A portrait 4000 × 6000 across 606 × 306 mm: all its width, a band of its height in the middle.
    const double band = 4000.0 / 6000.0 * 306.0 / 606.0;
    QCOMPARE(filled.pictures[0].crop, QRectF(0, (1 - band) / 2, 1, band));
}

QTEST_GUILESS_MAIN(TestBookLayout)
#include "tst_booklayout.moc"
