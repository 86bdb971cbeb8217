// The album file: counting, reading, overwriting and appending 3551-byte cards, compared byte for
// byte with the file on the disk; and the names of the photo store and the attachment store.
#include "core/store/AlbumFile.h"
#include "core/store/StorePaths.h"
#include "core/system/FileSync.h"

#include "TestFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtTest>

#include <cerrno>
#include <limits>

using namespace confettia;
using confettia::test::TestFolder;

namespace {

// Copies the card's bytes into an array of its own, so the result stays valid after `card` is
// gone. Its length is `TScheda::Size`, one record as it lies in the file.
QByteArray recordBytes(const TScheda &card)
{
    return QByteArray(reinterpret_cast<const char *>(card.bytes.data()), TScheda::Size);
}

// Builds the expected content of a whole album: the records one after another, with no header and
// nothing between them. Two cards give 7102 bytes, and an empty list gives an empty array.
QByteArray albumBytes(const QList<TScheda> &cards)
{
    QByteArray out;
    for (const TScheda &card : cards)
        out += recordBytes(card);
    return out;
}

// Reads through a handle of its own, apart from the `AlbumFile` under test, so bytes still held in
// that object's buffer do not show up here. A file that cannot be opened gives an empty array, the
// same as an empty file.
QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A card whose every byte depends on `n`, so that a card read from the wrong place shows.
TScheda patternCard(int n)
{
    TScheda card;
    // Neighbouring cards differ because `n * 13` shifts the pattern. Since 13 * 256 is a multiple
    // of 256, cards 1 and 257 would be equal without the `n / 256` term; with it, their first
    // bytes are 13 and 14.
    for (int i = 0; i < TScheda::Size; ++i)
        card.bytes[size_t(i)] = std::uint8_t((i * 7 + n * 13 + n / 256) & 0xFF);
    return card;
}

// `QVERIFY` returns from the function it stands in without a value, so it cannot be used here. A
// failure is logged with its error and comes back as a null pointer, which the caller checks with
// `QVERIFY(album)`.
std::unique_ptr<AlbumFile> open(const QString &path)
{
    auto opened = AlbumFile::OpenAlbumFile(path);
    if (!opened) {
        qWarning("cannot open %s: %s", qPrintable(path), qPrintable(opened.error()));
        return nullptr;
    }
    // The album is held by a `unique_ptr`, which cannot be copied, so ownership is moved out of
    // the result.
    return std::move(opened.value());
}

} // namespace

// Qt Test runs each private slot as a test, except those ending in `_data`: such a slot fills the
// table for the test of the same name, which then runs once per row. A renamed test needs its
// `_data` slot renamed with it. The tests share no fields; each makes its own `TestFolder`.
class TestAlbumFile : public QObject
{
    Q_OBJECT

private slots:
    void newAlbumGrowsByAppending();
    void missingFileIsCreatedEmpty();
    void trailingFragmentIsNoCard();
    void writeCardOverwritesInPlace();
    void writeMarkChangesOnlyItsThreeBytes_data();
    void writeMarkChangesOnlyItsThreeBytes();
    void writeMarkOnAFullDiskFailsWithTheSystemsText();
    void positionsOutsideTheAlbumFail_data();
    void positionsOutsideTheAlbumFail();
    void openFails_data();
    void openFails();
    void openExistingReadsOrWrites_data();
    void openExistingReadsOrWrites();
    void forEachCardVisitsAllInOrder();
    void forEachCardStops_data();
    void forEachCardStops();
    void forEachCardWhileWriting();
    void photoPath_data();
    void photoPath();
    void photoPositionOfOtherNames_data();
    void photoPositionOfOtherNames();
    void attachmentPath_data();
    void attachmentPath();
};

