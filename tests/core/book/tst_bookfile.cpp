// The saved album book read back: cards deleted or rewritten since are dropped and named, the rest
// kept as they were; a damaged file set aside, never deleted; and the album's photos for a book.
#include "core/book/BookEdits.h"
#include "core/book/BookFile.h"
#include "core/book/BookFollowing.h"
#include "core/book/BookRules.h"
#include "core/book/BookPhotos.h"
#include "core/store/AlbumFile.h"
#include "core/store/StorePaths.h"

#include "BookAlbum.h"
#include "TestFolder.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

using namespace confettia;
using namespace confettia::test;

namespace {

const QString Album = QStringLiteral("Sposi");
const QString Cards = QStringLiteral("LLPLWLSLPLLL");
// Pages apart by "|", each page its photos by card tag ("Abiti 7" is 7), "4*" a "Doppia pagina"
// photo.
const QString Saved = QStringLiteral("1 2 3|4*||5 6 7|8 9|10 11 12||||");

// The album written anew, one card per token: its tag and its photo's shape ("7S"; "7-" no photo),
// "t" after them when its title was rewritten, "c" when its code was.
void rewriteAlbum(const TestFolder &folder, const QString &cards)
{
    QDir store(ProgramFolder::filePath(PhotoStoreFolder));
    for (const QString &name : store.entryList({Album + QStringLiteral("_Foto_*")}, QDir::Files))
        QVERIFY(store.remove(name));
    QList<TScheda> written;
    const QStringList tokens = cards.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (int i = 0; i < tokens.size(); ++i) {
        QString token = tokens[i];
        const bool title = token.endsWith(QLatin1Char('t'));
        const bool code = token.endsWith(QLatin1Char('c'));
        if (title || code)
            token.chop(1);
        const QChar shape = token.back();
        token.chop(1);
        TScheda card = sampleCard(token, true);
        if (title)
            TextToField(card, CardField::Titolo, QStringLiteral("Titolo %1 (nuovo)").arg(token));
        if (code)
            TextToField(card, CardField::Abiti, QStringLiteral("Abiti %1b").arg(token));
        written << card;
        if (shape != u'-')
            writeBookPhoto(Album, i + 1, shape);
    }
    writeAlbum(folder, Album, written);
}

Book bookOf(const QList<BookPhoto> &album, const QString &pages)
{
    return bookOfPages(Album, album, pages);
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The content of a saved book with one change made to its JSON.
QByteArray changed(const QByteArray &content, const std::function<void(QJsonObject &)> &change)
{
    QJsonObject root = QJsonDocument::fromJson(content).object();
    change(root);
    return QJsonDocument(root).toJson();
}

// The first photo of page `page` (from 0) of a book's JSON, changed.
void changePhoto(QJsonObject &root, int page, const std::function<void(QJsonObject &)> &change)
{
    QJsonArray pages = root.value(QStringLiteral("pages")).toArray();
    QJsonObject p = pages[page].toObject();
    QJsonArray photos = p.value(QStringLiteral("photos")).toArray();
    QJsonObject photo = photos[0].toObject();
    change(photo);
    photos[0] = photo;
    p.insert(QStringLiteral("photos"), photos);
    pages[page] = p;
    root.insert(QStringLiteral("pages"), pages);
}

// Card `n` of the album as a book file names it: position, code and title.
QJsonObject cardObject(int n)
{
    QJsonObject card;
    card.insert(QStringLiteral("position"), n);
    card.insert(QStringLiteral("code"), QStringLiteral("Abiti %1").arg(n));
    card.insert(QStringLiteral("title"), QStringLiteral("Titolo %1").arg(n));
    return card;
}

void changeFormat(QJsonObject &root, const QString &key, const QJsonValue &value)
{
    QJsonObject format = root.value(QStringLiteral("format")).toObject();
    format.insert(key, value);
    root.insert(QStringLiteral("format"), format);
}

} // namespace

class TestBookFile : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void reopenAfterAlbumChanged_data();
    void reopenAfterAlbumChanged();
    void noSavedBook();
    void damaged_data();
    void damaged();
    void damagedAgain();
    void saveFailure_data();
    void saveFailure();
    void shownSpread_data();
    void shownSpread();
    void albumPhotos();
    void laterKeys();

private:
    std::unique_ptr<TestFolder> m_folder;
    QString m_albumPath;
    QList<BookPhoto> m_album;
};

