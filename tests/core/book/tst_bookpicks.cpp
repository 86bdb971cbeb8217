// The album book against the album's marks after they changed ("Segna da elenco" with the couple's
// revised list): the cards to add and the photos to take out, those taken out by hand never
// offered again; and the book brought to the marks changing only the pages that lose or gain a
// photo.
#include "core/book/BookEdits.h"
#include "core/book/BookFile.h"
#include "core/book/BookOpening.h"
#include "core/book/BookPhotos.h"
#include "core/book/BookPicks.h"
#include "core/book/BookRules.h"
#include "core/sheet/MarkList.h"

#include "BookAlbum.h"
#include "TestFolder.h"

#include <QtTest>

using namespace confettia;
using namespace confettia::test;

namespace {

const QString Album = QStringLiteral("Sposi");

} // namespace

// Each data row runs as its own test, with init and cleanup around it, so every row starts from an
// empty folder and no album or book carries over to the next.
class TestBookPicks : public QObject
{
    Q_OBJECT

private slots:
    void init() { m_folder = std::make_unique<TestFolder>(); }
    void cleanup() { m_folder.reset(); }
    void revisedMarks_data();
    void revisedMarks();
    void albumUnreadable();

private:
    std::unique_ptr<TestFolder> m_folder;
};

// Numbers are card positions counted from 1. In the cards string the capitals are the cards marked
// at first, so in LPLWSLLPl cards 1 to 8 are laid out and card 9 is left over.
void TestBookPicks::revisedMarks_data()
{
    QTest::addColumn<QString>("cards");       // see writeBookAlbum; the book is laid out from the marked ones
    QTest::addColumn<QList<int>>("byHand");   // photos then taken out of the book by hand
    QTest::addColumn<QList<int>>("added");    // photos then added to it by hand
    QTest::addColumn<QList<int>>("list");     // the revised list's cards: marked, every other card unmarked
    QTest::addColumn<QList<int>>("toAdd");
    QTest::addColumn<QList<int>>("toRemove");

    const QList<int> all{1, 2, 3, 4, 5, 6, 7, 8};
    QTest::newRow("the marks the book was laid out from") << QStringLiteral("LPLWSLLPl") << QList<int>() << QList<int>() << all
        << QList<int>() << QList<int>();
    // Card 4 leaves the list and card 9 enters it, so each shows up on one side of the difference.
    QTest::newRow("revised list: one dropped, one added, the others unmarked") << QStringLiteral("LPLWSLLPl") << QList<int>() << QList<int>()
        << QList<int>{1, 2, 3, 5, 6, 7, 8, 9} << QList<int>{9} << QList<int>{4};
    QTest::newRow("a photo taken out by hand is not offered again") << QStringLiteral("LPLWSLLPl") << QList<int>{3} << QList<int>() << all
        << QList<int>() << QList<int>();
    // Photo 3 is neither in the book nor marked, so there is nothing to add and nothing to remove.
    QTest::newRow("taken out by hand, then dropped from the list") << QStringLiteral("LPLWSLLPl") << QList<int>{3} << QList<int>()
        << QList<int>{1, 2, 4, 5, 6, 7, 8} << QList<int>() << QList<int>();
    // Cards 3 and 7 are still on the list but stay out. The book goes from 8 photos to 6 by hand,
    // then to 7 once 10 and 11 come in and 4 goes.
    QTest::newRow("taken out by hand, and the list revised") << QStringLiteral("LPLWSLLPlnl") << QList<int>{3, 7} << QList<int>()
        << QList<int>{1, 2, 3, 5, 6, 7, 8, 10, 11} << QList<int>{10, 11} << QList<int>{4};
    QTest::newRow("most picks dropped") << QStringLiteral("LPLWSLLPl") << QList<int>() << QList<int>() << QList<int>{2}
        << QList<int>() << QList<int>{1, 3, 4, 5, 6, 7, 8};
    // Photo 9 was never marked, yet its absence from the list doesn't put it among those to
    // remove.
    QTest::newRow("a photo added by hand stays, marked or not") << QStringLiteral("LPLWSLLPll") << QList<int>() << QList<int>{9}
        << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 10} << QList<int>{10} << QList<int>();
    // Photo 5 began as a pick, but adding it again by hand makes it the person's own choice, so
    // dropping it from the list no longer removes it.
    QTest::newRow("a pick taken out and added again by hand stays") << QStringLiteral("LPLWSLLPl") << QList<int>{5}
        << QList<int>{5} << QList<int>{1, 2, 3, 4, 6, 7, 8} << QList<int>() << QList<int>();
}