void TestAlbumFile::newAlbumGrowsByAppending()
{
    TestFolder folder;
    const QString path = test::writeAlbum(folder, QStringLiteral("Sposi 2021"), {});
    QCOMPARE(QFileInfo(path).size(), 0);
    const TScheda first = test::sampleCard(QStringLiteral("uno"), true);
    const TScheda second = test::sampleCard(QStringLiteral("due"));
    {
        // The inner block destroys this album at its end. The checks after it therefore see what a
        // closed album leaves behind, and the second `open` has to take its count from the file.
        auto album = open(path);
        QVERIFY(album);
        QCOMPARE(album->CardCount(), 0);
        const Result<int> position = album->AppendCard(first);
        QVERIFY(position);
        // Positions start at 1, so the position returned by an append equals the new number of
        // cards.
        QCOMPARE(*position, 1);
        QCOMPARE(album->CardCount(), 1);
        // On the disk before the operation ends.
        QCOMPARE(fileBytes(path), recordBytes(first));
        QCOMPARE(*album->AppendCard(second), 2);
    }
    QCOMPARE(fileBytes(path), albumBytes({first, second}));
    auto album = open(path);
    QVERIFY(album);
    QCOMPARE(album->CardCount(), 2);
    QCOMPARE(recordBytes(*album->ReadCard(1)), recordBytes(first));
    QCOMPARE(recordBytes(*album->ReadCard(2)), recordBytes(second));
}

void TestAlbumFile::missingFileIsCreatedEmpty()
{
    TestFolder folder;
    const QString path = folder.file(QStringLiteral("Nuovo.alb"));
    QVERIFY(!QFileInfo::exists(path));
    {
        auto album = open(path);
        QVERIFY(album);
        QCOMPARE(album->CardCount(), 0);
        // Card 1 of an empty album is an error, not a blank card.
        QVERIFY(!album->ReadCard(1));
    }
    QVERIFY(QFileInfo(path).isFile());
    QCOMPARE(QFileInfo(path).size(), 0);
    // Opening an existing album never empties it.
    const QString kept = test::writeAlbum(folder, QStringLiteral("Vecchio"), {patternCard(1)});
    // The temporary album is destroyed at the end of this statement, so the file is already closed
    // when its bytes are compared.
    QCOMPARE(open(kept)->CardCount(), 1);
    QCOMPARE(fileBytes(kept), recordBytes(patternCard(1)));
}

// Two cards and three stray bytes (a failed append): the fragment is no card, and the next
// append writes over it.
void TestAlbumFile::trailingFragmentIsNoCard()
{
    TestFolder folder;
    const QByteArray original = albumBytes({patternCard(1), patternCard(2)}) + QByteArray("\x01\x02\x03", 3);
    // Two cards of 3551 bytes and the three stray bytes: 2 * 3551 + 3 = 7105.
    QCOMPARE(original.size(), 7105);
    const QString path = folder.write(QStringLiteral("Sposi.alb"), original);
    const TScheda third = test::sampleCard(QStringLiteral("tre"));
    {
        auto album = open(path);
        QVERIFY(album);
        QCOMPARE(album->CardCount(), 2);
        QCOMPARE(recordBytes(*album->ReadCard(2)), recordBytes(patternCard(2)));
        QVERIFY(!album->ReadCard(3));
        // Overwriting works only on whole cards already there. Position 3 holds just the fragment,
        // so the write fails and leaves the fragment alone; only an append may take that place.
        QVERIFY(!album->WriteCard(3, third));
        QCOMPARE(fileBytes(path), original);
        QCOMPARE(*album->AppendCard(third), 3);
        QCOMPARE(album->CardCount(), 3);
    }
    const QByteArray now = fileBytes(path);
    // Three whole cards: 3 * 3551 = 10653. The new card starts at byte 7102, where the fragment
    // began. Written after the fragment, it would start at 7105 and lie three bytes off the place
    // where card 3 is read.
    QCOMPARE(now.size(), 10653);
    QCOMPARE(now.left(7102), original.left(7102));
    QCOMPARE(now.mid(7102), recordBytes(third));
}