void TestBookFile::init()
{
    m_folder = std::make_unique<TestFolder>();
    m_albumPath = writeBookAlbum(*m_folder, Album, Cards);
    const Result<AlbumPhotos> photos = readAlbumPhotos(m_albumPath, Album);
    QVERIFY(photos);
    m_album = photos->marked;
}

void TestBookFile::cleanup()
{
    m_folder.reset();
}

void TestBookFile::reopenAfterAlbumChanged_data()
{
    QTest::addColumn<QString>("album");   // the album as another copy of the program left it
    QTest::addColumn<QString>("reopened"); // the book read back
    QTest::addColumn<QStringList>("dropped");
    QTest::addColumn<QList<int>>("keptTrees"); // pages whose tree is the one saved

    const QString same = QStringLiteral("1L 2L 3P 4L 5W 6L 7S 8L 9P 10L 11L 12L");
    QTest::newRow("nothing changed") << same << Saved << QStringList() << QList<int>{1, 2, 4, 5, 6};
    QTest::newRow("the last card deleted") << QStringLiteral("1L 2L 3P 4L 5W 6L 7S 8L 9P 10L 11L")
        << QStringLiteral("1 2 3|4*||5 6 7|8 9|10 11||||") << QStringList{"12"} << QList<int>{1, 2, 4, 5};
    QTest::newRow("a card deleted, the ones after it moved up") << QStringLiteral("1L 2L 3P 4L 6L 7S 8L 9P 10L 11L 12L")
        << QStringLiteral("1 2 3|4*||6 7|8 9|10 11 12||||") << QStringList{"5"} << QList<int>{1, 2, 5, 6};
    QTest::newRow("cards moved to other places") << QStringLiteral("12L 2L 3P 4L 5W 6L 8L 7S 9P 10L 11L 1L")
        << Saved << QStringList() << QList<int>{1, 2, 4, 5, 6};
    QTest::newRow("a title rewritten") << QStringLiteral("1L 2L 3Pt 4L 5W 6L 7S 8L 9P 10L 11L 12L")
        << QStringLiteral("1 2|4*||5 6 7|8 9|10 11 12||||") << QStringList{"3"} << QList<int>{2, 4, 5, 6};
    QTest::newRow("a code rewritten") << QStringLiteral("1L 2L 3P 4L 5W 6L 7S 8Lc 9P 10L 11L 12L")
        << QStringLiteral("1 2 3|4*||5 6 7|9|10 11 12||||") << QStringList{"8"} << QList<int>{1, 2, 4, 6};
    QTest::newRow("a photo gone") << QStringLiteral("1L 2L 3P 4L 5W 6L 7- 8L 9P 10L 11L 12L")
        << QStringLiteral("1 2 3|4*||5 6|8 9|10 11 12||||") << QStringList{"7"} << QList<int>{1, 2, 5, 6};
    QTest::newRow("a photo of another shape") << QStringLiteral("1L 2S 3P 4L 5W 6L 7S 8L 9P 10L 11L 12L")
        << Saved << QStringList() << QList<int>{1, 2, 4, 5, 6};
    QTest::newRow("the spread photo's card deleted") << QStringLiteral("1L 2L 3P 5W 6L 7S 8L 9P 10L 11L 12L")
        << QStringLiteral("1 2 3|||5 6 7|8 9|10 11 12||||") << QStringList{"4"} << QList<int>{1, 4, 5, 6};
    QTest::newRow("several at once, named in book order") << QStringLiteral("2L 3P 4L 5W 6Lt 7S 8L 9P 10L 11L")
        << QStringLiteral("2 3|4*||5 7|8 9|10 11||||") << QStringList{"1", "6", "12"} << QList<int>{2, 5};
    QTest::newRow("the album emptied") << QString() << QStringLiteral("|||||||||")
        << QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"} << QList<int>();
}

