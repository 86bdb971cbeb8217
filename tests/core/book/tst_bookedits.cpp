// The album book's edits, each checked on the book and against its saved file: the book edited,
// saved, and reopened from the album as it is, is the book edited.
#include "core/book/BookEdits.h"
#include "core/book/BookFile.h"
#include "core/book/BookFollowing.h"
#include "core/book/BookRules.h"
#include "core/book/BookPhotos.h"

#include "BookAlbum.h"
#include "TestFolder.h"

#include <QtTest>

using namespace confettia;
using namespace confettia::test;

namespace {

const QString Album = QStringLiteral("Sposi");
// Forty cards with photos of mixed shapes, all marked.
const QString Cards = QStringLiteral("LLPLWLSLPLLLPLLWLLPSLLPLLLPLLWLPLLSLLPLL");

Book bookOf(const QList<BookPhoto> &album, const QString &pages, int maxPerPage)
{
    return bookOfPages(Album, album, pages, maxPerPage);
}

enum class Op { Swap, Next, Previous, DoublePage, Remove, Add };

struct Edit
{
    Op op;
    PhotoPlace place;
    PhotoPlace other;       // the second photo of a swap
    QList<int> added;       // card positions to add; a negative one without its photo's size
};

BookEdit apply(Book &book, const QList<BookPhoto> &album, const Edit &edit)
{
    switch (edit.op) {
    case Op::Swap: return swapPhotos(book, edit.place, edit.other);
    case Op::Next: return movePhoto(book, edit.place, Towards::NextPage);
    case Op::Previous: return movePhoto(book, edit.place, Towards::PreviousPage);
    case Op::DoublePage: return toggleDoublePage(book, edit.place);
    case Op::Remove: return removePhoto(book, edit.place);
    case Op::Add: {
        QList<BookPhoto> photos;
        for (int position : edit.added) {
            photos << album.at(std::abs(position) - 1);
            if (position < 0)
                photos.back().size = QSize();
        }
        return addPhotos(book, photos);
    }
    }
    return {};
}

} // namespace

Q_DECLARE_METATYPE(Edit)
Q_DECLARE_METATYPE(BookEdit::Refusal)
Q_DECLARE_METATYPE(std::optional<PhotoPlace>)

class TestBookEdits : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void edits_data();
    void edits();
    void otherArrangement();
    void layOutAgain();

private:
    std::unique_ptr<TestFolder> m_folder;
    QString m_albumPath;
    QList<BookPhoto> m_album;
};

void TestBookEdits::init()
{
    m_folder = std::make_unique<TestFolder>();
    m_albumPath = writeBookAlbum(*m_folder, Album, Cards);
    const Result<AlbumPhotos> photos = readAlbumPhotos(m_albumPath, Album);
    QVERIFY(photos);
    m_album = photos->marked;
    QCOMPARE(m_album.size(), Cards.size());
}

void TestBookEdits::cleanup()
{
    m_folder.reset();
}