void TestAlbumFile::writeCardOverwritesInPlace()
{
    TestFolder folder;
    const QList<TScheda> cards = {patternCard(1), patternCard(2), patternCard(3)};
    const QString path = test::writeAlbum(folder, QStringLiteral("Sposi"), cards);
    const TScheda changed = test::sampleCard(QStringLiteral("nuova"), true);
    {
        auto album = open(path);
        QVERIFY(album);
        // Card 2 takes bytes 3551 to 7101. The cards on both sides have different patterns, so a
        // write that starts too early or runs too long changes one of them.
        QVERIFY(album->WriteCard(2, changed));
        QCOMPARE(album->CardCount(), 3);
        QCOMPARE(fileBytes(path), albumBytes({cards[0], changed, cards[2]}));
        // The last and the first card are the edges: rewriting card 3 must not lengthen the file,
        // and card 1 starts at byte 0.
        QVERIFY(album->WriteCard(3, changed));
        QVERIFY(album->WriteCard(1, changed));
    }
    QCOMPARE(fileBytes(path), albumBytes({changed, changed, changed}));
}

void TestAlbumFile::writeMarkChangesOnlyItsThreeBytes_data()
{
    QTest::addColumn<QByteArray>("before"); // the three bytes of Segnala of card 2
    QTest::addColumn<bool>("selected");
    QTest::addColumn<QByteArray>("after");
    // The first byte is the length of the text and the next two are its characters, one byte each.
    // Both marks fill the field completely, so a correct write leaves nothing of the old value.
    const QByteArray si("\x02\x53\xEC", 3);
    const QByteArray no("\x02\x4E\x6F", 3);
    QTest::newRow("S\u00EC to No") << si << false << no;
    QTest::newRow("No to S\u00EC") << no << true << si;
    QTest::newRow("S\u00EC again") << si << true << si;
    // Here the old length is 1 and the third byte is a leftover outside the text. The write has to
    // replace all three bytes, not only as many as the old length covers.
    QTest::newRow("a lone X to S\u00EC") << QByteArray("\x01X\x6F", 3) << true << si;
    // The explicit length 3 is needed: built from the literal alone, the array would end at the
    // zero byte and be empty.
    QTest::newRow("empty with stray bytes to No") << QByteArray("\x00\xAA\xBB", 3) << false << no;
    // The old length byte says 255 in a field with room for two characters. The write must not
    // depend on it.
    QTest::newRow("length above the width to No") << QByteArray("\xFF\x53\xEC", 3) << false << no;
}

// The mark is three bytes at (position - 1) * 3551 + 2042; every other byte of the file, the
// other cards and a trailing fragment included, stays as it was, and the change is on the disk
// before the call returns.
void TestAlbumFile::writeMarkChangesOnlyItsThreeBytes()
{
    QFETCH(QByteArray, before);
    QFETCH(bool, selected);
    QFETCH(QByteArray, after);
    TestFolder folder;
    QByteArray original = albumBytes({patternCard(1), patternCard(2), patternCard(3)}) + QByteArray("\x07\x08", 2);
    // The mark of card 2 starts at (2 - 1) * 3551 + 2042 = 5593. Three bytes replace three, so the
    // file keeps its 3 * 3551 + 2 = 10655 bytes.
    constexpr int MarkAt = 3551 + 2042;
    original.replace(MarkAt, 3, before);
    const QString path = folder.write(QStringLiteral("Sposi.alb"), original);
    QByteArray expected = original;
    expected.replace(MarkAt, 3, after);
    {
        auto album = open(path);
        QVERIFY(album);
        QVERIFY(album->WriteMark(2, selected));
        // The album is still open here, so the mark must have reached the file without the help of
        // closing it.
        QCOMPARE(fileBytes(path), expected);
        QCOMPARE(segnalaOf(*album->ReadCard(2)), selected ? Segnala::Si : Segnala::No);
    }
    // Compared again after closing, because closing must not write anything more or cut off the
    // fragment.
    QCOMPARE(fileBytes(path), expected);
}