// The saved book read back after the album was changed elsewhere: each photo follows its card
// (same code and title) to where it now is; photos whose card or stored photo is gone are
// dropped, named once each, and their pages arranged anew; everything else as it was saved.
void TestBookFile::reopenAfterAlbumChanged()
{
    QFETCH(QString, album);
    QFETCH(QString, reopened);
    QFETCH(QStringList, dropped);
    QFETCH(QList<int>, keptTrees);

    const Book saved = bookOf(m_album, Saved);
    QCOMPARE(pagesOf(saved), Saved);
    QVERIFY(saveBook(saved));
    rewriteAlbum(*m_folder, album);

    const Result<ReopenedBook> read = reopenBook(m_albumPath, Album);
    QVERIFY2(read, qPrintable(read.error()));
    QVERIFY(read->damage.isEmpty());
    QVERIFY(read->book);
    const Book &book = *read->book;
    QCOMPARE(pagesOf(book), reopened);
    QStringList droppedTags;
    for (const BookPhoto &photo : read->dropped)
        droppedTags << photo.code.mid(QStringLiteral("Abiti ").size());
    QCOMPARE(droppedTags, dropped);
    QCOMPARE(brokenRule(book), std::nullopt);
    QCOMPARE(book.format, saved.format);

    // Every photo is its card's, at the card's place now, with its stored photo's size.
    auto opened = AlbumFile::OpenAlbumFile(m_albumPath);
    QVERIFY(opened);
    for (const BookPhoto &photo : book.photos()) {
        const Result<TScheda> card = opened.value()->ReadCard(photo.position);
        QVERIFY(card);
        QCOMPARE(FieldToText(*card, CardField::Abiti), photo.code);
        QCOMPARE(FieldToText(*card, CardField::Titolo), photo.title);
        QCOMPARE(photo.size, *uprightPhotoSize(PhotoPath(Album, photo.position)));
    }
    for (int number = 1; number <= book.pages.size(); ++number) {
        if (keptTrees.contains(number))
            QCOMPARE(book.page(number).tree, saved.page(number).tree);
        else if (!book.page(number).photos.isEmpty() && !book.holdsSpreadPhoto(number))
            QCOMPARE(book.page(number).tree, pageArrangements(book, number).front().tree);
    }
}

void TestBookFile::noSavedBook()
{
    const Result<ReopenedBook> read = reopenBook(m_albumPath, Album);
    QVERIFY(read);
    QVERIFY(!read->book);
    QVERIFY(read->damage.isEmpty());
    QVERIFY(read->dropped.isEmpty());
    QVERIFY(!QFileInfo::exists(ProgramFolder::filePath(BookFolder)));
}

