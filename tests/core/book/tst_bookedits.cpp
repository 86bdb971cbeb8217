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

#include <cmath>
#include <functional>

using namespace confettia;
using namespace confettia::test;

namespace {

const QString Album = QStringLiteral("Sposi");
// Forty cards with photos of mixed shapes, all marked; the last nearly the shape of the first.
const QString Cards = QStringLiteral("LLPLWLSLPLLLPLLWLLPSLLPLLLPLLWLPLLSLLPLN");

// The page text reads left to right: "|" ends a page, a number is a card's position in the album
// counted from 1, and "*" marks a photo laid across two pages, the second of which is then empty.
// So "1 2|3*||4 5" has cards 1 and 2 on page 1, card 3 across pages 2 and 3, and cards 4 and 5 on
// page 4. The text pagesOf() gives back is in the same form, so the two can be compared.
Book bookOf(const QList<BookPhoto> &album, const QString &pages, int maxPerPage)
{
    return bookOfPages(Album, album, pages, maxPerPage);
}

enum class Op { Swap, Next, Previous, MoveTo, DoublePage, Remove, Add };

// One edit as plain data, so that a row of edits_data() can hold it. Which fields count depends on
// "op": apply() reads "added" for Add alone, and "other" for Swap and MoveTo alone.
struct Edit
{
    Op op;
    // Pages are counted from 1 and the photos on a page from 0: {3, 1} is the second photo on page
    // 3.
    PhotoPlace place;
    PhotoPlace other;       // the second photo of a swap; its page, where a photo is dropped
    QList<int> added;       // card positions to add; a negative one without its photo's size
};

// Runs the edit on the book in place and hands back its outcome. A caller that has to compare the
// book with what it was must copy it first.
BookEdit apply(Book &book, const QList<BookPhoto> &album, const Edit &edit)
{
    switch (edit.op) {
    case Op::Swap: return swapPhotos(book, edit.place, edit.other);
    case Op::Next: return movePhoto(book, edit.place, Towards::NextPage);
    case Op::Previous: return movePhoto(book, edit.place, Towards::PreviousPage);
    case Op::MoveTo: return movePhotoTo(book, edit.place, edit.other.page);
    case Op::DoublePage: return toggleDoublePage(book, edit.place);
    case Op::Remove: return removePhoto(book, edit.place);
    case Op::Add: {
        QList<BookPhoto> photos;
        // Positions start at 1 and list indexes at 0, so -10 takes album.at(9), card 10, and then
        // blanks the size of the copy in "photos"; the album's own photo keeps its size. Position
        // 0 stands for no card and would index before the list.
        for (int position : edit.added) {
            photos << album.at(std::abs(position) - 1);
            if (position < 0)
                photos.back().size = QSize();
        }
        return addPhotos(book, photos);
    }
    }
    // Reached by none of the Op values above. As the switch has no default, a compiler can warn
    // when a value is added to Op without its case here.
    return {};
}

} // namespace

// Test data columns hold their values through Qt's metatype system, which these macros tell about
// the three types; they belong outside any namespace and before the first addColumn() or QFETCH
// that uses the type.
Q_DECLARE_METATYPE(Edit)
Q_DECLARE_METATYPE(std::optional<PhotoPlace>)
Q_DECLARE_METATYPE(PhotoPlace)

class TestBookEdits : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls init() and cleanup() around each test function and, for one with data, around
    // each of its rows, so no row sees a book file saved by another.
    void init();
    void cleanup();
    // QtTest pairs a test with its rows by name: the function with "_data" added runs first and
    // fills the table. Renaming one means renaming the other.
    void edits_data();
    void edits();
    void everyEditKeepsTheOtherPages_data();
    void everyEditKeepsTheOtherPages();
    void swapsKeepFramesOfTheSameShape_data();
    void swapsKeepFramesOfTheSameShape();
    void takenOutByHand();
    void otherArrangement();
    void layOutAgain();

private:
    // Made anew by init() and given up by cleanup(). takenOutByHand() also writes through it, to
    // change the album under a saved book.
    std::unique_ptr<TestFolder> m_folder;
    QString m_albumPath;
    // The marked photos in card order: card n is m_album[n - 1], which the page texts and the
    // tests' indexes rely on.
    QList<BookPhoto> m_album;
};

// When a check fails here QtTest doesn't run the test function, so the tests can index m_album
// without checking its size again.
void TestBookEdits::init()
{
    m_folder = std::make_unique<TestFolder>();
    m_albumPath = writeBookAlbum(*m_folder, Album, Cards);
    const Result<AlbumPhotos> photos = readAlbumPhotos(m_albumPath, Album);
    // Must come before the result is dereferenced: a failed QVERIFY returns from the function.
    QVERIFY(photos);
    m_album = photos->marked;
    // One card unmarked or unread would shift the later ones, and every page text would then name
    // the wrong photos.
    QCOMPARE(m_album.size(), Cards.size());
}

void TestBookEdits::cleanup()
{
    m_folder.reset();
}