void TestBookEdits::edits_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("maxPerPage");
    QTest::addColumn<Edit>("edit");
    QTest::addColumn<QString>("after"); // empty when refused: the book stays as it was
    QTest::addColumn<BookEdit::Refusal>("refusal");
    QTest::addColumn<std::optional<PhotoPlace>>("place");

    using R = BookEdit::Refusal;
    const QString book = QStringLiteral("1 2|3 4|5 6 7 8|9|10 11|12 13 14|15|16 17|18 19 20 21|22");
    const auto swap = [](PhotoPlace a, PhotoPlace b) { return Edit{Op::Swap, a, b, {}}; };
    const auto on = [](Op op, PhotoPlace p) { return Edit{op, p, {}, {}}; };
    const auto add = [](QList<int> positions) { return Edit{Op::Add, {}, {}, positions}; };
    const auto at = [](int page, int index) { return std::optional<PhotoPlace>(PhotoPlace{page, index}); };

    QTest::newRow("swap on one page") << book << 4 << swap({3, 0}, {3, 3})
        << QStringLiteral("1 2|3 4|8 6 7 5|9|10 11|12 13 14|15|16 17|18 19 20 21|22") << R::None << at(3, 3);
    QTest::newRow("swap across spreads") << book << 4 << swap({1, 1}, {9, 2})
        << QStringLiteral("1 20|3 4|5 6 7 8|9|10 11|12 13 14|15|16 17|18 19 2 21|22") << R::None << at(9, 2);
    QTest::newRow("swap into a spread photo's place") << QStringLiteral("1 2|3*||4 5|6|7|8|9|10|11") << 4 << swap({1, 0}, {2, 0})
        << QStringLiteral("3 2|1*||4 5|6|7|8|9|10|11") << R::None << at(2, 0);
    QTest::newRow("swap a photo not there") << book << 4 << swap({1, 2}, {2, 0}) << QString() << R::NoSuchPhoto << std::optional<PhotoPlace>();

    QTest::newRow("last photo to the next page") << book << 4 << on(Op::Next, {1, 1})
        << QStringLiteral("1|2 3 4|5 6 7 8|9|10 11|12 13 14|15|16 17|18 19 20 21|22") << R::None << at(2, 0);
    QTest::newRow("first photo to the previous page") << book << 4 << on(Op::Previous, {6, 0})
        << QStringLiteral("1 2|3 4|5 6 7 8|9|10 11 12|13 14|15|16 17|18 19 20 21|22") << R::None << at(5, 2);
    QTest::newRow("a middle photo to the next page goes first") << book << 4 << on(Op::Next, {6, 1})
        << QStringLiteral("1 2|3 4|5 6 7 8|9|10 11|12 14|13 15|16 17|18 19 20 21|22") << R::None << at(7, 0);
    QTest::newRow("to a full page") << book << 4 << on(Op::Next, {2, 0}) << QString() << R::PageFull << std::optional<PhotoPlace>();
    QTest::newRow("before the first page") << book << 4 << on(Op::Previous, {1, 0}) << QString() << R::NoPageThere << std::optional<PhotoPlace>();
    QTest::newRow("after the last page") << book << 4 << on(Op::Next, {10, 0}) << QString() << R::NoPageThere << std::optional<PhotoPlace>();
    QTest::newRow("onto a spread photo") << QStringLiteral("1 2|3|4|5*||6|7|8|9|10") << 4 << on(Op::Next, {3, 0})
        << QString() << R::SpreadPhotoThere << std::optional<PhotoPlace>();
    QTest::newRow("spread photo to the next spread") << QStringLiteral("1 2|3*||4 5|6|7|8|9|10|11") << 4 << on(Op::Next, {2, 0})
        << QStringLiteral("1 2|4 5|6|3*||7|8|9|10|11") << R::None << at(4, 0);
    QTest::newRow("spread photo to the previous spread") << QStringLiteral("1 2|3|4|5*||6|7|8|9|10") << 4 << on(Op::Previous, {4, 0})
        << QStringLiteral("1 2|5*||3|4|6|7|8|9|10") << R::None << at(2, 0);
    QTest::newRow("spread photo with no spread before") << QStringLiteral("1 2|3*||4 5|6|7|8|9|10|11") << 4 << on(Op::Previous, {2, 0})
        << QString() << R::NoRealSpread << std::optional<PhotoPlace>();
    QTest::newRow("spread photo with no spread after") << QStringLiteral("1|2|3|4|5|6|7|8*||9") << 4 << on(Op::Next, {8, 0})
        << QString() << R::NoRealSpread << std::optional<PhotoPlace>();

    QTest::newRow("Doppia pagina on a right page") << QStringLiteral("1|2 3|4 5|6|7|8|9|10|11|12") << 4 << on(Op::DoublePage, {3, 1})
        << QStringLiteral("1 2 3 4|5*||6|7|8|9|10|11|12") << R::None << at(2, 0);
    QTest::newRow("Doppia pagina pushes photos on") << QStringLiteral("1 2|3 4|5 6 7|8 9 10 11|12 13 14 15|16|17|18|19|20") << 4
        << on(Op::DoublePage, {2, 0})
        << QStringLiteral("1 2|3*||4 5 6 7|8 9 10 11|12 13 14 15|16 17|18|19|20") << R::None << at(2, 0);
    QTest::newRow("Doppia pagina moves photos both ways") << QStringLiteral("1|2 3 4|5 6 7|8 9 10 11|12 13 14 15|16|17|18|19|20") << 4
        << on(Op::DoublePage, {2, 1})
        << QStringLiteral("1 2|3*||4 5 6 7|8 9 10 11|12 13 14 15|16 17|18|19|20") << R::None << at(2, 0);
    QTest::newRow("Doppia pagina takes the next spread when its own has no room") << book << 4 << on(Op::DoublePage, {3, 1})
        << QStringLiteral("1 2|3 4|5|6*||7 8 9 10|11 12 13 14|15 16 17|18 19 20 21|22") << R::None << at(4, 0);
    QTest::newRow("Doppia pagina from the first page") << QStringLiteral("1 2|3|4|5|6|7|8|9|10|11") << 4 << on(Op::DoublePage, {1, 0})
        << QStringLiteral("|1*||2 3 4 5|6|7|8|9|10|11") << R::None << at(2, 0);
    QTest::newRow("Doppia pagina from the last page") << QStringLiteral("1|2|3|4|5|6|7|8|9|10 11") << 4 << on(Op::DoublePage, {10, 0})
        << QStringLiteral("1|2|3|4|5|6|7 8 9|10*||11") << R::None << at(8, 0);
    QTest::newRow("Doppia pagina without room") << QStringLiteral("1|2|3|4|5|6|7|8|9|10") << 1 << on(Op::DoublePage, {3, 0})
        << QString() << R::NoRoom << std::optional<PhotoPlace>();
    QTest::newRow("Doppia pagina next to a spread photo") << QStringLiteral("1|2|3|4*||5|6|7|8|9") << 4 << on(Op::DoublePage, {3, 0})
        << QStringLiteral("1 2|3*||4*||5|6|7|8|9") << R::None << at(2, 0);
    QTest::newRow("Doppia pagina off") << QStringLiteral("1 2|3*||4 5|6|7|8|9|10|11") << 4 << on(Op::DoublePage, {2, 0})
        << QStringLiteral("1 2|3||4 5|6|7|8|9|10|11") << R::None << at(2, 0);

    QTest::newRow("remove") << book << 4 << on(Op::Remove, {3, 2})
        << QStringLiteral("1 2|3 4|5 6 8|9|10 11|12 13 14|15|16 17|18 19 20 21|22") << R::None << std::optional<PhotoPlace>();
    QTest::newRow("remove a spread photo") << QStringLiteral("1 2|3*||4 5|6|7|8|9|10|11") << 4 << on(Op::Remove, {2, 0})
        << QStringLiteral("1 2|||4 5|6|7|8|9|10|11") << R::None << std::optional<PhotoPlace>();

    const QString gaps = QStringLiteral("1 2|4 5|6 7 8 9|11|12|13|14|15|16|17");
    QTest::newRow("add where album order puts it") << gaps << 4 << add({3})
        << QStringLiteral("1 2|3 4 5|6 7 8 9|11|12|13|14|15|16|17") << R::None << at(2, 0);
    QTest::newRow("add on the next photo's page") << gaps << 4 << add({10})
        << QStringLiteral("1 2|4 5|6 7 8 9|10 11|12|13|14|15|16|17") << R::None << at(4, 0);
    QTest::newRow("add at the end of the page before when the next photo's is full")
        << QStringLiteral("1 2|4 5|6 7 8|11 12 13 14|15|16|17|18|19|20") << 4 << add({9})
        << QStringLiteral("1 2|4 5|6 7 8 9|11 12 13 14|15|16|17|18|19|20") << R::None << at(3, 3);
    QTest::newRow("add several, in album order") << gaps << 4 << add({18, 10, 3})
        << QStringLiteral("1 2|3 4 5|6 7 8 9|10 11|12|13|14|15|16|17 18") << R::None << at(10, 1);
    QTest::newRow("add into full pages pushes on") << QStringLiteral("1 2 3 4|6 7 8 9|10 11|12|13|14|15|16|17|18") << 4 << add({5})
        << QStringLiteral("1 2 3 4|5 6 7 8|9 10 11|12|13|14|15|16|17|18") << R::None << at(2, 0);
    QTest::newRow("add to an empty book") << QStringLiteral("|||||||||") << 4 << add({7})
        << QStringLiteral("7|||||||||") << R::None << at(1, 0);
    QTest::newRow("add with no room left") << QStringLiteral("1|2|3|4|5|6|7|8|9|10") << 1 << add({11})
        << QString() << R::NoRoom << std::optional<PhotoPlace>();
    QTest::newRow("add a photo already there") << gaps << 4 << add({3, 5}) << QString() << R::AlreadyInBook << std::optional<PhotoPlace>();
    QTest::newRow("add a photo without size") << gaps << 4 << add({3, -10}) << QString() << R::NoPhotoSize << std::optional<PhotoPlace>();
}