void TestBookFile::damaged_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("reason"); // a part of the reason given

    TestFolder folder;
    writeBookAlbum(folder, Album, Cards);
    const Result<AlbumPhotos> photos = readAlbumPhotos(folder.file(Album + QStringLiteral(".alb")), Album);
    const QByteArray good = bookFileContent(bookOf(photos->marked, Saved));
    QVERIFY(bookFromFileContent(good));

    QTest::newRow("cut short") << good.left(good.size() / 2) << QStringLiteral("JSON");
    QTest::newRow("empty") << QByteArray() << QStringLiteral("JSON");
    QTest::newRow("not a book") << QByteArray("[1, 2, 3]") << QStringLiteral("non è un libro");
    QTest::newRow("another version") << changed(good, [](QJsonObject &o) { o.insert(QStringLiteral("version"), 2); })
                                     << QStringLiteral("versione 2");
    QTest::newRow("no version") << changed(good, [](QJsonObject &o) { o.remove(QStringLiteral("version")); })
                                << QStringLiteral("\"version\"");
    QTest::newRow("unknown page size")
        << changed(good, [](QJsonObject &o) { changeFormat(o, QStringLiteral("pageSize"), QStringLiteral("31 × 31 cm")); })
        << QStringLiteral("31 × 31 cm");
    QTest::newRow("odd page count") << changed(good, [](QJsonObject &o) { changeFormat(o, QStringLiteral("pages"), 11); })
                                    << QStringLiteral("formato");
    QTest::newRow("bleed beyond 10 mm") << changed(good, [](QJsonObject &o) { changeFormat(o, QStringLiteral("bleedMm"), 12.5); })
                                        << QStringLiteral("formato");
    QTest::newRow("pages listed not the format's") << changed(good, [](QJsonObject &o) {
        QJsonArray pages = o.value(QStringLiteral("pages")).toArray();
        pages.removeLast();
        o.insert(QStringLiteral("pages"), pages);
    }) << QStringLiteral("9 pagine invece di 10");
    QTest::newRow("more photos on a page than allowed")
        << changed(good, [](QJsonObject &o) { changeFormat(o, QStringLiteral("maxPerPage"), 2); }) << QStringLiteral("più di 2");
    QTest::newRow("a tree for other photos") << changed(good, [](QJsonObject &o) {
        QJsonArray pages = o.value(QStringLiteral("pages")).toArray();
        QJsonObject page = pages[0].toObject();
        page.insert(QStringLiteral("tree"), QStringLiteral("Hpp"));
        pages[0] = page;
        o.insert(QStringLiteral("pages"), pages);
    }) << QStringLiteral("disposizione");
    QTest::newRow("a spread photo not alone") << changed(good, [](QJsonObject &o) {
        changePhoto(o, 0, [](QJsonObject &p) { p.insert(QStringLiteral("doublePage"), true); });
    }) << QStringLiteral("doppia pagina");
    QTest::newRow("a photo without size") << changed(good, [](QJsonObject &o) {
        changePhoto(o, 4, [](QJsonObject &p) { p.insert(QStringLiteral("width"), 0); });
    }) << QStringLiteral("dimensioni");
    QTest::newRow("a position not a whole number") << changed(good, [](QJsonObject &o) {
        changePhoto(o, 4, [](QJsonObject &p) { p.insert(QStringLiteral("position"), 2.5); });
    }) << QStringLiteral("intero");
    // No book is that large: refused before anything of it is read.
    QTest::newRow("far too large for any book") << good + QByteArray(MaxBookFileBytes, ' ') << QStringLiteral("troppo grande per un libro");
    const auto withPages = [&good](int formatPages, int listed) {
        QJsonObject root = QJsonDocument::fromJson(good).object();
        QJsonObject format = root.value(QStringLiteral("format")).toObject();
        format.insert(QStringLiteral("pages"), formatPages);
        QByteArray bytes = "{\"version\":1,\"album\":\"Sposi\",\"format\":" + QJsonDocument(format).toJson(QJsonDocument::Compact)
                           + ",\"pages\":[";
        for (int i = 0; i < listed; ++i)
            bytes += i == 0 ? "{\"photos\":[],\"tree\":\"\"}" : ",{\"photos\":[],\"tree\":\"\"}";
        return bytes + "]}";
    };
    QTest::newRow("a million pages") << withPages(1000000, 1000000) << QStringLiteral("troppo grande per un libro");
    QTest::newRow("more pages listed than any book has") << withPages(100, 101) << QStringLiteral("101 pagine, più di 100");
    QTest::newRow("a format of a million pages") << withPages(1000000, 10) << QStringLiteral("1000000 pagine, più di 100");
    QTest::newRow("more photos on a page than any page holds") << changed(good, [](QJsonObject &o) {
        QJsonArray pages = o.value(QStringLiteral("pages")).toArray();
        QJsonObject page = pages[0].toObject();
        QJsonArray photos;
        for (int i = 0; i < 1000; ++i)
            photos.append(page.value(QStringLiteral("photos")).toArray().at(0));
        page.insert(QStringLiteral("photos"), photos);
        pages[0] = page;
        o.insert(QStringLiteral("pages"), pages);
    }) << QStringLiteral("la pagina 1 ha 1000 foto, più di 6");
    QTest::newRow("a photo twice") << changed(good, [](QJsonObject &o) {
        changePhoto(o, 5, [](QJsonObject &p) {
            p.insert(QStringLiteral("position"), 1);
            p.insert(QStringLiteral("code"), QStringLiteral("Abiti 1"));
            p.insert(QStringLiteral("title"), QStringLiteral("Titolo 1"));
        });
    }) << QStringLiteral("più di una volta");
    QTest::newRow("a frame of another shape") << changed(good, [](QJsonObject &o) {
        changePhoto(o, 0, [](QJsonObject &p) { p.insert(QStringLiteral("frameAspect"), 1.6); });
    }) << QStringLiteral("cornice di un'altra forma");
    QTest::newRow("a frame's shape not a number") << changed(good, [](QJsonObject &o) {
        changePhoto(o, 0, [](QJsonObject &p) { p.insert(QStringLiteral("frameAspect"), QStringLiteral("1.5")); });
    }) << QStringLiteral("\"frameAspect\"");
    QTest::newRow("a card taken out that is in the book") << changed(good, [](QJsonObject &o) {
        o.insert(QStringLiteral("takenOut"), QJsonArray{cardObject(2)});
    }) << QStringLiteral("tra quelle tolte");
    QTest::newRow("a card added by hand that is not in the book") << changed(good, [](QJsonObject &o) {
        o.insert(QStringLiteral("addedByHand"), QJsonArray{cardObject(40)});
    }) << QStringLiteral("non è nel libro");
    QTest::newRow("cards taken out not a list") << changed(good, [](QJsonObject &o) {
        o.insert(QStringLiteral("takenOut"), 3);
    }) << QStringLiteral("\"takenOut\"");
}

