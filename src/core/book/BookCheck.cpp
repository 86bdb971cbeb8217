/*
 * Measures how sharply a book's photos print and collects what should be looked at before export.
 * Photo sizes are first refreshed from the stored files into a copy of the book, which records the
 * changes and arranges pages anew where a shape no longer fits. The check then takes that book and
 * those changes, adds photos that print soft and pages left empty, and carries along the codes it
 * was given. Its result is turned into one summary sentence and a list of lines. The check itself
 * reads no files, so the refresh has to come first.
 */
#include "core/book/BookCheck.h"

#include "core/book/BookLayout.h"
#include "core/book/BookPhotos.h"
#include "core/sheet/SheetCards.h"
#include "core/store/StorePaths.h"


#include <algorithm>
#include <cmath>

namespace confettia {

namespace {

constexpr double MmPerInch = 25.4;

// "1 foto sotto ..." / "3 foto sotto ...": the count with the singular or the plural.
QString counted(qsizetype count, const QString &one, const QString &many)
{
    // Zero would take the plural, but summary() leaves out empty findings before it gets here.
    return (count == 1 ? one : many).arg(count);
}

} // namespace

int printedPpi(const PlacedPhoto &placed)
{
    const QSize pixels = placed.photo.size;
    const QRectF frame = placed.frameMm;
    // Guards the divisions below, since an empty frame would divide by zero. The 0 returned also
    // counts as soft, so checkBook lists such a photo.
    if (pixels.isEmpty() || frame.width() <= 0 || frame.height() <= 0)
        return 0;
    // The crop is a share of the photo, so only the pixels it keeps are counted. A whole 3000 ×
    // 2000 photo in a 254 × 127 mm frame gives 3000 / 10 = 300 across and 2000 / 5 = 400 down,
    // hence 300.
    const double across = pixels.width() * placed.crop.width() / (frame.width() / MmPerInch);
    const double down = pixels.height() * placed.crop.height() / (frame.height() / MmPerInch);
    // Rounding down keeps 199.9 under the limit of 200, where rounding to nearest would let it
    // pass.
    return int(std::floor(std::min(across, down)));
}

int printedPpiAt(const Book &book, const PhotoPlace &place)
{
    if (!book.holds(place))
        return 0;
    // Frame and crop exist only once the spread is laid out, so the photo is looked up among the
    // placed ones.
    for (const PlacedPhoto &placed : book.spreadPhotos(spreadOfPage(place.page))) {
        if (placed.place == place)
            return printedPpi(placed);
    }
    return 0;
}

QString bookPhotoName(const BookPhoto &photo)
{
    // A code of nothing but spaces counts as none; only then is the title handed on.
    const bool coded = !photo.code.trimmed().isEmpty();
    return cardCaption(photo.code, coded ? QString() : photo.title, photo.position);
}

QString printedPpiText(const BookPhoto &photo, int ppi)
{
    return QStringLiteral("%1: %2 ppi alla stampa").arg(bookPhotoName(photo)).arg(ppi);
}

bool sameShape(const QSize &a, const QSize &b)
{
    // Keeps a zero height out of the division; an empty size matches only an identical one.
    if (a.isEmpty() || b.isEmpty())
        return a == b;
    // A photo saved again at another size, a pixel cut off: one shape, by the book's one rule.
    return sameShape(double(a.width()) / a.height(), double(b.width()) / b.height());
}

PhotosReadAgain withStoredPhotoSizes(const Book &book)
{
    PhotosReadAgain read{book, {}};
    QList<int> reshapedPages;
    for (int number = 1; number <= read.book.pages.size(); ++number) {
        for (BookPhoto &photo : read.book.page(number).photos) {
            const Result<QSize> now = uprightPhotoSize(PhotoPath(book.albumName, photo.position));
            if (!now || *now == photo.size)
                continue;
            // Measured against the frame it stands in, which a photo of nearly the same shape keeps.
            const double frame = photo.shownAspect();
            // Copied before the size is overwritten, because lines() prints the old size beside
            // the new one.
            const BookPhoto known = photo;
            photo.size = *now;
            const bool reshaped = !sameShape(photo.aspect(), frame);
            read.changed.push_back({known, *now, number, reshaped});
            // 0 means the frame simply has the photo's own shape. A photo that differs slightly
            // from its frame keeps the frame's shape here, so its page need not move.
            if (!photo.doublePage)
                photo.frameAspect = reshaped || photo.aspect() == frame ? 0 : frame;
            if (reshaped && !photo.doublePage)
                reshapedPages << number;
        }
    }
    // Waits until the sizes are all updated, so a page with several changed photos is arranged
    // from their new shapes, and no page is rearranged while its photos are being walked.
    for (const int number : std::as_const(reshapedPages))
        arrangeAnew(read.book, number);
    return read;
}

bool BookCheck::isEmpty() const
{
    return changed.isEmpty() && soft.isEmpty() && notInBook.isEmpty() && noLongerMarked.isEmpty() && emptyPages.isEmpty();
}

QString BookCheck::summary() const
{
    QStringList parts;
    if (!changed.isEmpty())
        parts << counted(changed.size(), QStringLiteral("%1 foto cambiata dopo l'impaginazione"),
                         QStringLiteral("%1 foto cambiate dopo l'impaginazione"));
    if (!soft.isEmpty())
        parts << QStringLiteral("%1 foto sotto i %2 ppi alla stampa").arg(soft.size()).arg(LeastPrintPpi);
    if (!notInBook.isEmpty())
        parts << counted(notInBook.size(), QStringLiteral("%1 foto selezionata non nel libro"),
                         QStringLiteral("%1 foto selezionate non nel libro"));
    if (!noLongerMarked.isEmpty())
        parts << counted(noLongerMarked.size(), QStringLiteral("%1 foto del libro non più selezionata"),
                         QStringLiteral("%1 foto del libro non più selezionate"));
    if (!emptyPages.isEmpty())
        parts << counted(emptyPages.size(), QStringLiteral("%1 pagina senza foto"), QStringLiteral("%1 pagine senza foto"));
    // Meant for a check that is not empty: without findings the sentence would end in a bare colon
    // and full stop.
    return QStringLiteral("Prima di esportare il libro, da controllare: %1.").arg(parts.join(QStringLiteral(", ")));
}

QStringList BookCheck::lines() const
{
    QStringList lines;
    for (const ChangedPhoto &c : changed) {
        QString line = QStringLiteral("Pagina %1: %2, foto cambiata dopo l'impaginazione (era %3 × %4, ora %5 × %6)")
                           .arg(c.page)
                           .arg(bookPhotoName(c.photo))
                           .arg(c.photo.size.width())
                           .arg(c.photo.size.height())
                           .arg(c.now.width())
                           .arg(c.now.height());
        if (c.reshaped)
            line += c.photo.doublePage ? QStringLiteral(": ritaglio rifatto") : QStringLiteral(": pagina impaginata di nuovo");
        lines << line;
    }
    for (const SoftPhoto &s : soft)
        lines << QStringLiteral("Pagina %1: %2, %3 ppi").arg(s.page).arg(bookPhotoName(s.photo)).arg(s.ppi);
    for (const QString &code : notInBook)
        lines << QStringLiteral("Selezionata nell'album, non nel libro: %1").arg(code);
    for (const QString &code : noLongerMarked)
        lines << QStringLiteral("Nel libro, non più selezionata: %1").arg(code);
    for (const int page : emptyPages)
        lines << QStringLiteral("Pagina %1: senza foto").arg(page);
    return lines;
}

BookCheck checkBook(const Book &book, const QStringList &notInBook, const QStringList &noLongerMarked,
                    const QList<ChangedPhoto> &changed)
{
    BookCheck check;
    check.changed = changed;
    check.notInBook = notInBook;
    check.noLongerMarked = noLongerMarked;
    // Goes by spread because printedPpi needs the frame and crop that the spread's layout gives.
    for (int spread = 0; spread < book.spreadCount(); ++spread) {
        for (const PlacedPhoto &placed : book.spreadPhotos(spread)) {
            if (const int ppi = printedPpi(placed); printsSoft(ppi))
                check.soft.push_back({placed.photo, placed.place.page, ppi});
        }
    }
    for (int number = 1; number <= book.pages.size(); ++number) {
        // A photo across pages 4 and 5 is stored on page 4 alone, so page 5 has an empty list yet
        // is not reported.
        if (book.page(number).photos.isEmpty() && !book.isUnderSpreadPhoto(number))
            check.emptyPages << number;
    }
    return check;
}

} // namespace confettia