// There are two kinds of rows, told apart by "said". Where it is empty the edit must be done, and
// "after", "place" and "changed" are checked. Where it has a text the edit must be refused with
// that text; edits() then returns early, so the other three columns are only fillers.
void TestBookEdits::edits_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("maxPerPage");
    QTest::addColumn<Edit>("edit");
    QTest::addColumn<QString>("after"); // empty when refused: the book stays as it was
    QTest::addColumn<QString>("said");  // what the window says when it is refused
    // Where the photo of the edit is afterwards; no value once it is removed.
    QTest::addColumn<std::optional<PhotoPlace>>("place");
    QTest::addColumn<QList<int>>("changed"); // the pages the edit acts on; every other page stays

    // Ten pages and 22 photos. With at most four a page, pages 3 and 9 are full, which is what the
    // rows on full pages need; pages 1 and 10 have no facing page.
    const QString book = QStringLiteral("1 2|3 4|5 6 7 8|9|10 11|12 13 14|15|16 17|18 19 20 21|22");
    const auto swap = [](PhotoPlace a, PhotoPlace b) { return Edit{Op::Swap, a, b, {}}; };
    const auto on = [](Op op, PhotoPlace p) { return Edit{op, p, {}, {}}; };
    // Only the page of "other" is read for this edit, so its index 0 means nothing.
    const auto to = [](PhotoPlace p, int page) { return Edit{Op::MoveTo, p, {page, 0}, {}}; };
    const auto add = [](QList<int> positions) { return Edit{Op::Add, {}, {}, positions}; };
    // Wrapped in an optional because a value streamed into a row must have exactly the type of its
    // column; a bare PhotoPlace would not match.
    const auto at = [](int page, int index) { return std::optional<PhotoPlace>(PhotoPlace{page, index}); };
    const std::optional<PhotoPlace> none;
    const QString full = QStringLiteral("La pagina %1 ha già il massimo di foto per pagina.");
    const QString noSpread = QStringLiteral("Una foto a doppia pagina ha bisogno di due pagine affiancate.");
    // The pages 2–3 and their neighbours 1 and 4–5 are written out in the text, so it fits only
    // rows whose double page would fall on pages 2–3. The two placeholders take what would be
    // displaced and how much room there is.
    const QString noRoomNearby = QStringLiteral(
        "Non c'è posto per %1 che la doppia pagina toglierebbe dalle pagine 2–3: le pagine vicine (1, 4–5) %2. Aumentare "
        "\"Foto per pagina, al massimo\", togliere o spostare foto dalle pagine vicine, oppure impaginare di nuovo.");

    // Cards 5 and 8 trade places while 6 and 7 stay. The place reported follows the first photo
    // named, card 5, to index 3.
    QTest::newRow("swap on one page") << book << 4 << swap({3, 0}, {3, 3})
        << QStringLiteral("1 2|3 4|8 6 7 5|9|10 11|12 13 14|15|16 17|18 19 20 21|22") << QString() << at(3, 3) << QList<int>{3};
    QTest::newRow("swap across spreads") << book << 4 << swap({1, 1}, {9, 2})
        << QStringLiteral("1 20|3 4|5 6 7 8|9|10 11|12 13 14|15|16 17|18 19 2 21|22") << QString() << at(9, 2) << QList<int>{1, 9};
    // The double page belongs to the place and not to the card: card 1 gets it with pages 2–3, and
    // card 3 becomes an ordinary photo on page 1. Page 3 was empty and stays so, which is why it
    // isn't among the changed pages.
    QTest::newRow("swap into a spread photo's place") << QStringLiteral("1 2|3*||4 5|6|7|8|9|10|11") << 4 << swap({1, 0}, {2, 0})
        << QStringLiteral("3 2|1*||4 5|6|7|8|9|10|11") << QString() << at(2, 0) << QList<int>{1, 2};
    QTest::newRow("swap a photo not there") << book << 4 << swap({1, 2}, {2, 0}) << QString()
        << QStringLiteral("La foto non è nel libro.") << none << QList<int>();

    QTest::newRow("last photo to the next page") << book << 4 << on(Op::Next, {1, 1})
        << QStringLiteral("1|2 3 4|5 6 7 8|9|10 11|12 13 14|15|16 17|18 19 20 21|22") << QString() << at(2, 0) << QList<int>{1, 2};
    QTest::newRow("first photo to the previous page") << book << 4 << on(Op::Previous, {6, 0})
        << QStringLiteral("1 2|3 4|5 6 7 8|9|10 11 12|13 14|15|16 17|18 19 20 21|22") << QString() << at(5, 2) << QList<int>{5, 6};
    // Card 13 passes over 14, which stays behind: a photo sent forward goes to the front of the
    // next page, whatever its index was.
    QTest::newRow("a middle photo to the next page goes first") << book << 4 << on(Op::Next, {6, 1})
        << QStringLiteral("1 2|3 4|5 6 7 8|9|10 11|12 14|13 15|16 17|18 19 20 21|22") << QString() << at(7, 0) << QList<int>{6, 7};
    QTest::newRow("to a full page") << book << 4 << on(Op::Next, {2, 0}) << QString() << full.arg(3) << none << QList<int>();
    QTest::newRow("before the first page") << book << 4 << on(Op::Previous, {1, 0}) << QString()
        << QStringLiteral("Non ci sono altre pagine da quella parte.") << none << QList<int>();
    QTest::newRow("after the last page") << book << 4 << on(Op::Next, {10, 0}) << QString()
        << QStringLiteral("Non ci sono altre pagine da quella parte.") << none << QList<int>();
    QTest::newRow("onto a spread photo") << QStringLiteral("1 2|3|4|5*||6|7|8|9|10") << 4 << on(Op::Next, {3, 0})
        << QString() << QStringLiteral("La pagina 4 è occupata da una foto a doppia pagina.") << none << QList<int>();
    // The two spreads trade contents: card 3 takes pages 4–5, and what was there, "4 5" and "6",
    // moves to pages 2–3 page by page. Hence four changed pages.
    QTest::newRow("spread photo to the next spread") << QStringLiteral("1 2|3*||4 5|6|7|8|9|10|11") << 4 << on(Op::Next, {2, 0})
        << QStringLiteral("1 2|4 5|6|3*||7|8|9|10|11") << QString() << at(4, 0) << QList<int>{2, 3, 4, 5};
    QTest::newRow("spread photo to the previous spread") << QStringLiteral("1 2|3|4|5*||6|7|8|9|10") << 4 << on(Op::Previous, {4, 0})
        << QStringLiteral("1 2|5*||3|4|6|7|8|9|10") << QString() << at(2, 0) << QList<int>{2, 3, 4, 5};
    // Before pages 2–3 there is only page 1, which has no page beside it. The next row is the same
    // at the other end: of ten pages, 8–9 are the last pair.
    QTest::newRow("spread photo with no spread before") << QStringLiteral("1 2|3*||4 5|6|7|8|9|10|11") << 4 << on(Op::Previous, {2, 0})
        << QString() << noSpread << none << QList<int>();
    QTest::newRow("spread photo with no spread after") << QStringLiteral("1|2|3|4|5|6|7|8*||9") << 4 << on(Op::Next, {8, 0})
        << QString() << noSpread << none << QList<int>();

    // Card 1 comes before 10 and 11 in the album and goes in front of them at index 0, unlike card
    // 21 in the next row, which goes after 15.
    QTest::newRow("dropped on a page far off: where album order puts it there") << book << 4 << to({1, 0}, 5)
        << QStringLiteral("2|3 4|5 6 7 8|9|1 10 11|12 13 14|15|16 17|18 19 20 21|22") << QString() << at(5, 0) << QList<int>{1, 5};
    QTest::newRow("dropped on a page, after its photos") << book << 4 << to({9, 3}, 7)
        << QStringLiteral("1 2|3 4|5 6 7 8|9|10 11|12 13 14|15 21|16 17|18 19 20|22") << QString() << at(7, 1) << QList<int>{7, 9};
    QTest::newRow("dropped on a full page") << book << 4 << to({1, 0}, 3) << QString() << full.arg(3) << none << QList<int>();
    // Page 3 already has its four photos, yet this is no refusal: the photo is one of the four, so
    // the page gains none. The edit counts as done, with no page changed.
    QTest::newRow("dropped on its own page: nothing changes") << book << 4 << to({3, 1}, 3) << book << QString() << at(3, 1) << QList<int>();
    // Page 7 is the right page of its pair, so the photo lands on 6. Cards 7 and 8 go to pages 2
    // and 3, and pages 4–5 between the two spreads stay as they are.
    QTest::newRow("a spread photo dropped on another spread") << QStringLiteral("1 2|3*||4 5|6|7|8|9|10|11") << 4 << to({2, 0}, 7)
        << QStringLiteral("1 2|7|8|4 5|6|3*||9|10|11") << QString() << at(6, 0) << QList<int>{2, 3, 6, 7};
    QTest::newRow("a spread photo dropped on the lone first page") << QStringLiteral("1 2|3*||4 5|6|7|8|9|10|11") << 4 << to({2, 0}, 1)
        << QString() << noSpread << none << QList<int>();

    // Card 5 is on page 3 but starts from the left page, 2. The three photos it displaces, 2, 3
    // and 4, just fill page 1 beside card 1.
    QTest::newRow("Doppia pagina on a right page") << QStringLiteral("1|2 3|4 5|6|7|8|9|10|11|12") << 4 << on(Op::DoublePage, {3, 1})
        << QStringLiteral("1 2 3 4|5*||6|7|8|9|10|11|12") << QString() << at(2, 0) << QList<int>{1, 2, 3};
    // Card 6 displaces five photos from pages 2–3. Page 1 has room for two, 3 and 4, and page 4
    // for three, 5, 7 and 8, which go before its 9 to keep album order.
    QTest::newRow("Doppia pagina in a full book: to the pages on either side")
        << book << 4 << on(Op::DoublePage, {3, 1})
        << QStringLiteral("1 2 3 4|6*||5 7 8 9|10 11|12 13 14|15|16 17|18 19 20 21|22") << QString() << at(2, 0) << QList<int>{1, 2, 3, 4};
    QTest::newRow("Doppia pagina moves photos both ways") << QStringLiteral("1|2 3 4|5 6 7|8|9|10|11|12|13|14") << 4
        << on(Op::DoublePage, {2, 1})
        << QStringLiteral("1 2 4|3*||5 6 7 8|9|10|11|12|13|14") << QString() << at(2, 0) << QList<int>{1, 2, 3, 4};
    // Pages 1 and 4 are full, so 5, 6 and 8 go on to page 5, the other page of the next spread.
    // Page 4 is passed over untouched and isn't in the list.
    QTest::newRow("Doppia pagina past a full page to the next")
        << QStringLiteral("1 2 3 4|5 6|7 8|9 10 11 12|13|14|15|16|17|18") << 4 << on(Op::DoublePage, {3, 0})
        << QStringLiteral("1 2 3 4|7*||9 10 11 12|5 6 8 13|14|15|16|17|18") << QString() << at(2, 0) << QList<int>{2, 3, 5};
    // Four photos, 4 to 7, would have to go. Page 1 can take two and pages 4 and 5 none; page 6
    // has room but is too far off to count.
    QTest::newRow("Doppia pagina where the pages nearby are full")
        << QStringLiteral("1 2|3 4|5 6 7|8 9 10 11|12 13 14 15|16|17|18|19|20") << 4 << on(Op::DoublePage, {2, 0})
        << QString() << noRoomNearby.arg(QStringLiteral("le 4 foto"), QStringLiteral("hanno posto solo per 2")) << none << QList<int>();
    // Page 1 has no facing page, so the photo crosses to pages 2–3 and card 2 stays behind. Cards
    // 3 and 4, displaced, join 5 on page 4.
    QTest::newRow("Doppia pagina from the first page") << QStringLiteral("1 2|3|4|5|6|7|8|9|10|11") << 4 << on(Op::DoublePage, {1, 0})
        << QStringLiteral("2|1*||3 4 5|6|7|8|9|10|11") << QString() << at(2, 0) << QList<int>{1, 2, 3, 4};
    QTest::newRow("Doppia pagina from the last page") << QStringLiteral("1|2|3|4|5|6|7|8|9|10 11") << 4 << on(Op::DoublePage, {10, 0})
        << QStringLiteral("1|2|3|4|5|6|7 8 9|10*||11") << QString() << at(8, 0) << QList<int>{7, 8, 9, 10};
    QTest::newRow("Doppia pagina without room") << QStringLiteral("1|2|3|4|5|6|7|8|9|10") << 1 << on(Op::DoublePage, {3, 0})
        << QString() << noRoomNearby.arg(QStringLiteral("la foto"), QStringLiteral("sono piene")) << none << QList<int>();
    // The spread on the right is taken by card 4, so card 2 can only go back to page 1.
    QTest::newRow("Doppia pagina next to a spread photo") << QStringLiteral("1|2|3|4*||5|6|7|8|9") << 4 << on(Op::DoublePage, {3, 0})
        << QStringLiteral("1 2|3*||4*||5|6|7|8|9") << QString() << at(2, 0) << QList<int>{1, 2, 3};
    QTest::newRow("Doppia pagina onto a spread taken") << QStringLiteral("1|2*||3|4|5|6|7|8|9") << 4 << on(Op::DoublePage, {1, 0})
        << QString() << QStringLiteral("La pagina 2 è occupata da una foto a doppia pagina.") << none << QList<int>();
    // The photo keeps its page and only loses the mark. Page 3 stays empty: nothing moves in to
    // fill it.
    QTest::newRow("Doppia pagina off") << QStringLiteral("1 2|3*||4 5|6|7|8|9|10|11") << 4 << on(Op::DoublePage, {2, 0})
        << QStringLiteral("1 2|3||4 5|6|7|8|9|10|11") << QString() << at(2, 0) << QList<int>{2};

    QTest::newRow("remove") << book << 4 << on(Op::Remove, {3, 2})
        << QStringLiteral("1 2|3 4|5 6 8|9|10 11|12 13 14|15|16 17|18 19 20 21|22") << QString() << none << QList<int>{3};
    // Both pages of the spread are left empty, but page 3 held no photo before either, so only
    // page 2 counts as changed.
    QTest::newRow("remove a spread photo") << QStringLiteral("1 2|3*||4 5|6|7|8|9|10|11") << 4 << on(Op::Remove, {2, 0})
        << QStringLiteral("1 2|||4 5|6|7|8|9|10|11") << QString() << none << QList<int>{2};

    // Cards 3 and 10 are missing, and everything from 18 on. Page 3 is full; the rows below add
    // into these gaps.
    const QString gaps = QStringLiteral("1 2|4 5|6 7 8 9|11|12|13|14|15|16|17");
    // Card 3 joins card 4, the next photo in album order, although page 1 has room after card 2.
    QTest::newRow("add where album order puts it") << gaps << 4 << add({3})
        << QStringLiteral("1 2|3 4 5|6 7 8 9|11|12|13|14|15|16|17") << QString() << at(2, 0) << QList<int>{2};
    QTest::newRow("add on the next photo's page") << gaps << 4 << add({10})
        << QStringLiteral("1 2|4 5|6 7 8 9|10 11|12|13|14|15|16|17") << QString() << at(4, 0) << QList<int>{4};
    QTest::newRow("add at the end of the page before when the next photo's is full")
        << QStringLiteral("1 2|4 5|6 7 8|11 12 13 14|15|16|17|18|19|20") << 4 << add({9})
        << QStringLiteral("1 2|4 5|6 7 8 9|11 12 13 14|15|16|17|18|19|20") << QString() << at(3, 3) << QList<int>{3};
    // Given out of order, the cards still land as if added in album order. The place reported is
    // card 18's, on the last page.
    QTest::newRow("add several, in album order") << gaps << 4 << add({18, 10, 3})
        << QStringLiteral("1 2|3 4 5|6 7 8 9|10 11|12|13|14|15|16|17 18") << QString() << at(10, 1) << QList<int>{2, 4, 10};
    // Card 5 falls between pages 1 and 2, both full, so it goes to the front of page 3, the
    // nearest page with room.
    QTest::newRow("add next to full pages: the nearest page with room") << QStringLiteral("1 2 3 4|6 7 8 9|10 11|12|13|14|15|16|17|18") << 4
        << add({5}) << QStringLiteral("1 2 3 4|6 7 8 9|5 10 11|12|13|14|15|16|17|18") << QString() << at(3, 0) << QList<int>{3};
    QTest::newRow("add to an empty book") << QStringLiteral("|||||||||") << 4 << add({7})
        << QStringLiteral("7|||||||||") << QString() << at(1, 0) << QList<int>{1};
    QTest::newRow("add with no room left") << QStringLiteral("1|2|3|4|5|6|7|8|9|10") << 1 << add({11}) << QString()
        << QStringLiteral("Nel libro non c'è più posto: tutte le pagine hanno già il massimo di foto per pagina. Aumentare "
                          "\"Pagine\" o \"Foto per pagina, al massimo\".")
        << none << QList<int>();
    // Card 3 alone could be added, but one photo that can't be makes the whole edit refused, so 3
    // stays out too. The next row has the same with an unreadable photo.
    QTest::newRow("add a photo already there") << gaps << 4 << add({3, 5}) << QString()
        << QStringLiteral("La foto è già nel libro, a pagina 2.") << none << QList<int>();
    QTest::newRow("add a photo without size") << gaps << 4 << add({3, -10}) << QString()
        << QStringLiteral("La foto non si può leggere.") << none << QList<int>();
}