// A file no book can come from is renamed <album>.json.danneggiato with its bytes as they were,
// the reason said, and no book given, so that a fresh layout is offered.
void TestBookFile::damaged()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, reason);
    const QString path = m_folder->write(BookFolder + QStringLiteral("/Sposi.json"), content);
    QCOMPARE(path, bookFilePath(Album));

    const Result<ReopenedBook> read = reopenBook(m_albumPath, Album);
    QVERIFY(read);
    QVERIFY(!read->book);
    QVERIFY2(read->damage.contains(reason), qPrintable(read->damage));
    QCOMPARE(read->setAsidePath, m_folder->file(BookFolder + QStringLiteral("/Sposi.json.danneggiato")));
    QCOMPARE(readFile(read->setAsidePath), content);
    QVERIFY(!QFileInfo::exists(path));
    // The next opening finds no book and nothing damaged: a fresh layout can be saved.
    const Result<ReopenedBook> again = reopenBook(m_albumPath, Album);
    QVERIFY(again && !again->book && again->damage.isEmpty());
}

// A damaged file set aside earlier is never replaced by a later one.
void TestBookFile::damagedAgain()
{
    const QString first = m_folder->write(BookFolder + QStringLiteral("/Sposi.json.danneggiato"), "first");
    m_folder->write(BookFolder + QStringLiteral("/Sposi.json"), "second");
    const Result<ReopenedBook> read = reopenBook(m_albumPath, Album);
    QVERIFY(read);
    QCOMPARE(read->setAsidePath, m_folder->file(BookFolder + QStringLiteral("/Sposi (2).json.danneggiato")));
    QCOMPARE(readFile(first), QByteArray("first"));
    QCOMPARE(readFile(read->setAsidePath), QByteArray("second"));
}

