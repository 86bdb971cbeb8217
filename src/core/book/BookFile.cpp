/*
 * Turns a book into indented JSON and back, and brings a saved book into line with the album as it
 * stands now. saveBook writes what bookFileContent builds. reopenBook goes the other way:
 * bookFromFileContent parses the bytes, checks each value's kind and then the book's rules, and
 * only a book that passes reaches bookFollowingAlbum, which looks its cards up again and rereads
 * the photos' sizes. Content that fails those checks is renamed out of the way instead of being
 * reported as a failed reopening. Reopening writes no book back, so new positions reach the file
 * only with the next saveBook.
 */
#include "core/book/BookFile.h"

#include "core/book/BookPhotos.h"
#include "core/search/ChosenCard.h"
#include "core/store/StorePaths.h"
#include "core/system/FileSync.h"
#include "core/system/ProgramFolder.h"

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

QJsonObject photoObject(const BookPhoto &photo)
{
    QJsonObject o;
    o.insert(PositionKey, photo.position);
    o.insert(CodeKey, photo.code);
    o.insert(TitleKey, photo.title);
    o.insert(WidthKey, photo.size.width());
    o.insert(HeightKey, photo.size.height());
    o.insert(DoublePageKey, photo.doublePage);
    return o;
}

// Reading stops at the first value that is missing or of the wrong kind; `why` says which.
struct Reader
{
    // Empty as long as every value read so far was good. The first message stays, because each
    // check below runs only while this is empty.
    QString why;

    // A missing key gives an Undefined value, whose type differs from the one asked for, so one
    // test covers both cases. The value is returned even when it is wrong and the callers'
    // conversions then yield zero or empty, so results count only after `why` has been looked at.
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
        const double v = field(o, key, QJsonValue::Double).toDouble();
        // 3.0 passes as 3, while 2.5 is refused. The bound of 1e9 keeps the cast to int below
        // within range.
        if (why.isEmpty() && (v != std::floor(v) || std::abs(v) > 1e9))
            why = QStringLiteral("il valore \"%1\" non è un numero intero").arg(key);
        return why.isEmpty() ? int(v) : 0;
    }
    // Fractions are accepted here, and no range is checked.
    double length(const QJsonObject &o, const QString &key) { return field(o, key, QJsonValue::Double).toDouble(); }
    QString text(const QJsonObject &o, const QString &key) { return field(o, key, QJsonValue::String).toString(); }
    bool flag(const QJsonObject &o, const QString &key) { return field(o, key, QJsonValue::Bool).toBool(); }
    QJsonObject object(const QJsonObject &o, const QString &key) { return field(o, key, QJsonValue::Object).toObject(); }
    QJsonArray array(const QJsonObject &o, const QString &key) { return field(o, key, QJsonValue::Array).toArray(); }
};

// The first free name for a damaged file: <album>.json.danneggiato, then <album> (2).json.danneggiato...
QString setAsideName(const QString &albumName)
{
    const QDir folder(ProgramFolder::filePath(BookFolder));
    QString name = albumName + QStringLiteral(".json") + DamagedBookSuffix;
    // The name has to be free because QFile::rename does not overwrite an existing file. With the
    // plain name and "(2)" both taken, the loop ends on "(3)".
    for (int n = 2; QFileInfo::exists(folder.filePath(name)); ++n)
        name = QStringLiteral("%1 (%2).json%3").arg(albumName).arg(n).arg(DamagedBookSuffix);
    return folder.filePath(name);
}

} // namespace

QString bookFilePath(const QString &albumName)
{
    return QDir(ProgramFolder::filePath(BookFolder)).filePath(albumName + QStringLiteral(".json"));
}