// Each edit leaves a book that keeps every rule, as expected, or refuses, says why, and leaves it
// untouched; the pages it does not act on keep their photos and their frames, and the status line
// names the others; the edited book (and the one before it, as undo brings it back) is what its
// file gives back.
void TestBookEdits::edits()
{
    QFETCH(QString, before);
    QFETCH(int, maxPerPage);
    QFETCH(Edit, edit);
    QFETCH(QString, after);
    QFETCH(QString, said);
    QFETCH(std::optional<PhotoPlace>, place);
    QFETCH(QList<int>, changed);

    // The starting book is checked first, so that a fixture that doesn't match its text or breaks
    // a rule fails here and isn't blamed on the edit.
    const Book original = bookOf(m_album, before, maxPerPage);
    QCOMPARE(pagesOf(original), before);
    QCOMPARE(brokenRule(original), std::nullopt);
    Book book = original;
    const BookEdit done = apply(book, m_album, edit);
    // Compared before anything else: an unexpected refusal then shows its reason in the test log.
    QCOMPARE(done.text(), said);
    if (!said.isEmpty()) {
        QVERIFY(!done.ok());
        QCOMPARE(book, original);
        return;
    }
    QVERIFY(done.ok());
    QCOMPARE(pagesOf(book), after);
    QCOMPARE(brokenRule(book), std::nullopt);
    // Compared as optionals, so a removal, which must report no place, is checked as well. An
    // added photo is left out of the next check because an Add row has no starting place to look
    // it up by.
    QCOMPARE(done.place, place);
    if (place && edit.op != Op::Add)
        QVERIFY(book.photoAt(*place).sameCard(original.photoAt(edit.place)));
    for (int number = 1; number <= book.pages.size(); ++number) {
        const BookPage &page = book.page(number);
        if (!changed.contains(number)) {
            QCOMPARE(page, original.page(number));
            // The frames are compared besides the page, so that a page with the same photos and
            // tree but a different computed layout would fail too.
            QCOMPARE(book.pageFrames(number), original.pageFrames(number));
        } else if (!page.photos.isEmpty() && !book.holdsSpreadPhoto(number)) {
            // A page the edit changed has its best arrangement.
            QCOMPARE(page.tree, pageArrangements(book, number).front().tree);
        }
    }
    // Compares the list in both directions: a page named in "changed" that in fact stayed the same
    // fails here, which the loop above wouldn't notice.
    QCOMPARE(pagesChanged(original, book), changed);

    // The edited book is saved first and the original over it, as an undo would, so the second
    // pass also shows that saving replaces what the file held.
    for (const Book &state : {book, original}) {
        QVERIFY(saveBook(state));
        const Result<ReopenedBook> reopened = reopenBook(m_albumPath, Album);
        QVERIFY(reopened);
        // Reopening must have had nothing to repair or leave out; otherwise an equal book could be
        // the work of a repair.
        QVERIFY(reopened->damage.isEmpty());
        QVERIFY(reopened->dropped.isEmpty());
        QVERIFY(reopened->book);
        QCOMPARE(pagesOf(*reopened->book), pagesOf(state));
        QCOMPARE(*reopened->book, state);
    }
}