void TestBookFile::saveFailure_data()
{
    QTest::addColumn<QString>("blocker"); // a file or folder in the way
    QTest::addColumn<bool>("isFolder");

    QTest::newRow("a file where the folder goes") << BookFolder << false;
    QTest::newRow("a folder where the book goes") << BookFolder + QStringLiteral("/Sposi.json") << true;
}

// A book that cannot be written says why, with the system's text, and leaves what was there.
void TestBookFile::saveFailure()
{
    QFETCH(QString, blocker);
    QFETCH(bool, isFolder);
    if (isFolder)
        QVERIFY(QDir().mkpath(m_folder->file(blocker)));
    else
        m_folder->write(blocker, "in the way");
    const Status saved = saveBook(bookOf(m_album, Saved));
    QVERIFY(!saved);
    QVERIFY(!saved.error().isEmpty());
    QCOMPARE(QFileInfo(m_folder->file(blocker)).isDir(), isFolder);
    if (!isFolder)
        QCOMPARE(m_folder->read(blocker), QByteArray("in the way"));
}

void TestBookFile::shownSpread_data()
{
    QTest::addColumn<QJsonValue>("written"); // "shownSpread" as the file holds it; undefined: no key
    QTest::addColumn<int>("read");

    QTest::newRow("no key: the first spread") << QJsonValue(QJsonValue::Undefined) << 0;
    QTest::newRow("the fourth spread") << QJsonValue(3) << 3;
    QTest::newRow("past the book's end, kept for the window to bring back") << QJsonValue(40) << 40;
    QTest::newRow("below the first") << QJsonValue(-1) << 0;
    QTest::newRow("not a whole number") << QJsonValue(2.5) << 0;
    QTest::newRow("not a number") << QJsonValue(QStringLiteral("tre")) << 0;
    QTest::newRow("beyond any book") << QJsonValue(1e12) << 0;
}

// The spread the window showed last is kept beside the book under a key of its own: a file without
// it (as every file was before) reads as the first spread, a value no spread can have reads so too,
// and neither sets the book aside; the book reads the same whatever the key holds.
void TestBookFile::shownSpread()
{
    QFETCH(QJsonValue, written);
    QFETCH(int, read);

    const Book book = bookOf(m_album, Saved);
    const QByteArray plain = bookFileContent(book);
    QVERIFY(!plain.contains("shownSpread"));
    QCOMPARE(bookFileContent(book, 0), plain);
    int shown = -7;
    QVERIFY(bookFromFileContent(bookFileContent(book, 3), &shown));
    QCOMPARE(shown, 3);

    QByteArray content = plain;
    if (!written.isUndefined())
        content = changed(plain, [&](QJsonObject &o) { o.insert(QStringLiteral("shownSpread"), written); });
    shown = -7;
    const Result<Book> back = bookFromFileContent(content, &shown);
    QVERIFY2(back, qPrintable(back.error()));
    QCOMPARE(*back, book);
    QCOMPARE(shown, read);

    m_folder->write(BookFolder + QStringLiteral("/Sposi.json"), content);
    const Result<ReopenedBook> reopened = reopenBook(m_albumPath, Album);
    QVERIFY(reopened && reopened->book && reopened->damage.isEmpty());
    QCOMPARE(reopened->shownSpread, read);
}

