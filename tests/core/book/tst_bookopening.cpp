// Which book the album book's window opens on: the saved one (cards gone or rewritten since
// dropped and named), a fresh layout of the marked photos when there is none or it was damaged
// (set aside, said), nothing when no marked card has a photo; and which format changes lay the book
// out again and when that would undo work done by hand.
#include "core/book/BookEdits.h"
#include "core/book/BookFile.h"
#include "core/book/BookFollowing.h"
#include "core/book/BookRules.h"
#include "core/book/BookOpening.h"
#include "core/store/StorePaths.h"

#include "BookAlbum.h"
#include "TestFolder.h"

#include <QDir>
#include <QFile>
#include <QtTest>

using namespace confettia;
using namespace confettia::test;

namespace {

const QString Album = QStringLiteral("Sposi");

QStringList codesOf(const QList<BookPhoto> &photos)
{
    QStringList codes;
    for (const BookPhoto &photo : photos)
        codes << photo.code;
    return codes;
}

QList<int> positionsOf(const Book &book)
{
    return confettia::test::positionsOf(book.photos());
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestBookOpening : public QObject
{
    Q_OBJECT

private slots:
    void init() { m_folder = std::make_unique<TestFolder>(); }
    void cleanup() { m_folder.reset(); }
    void withoutSavedBook_data();
    void withoutSavedBook();
    void reopenedAfterAlbumChanged_data();
    void reopenedAfterAlbumChanged();
    void damagedBook();
    void formatChange_data();
    void formatChange();
    void handEdits_data();
    void handEdits();

private:
    std::unique_ptr<TestFolder> m_folder;
};

void TestBookOpening::withoutSavedBook_data()
{
    QTest::addColumn<QString>("cards"); // see writeBookAlbum
    QTest::addColumn<int>("outcome");
    QTest::addColumn<QList<int>>("photos"); // the cards in the book, in book order
    QTest::addColumn<QStringList>("withoutPhoto");
    QTest::addColumn<int>("pages");
    QTest::addColumn<int>("maxPerPage");

    const int open = int(BookOpening::Outcome::Open);
    const int nothing = int(BookOpening::Outcome::NothingMarked);
    QTest::newRow("marked photos in album order, the unmarked left out")
        << QStringLiteral("LsPlWR") << open << QList<int>{1, 3, 5, 6} << QStringList() << 10 << 4;
    QTest::newRow("marked cards without a photo named, the others laid out")
        << QStringLiteral("L-P?S") << open << QList<int>{1, 3, 5} << QStringList{"Abiti 2", "Abiti 4"} << 10 << 4;
    QTest::newRow("no card marked") << QStringLiteral("lps") << nothing << QList<int>() << QStringList() << 0 << 0;
    QTest::newRow("an empty album") << QString() << nothing << QList<int>() << QStringList() << 0 << 0;
    QTest::newRow("every marked card without its photo")
        << QStringLiteral("-l?") << nothing << QList<int>() << QStringList{"Abiti 1", "Abiti 3"} << 0 << 0;
    QList<int> all;
    for (int i = 1; i <= 420; ++i)
        all << i;
    // 100 pages of 4 hold 400: a fifth photo per page makes room, rather than nothing opening.
    QTest::newRow("more than four a page on the most pages")
        << QString(420, u'L') << open << all << QStringList() << 100 << 5;
}

void TestBookOpening::withoutSavedBook()
{
    QFETCH(QString, cards);
    QFETCH(int, outcome);
    QFETCH(QList<int>, photos);
    QFETCH(QStringList, withoutPhoto);
    QFETCH(int, pages);
    QFETCH(int, maxPerPage);

    const QString albumPath = writeBookAlbum(*m_folder, Album, cards);
    const Result<BookOpening> opened = openAlbumBook(albumPath, Album);
    QVERIFY2(opened, qPrintable(opened.error()));
    QCOMPARE(int(opened->outcome), outcome);
    QCOMPARE(opened->markedWithoutPhoto, withoutPhoto);
    QVERIFY(opened->damage.isEmpty());
    QVERIFY(opened->dropped.isEmpty());
    if (outcome != int(BookOpening::Outcome::Open)) {
        QVERIFY(!opened->needsSaving());
        return;
    }
    QVERIFY(opened->laidOutAnew);
    QVERIFY(opened->needsSaving());
    QCOMPARE(positionsOf(opened->book), photos);
    QCOMPARE(opened->book.format.pages, pages);
    QCOMPARE(opened->book.format.maxPerPage, maxPerPage);
    QCOMPARE(brokenRule(opened->book), std::nullopt);
    // Opening writes nothing: the window saves the book it shows.
    QVERIFY(!QFileInfo::exists(bookFilePath(Album)));
}

void TestBookOpening::reopenedAfterAlbumChanged_data()
{
    QTest::addColumn<QStringList>("tags");       // the album rewritten: each card's tag, in order
    QTest::addColumn<QStringList>("titles");     // and title ("" for "Titolo <tag>")
    QTest::addColumn<QStringList>("dropped");
    QTest::addColumn<QStringList>("kept");       // the codes in the book, in book order

    const QStringList all{"1", "2", "3", "4", "5"};
    const QStringList codes{"Abiti 1", "Abiti 2", "Abiti 3", "Abiti 4", "Abiti 5"};
    QTest::newRow("nothing changed") << all << QStringList(5) << QStringList() << codes;
    QTest::newRow("a card deleted, those after it moved up") << QStringList{"1", "3", "4", "5"} << QStringList(4)
        << QStringList{"Abiti 2"} << QStringList{"Abiti 1", "Abiti 3", "Abiti 4", "Abiti 5"};
    QTest::newRow("a title rewritten") << all << QStringList{"", "", "", "Altro titolo", ""}
        << QStringList{"Abiti 4"} << QStringList{"Abiti 1", "Abiti 2", "Abiti 3", "Abiti 5"};
    QTest::newRow("cards deleted and rewritten") << QStringList{"2", "3", "4"} << QStringList{"", "Nuovo", ""}
        << QStringList{"Abiti 1", "Abiti 3", "Abiti 5"} << QStringList{"Abiti 2", "Abiti 4"};
}

// A saved book is reopened as it was saved, less the photos whose card is gone or was rewritten;
// those are named, the book is to be saved again, and once saved it reopens with nothing to say.
void TestBookOpening::reopenedAfterAlbumChanged()
{
    QFETCH(QStringList, tags);
    QFETCH(QStringList, titles);
    QFETCH(QStringList, dropped);
    QFETCH(QStringList, kept);

    QString albumPath = writeBookAlbum(*m_folder, Album, QStringLiteral("LPLWS"));
    Result<BookOpening> first = openAlbumBook(albumPath, Album);
    QVERIFY(first);
    Book saved = first->book;
    // A change by hand, which reopening keeps.
    QVERIFY(swapPhotos(saved, {1, 0}, *saved.placeOf(saved.photos().at(1))).ok());
    QVERIFY(saveBook(saved));

    QList<TScheda> cards;
    for (int i = 0; i < tags.size(); ++i) {
        TScheda card = sampleCard(tags[i], true);
        if (!titles[i].isEmpty())
            TextToField(card, CardField::Titolo, titles[i]);
        cards << card;
        writeBookPhoto(Album, i + 1, u'L');
    }
    QFile::remove(PhotoPath(Album, int(tags.size()) + 1));
    albumPath = writeAlbum(*m_folder, Album, cards);

    const Result<BookOpening> opened = openAlbumBook(albumPath, Album);
    QVERIFY2(opened, qPrintable(opened.error()));
    QCOMPARE(int(opened->outcome), int(BookOpening::Outcome::Open));
    QVERIFY(!opened->laidOutAnew);
    QCOMPARE(codesOf(opened->dropped), dropped);
    QCOMPARE(opened->needsSaving(), !dropped.isEmpty());
    QCOMPARE(opened->book.format, saved.format);
    QStringList codes = codesOf(opened->book.photos());
    // The swap made by hand is still there: the first two kept photos in the saved book's order.
    QStringList savedOrder = codesOf(saved.photos());
    for (const QString &code : dropped)
        savedOrder.removeAll(code);
    QCOMPARE(codes, savedOrder);
    std::sort(codes.begin(), codes.end());
    QCOMPARE(codes, kept);

    QVERIFY(saveBook(opened->book));
    const Result<BookOpening> again = openAlbumBook(albumPath, Album);
    QVERIFY(again);
    QVERIFY(again->dropped.isEmpty());
    QVERIFY(!again->needsSaving());
    QCOMPARE(again->book, opened->book);
}

// A damaged saved book is set aside under its own name, never deleted, and the marked photos are
// laid out anew; nothing is written over the file set aside.
void TestBookOpening::damagedBook()
{
    const QString albumPath = writeBookAlbum(*m_folder, Album, QStringLiteral("LPL"));
    const QByteArray damaged = "{\"version\": 1, \"pages\": [";
    m_folder->write(QDir(BookFolder).filePath(Album + QStringLiteral(".json")), damaged);

    const Result<BookOpening> opened = openAlbumBook(albumPath, Album);
    QVERIFY2(opened, qPrintable(opened.error()));
    QCOMPARE(int(opened->outcome), int(BookOpening::Outcome::Open));
    QVERIFY(!opened->damage.isEmpty());
    QCOMPARE(QFileInfo(opened->setAsidePath).fileName(), Album + QStringLiteral(".json.danneggiato"));
    QCOMPARE(readFile(opened->setAsidePath), damaged);
    QVERIFY(!QFileInfo::exists(bookFilePath(Album)));
    QVERIFY(opened->laidOutAnew);
    QVERIFY(opened->needsSaving());
    QCOMPARE(positionsOf(opened->book), (QList<int>{1, 2, 3}));
}

void TestBookOpening::formatChange_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<bool>("newLayout");

    QTest::newRow("Formato") << QStringLiteral("pageSize") << true;
    QTest::newRow("Pagine") << QStringLiteral("pages") << true;
    QTest::newRow("Foto per pagina") << QStringLiteral("maxPerPage") << true;
    QTest::newRow("Margine") << QStringLiteral("margin") << true;
    QTest::newRow("Spazio tra le foto") << QStringLiteral("gap") << true;
    QTest::newRow("Abbondanza") << QStringLiteral("bleed") << false;
    QTest::newRow("Fondo") << QStringLiteral("background") << false;
}

// "Abbondanza" and "Fondo" lie outside the safe areas: the book keeps every page as it is, edits
// by hand included; any other value lays the photos out anew, in album order.
void TestBookOpening::formatChange()
{
    QFETCH(QString, field);
    QFETCH(bool, newLayout);

    const QString albumPath = writeBookAlbum(*m_folder, Album, QStringLiteral("LPLWSLLPLLPL"));
    const Result<BookOpening> opened = openAlbumBook(albumPath, Album);
    QVERIFY(opened);
    Book edited = opened->book;
    QVERIFY(swapPhotos(edited, {1, 0}, {2, 0}).ok());

    BookFormat format = edited.format;
    if (field == u"pageSize")
        format.pageSize = 3;
    else if (field == u"pages")
        format.pages += 2;
    else if (field == u"maxPerPage")
        format.maxPerPage = 3;
    else if (field == u"margin")
        format.marginMm = 20;
    else if (field == u"gap")
        format.gapMm = 8;
    else if (field == u"bleed")
        format.bleedMm = 5;
    else
        format.background = BookBackground::Nero;

    QCOMPARE(formatNeedsNewLayout(edited.format, format), newLayout);
    const BookLayout changed = reformatted(edited, format);
    QVERIFY(changed.ok());
    QCOMPARE(changed.book.format, format);
    QCOMPARE(brokenRule(changed.book), std::nullopt);
    if (newLayout) {
        QList<int> sorted = positionsOf(changed.book);
        std::sort(sorted.begin(), sorted.end());
        QCOMPARE(positionsOf(changed.book), sorted);
        QVERIFY(!layoutHasHandEdits(changed.book));
    } else {
        QCOMPARE(changed.book.pages, edited.pages);
    }
}

void TestBookOpening::handEdits_data()
{
    QTest::addColumn<QString>("edit");
    QTest::addColumn<bool>("byHand");

    QTest::newRow("just laid out") << QString() << false;
    QTest::newRow("two photos swapped") << QStringLiteral("swap") << true;
    QTest::newRow("another arrangement") << QStringLiteral("arrangement") << true;
    QTest::newRow("a photo moved to the next page") << QStringLiteral("move") << true;
    QTest::newRow("laid out again after an edit") << QStringLiteral("again") << false;
}

// Whether laying the book out anew would undo work done by hand: the question before a change of
// format is asked only then.
void TestBookOpening::handEdits()
{
    QFETCH(QString, edit);
    QFETCH(bool, byHand);

    const QString albumPath = writeBookAlbum(*m_folder, Album, QStringLiteral("LPLWSLLPLLPLSLW"));
    const Result<BookOpening> opened = openAlbumBook(albumPath, Album);
    QVERIFY(opened);
    Book book = opened->book;
    if (edit == u"swap") {
        QVERIFY(swapPhotos(book, {1, 0}, {3, 0}).ok());
    } else if (edit == u"arrangement") {
        int page = 1;
        while (pageArrangements(book, page).size() < 2)
            ++page;
        QVERIFY(nextArrangement(book, page).ok());
    } else if (edit == u"move") {
        QVERIFY(movePhoto(book, {1, 0}, Towards::NextPage).ok());
    } else if (edit == u"again") {
        QVERIFY(swapPhotos(book, {1, 0}, {3, 0}).ok());
        const BookLayout again = layOutAgain(book);
        QVERIFY(again.ok());
        book = again.book;
    }
    QCOMPARE(layoutHasHandEdits(book), byHand);
}

QTEST_GUILESS_MAIN(TestBookOpening)
#include "tst_bookopening.moc"