void TestBookEdits::everyEditKeepsTheOtherPages_data()
{
    QTest::addColumn<int>("pages");
    QTest::addColumn<int>("maxPerPage");
    QTest::addColumn<QList<int>>("spreadPhotos"); // cards laid out as "Doppia pagina" photos

    // Forty photos for 10 × 4 = 40 places: no page can take one more. The next row has 14 × 4 = 56
    // places, so some pages have room.
    QTest::newRow("every page full") << 10 << 4 << QList<int>();
    QTest::newRow("room on some pages") << 14 << 4 << QList<int>();
    QTest::newRow("room everywhere, with spread photos") << 24 << 3 << QList<int>{6, 21};
    QTest::newRow("six a page") << 10 << 6 << QList<int>{12};
}

// The album's forty photos as the layout lays them out, and every edit tried on every photo: each is
// refused, saying why, with the book untouched, or changes only the pages it acts on: the photo's
// page and the page it goes to, the two pages of a swap, the spread of a "Doppia pagina" photo and
// the spread on either side of it. Every other page keeps its photos, its arrangement and its
// frames.
void TestBookEdits::everyEditKeepsTheOtherPages()
{
    QFETCH(int, pages);
    QFETCH(int, maxPerPage);
    QFETCH(QList<int>, spreadPhotos);

    // A copy, so the double page marks set below stay out of m_album.
    QList<BookPhoto> photos = m_album;
    for (const int position : spreadPhotos)
        photos[position - 1].doublePage = true;
    BookFormat format;
    format.pages = pages;
    format.maxPerPage = maxPerPage;
    const BookLayout layout = layOutBook(Album, photos, format);
    QVERIFY(layout.ok());
    const Book original = layout.book;

    int done = 0;
    for (const BookPhoto &photo : original.photos()) {
        // Safe to dereference, as the photo comes from this very book.
        const PhotoPlace place = *original.placeOf(photo);
        const int p = place.page;
        const bool spread = photo.doublePage;
        const QList<BookPhoto> all = original.photos();
        // The swap partner is five photos further on, wrapping at the end: of forty photos, index
        // 37 gets (37 + 5) % 40 = 2. It is never the photo itself.
        const BookPhoto &later = all.at((all.indexOf(photo) + 5) % all.size());
        const PhotoPlace other = *original.placeOf(later);
        const int left = spreadPhotoPageFor(p, pages);
        // Both ends included: range(4, 7) is 4, 5, 6, 7.
        const auto range = [](int from, int to) {
            QList<int> list;
            for (int n = from; n <= to; ++n)
                list << n;
            return list;
        };
        // An edit with the pages it is allowed to change. It needn't change each of them, and the
        // list may run past the book, to page 0 for instance: it is only searched, never used to
        // fetch a page.
        struct Tried
        {
            const char *name;
            std::function<BookEdit(Book &)> edit;
            QList<int> actsOn;
        };
        // For a double page photo on page 4, "next" may touch 4 to 7 and "previous" 2 to 5.
        // Dropped on page 4 + 3 = 7 it takes the pair 6–7, which is what subtracting (p + 3) % 2
        // works out. The lambdas capture by reference, which holds because the list is used up
        // within the same turn of the loop.
        const QList<Tried> tried{
            {"Pagina successiva", [&](Book &b) { return movePhoto(b, place, Towards::NextPage); },
             spread ? range(p, p + 3) : QList<int>{p, p + 1}},
            {"Pagina precedente", [&](Book &b) { return movePhoto(b, place, Towards::PreviousPage); },
             spread ? range(p - 2, p + 1) : QList<int>{p - 1, p}},
            {"Doppia pagina", [&](Book &b) { return toggleDoublePage(b, place); },
             spread ? QList<int>{p} : range(left - 2, left + 3) << p},
            {"Togli dal libro", [&](Book &b) { return removePhoto(b, place); }, {p}},
            {"swap", [&](Book &b) { return swapPhotos(b, place, other); }, {p, other.page}},
            {"dropped three pages on", [&](Book &b) { return movePhotoTo(b, place, p + 3); },
             spread ? QList<int>{p, p + 1, p + 3 - (p + 3) % 2, p + 4 - (p + 3) % 2} : QList<int>{p, p + 3}},
        };
        for (const Tried &t : tried) {
            // Hundreds of edits run inside one data row, so the row's name wouldn't say which of
            // them failed.
            const QString where = QStringLiteral("%1 on %2 (page %3)").arg(QLatin1String(t.name), photo.code).arg(p);
            Book book = original;
            const BookEdit edit = t.edit(book);
            if (!edit.ok()) {
                QVERIFY2(book == original, qPrintable(where));
                QVERIFY2(!edit.text().isEmpty(), qPrintable(where));
                continue;
            }
            ++done;
            QVERIFY2(brokenRule(book) == std::nullopt, qPrintable(where + QStringLiteral(": ") + *brokenRule(book)));
            for (int number = 1; number <= pages; ++number) {
                if (t.actsOn.contains(number))
                    continue;
                QVERIFY2(book.page(number) == original.page(number), qPrintable(where + QStringLiteral(": page %1").arg(number)));
                QVERIFY2(book.pageFrames(number) == original.pageFrames(number), qPrintable(where));
            }
        }
        // Taken out and added again, it goes to one page.
        Book without = original;
        // Unlike the edits above, taking a photo out must succeed for every photo, even in a full
        // book.
        QVERIFY(removePhoto(without, place).ok());
        if (!spread) {
            Book again = without;
            QVERIFY(addPhotos(again, {photo}).ok());
            // Compared with the book that lacked the photo and not with the original, since it may
            // come back on a page other than the one it left.
            QCOMPARE(pagesChanged(without, again).size(), 1);
        }
    }
    // The fixture books leave room for edits to be done, not only refused.
    QVERIFY(done > 0);
}