// Each edit leaves a book that keeps every rule, as expected, or refuses and leaves it untouched;
// the edited book (and the one before it, as undo brings it back) is what its file gives back.
void TestBookEdits::edits()
{
    QFETCH(QString, before);
    QFETCH(int, maxPerPage);
    QFETCH(Edit, edit);
    QFETCH(QString, after);
    QFETCH(BookEdit::Refusal, refusal);
    QFETCH(std::optional<PhotoPlace>, place);

    const Book original = bookOf(m_album, before, maxPerPage);
    QCOMPARE(pagesOf(original), before);
    QCOMPARE(brokenRule(original), std::nullopt);
    Book book = original;
    const BookEdit done = apply(book, m_album, edit);
    QCOMPARE(done.refusal, refusal);
    QCOMPARE(done.ok(), done.text().isEmpty());
    if (!done.ok()) {
        QCOMPARE(book, original);
        return;
    }
    QCOMPARE(pagesOf(book), after);
    QCOMPARE(brokenRule(book), std::nullopt);
    QCOMPARE(done.place, place);
    if (place && edit.op != Op::Add)
        QVERIFY(book.photoAt(*place).sameCard(original.photoAt(edit.place)));
    // Pages whose photos changed have their best arrangement; a swap keeps the trees that still
    // give the photos room (an inset may not: the photo taking its place may be of another shape).
    for (int number = 1; number <= book.pages.size(); ++number) {
        const BookPage &page = book.page(number);
        if (page.photos.isEmpty() || book.holdsSpreadPhoto(number))
            continue;
        Book kept = book;
        kept.page(number).tree = original.page(number).tree;
        if (edit.op == Op::Swap && !kept.pageFrames(number).isEmpty())
            QCOMPARE(page.tree, original.page(number).tree);
        else if (edit.op == Op::Swap)
            QCOMPARE(page.tree, pageArrangements(book, number).front().tree);
        else if (page.photos != original.page(number).photos)
            QCOMPARE(page.tree, pageArrangements(book, number).front().tree);
    }

    for (const Book &state : {book, original}) {
        QVERIFY(saveBook(state));
        const Result<ReopenedBook> reopened = reopenBook(m_albumPath, Album);
        QVERIFY(reopened);
        QVERIFY(reopened->damage.isEmpty());
        QVERIFY(reopened->dropped.isEmpty());
        QVERIFY(reopened->book);
        QCOMPARE(pagesOf(*reopened->book), pagesOf(state));
        QCOMPARE(*reopened->book, state);
    }
}