void TestAlbumFile::writeMarkOnAFullDiskFailsWithTheSystemsText()
{
    TestFolder folder;
    const QList<TScheda> cards = {test::sampleCard(QStringLiteral("1")), test::sampleCard(QStringLiteral("2"))};
    const QString path = test::writeAlbum(folder, QStringLiteral("Sposi"), cards);
    auto album = open(path);
    QVERIFY(album);
    {
        // The limit lasts as long as this object, so it needs a name and a block: a nameless
        // temporary would end at once, and the write below would no longer meet a full disk.
        const DiskRoomLimit full(0);
        const Status written = album->WriteMark(2, true);
        QVERIFY(!written);
        QCOMPARE(written.error(), qt_error_string(ENOSPC));
    }
    // The failed mark must leave no partial change. The album is still open, and the same object
    // is used again below, so the failure must not make it unusable either.
    QCOMPARE(fileBytes(path), albumBytes(cards));
    // The same file takes the mark once there is room again.
    QVERIFY(album->WriteMark(2, true));
    QCOMPARE(segnalaOf(*album->ReadCard(2)), Segnala::Si);
}

void TestAlbumFile::positionsOutsideTheAlbumFail_data()
{
    QTest::addColumn<int>("cards");
    QTest::addColumn<int>("position");
    // In an empty album even position 1 is out of range; the valid positions run from 1 to the
    // number of cards.
    QTest::newRow("empty album, card 1") << 0 << 1;
    QTest::newRow("empty album, card 0") << 0 << 0;
    // Unchecked, position 0 would give the offset (0 - 1) * 3551 = -3551, before the start of the
    // file.
    QTest::newRow("card 0") << 3 << 0;
    QTest::newRow("card -1") << 3 << -1;
    QTest::newRow("one past the last") << 3 << 4;
    // The offset would be 999999 * 3551 = 3550996449, more than a 32-bit int can hold. A wrapped
    // offset must not turn a wrong position into a valid one.
    QTest::newRow("far past the last") << 3 << 1000000;
    // Subtracting 1 from this value overflows, so the position has to be checked before the offset
    // is worked out.
    QTest::newRow("lowest int") << 3 << std::numeric_limits<int>::min();
    QTest::newRow("highest int") << 3 << std::numeric_limits<int>::max();
}

void TestAlbumFile::positionsOutsideTheAlbumFail()
{
    QFETCH(int, cards);
    QFETCH(int, position);
    TestFolder folder;
    QList<TScheda> content;
    for (int i = 1; i <= cards; ++i)
        content << patternCard(i);
    const QString path = test::writeAlbum(folder, QStringLiteral("Sposi"), content);
    {
        auto album = open(path);
        QVERIFY(album);
        const Result<TScheda> read = album->ReadCard(position);
        QVERIFY(!read);
        QVERIFY(!read.error().isEmpty());
        // Pattern 99 is not among the cards of the album, so a write that landed anywhere in the
        // file would show in the final comparison.
        const Status written = album->WriteCard(position, patternCard(99));
        QVERIFY(!written);
        QVERIFY(!written.error().isEmpty());
        const Status marked = album->WriteMark(position, true);
        QVERIFY(!marked);
        QVERIFY(!marked.error().isEmpty());
        // A refused write must not have lengthened the album, as writing past the end of a file
        // otherwise does.
        QCOMPARE(album->CardCount(), cards);
    }
    QCOMPARE(fileBytes(path), albumBytes(content));
}

void TestAlbumFile::openFails_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("way"); // make: OpenAlbumFile; read, write: OpenExisting
    // `addRow` formats the name as `printf` does, which keeps the nine rows of this loop apart. A
    // missing album is left out of the loop because `make` creates it instead of failing.
    for (const char *way : {"make", "read", "write"}) {
        QTest::addRow("path is a folder, %s", way) << QStringLiteral("folder") << QString::fromLatin1(way);
        QTest::addRow("parent is a file, %s", way) << QStringLiteral("parent file") << QString::fromLatin1(way);
        QTest::addRow("empty path, %s", way) << QStringLiteral("empty") << QString::fromLatin1(way);
    }
    // Only saving a card makes an album that is not there.
    QTest::newRow("missing album, read") << QStringLiteral("missing") << QStringLiteral("read");
    QTest::newRow("missing album, write") << QStringLiteral("missing") << QStringLiteral("write");
}