void TestBookEdits::swapsKeepFramesOfTheSameShape_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<PhotoPlace>("a");
    QTest::addColumn<PhotoPlace>("b");
    QTest::addColumn<QList<int>>("keptFrames"); // the swap's pages whose frames stay; the others laid out again

    // Card 1 is 60 × 40, card 40 61 × 40 (1.7 % wider), card 4 60 × 40, card 5 64 × 36.
    const QString rest = QStringLiteral("|6|7|8|9|10|11|12|13");
    // 61 / 40 = 1.525 against 60 / 40 = 1.5: near enough for each to take the other's frame. Card
    // 5, at 64 / 36 = 1.78, is too wide for that in the rows below.
    QTest::newRow("nearly the same shape: each takes the other's frame") << QStringLiteral("1 3|40 5") + rest
        << PhotoPlace{1, 0} << PhotoPlace{2, 0} << QList<int>{1, 2};
    QTest::newRow("the same shape") << QStringLiteral("1 3|4 5") + rest << PhotoPlace{1, 0} << PhotoPlace{2, 0} << QList<int>{1, 2};
    QTest::newRow("on one page") << QStringLiteral("1 40 3|4 5") + rest << PhotoPlace{1, 0} << PhotoPlace{1, 1} << QList<int>{1};
    QTest::newRow("another shape: both pages laid out again") << QStringLiteral("1 3|5 4") + rest
        << PhotoPlace{1, 0} << PhotoPlace{2, 0} << QList<int>();
    QTest::newRow("with a spread photo of nearly the same shape") << QStringLiteral("1 3|40*||4 5|6|7|8|9|10|11")
        << PhotoPlace{1, 0} << PhotoPlace{2, 0} << QList<int>{1, 2};
    // Only page 1 is laid out again. A double page photo's frame stays even when a photo of
    // another shape comes into it.
    QTest::newRow("with a spread photo of another shape") << QStringLiteral("1 3|5*||4 6|7|8|9|10|11|12")
        << PhotoPlace{1, 0} << PhotoPlace{2, 0} << QList<int>{2};
}