// One pass over the album gives the photos of a new book (marked, with a stored photo that is a
// picture, sized upright), the marked cards without one, and the other cards with a photo.
void TestBookFile::albumPhotos()
{
    const QString album = QStringLiteral("Villa");
    // 1 L, 2 R (stored turned), 3 marked without photo, 4 marked with a photo that is no picture,
    // 5 not marked with a photo, 6 L, 7 not marked and without photo (the stray files below are
    // not its photo), 8 W.
    const QString path = writeBookAlbum(*m_folder, album, QStringLiteral("LR-?sLlW"));
    QVERIFY(QFile::remove(PhotoPath(album, 7)));
    m_folder->write(PhotoStoreFolder + QStringLiteral("/Villa_Foto_07.jpg"), "stray");
    writeBookPhoto(QStringLiteral("Villa 2"), 7, u'L');

    const Result<AlbumPhotos> photos = readAlbumPhotos(path, album);
    QVERIFY(photos);
    QList<int> marked;
    for (const BookPhoto &p : photos->marked)
        marked << p.position;
    QCOMPARE(marked, (QList<int>{1, 2, 6, 8}));
    QCOMPARE(photos->marked[0].size, QSize(60, 40));
    QCOMPARE(photos->marked[1].size, QSize(40, 60));
    QCOMPARE(photos->marked[3].size, QSize(64, 36));
    QCOMPARE(photos->marked[0].code, QStringLiteral("Abiti 1"));
    QCOMPARE(photos->marked[0].title, QStringLiteral("Titolo 1"));
    QCOMPARE(photos->markedWithoutPhoto, (QStringList{"Abiti 3", "Abiti 4"}));
    QCOMPARE(photos->others.size(), 1);
    QCOMPARE(photos->others[0].position, 5);
    QVERIFY(!photos->others[0].size.isValid());

    // "Aggiungi foto...": what the album has with a photo and the book has not, in album order.
    Book book = layOutBook(album, photos->marked, BookFormat()).book;
    QVERIFY(removePhoto(book, *book.placeOf(photos->marked[1])).ok());
    QList<int> offered;
    for (const BookPhoto &p : photosNotInBook(book, *photos))
        offered << p.position;
    QCOMPARE(offered, (QList<int>{2, 5}));
    QStringList unreadable;
    BookPhoto withoutPhoto;
    withoutPhoto.position = 3;
    withoutPhoto.code = QStringLiteral("Abiti 3");
    const QList<BookPhoto> sized = withPhotoSizes(album, photosNotInBook(book, *photos) + QList<BookPhoto>{withoutPhoto}, &unreadable);
    QCOMPARE(sized.size(), 2);
    QCOMPARE(sized[0].size, QSize(40, 60));
    QCOMPARE(sized[1].size, QSize(40, 40));
    QCOMPARE(unreadable, QStringList{"Abiti 3"});
}

// The keys added to the file later are written only when they say something, so that a book
// without photos taken out or frames kept is the file it always was; with them, it reads back whole.
void TestBookFile::laterKeys()
{
    Book book = bookOf(m_album, Saved);
    const QByteArray plain = bookFileContent(book);
    QVERIFY(!plain.contains("takenOut"));
    QVERIFY(!plain.contains("frameAspect"));
    QVERIFY(!plain.contains("addedByHand"));
    QCOMPARE(*bookFromFileContent(plain), book);

    QVERIFY(removePhoto(book, {1, 2}).ok());
    QVERIFY(removePhoto(book, {1, 1}).ok());
    QVERIFY(addPhotos(book, {m_album[1]}).ok());
    book.page(5).photos[0].frameAspect = 1.49; // card 8, 60 × 40, in a frame 0.7 % narrower
    QCOMPARE(brokenRule(book), std::nullopt);
    const QByteArray content = bookFileContent(book);
    QVERIFY(content.contains("takenOut"));
    QVERIFY(content.contains("frameAspect"));
    QVERIFY(content.contains("addedByHand"));
    const Result<Book> read = bookFromFileContent(content);
    QVERIFY2(read, qPrintable(read.error()));
    QCOMPARE(*read, book);
}

QTEST_GUILESS_MAIN(TestBookFile)
#include "tst_bookfile.moc"