QByteArray bookFileContent(const Book &book)
{
    const BookFormat &f = book.format;
    QJsonObject format;
    // The size is stored by its name, not by its index in pageSizes(), and the reader maps it back
    // with pageSizeIndex(). An index outside the table is written as an empty name.
    format.insert(SizeKey, f.pageSize >= 0 && f.pageSize < pageSizes().size() ? pageSizes()[f.pageSize].name : QString());
    // The same key serves twice: inside the format it is the number of pages, at the root it is
    // the array of the pages themselves.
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
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

// Gives a whole book or the reason there is none; a partly read book never gets out.
Result<Book> bookFromFileContent(const QByteArray &content)
{
    using Read = Result<Book>;
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(content, &parseError);
    if (parseError.error != QJsonParseError::NoError)
        return Read::failure(QStringLiteral("il contenuto non è JSON leggibile (%1)").arg(parseError.errorString()));
    if (!document.isObject())
        return Read::failure(QStringLiteral("il contenuto non è un libro"));
    const QJsonObject root = document.object();
    Reader r;
    // The version is settled before anything else is read, so a file of another version is refused
    // for that and not for some field it lacks. The failure check comes first because number()
    // gives 0 on failure, which would otherwise be reported as version 0.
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
    // Checked only if nothing failed before, so that a missing size name is reported as missing
    // and not as a format that does not exist.
    if (r.why.isEmpty() && book.format.pageSize < 0)
        r.why = QStringLiteral("il formato \"%1\" non esiste").arg(sizeName);
    if (r.why.isEmpty() && background != backgroundName(BookBackground::Bianco) && background != backgroundName(BookBackground::Nero))
        r.why = QStringLiteral("il fondo \"%1\" non esiste").arg(background);
    // An unknown name ends up as Bianco here, but `why` is set by then and the book is discarded
    // below.
    book.format.background = background == backgroundName(BookBackground::Nero) ? BookBackground::Nero : BookBackground::Bianco;

    const QJsonArray pages = r.array(root, PagesKey);
    for (const QJsonValue &pageValue : pages) {
        // A bad field inside a photo does not stop the inner loop: the rest of that page is still
        // read, with the first reason kept, and the reading ends here before the next page.
        if (!r.why.isEmpty())
            break;
        if (!pageValue.isObject()) {
            r.why = QStringLiteral("una pagina non è valida");
            break;
        }
        const QJsonObject pageObject = pageValue.toObject();
        BookPage page;
        page.tree = r.text(pageObject, TreeKey);
        for (const QJsonValue &photoValue : r.array(pageObject, PhotosKey)) {
            if (!photoValue.isObject()) {
                r.why = QStringLiteral("una foto non è valida");
                break;
            }
            const QJsonObject o = photoValue.toObject();
            BookPhoto photo;
            photo.position = r.number(o, PositionKey);
            photo.code = r.text(o, CodeKey);
            photo.title = r.text(o, TitleKey);
            photo.size = QSize(r.number(o, WidthKey), r.number(o, HeightKey));
            photo.doublePage = r.flag(o, DoublePageKey);
            page.photos.push_back(photo);
        }
        book.pages.push_back(page);
    }
    if (!r.why.isEmpty())
        return Read::failure(r.why);
    // The checks so far look at single values; this one looks at how they fit together, such as
    // the number of pages against the format. It needs a completely read book, hence its place
    // after the last check of `why`.
    if (const std::optional<QString> broken = brokenRule(book))
        return Read::failure(*broken);
    return book;
}

// The book is written as given, without a call to brokenRule(), so callers must pass one that
// keeps the rules: bookFromFileContent refuses any other.
Status saveBook(const Book &book)
{
    if (const Status folder = ensureStoreFolder(BookFolder); !folder)
        return folder;
    return writeFileReplacing(bookFilePath(book.albumName), bookFileContent(book));
}

namespace {

// The cards of the book's photos, page after page, as the album is searched for them.
std::vector<CardSeen> cardsOfBook(const Book &book)
{
    // The order matters: bookFollowingAlbum pairs the answers with the photos by walking pages and
    // photos in this same order.
    std::vector<CardSeen> seen;
    for (const BookPage &page : book.pages) {
        for (const BookPhoto &photo : page.photos)
            seen.push_back({photo.position, CardIdentity(photo.code, photo.title)});
    }
    return seen;
}

} // namespace

Result<bool> bookFitsAlbum(const Book &book, const QString &albumPath)
{
    const std::vector<CardSeen> seen = cardsOfBook(book);
    const Result<std::vector<int>> now = findCardsNear(albumPath, seen);
    if (!now)
        return Result<bool>::failure(now.error());
    // One card found elsewhere, or not found, is enough for false. Photo sizes are not compared,
    // and a book without photos fits once the search itself succeeds.
    for (std::size_t i = 0; i < seen.size(); ++i) {
        if ((*now)[i] != seen[i].position)
            return false;
    }
    return true;
}

Result<ReopenedBook> bookFollowingAlbum(const Book &saved, const QString &albumPath, const QString &albumName)
{
    ReopenedBook reopened;
    Book book = saved;
    book.albumName = albumName;
    // Where each photo's card is now, found for the whole book in one pass over the album.
    const Result<std::vector<int>> now = findCardsNear(albumPath, cardsOfBook(book));
    if (!now)
        return Result<ReopenedBook>::failure(now.error());
    // Counts the photos as they were saved, so it advances for dropped ones too, while `i`
    // advances only for kept ones. If the second of three photos is dropped, `next` reads answers
    // 0, 1, 2 while `i` is 0, 1, 1.
    std::size_t next = 0;
    QList<BookPhoto> kept; // the photos checked so far, to keep two from becoming one card
    for (int number = 1; number <= book.pages.size(); ++number) {
        QList<BookPhoto> &photos = book.page(number).photos;
        for (qsizetype i = 0; i < photos.size();) {
            // Copied before the position is overwritten, so that a dropped photo is listed with
            // the position it was saved with.
            const BookPhoto original = photos[i];
            BookPhoto &photo = photos[i];
            const int position = (*now)[next++];
            std::optional<QSize> size;
            if (position > 0) {
                photo.position = position;
                // Compared after the position is updated: if photos saved at 4 and 5 with the same
                // code and title are both found at 4, the second one is dropped, since a book
                // holds each photo once.
                const bool twice = std::any_of(kept.cbegin(), kept.cend(), [&](const BookPhoto &p) { return p.sameCard(photo); });
                if (!twice) {
                    if (const Result<QSize> read = uprightPhotoSize(PhotoPath(albumName, photo.position)))
                        size = *read;
                }
            }
            // Reached without a size in three cases: the card was not found, it is already in the
            // book, or its photo's size could not be read. None of them fails the reopening; the
            // photo is dropped.
            if (!size) {
                reopened.dropped.push_back(original);
                photos.removeAt(i);
                continue;
            }
            photo.size = *size;
            kept.push_back(photo);
            ++i;
        }
    }
    // A page that lost photos, or whose tree no longer gives a photo of a new shape room, is
    // arranged anew; the others keep their trees.
    for (int number = 1; number <= book.pages.size(); ++number) {
        // Comparing the counts is enough, because photos are only removed or updated in place
        // above, and the pages themselves stay as many as in `saved`.
        const bool lost = book.page(number).photos.size() != saved.page(number).photos.size();
        if (lost || (!book.page(number).photos.isEmpty() && book.pageFrames(number).isEmpty()))
            arrangeAnew(book, number);
    }
    reopened.book = book;
    return reopened;
}

Result<ReopenedBook> reopenBook(const QString &albumPath, const QString &albumName)
{
    using Reopened = Result<ReopenedBook>;
    ReopenedBook reopened;
    const QString path = bookFilePath(albumName);
    // No saved book is an ordinary outcome, not a failure: the result goes back as it was created.
    if (!QFileInfo::exists(path))
        return reopened;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Reopened::failure(file.errorString());
    const QByteArray content = file.readAll();
    // A read that broke off must fail here; its partial content would otherwise be taken for a
    // damaged book and a good file renamed.
    if (file.error() != QFileDevice::NoError)
        return Reopened::failure(file.errorString());
    file.close();

    Result<Book> read = bookFromFileContent(content);
    if (!read) {
        reopened.damage = read.error();
        reopened.setAsidePath = setAsideName(albumName);
        // Frees the book's path, so the next saveBook does not write over the damaged content. If
        // the renaming fails, the whole reopening fails and the file stays where it is.
        if (!file.rename(reopened.setAsidePath))
            return Reopened::failure(file.errorString());
        return reopened;
    }

    const Result<ReopenedBook> followed = bookFollowingAlbum(*read, albumPath, albumName);
    // An album that cannot be searched says nothing against the saved book, so its file is left in
    // place.
    if (!followed)
        return followed;
    reopened.book = followed->book;
    reopened.dropped = followed->dropped;
    return reopened;
}

} // namespace confettia