// A photo swapped with one of nearly its shape takes that photo's frame exactly, cropped evenly by
// no more than the difference and never stretched; one of another shape has its page laid out
// again. Swapped back, the book is as it was; the frames kept are what the file gives back.
void TestBookEdits::swapsKeepFramesOfTheSameShape()
{
    QFETCH(QString, before);
    QFETCH(PhotoPlace, a);
    QFETCH(PhotoPlace, b);
    QFETCH(QList<int>, keptFrames);

    const Book original = bookOf(m_album, before, 4);
    Book book = original;
    QVERIFY(swapPhotos(book, a, b).ok());
    QCOMPARE(brokenRule(book), std::nullopt);
    // For a swap on one page this looks at the same page twice, which does no harm.
    for (const int number : {a.page, b.page}) {
        if (keptFrames.contains(number)) {
            QCOMPARE(book.page(number).tree, original.page(number).tree);
            QCOMPARE(book.pageFrames(number), original.pageFrames(number));
        } else if (!book.holdsSpreadPhoto(number)) {
            QCOMPARE(book.page(number).tree, pageArrangements(book, number).front().tree);
        }
    }
    for (int spread = 0; spread < book.spreadCount(); ++spread) {
        for (const PlacedPhoto &placed : book.spreadPhotos(spread)) {
            const QRectF &c = placed.crop;
            // The crop is in fractions of the photo, so this is the shape of the part shown. Card
            // 40 in a frame of shape 1.5 keeps about 0.984 of its width and its full height: 1.525
            // × 0.984 = 1.5. Anything else would mean a stretched photo.
            const double shown = placed.photo.aspect() * c.width() / c.height();
            QVERIFY(std::abs(shown / (placed.frameMm.width() / placed.frameMm.height()) - 1) < 1e-9);
            // A centred crop takes as much from one side as from the opposite one.
            QVERIFY(std::abs(c.center().x() - 0.5) < 1e-9 && std::abs(c.center().y() - 0.5) < 1e-9);
            // The area shown, 0.984 in that example, is 1 less what was cut off. Double page
            // photos are exempt, as they keep the frame whatever their shape and can lose more.
            if (!placed.photo.doublePage)
                QVERIFY(c.width() * c.height() >= 1 - SameShapeTolerance);
        }
    }
    QVERIFY(saveBook(book));
    const Result<ReopenedBook> reopened = reopenBook(m_albumPath, Album);
    QVERIFY(reopened && reopened->book);
    QCOMPARE(*reopened->book, book);

    QVERIFY(swapPhotos(book, a, b).ok());
    // Holds only where every page of the swap kept its frames. A page laid out again got its best
    // arrangement, which need not be the one it started with.
    if (keptFrames.size() == 2 || (keptFrames.size() == 1 && a.page == b.page))
        QCOMPARE(book, original);
}