void TestAlbumFile::openFails()
{
    QFETCH(QString, kind);
    QFETCH(QString, way);
    TestFolder folder;
    QString path;
    // The kind "empty" has no branch of its own: `path` simply stays empty.
    if (kind == u"folder") {
        path = folder.file(QStringLiteral("Sposi.alb"));
        QVERIFY(QDir().mkpath(path));
    } else if (kind == u"parent file") {
        // A plain file stands where the path needs a folder, so the album can be neither found nor
        // created below it.
        folder.write(QStringLiteral("Archivio"), "non una cartella");
        path = folder.file(QStringLiteral("Archivio/Sposi.alb"));
    } else if (kind == u"missing") {
        path = folder.file(QStringLiteral("Sposi.alb"));
    }
    const auto opened = way == u"make"   ? AlbumFile::OpenAlbumFile(path)
                        : way == u"read" ? AlbumFile::OpenExisting(path, AlbumFile::Access::Read)
                                         : AlbumFile::OpenExisting(path, AlbumFile::Access::Write);
    QVERIFY(!opened);
    QVERIFY(!opened.error().isEmpty());
    // Failing is not enough: what stood in the way must still be there, the folder as a folder and
    // the file with its text.
    if (kind == u"folder")
        QVERIFY(QFileInfo(path).isDir());
    if (kind == u"parent file")
        QCOMPARE(fileBytes(folder.file(QStringLiteral("Archivio"))), QByteArray("non una cartella"));
    if (kind == u"missing") {
        // The system's own text for a file that is not there, and still none there.
        QCOMPARE(opened.error(), qt_error_string(ENOENT));
        QVERIFY(!QFileInfo::exists(path));
    }
}

// An album that is there opens to be read, or to be written too; read-only, a write fails with the
// system's text and leaves the file as it was.
void TestAlbumFile::openExistingReadsOrWrites_data()
{
    QTest::addColumn<bool>("write");
    QTest::newRow("read") << false;
    QTest::newRow("write") << true;
}

void TestAlbumFile::openExistingReadsOrWrites()
{
    QFETCH(bool, write);
    TestFolder folder;
    const QString path = test::writeAlbum(folder, QStringLiteral("Sposi"), {patternCard(1), patternCard(2)});
    const QByteArray before = fileBytes(path);
    {
        auto opened = AlbumFile::OpenExisting(path, write ? AlbumFile::Access::Write : AlbumFile::Access::Read);
        QVERIFY(opened);
        // The reference points into the album owned by `opened`, so `opened` has to stay alive for
        // the whole block.
        AlbumFile &album = *opened.value();
        QCOMPARE(album.CardCount(), 2);
        QCOMPARE(recordBytes(*album.ReadCard(2)), recordBytes(patternCard(2)));
        const Status marked = album.WriteMark(1, true);
        // Reading works with both kinds of access; only the mark tells them apart. It must succeed
        // exactly when the album was opened for writing.
        QCOMPARE(marked.ok(), write);
        if (!write)
            QVERIFY(!marked.error().isEmpty());
    }
    QByteArray expected = before;
    // Card 1 starts at byte 0, so its mark lies at 2042 itself. Opened read-only, the album must
    // still have its old bytes.
    if (write)
        expected.replace(2042, 3, QByteArray("\x02\x53\xEC", 3));
    QCOMPARE(fileBytes(path), expected);
}

