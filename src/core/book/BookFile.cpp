/*
 * Turns a book into indented JSON and back, and moves that JSON to and from the album's file.
 * Saving runs from saveBook through bookFileContent, which builds the small objects first and
 * nests them in the root. Reading runs from readSavedBook through bookFromFileContent, where one
 * Reader carries any error through the parse and brokenRule has the last word before a book is
 * handed out. Both directions share the key constants, so what one writes the other looks up. The
 * digest functions work on the raw bytes, apart from the parsing, so a file can be compared
 * without being understood.
 */
#include "core/book/BookFile.h"

#include "core/book/BookRules.h"
#include "core/store/StorePaths.h"
#include "core/system/FileSync.h"
#include "core/system/ProgramFolder.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cmath>

namespace confettia {

namespace {

// The file's keys.
const QString VersionKey = QStringLiteral("version");
const QString AlbumKey = QStringLiteral("album");
const QString FormatKey = QStringLiteral("format");
const QString SizeKey = QStringLiteral("pageSize");
// Used at two levels: in the root it holds the array of pages, in the format object the number of
// pages.
const QString PagesKey = QStringLiteral("pages");
const QString MaxPerPageKey = QStringLiteral("maxPerPage");
const QString BleedKey = QStringLiteral("bleedMm");
const QString MarginKey = QStringLiteral("marginMm");
const QString GapKey = QStringLiteral("gapMm");
const QString BackgroundKey = QStringLiteral("background");
const QString TreeKey = QStringLiteral("tree");
const QString PhotosKey = QStringLiteral("photos");
const QString PositionKey = QStringLiteral("position");
const QString CodeKey = QStringLiteral("code");
const QString TitleKey = QStringLiteral("title");
const QString WidthKey = QStringLiteral("width");
const QString HeightKey = QStringLiteral("height");
const QString DoublePageKey = QStringLiteral("doublePage");
// Added later, each left out when it says nothing: a file without them reads as before. A
// photo's room ("alone", "fullPage"; absent, it shares its page) and whether the photographer chose
// it (absent, the book did).
const QString RoomKey = QStringLiteral("room");
const QString RoomByHandKey = QStringLiteral("roomByHand");
const QString AloneRoom = QStringLiteral("alone");
const QString FullPageRoom = QStringLiteral("fullPage");
const QString FrameAspectKey = QStringLiteral("frameAspect");
const QString TakenOutKey = QStringLiteral("takenOut");
const QString AddedByHandKey = QStringLiteral("addedByHand");
const QString ShownSpreadKey = QStringLiteral("shownSpread");

// A key is left out just where the value equals the default bookFromFileContent supplies for it
// (Shared, false, 0), so the photo reads back the same. The defaults on both sides must change
// together.
QJsonObject photoObject(const BookPhoto &photo)
{
    QJsonObject o;
    o.insert(PositionKey, photo.position);
    o.insert(CodeKey, photo.code);
    o.insert(TitleKey, photo.title);
    o.insert(WidthKey, photo.size.width());
    o.insert(HeightKey, photo.size.height());
    o.insert(DoublePageKey, photo.doublePage);
    if (photo.room != PhotoRoom::Shared)
        o.insert(RoomKey, photo.room == PhotoRoom::Alone ? AloneRoom : FullPageRoom);
    // Tested apart from the room: a Shared photo chosen by hand is written with "roomByHand" and
    // no "room".
    if (photo.roomByHand)
        o.insert(RoomByHandKey, true);
    if (photo.frameAspect > 0)
        o.insert(FrameAspectKey, photo.frameAspect);
    return o;
}

// Mirrors Reader::card: a card comes back with these three values, and its other BookPhoto members
// keep their defaults.
QJsonObject cardObject(const BookPhoto &card)
{
    QJsonObject o;
    o.insert(PositionKey, card.position);
    o.insert(CodeKey, card.code);
    o.insert(TitleKey, card.title);
    return o;
}

// Reading stops at the first value that is missing or of the wrong kind; `why` says which.
struct Reader
{
    // Empty while all is well. The methods below set it once and then leave it, so their message
    // names the first fault; values read after that are not to be used.
    QString why;