// "Togli dal libro" remembers the card, in the saved file too, and "Aggiungi foto..." of it forgets
// it and remembers it as added by hand; a card so remembered follows its card when the album is
// rewritten, and is forgotten with it.
void TestBookEdits::takenOutByHand()
{
    Book book = bookOf(m_album, QStringLiteral("1 2|3 4|5|6|7|8|9|10|11|12"), 4);
    QVERIFY(removePhoto(book, {2, 0}).ok());
    QVERIFY(removePhoto(book, {1, 1}).ok());
    // Card 3 was taken out before card 2, and the list keeps that order rather than the album's.
    QCOMPARE(book.takenOut, (QList<BookPhoto>{cardOf(m_album[2]), cardOf(m_album[1])}));
    QVERIFY(book.wasTakenOut(m_album[2]));
    QVERIFY(addPhotos(book, {m_album[2]}).ok());
    QCOMPARE(book.takenOut, QList<BookPhoto>{cardOf(m_album[1])});
    QCOMPARE(book.addedByHand, QList<BookPhoto>{cardOf(m_album[2])});
    QCOMPARE(brokenRule(book), std::nullopt);
    // Laid out again, in a new format or not, they stay out, and in.
    const Book again = confettia::layOutAgain(book).book;
    // The remembered lists have to be carried over explicitly into a book laid out afresh, since a
    // card taken out is on none of its pages.
    QCOMPARE(again.takenOut, book.takenOut);
    QCOMPARE(again.addedByHand, book.addedByHand);

    QVERIFY(saveBook(book));
    Result<ReopenedBook> reopened = reopenBook(m_albumPath, Album);
    QVERIFY(reopened && reopened->book);
    QCOMPARE(*reopened->book, book);

    // Card 1 deleted elsewhere: every card after it one place up.
    QList<TScheda> cards;
    // Starts at 2, so the album is written again without card 1 while the book file still has the
    // old positions.
    for (int n = 2; n <= Cards.size(); ++n)
        cards << sampleCard(QString::number(n), true);
    writeAlbum(*m_folder, Album, cards);
    reopened = reopenBook(m_albumPath, Album);
    QVERIFY(reopened && reopened->book);
    // The same card, expected one position lower: card 2 is now first in the album and card 3
    // second.
    BookPhoto moved = cardOf(m_album[1]);
    moved.position = 1;
    QCOMPARE(reopened->book->takenOut, QList<BookPhoto>{moved});
    moved = cardOf(m_album[2]);
    moved.position = 2;
    QCOMPARE(reopened->book->addedByHand, QList<BookPhoto>{moved});
    // Saved with the shifted positions, so the next reopening has to follow the cards from these
    // and not from the first ones.
    QVERIFY(saveBook(*reopened->book));
    // Card 2 deleted too: nothing is remembered of it.
    cards.removeFirst();
    writeAlbum(*m_folder, Album, cards);
    reopened = reopenBook(m_albumPath, Album);
    QVERIFY(reopened && reopened->book);
    QVERIFY(reopened->book->takenOut.isEmpty());
    // Still card 3, now first, since the two cards before it are gone.
    moved.position = 1;
    QCOMPARE(reopened->book->addedByHand, QList<BookPhoto>{moved});
    // Taken out again, it is no longer one added.
    Book last = *reopened->book;
    // A card is in one list or the other: taking it out moves it from "addedByHand" to "takenOut".
    QVERIFY(removePhoto(last, *last.placeOf(moved)).ok());
    QVERIFY(last.addedByHand.isEmpty());
    QCOMPARE(last.takenOut, QList<BookPhoto>{moved});
}