void TestAlbumFile::forEachCardVisitsAllInOrder()
{
    TestFolder folder;
    QList<TScheda> cards;
    // The stop rows of `forEachCardStops` count on blocks of 256 cards. With that size, 600 cards
    // make two full blocks and a last one of 88, so the walk crosses two block ends and finishes
    // on a partial block.
    for (int i = 1; i <= 600; ++i)
        cards << patternCard(i);
    // A fragment after the last card is not visited.
    const QString path = folder.write(QStringLiteral("Grande.alb"), albumBytes(cards) + QByteArray(100, 'x'));
    auto album = open(path);
    QVERIFY(album);
    QCOMPARE(album->CardCount(), 600);
    QList<int> positions;
    // The visitor must return a bool, and `QCOMPARE` would return from it without a value. The
    // result is therefore gathered here and checked after the walk.
    bool sameBytes = true;
    const Status done = album->forEachCard([&](int position, const TScheda &card) {
        positions << position;
        sameBytes = sameBytes && card.bytes == cards[position - 1].bytes;
        // True asks for the next card; false would end the walk.
        return true;
    });
    QVERIFY(done);
    // The number is checked before the loop, so a walk that ended early fails here instead of
    // making the loop index past the end of the list.
    QCOMPARE(positions.size(), 600);
    for (int i = 0; i < 600; ++i)
        QCOMPARE(positions[i], i + 1);
    QVERIFY(sameBytes);

    // An empty album visits nothing.
    auto empty = open(test::writeAlbum(folder, QStringLiteral("Vuoto"), {}));
    int visited = 0;
    QVERIFY(empty->forEachCard([&](int, const TScheda &) {
        ++visited;
        return true;
    }));
    QCOMPARE(visited, 0);
}

void TestAlbumFile::forEachCardStops_data()
{
    QTest::addColumn<int>("stopAt");
    QTest::newRow("first") << 1;
    // Positions 100, 256 and 257 stop the walk inside the first block, on its last card and on the
    // first card of the second block.
    QTest::newRow("middle of a block") << 100;
    QTest::newRow("block end") << 256;
    QTest::newRow("after a block end") << 257;
    QTest::newRow("last") << 600;
}

void TestAlbumFile::forEachCardStops()
{
    QFETCH(int, stopAt);
    TestFolder folder;
    QList<TScheda> cards;
    for (int i = 1; i <= 600; ++i)
        cards << patternCard(i);
    auto album = open(test::writeAlbum(folder, QStringLiteral("Grande"), cards));
    QVERIFY(album);
    int last = 0;
    int visits = 0;
    // Stopping early counts as success, so the status must be good in every row, also when the
    // visitor returns false on the last card.
    QVERIFY(album->forEachCard([&](int position, const TScheda &) {
        ++visits;
        last = position;
        return position < stopAt;
    }));
    // The card on which the visitor returns false has itself been visited, so stopping at 100
    // means 100 visits. The count and the last position together also catch a card skipped or
    // visited twice.
    QCOMPARE(visits, stopAt);
    QCOMPARE(last, stopAt);
}

// A visitor that reads or writes a card of the same album does not throw the walk off its place.
void TestAlbumFile::forEachCardWhileWriting()
{
    TestFolder folder;
    QList<TScheda> cards;
    for (int i = 1; i <= 600; ++i)
        cards << patternCard(i);
    const QString path = test::writeAlbum(folder, QStringLiteral("Grande"), cards);
    auto album = open(path);
    QVERIFY(album);
    const TScheda marked = test::sampleCard(QStringLiteral("segnata"), true);
    QList<int> positions;
    bool sameBytes = true;
    QVERIFY(album->forEachCard([&](int position, const TScheda &card) {
        positions << position;
        // At card 10 the walk is in its first block, while card 600 lies in the third, 513 to 600.
        // The write and the read of card 1 both go elsewhere in the file, so the walk must find
        // its own place again for the next block.
        if (position == 10) {
            album->WriteCard(600, marked);
            album->ReadCard(1);
        }
        // Card 600 must arrive with its new bytes, so the walk may not work from a copy of the
        // whole album taken at the start. The status of the write is not checked above, but a
        // failed write would show here as the old card.
        const TScheda &expected = position == 600 ? marked : cards[position - 1];
        sameBytes = sameBytes && card.bytes == expected.bytes;
        return true;
    }));
    QCOMPARE(positions.size(), 600);
    QCOMPARE(positions.last(), 600);
    QVERIFY(sameBytes);
}