// "Altra disposizione" steps through the page's kept arrangements, each different, and after the
// last comes back to the first; the arrangement chosen is the one the file gives back.
void TestBookEdits::otherArrangement()
{
    Book book = bookOf(m_album, QStringLiteral("1 2|3 4 5 6|7|||||||"), 4);
    QCOMPARE(book.pages.size(), 10);
    const QList<PageArrangement> kept = pageArrangements(book, 2);
    QCOMPARE(kept.size(), KeptArrangements);
    QList<QList<QRectF>> seen{book.pageFrames(2)};
    for (int step = 1; step < kept.size(); ++step) {
        QVERIFY(nextArrangement(book, 2).ok());
        const QList<QRectF> frames = book.pageFrames(2);
        QVERIFY2(!seen.contains(frames), "an arrangement came twice");
        seen << frames;
        QCOMPARE(brokenRule(book), std::nullopt);
        QVERIFY(saveBook(book));
        const Result<ReopenedBook> reopened = reopenBook(m_albumPath, Album);
        QVERIFY(reopened && reopened->book);
        QCOMPARE(reopened->book->pageFrames(2), frames);
    }
    QVERIFY(nextArrangement(book, 2).ok());
    QCOMPARE(book.pageFrames(2), seen.front());

    // One photo has one arrangement only; an empty page none.
    QCOMPARE(nextArrangement(book, 3).refusal, BookEdit::Refusal::NoOtherLayout);
    QCOMPARE(nextArrangement(book, 4).refusal, BookEdit::Refusal::NoOtherLayout);
}

// "Impagina di nuovo" puts every photo of the book back in album order, whatever was swapped or
// moved, and keeps each "Doppia pagina".
void TestBookEdits::layOutAgain()
{
    const Book edited = bookOf(m_album, QStringLiteral("5 2 1|6*||3 4|||||8|7"), 4);
    const BookLayout again = confettia::layOutAgain(edited);
    QVERIFY(again.ok());
    QCOMPARE(pagesOf(again.book), QStringLiteral("1|2|3|4|5|6*||7|8|"));
    QCOMPARE(again.book.format, edited.format);
}

QTEST_GUILESS_MAIN(TestBookEdits)
#include "tst_bookedits.moc"