    // A missing key gives an Undefined value, which matches no type asked for, so absence and a
    // wrong kind are caught by one test. The value is returned even then: the toX conversions turn
    // it into a default, which lets callers read several fields before looking at `why`.
    QJsonValue field(const QJsonObject &o, const QString &key, QJsonValue::Type type)
    {
        const QJsonValue v = o.value(key);
        if (why.isEmpty() && v.type() != type)
            why = QStringLiteral("il valore \"%1\" manca o non è valido").arg(key);
        return v;
    }
    // A whole number, as JSON writes it.
    int number(const QJsonObject &o, const QString &key)
    {
        // JSON numbers arrive as doubles: 12.0 passes, while 12.5 differs from its floor 12 and is
        // refused. The 1e9 bound lies within a 32-bit int, so the cast below cannot overflow.
        // Negative numbers pass. An earlier error makes the result 0 as well.
        const double v = field(o, key, QJsonValue::Double).toDouble();
        if (why.isEmpty() && (v != std::floor(v) || std::abs(v) > 1e9))
            why = QStringLiteral("il valore \"%1\" non è un numero intero").arg(key);
        return why.isEmpty() ? int(v) : 0;
    }
    double length(const QJsonObject &o, const QString &key) { return field(o, key, QJsonValue::Double).toDouble(); }
    QString text(const QJsonObject &o, const QString &key) { return field(o, key, QJsonValue::String).toString(); }
    bool flag(const QJsonObject &o, const QString &key) { return field(o, key, QJsonValue::Bool).toBool(); }
    // A key that may be missing: `absent` then.
    bool optionalFlag(const QJsonObject &o, const QString &key, bool absent)
    {
        // Only absence gives the default. A key that is present with another kind of value, null
        // included, is still an error.
        return o.contains(key) ? flag(o, key) : absent;
    }
    PhotoRoom room(const QJsonObject &o)
    {
        if (!o.contains(RoomKey))
            return PhotoRoom::Shared;
        const QString name = text(o, RoomKey);
        if (name == AloneRoom)
            return PhotoRoom::Alone;
        if (name == FullPageRoom)
            return PhotoRoom::FullPage;
        // A value that is not text has already set `why` in text(), and that message is kept.
        if (why.isEmpty())
            why = QStringLiteral("il valore \"%1\" non è valido").arg(RoomKey);
        return PhotoRoom::Shared;
    }
    QJsonObject object(const QJsonObject &o, const QString &key) { return field(o, key, QJsonValue::Object).toObject(); }
    QJsonArray array(const QJsonObject &o, const QString &key) { return field(o, key, QJsonValue::Array).toArray(); }
    // A key a file may leave out: `absent` when it does.
    double optionalLength(const QJsonObject &o, const QString &key, double absent)
    {
        return o.contains(key) ? length(o, key) : absent;
    }
    QJsonArray optionalArray(const QJsonObject &o, const QString &key)
    {
        return o.contains(key) ? array(o, key) : QJsonArray();
    }
    // A card's position, code and title.
    BookPhoto card(const QJsonObject &o)
    {
        BookPhoto photo;
        photo.position = number(o, PositionKey);
        photo.code = text(o, CodeKey);
        photo.title = text(o, TitleKey);
        return photo;
    }
};

} // namespace

// saveBook passes the book's own albumName, readSavedBook and savedBookDigest the name they are
// given; they reach the same file when the two agree.
QString bookFilePath(const QString &albumName)
{
    return QDir(ProgramFolder::filePath(BookFolder)).filePath(albumName + QStringLiteral(".json"));
}

QByteArray bookFileContent(const Book &book, int shownSpread)
{
    const BookFormat &f = book.format;
    QJsonObject format;
    // The size is stored by name, so the file does not depend on the order of pageSizes(). The
    // range test keeps an index outside the list from being used.
    format.insert(SizeKey, f.pageSize >= 0 && f.pageSize < pageSizes().size() ? pageSizes()[f.pageSize].name : QString());
    format.insert(PagesKey, f.pages);
    format.insert(MaxPerPageKey, f.maxPerPage);
    format.insert(BleedKey, f.bleedMm);
    format.insert(MarginKey, f.marginMm);
    format.insert(GapKey, f.gapMm);
    format.insert(BackgroundKey, backgroundName(f.background));

    QJsonArray pages;
    for (const BookPage &page : book.pages) {
        QJsonArray photos;
        for (const BookPhoto &photo : page.photos)
            photos.append(photoObject(photo));
        QJsonObject o;
        o.insert(TreeKey, page.tree);
        o.insert(PhotosKey, photos);
        pages.append(o);
    }

    QJsonObject root;
    root.insert(VersionKey, BookFileVersion);
    root.insert(AlbumKey, book.albumName);
    root.insert(FormatKey, format);
    root.insert(PagesKey, pages);
    // Pointers let one loop serve both lists without copying them; bookFromFileContent walks the
    // same pairs.
    for (const auto &[key, cards] : {std::pair{TakenOutKey, &book.takenOut}, std::pair{AddedByHandKey, &book.addedByHand}}) {
        if (cards->isEmpty())
            continue;
        QJsonArray list;
        for (const BookPhoto &card : *cards)
            list.append(cardObject(card));
        root.insert(key, list);
    }
    // Absent for the first spread, so that a book never paged through reads as it always did.
    if (shownSpread > 0)
        root.insert(ShownSpreadKey, shownSpread);
    // QJsonObject keeps its keys sorted, so the order of the inserts does not show, and the same
    // book and spread give the same bytes and digest.
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

// The limit itself is allowed. A file of 5242880 bytes is refused as "5.0 MB".
std::optional<QString> bookFileTooLarge(qint64 bytes)
{
    if (bytes <= MaxBookFileBytes)
        return std::nullopt;
    return QStringLiteral("il file è di %1 MB, troppo grande per un libro").arg(double(bytes) / (1024 * 1024), 0, 'f', 1);
}

// The book is built in a local and returned only when every test has passed, so a failure hands
// out nothing half read. `shownSpread` is written on success alone and keeps its old value
// otherwise.
Result<Book> bookFromFileContent(const QByteArray &content, int *shownSpread)
{
    using Read = Result<Book>;
    // Covers content that did not come through readSavedBook, and a file that grew between its
    // size test and its reading.
    if (const std::optional<QString> tooLarge = bookFileTooLarge(content.size()))
        return Read::failure(*tooLarge);
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(content, &parseError);
    if (parseError.error != QJsonParseError::NoError)
        return Read::failure(QStringLiteral("il contenuto non è JSON leggibile (%1)").arg(parseError.errorString()));
    if (!document.isObject())
        return Read::failure(QStringLiteral("il contenuto non è un libro"));
    const QJsonObject root = document.object();
    Reader r;
    // Settled before any other key, so a file of another version is reported as that and not as
    // one lacking a key. `why` is tested first because a failed number() returns 0, which would
    // pass for a version.
    const int version = r.number(root, VersionKey);
    if (!r.why.isEmpty())
        return Read::failure(r.why);
    if (version != BookFileVersion)
        return Read::failure(QStringLiteral("il file è della versione %1, questo programma legge la %2").arg(version).arg(BookFileVersion));

    Book book;
    book.albumName = r.text(root, AlbumKey);
    const QJsonObject format = r.object(root, FormatKey);
    const QString sizeName = r.text(format, SizeKey);
    book.format.pageSize = pageSizeIndex(sizeName);
    book.format.pages = r.number(format, PagesKey);
    book.format.maxPerPage = r.number(format, MaxPerPageKey);
    book.format.bleedMm = r.length(format, BleedKey);
    book.format.marginMm = r.length(format, MarginKey);
    book.format.gapMm = r.length(format, GapKey);
    const QString background = r.text(format, BackgroundKey);
    // Both name tests wait for an empty `why`, so a key that is missing keeps its own message
    // instead of being called a name that does not exist.
    if (r.why.isEmpty() && book.format.pageSize < 0)
        r.why = QStringLiteral("il formato \"%1\" non esiste").arg(sizeName);
    if (r.why.isEmpty() && background != backgroundName(BookBackground::Bianco) && background != backgroundName(BookBackground::Nero))
        r.why = QStringLiteral("il fondo \"%1\" non esiste").arg(background);
    // Any name but these two has set `why` above, so the fallback to Bianco never leaves this
    // function.
    book.format.background = background == backgroundName(BookBackground::Nero) ? BookBackground::Nero : BookBackground::Bianco;

    // The count stated in the format and the length of this array are separate values. Each is
    // held to the limit, and the message gives the larger, which is certain to be over it.
    const QJsonArray pages = r.array(root, PagesKey);
    // Counted before anything is built of them: no book has more.
    if (r.why.isEmpty() && (book.format.pages > MaxBookPages || pages.size() > MaxBookPages))
        r.why = QStringLiteral("il libro ha %1 pagine, più di %2").arg(std::max<qsizetype>(book.format.pages, pages.size())).arg(MaxBookPages);
    for (const QJsonValue &pageValue : pages) {
        // Stops here after a fault in the page before, since the breaks in the photo loop leave
        // only that inner loop.
        if (!r.why.isEmpty())
            break;
        if (!pageValue.isObject()) {
            r.why = QStringLiteral("una pagina non è valida");
            break;
        }
        const QJsonObject pageObject = pageValue.toObject();
        BookPage page;
        page.tree = r.text(pageObject, TreeKey);
        const QJsonArray photos = r.array(pageObject, PhotosKey);
        // Tested before the photos are built. The page number is the pages already read plus one:
        // after 6 pages the message says page 7.
        if (r.why.isEmpty() && photos.size() > MaxPhotosPerPageLimit) {
            r.why = QStringLiteral("la pagina %1 ha %2 foto, più di %3").arg(book.pages.size() + 1).arg(photos.size()).arg(MaxPhotosPerPageLimit);
            break;
        }
        // A bad field does not end this loop. The count was capped above, so at most
        // MaxPhotosPerPageLimit photos are read before the page loop stops.
        for (const QJsonValue &photoValue : photos) {
            if (!photoValue.isObject()) {
                r.why = QStringLiteral("una foto non è valida");
                break;
            }
            const QJsonObject o = photoValue.toObject();
            BookPhoto photo = r.card(o);
            photo.size = QSize(r.number(o, WidthKey), r.number(o, HeightKey));
            photo.doublePage = r.flag(o, DoublePageKey);
            photo.room = r.room(o);
            photo.roomByHand = r.optionalFlag(o, RoomByHandKey, false);
            photo.frameAspect = r.optionalLength(o, FrameAspectKey, 0);
            page.photos.push_back(photo);
        }
        // A page with a bad photo is added too; the whole book is dropped at the `why` test below.
        book.pages.push_back(page);
    }
    // A list the file leaves out stays empty. The pointers lead to the book's own lists, which are
    // filled in place.
    for (const auto &[key, cards] : {std::pair{TakenOutKey, &book.takenOut}, std::pair{AddedByHandKey, &book.addedByHand}}) {
        for (const QJsonValue &cardValue : r.optionalArray(root, key)) {
            if (!r.why.isEmpty())
                break;
            if (!cardValue.isObject()) {
                r.why = QStringLiteral("una scheda di \"%1\" non è valida").arg(key);
                break;
            }
            cards->push_back(r.card(cardValue.toObject()));
        }
    }
    if (!r.why.isEmpty())
        return Read::failure(r.why);
    // Reader checks kinds and whole numbers but hardly any ranges: a width of -5 gets past it. The
    // book's rules are tested here, once it is complete.
    if (const std::optional<QString> broken = brokenRule(book))
        return Read::failure(*broken);
    if (shownSpread) {
        // Read past the Reader on purpose, so that a bad value costs only the spread and not the
        // book: 3 gives 3, while -1, 2.5 or a text give 0. The range is tested before the cast,
        // which is undefined for a double no int can hold.
        const double spread = root.value(ShownSpreadKey).toDouble(0);
        *shownSpread = spread >= 0 && spread <= MaxBookPages && spread == std::floor(spread) ? int(spread) : 0;
    }
    return book;
}

// A missing file is a failure here, with the text of the failed open, whereas savedBookDigest
// reports it as no digest. The spread in the file is not passed on.
Result<Book> readSavedBook(const QString &albumName)
{
    QFile file(bookFilePath(albumName));
    if (!file.open(QIODevice::ReadOnly))
        return Result<Book>::failure(file.errorString());
    // Tested on the size on disk, before readAll brings the file into memory.
    if (const std::optional<QString> tooLarge = bookFileTooLarge(file.size()))
        return Result<Book>::failure(*tooLarge);
    const QByteArray content = file.readAll();
    // readAll returns whatever it got when a read fails, so without this test a disk error would
    // look like damaged JSON.
    if (file.error() != QFileDevice::NoError)
        return Result<Book>::failure(file.errorString());
    return bookFromFileContent(content);
}

// The raw 32 bytes, not hexadecimal text. savedBookDigest must use the same algorithm, or the two
// could not be compared.
QByteArray bookFileDigest(const QByteArray &content)
{
    return QCryptographicHash::hash(content, QCryptographicHash::Sha256);
}

Result<std::optional<QByteArray>> savedBookDigest(const QString &albumName)
{
    using Digest = Result<std::optional<QByteArray>>;
    QFile file(bookFilePath(albumName));
    // Asked before opening, because a failed open would not set a missing file apart from an
    // unreadable one. Success without a value means there is no file.
    if (!file.exists())
        return std::optional<QByteArray>();
    if (!file.open(QIODevice::ReadOnly))
        return Digest::failure(file.errorString());
    // The file is fed to the hash from the device, not loaded whole, and neither its size nor its
    // content is judged: a damaged book has a digest too.
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!hash.addData(&file) || file.error() != QFileDevice::NoError)
        return Digest::failure(file.errorString());
    return std::optional<QByteArray>(hash.result());
}

// The book is written as given: brokenRule runs on reading, not here, so keeping the rules is up
// to the caller.
Status saveBook(const Book &book, int shownSpread)
{
    // A folder that cannot be made ends the save with its own failure, before the old file is
    // touched.
    if (const Status folder = ensureStoreFolder(BookFolder); !folder)
        return folder;
    return writeFileReplacing(bookFilePath(book.albumName), bookFileContent(book, shownSpread));
}

} // namespace confettia