void TestAlbumFile::photoPath_data()
{
    QTest::addColumn<QString>("album");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("file");
    QTest::newRow("third card") << QStringLiteral("Sposi 2021") << 3 << QStringLiteral("Sposi 2021_Foto_3.jpg");
    QTest::newRow("first card") << QStringLiteral("Sposi 2021") << 1 << QStringLiteral("Sposi 2021_Foto_1.jpg");
    QTest::newRow("no leading zeros") << QStringLiteral("Rossi") << 10 << QStringLiteral("Rossi_Foto_10.jpg");
    QTest::newRow("large position") << QStringLiteral("Rossi") << 12345 << QStringLiteral("Rossi_Foto_12345.jpg");
    // Album " x" (a file made outside the program) must not share the photos of album "x".
    QTest::newRow("blanks at the ends kept") << QStringLiteral(" Rossi e Bianchi ") << 2
                                             << QStringLiteral(" Rossi e Bianchi _Foto_2.jpg");
    QTest::newRow("accented name") << QString::fromUtf8("Nozze à Città") << 7
                                   << QString::fromUtf8("Nozze à Città_Foto_7.jpg");
}

void TestAlbumFile::photoPath()
{
    QFETCH(QString, album);
    QFETCH(int, position);
    QFETCH(QString, file);
    TestFolder folder;
    // `PhotoPath` is given no folder, yet its result must lie in the test's own, so `folder` has
    // to exist before the call. `folder.path()` ends with a slash, which is why the store's name
    // follows it directly.
    QCOMPARE(PhotoPath(album, position), folder.path() + QStringLiteral("Album_Fotografico/") + file);
    // Read back from the store's listing, the name gives its card again.
    QCOMPARE(photoPositionOf(album, file), position);
}

// Names in the photo store that are not album `album`'s photos, as PhotoPath writes them.
void TestAlbumFile::photoPositionOfOtherNames_data()
{
    QTest::addColumn<QString>("album");
    QTest::addColumn<QString>("file");
    // Read as a number, 010 is 10, but `PhotoPath` writes that photo as `Rossi_Foto_10.jpg`.
    // Accepting both would give two files for one card.
    QTest::newRow("leading zero") << QStringLiteral("Rossi") << QStringLiteral("Rossi_Foto_010.jpg");
    // Number parsing that allows a sign or blanks would accept this row and the one with a blank,
    // so the digits have to be checked more strictly.
    QTest::newRow("sign") << QStringLiteral("Rossi") << QStringLiteral("Rossi_Foto_+3.jpg");
    QTest::newRow("position 0") << QStringLiteral("Rossi") << QStringLiteral("Rossi_Foto_0.jpg");
    QTest::newRow("blank in the number") << QStringLiteral("Rossi") << QStringLiteral("Rossi_Foto_ 3.jpg");
    // This photo belongs to the album "Bianchi Rossi". The album's name must match from the first
    // character, not just somewhere before `_Foto_`.
    QTest::newRow("another album ending the same way") << QStringLiteral("Rossi") << QStringLiteral("Bianchi Rossi_Foto_3.jpg");
    QTest::newRow("another album starting the same way") << QStringLiteral("Rossi") << QStringLiteral("Rossi 2_Foto_3.jpg");
    QTest::newRow("a temporary file beside it") << QStringLiteral("Rossi") << QStringLiteral("Rossi_Foto_3.jpg.tmp");
    QTest::newRow("another case") << QStringLiteral("Rossi") << QStringLiteral("Rossi_Foto_3.JPG");
}

void TestAlbumFile::photoPositionOfOtherNames()
{
    QFETCH(QString, album);
    QFETCH(QString, file);
    // Card positions start at 1, so 0 is free to mean that the file is no photo of this album.
    QCOMPARE(photoPositionOf(album, file), 0);
}

