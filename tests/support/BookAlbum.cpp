/*
 * Turns a short text notation into books and album files and writes books back in it, so that a
 * test can state its input and its expected pages as plain strings. writeBookAlbum makes one card
 * per letter, has writeBookPhoto store each photo and then writes the album file. Given photos of
 * an album, bookOfPages lays them out page by page, and pagesOf is its counterpart for comparing
 * results.
 */
#include "BookAlbum.h"

#include "Photos.h"

#include "core/store/StorePaths.h"

#include <QDir>
#include <QFile>

namespace confettia::test {

Book bookOfPages(const QString &albumName, const QList<BookPhoto> &album, const QString &pages, int maxPerPage)
{
    Book book;
    book.albumName = albumName;
    // One page more than there are bars: "1 2|3" makes two pages and "" makes one. The split below
    // keeps empty parts, so the pages built agree with this number.
    book.format.pages = int(pages.count(QLatin1Char('|'))) + 1;
    book.format.maxPerPage = maxPerPage;
    for (const QString &page : pages.split(QLatin1Char('|'))) {
        BookPage made;
        for (QString token : page.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const bool spread = token.endsWith(QLatin1Char('*'));
            token.remove(QLatin1Char('*'));
            // Numbers count from 1, the list from 0: "3" takes album.at(2). A number outside the
            // album breaks at()'s precondition.
            BookPhoto photo = album.at(token.toInt() - 1);
            photo.doublePage = spread;
            made.photos << photo;
        }
        book.pages << made;
    }
    // Pages are arranged only once all of them are in the book; arrangeAnew takes their numbers
    // from 1.
    for (int number = 1; number <= book.pages.size(); ++number)
        arrangeAnew(book, number);
    return book;
}

QString pagesOf(const Book &book)
{
    QStringList pages;
    for (const BookPage &page : book.pages) {
        QStringList photos;
        for (const BookPhoto &photo : page.photos)
            photos << photo.code.mid(QStringLiteral("Abiti ").size()) + (photo.doublePage ? QStringLiteral("*") : QString());
        pages << photos.join(QLatin1Char(' '));
    }
    return pages.join(QLatin1Char('|'));
}

BookFormat formatOf(int size, int pages, int maxPerPage)
{
    BookFormat format;
    format.pageSize = size;
    format.pages = pages;
    format.maxPerPage = maxPerPage;
    return format;
}

QList<int> positionsOf(const QList<BookPhoto> &photos)
{
    QList<int> positions;
    for (const BookPhoto &photo : photos)
        positions << photo.position;
    return positions;
}

void writeBookPhoto(const QString &album, int position, QChar letter)
{
    QByteArray bytes;
    switch (letter.toUpper().unicode()) {
    case 'L': bytes = jpegBytes(halves(QSize(60, 40), Qt::red, Qt::blue)); break;
    case 'P': bytes = jpegBytes(halves(QSize(40, 60), Qt::red, Qt::blue)); break;
    case 'W': bytes = jpegBytes(halves(QSize(64, 36), Qt::red, Qt::blue)); break;
    case 'S': bytes = jpegBytes(halves(QSize(40, 40), Qt::red, Qt::blue)); break;
    case 'N': bytes = jpegBytes(halves(QSize(61, 40), Qt::red, Qt::blue)); break;
    case 'B': bytes = jpegBytes(halves(QSize(2400, 1600), Qt::red, Qt::blue)); break;
    case 'R': bytes = withOrientation(jpegBytes(halves(QSize(60, 40), Qt::red, Qt::blue)), 6); break;
    default: bytes = "not a picture"; break;
    }
    QDir().mkpath(ProgramFolder::filePath(PhotoStoreFolder));
    QFile file(PhotoPath(album, position));
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

QString writeBookAlbum(const TestFolder &folder, const QString &album, const QString &cards)
{
    QList<TScheda> written;
    for (int i = 0; i < cards.size(); ++i) {
        const QChar letter = cards[i];
        const int position = i + 1;
        // A capital differs from its lower case, so 'L' is marked and 'l' is not. '-' and '?' have
        // no case and must be named to count as marked.
        written.push_back(sampleCard(QString::number(position), letter != letter.toLower() || letter == u'-' || letter == u'?'));
        if (letter != u'-')
            writeBookPhoto(album, position, letter);
    }
    return writeAlbum(folder, album, written);
}

} // namespace confettia::test