// "Altra disposizione" steps through the page's kept arrangements, each different, and after the
// last comes back to the first; the arrangement chosen is the one the file gives back.
void TestBookEdits::otherArrangement()
{
    Book book = bookOf(m_album, QStringLiteral("1 2|3 4 5 6|7|||||||"), 4);
    QCOMPARE(book.pages.size(), 10);
    const QList<PageArrangement> kept = pageArrangements(book, 2);
    // Four photos give enough different arrangements to reach the limit, so the loop below goes
    // through a full set.
    QCOMPARE(kept.size(), KeptArrangements);
    // The starting frames count as seen, so size - 1 steps must each bring something new and one
    // step more must lead back here.
    QList<QList<QRectF>> seen{book.pageFrames(2)};
    for (int step = 1; step < kept.size(); ++step) {
        QVERIFY(nextArrangement(book, 2).ok());
        const QList<QRectF> frames = book.pageFrames(2);
        QVERIFY2(!seen.contains(frames), "an arrangement came twice");
        seen << frames;
        QCOMPARE(brokenRule(book), std::nullopt);
        // Saved at each step, so every arrangement that can be chosen is read back, not only the
        // last.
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
    // Photos out of order, pages 5 to 8 empty, and a double page on 2–3: each of these should be
    // undone but the last.
    const Book edited = bookOf(m_album, QStringLiteral("5 2 1|6*||3 4|||||8|7"), 4);
    // Qualified because the test method of the same name hides the free function inside this
    // class.
    const BookLayout again = confettia::layOutAgain(edited);
    QVERIFY(again.ok());
    // The eight photos spread one to a page. Card 6 falls on page 6, a left page, so it can cover
    // 6–7 at once; 7 and 8 follow, and page 10 stays empty.
    QCOMPARE(pagesOf(again.book), QStringLiteral("1|2|3|4|5|6*||7|8|"));
    QCOMPARE(again.book.format, edited.format);
}

// Runs the tests under a QCoreApplication, so no display is needed. The include after it brings in
// the moc code, needed because the Q_OBJECT class is declared in this source file and not in a
// header.
QTEST_GUILESS_MAIN(TestBookEdits)
#include "tst_bookedits.moc"