void TestAlbumFile::attachmentPath_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("stored"); // the file name in Documenti_Allegati; empty for no path
    // The expected name is the last part of the path, without blanks at its ends. No name is left,
    // and so no path, when that part is empty or made up of dots and blanks only.
    QTest::newRow("plain name") << QStringLiteral("contratto.pdf") << QStringLiteral("contratto.pdf");
    QTest::newRow("name with blanks") << QStringLiteral(" name.pdf ") << QStringLiteral("name.pdf");
    QTest::newRow("accented name") << QString::fromUtf8("città.jpg") << QString::fromUtf8("città.jpg");
    QTest::newRow("hidden-style name") << QStringLiteral(".nascosto") << QStringLiteral(".nascosto");
    // Two dots are refused only when nothing but dots and blanks stands with them; inside a longer
    // name they are ordinary characters.
    QTest::newRow("dots inside") << QStringLiteral("a..b.doc") << QStringLiteral("a..b.doc");
    QTest::newRow("../x") << QStringLiteral("../x") << QStringLiteral("x");
    // Backslashes and drive prefixes are cut off on every system: the rows have no platform
    // condition, although on Linux a backslash is a legal character in a file name.
    QTest::newRow("..\\x") << QStringLiteral("..\\x") << QStringLiteral("x");
    QTest::newRow("../../x") << QStringLiteral("../../x") << QStringLiteral("x");
    QTest::newRow("C:\\x") << QStringLiteral("C:\\x") << QStringLiteral("x");
    QTest::newRow("C:x") << QStringLiteral("C:x") << QStringLiteral("x");
    QTest::newRow("C:/Windows/win.ini") << QStringLiteral("C:/Windows/win.ini") << QStringLiteral("win.ini");
    QTest::newRow("network share") << QStringLiteral("\\\\server\\share\\f.doc") << QStringLiteral("f.doc");
    QTest::newRow("/etc/passwd") << QStringLiteral("/etc/passwd") << QStringLiteral("passwd");
    QTest::newRow("a/b") << QStringLiteral("a/b") << QStringLiteral("b");
    QTest::newRow("a/b/c") << QStringLiteral("a/b/c") << QStringLiteral("c");
    QTest::newRow("mixed separators") << QStringLiteral("a\\b/c\\d.txt") << QStringLiteral("d.txt");
    QTest::newRow("..") << QStringLiteral("..") << QString();
    QTest::newRow(".") << QStringLiteral(".") << QString();
    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("blanks") << QStringLiteral("   ") << QString();
    QTest::newRow("a/..") << QStringLiteral("a/..") << QString();
    // The text after the last separator counts, and here it is empty. The folder's own name is not
    // used in its place.
    QTest::newRow("folder only") << QStringLiteral("cartella/") << QString();
    QTest::newRow("drive only") << QStringLiteral("C:") << QString();
    // Windows drops trailing dots and blanks: these would name the store or its parent.
    QTest::newRow("...") << QStringLiteral("...") << QString();
    QTest::newRow(".. .") << QStringLiteral("x/.. .") << QString();
}

void TestAlbumFile::attachmentPath()
{
    QFETCH(QString, name);
    QFETCH(QString, stored);
    TestFolder folder;
    const QString path = AttachmentPath(name);
    // An empty path is the only sign of a refused name. The row ends here, as there is no file
    // whose place could be checked.
    if (stored.isEmpty()) {
        QVERIFY2(path.isEmpty(), qPrintable(path));
        return;
    }
    const QString store = folder.path() + QStringLiteral("Documenti_Allegati");
    QCOMPARE(path, store + u'/' + stored);
    // The file must lie directly in the store, neither in a folder below it nor outside it.
    QCOMPARE(QFileInfo(path).absolutePath(), store);
    QCOMPARE(attachmentFileName(name), stored);
}

// The tests need no window system, so a core application is enough. The class with `Q_OBJECT` is
// defined in this source file, which is why the generated moc code is included after it.
QTEST_GUILESS_MAIN(TestAlbumFile)
#include "tst_albumfile.moc"