void TestBookPicks::revisedMarks()
{
    QFETCH(QString, cards);
    QFETCH(QList<int>, byHand);
    QFETCH(QList<int>, added);
    QFETCH(QList<int>, list);
    QFETCH(QList<int>, toAdd);
    QFETCH(QList<int>, toRemove);

    const QString albumPath = writeBookAlbum(*m_folder, Album, cards);
    Result<BookOpening> opened = openAlbumBook(albumPath, Album);
    // No book is saved yet, so this first opening must lay one out from the marks.
    QVERIFY(opened && opened->laidOutAnew);
    Book book = opened->book;
    QVERIFY(picksDifference(book, opened->marked).isEmpty());
    for (const int position : byHand) {
        // The index works because the marked cards come first in every row, without gaps: position
        // 3 is marked.at(2). The place is looked up anew each time, since an earlier removal may
        // have shifted the photos.
        const std::optional<PhotoPlace> place = book.placeOf(opened->marked.at(position - 1));
        QVERIFY(place);
        QVERIFY(removePhoto(book, *place).ok());
    }
    if (!added.isEmpty()) {
        const Result<AlbumPhotos> album = readAlbumPhotos(albumPath, Album);
        QVERIFY(album);
        QList<BookPhoto> photos;
        for (const BookPhoto &photo : photosNotInBook(book, *album)) {
            if (added.contains(photo.position))
                photos << photo;
        }
        // A position missing from the photos on offer would otherwise go unnoticed and the row
        // would test less than it says.
        QCOMPARE(photos.size(), added.size());
        QVERIFY(addPhotos(book, withPhotoSizes(Album, photos)).ok());
    }
    // Saved before the marks change, because the second opening has to find this book in its file
    // instead of laying out a new one.
    QVERIFY(saveBook(book));

    QStringList names;
    for (const int position : list)
        names << QStringLiteral("Abiti %1").arg(position);
    const MarkOutcome marked = markFromList(albumPath, names, OtherCards::Unmark);
    QVERIFY(marked.readFailure.isEmpty() && marked.writeFailure.isEmpty() && !marked.albumChanged);

    opened = openAlbumBook(albumPath, Album);
    QVERIFY(opened && !opened->laidOutAnew);
    const Book saved = opened->book;
    QCOMPARE(saved, book);
    const PicksDifference difference = picksDifference(saved, opened->marked);
    QCOMPARE(positionsOf(difference.toAdd), toAdd);
    QCOMPARE(positionsOf(difference.toRemove), toRemove);
    QStringList codes;
    for (const int position : toAdd)
        codes << QStringLiteral("Abiti %1").arg(position);
    QCOMPARE(difference.codesToAdd(), codes);
    // These photos go straight into followPicks below, without the withPhotoSizes step that the
    // ones added by hand went through.
    for (const BookPhoto &photo : difference.toAdd)
        QVERIFY(photo.hasSize());
    // The same difference, this time with the marks read from the album file, must agree with the
    // one worked out from the opened album.
    const Result<PicksDifference> read = bookPicksDifference(saved, albumPath, Album);
    QVERIFY(read);
    QCOMPARE(positionsOf(read->toAdd), toAdd);
    QCOMPARE(read->codesToRemove(), difference.codesToRemove());

    // Brought to the marks: it follows them, the photos taken out by hand still out, and only the
    // pages that lose or gain a photo change.
    Book followed = saved;
    QVERIFY(followPicks(followed, difference.toRemove, difference.toAdd).ok());
    QCOMPARE(brokenRule(followed), std::nullopt);
    QVERIFY(picksDifference(followed, opened->marked).isEmpty());
    // Photos removed because their mark went are not recorded as taken out by hand, so marking
    // them again can offer them again.
    QCOMPARE(followed.takenOut, saved.takenOut);
    // A removed photo has a page only in the book before, an added one only in the book after, so
    // each is looked up in its own book.
    QList<int> acted;
    for (const BookPhoto &photo : difference.toRemove)
        acted << saved.placeOf(photo)->page;
    for (const BookPhoto &photo : difference.toAdd)
        acted << followed.placeOf(photo)->page;
    for (const int page : pagesChanged(saved, followed))
        QVERIFY2(acted.contains(page), qPrintable(QStringLiteral("page %1").arg(page)));
    QCOMPARE(followed.photoCount(), saved.photoCount() + toAdd.size() - toRemove.size());
}

void TestBookPicks::albumUnreadable()
{
    const QString albumPath = writeBookAlbum(*m_folder, Album, QStringLiteral("LP"));
    const Result<BookOpening> opened = openAlbumBook(albumPath, Album);
    QVERIFY(opened);
    // Deleted only after the opening, so the book is already in memory and the failure can come
    // only from reading the album.
    QVERIFY(QFile::remove(albumPath));
    const Result<PicksDifference> read = bookPicksDifference(opened->book, albumPath, Album);
    QVERIFY(!read);
    QVERIFY(!read.error().isEmpty());
}

QTEST_GUILESS_MAIN(TestBookPicks)
#include "tst_bookpicks.moc"
