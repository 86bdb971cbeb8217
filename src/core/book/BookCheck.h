#pragma once
// What the photographer reads before a book leaves the program: how sharp each photo prints, which
// photos changed on the disk since the book was read, and the whole book's findings that the lab
// export and the PDF show first.
#include "core/book/Book.h"

#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>

namespace confettia {

// Below this a photo prints visibly soft at an album's viewing distance.
inline constexpr int LeastPrintPpi = 200;

// The printed resolution of a photo as its spread places it: its pixels over its printed size in
// inches, on the axis that gives fewer; for a "Doppia pagina" photo, the pixels of the part its
// crop keeps. Whole pixels per inch, rounded down; 0 for a photo without a size or a frame.
int printedPpi(const PlacedPhoto &placed);
inline bool printsSoft(int ppi) { return ppi < LeastPrintPpi; }
// The printed resolution of the photo at `place`; 0 when there is none.
int printedPpiAt(const Book &book, const PhotoPlace &place);
// How a photo is named to the photographer: its code, else what the contact sheet calls its card.
QString bookPhotoName(const BookPhoto &photo);
// The status line's words for the chosen photo: "SPOSI_0123: 96 ppi alla stampa".
QString printedPpiText(const BookPhoto &photo, int ppi);

// A photo of the book whose stored file no longer has the size the book knows.
struct ChangedPhoto
{
    BookPhoto photo; // as the book knew it
    QSize now;       // the stored photo's upright pixels now
    int page = 0;    // where it is
    bool reshaped = false; // another shape or orientation: its page was laid out again
    bool operator==(const ChangedPhoto &) const = default;
};

// Two sizes of the same shape: width ÷ height within SameShapeTolerance of each other (sameShape).
bool sameShape(const QSize &a, const QSize &b);

// The book with each photo's size as its stored file has it now. A photo of another shape or
// orientation than the book knew has its page laid out again (a "Doppia pagina" photo only its
// crop, which follows its shape); one of the same shape keeps its frame. A photo that cannot be
// read is left as it is (the export then says why).
struct PhotosReadAgain
{
    Book book;
    QList<ChangedPhoto> changed; // in book order
};
PhotosReadAgain withStoredPhotoSizes(const Book &book);

// Everything the check before the export finds, in book order.
struct BookCheck
{
    struct SoftPhoto
    {
        BookPhoto photo;
        int page = 0;
        int ppi = 0;
        bool operator==(const SoftPhoto &) const = default;
    };
    QList<ChangedPhoto> changed;  // read again just now (withStoredPhotoSizes)
    QList<SoftPhoto> soft;        // printing under LeastPrintPpi
    QStringList notInBook;        // marked in the album, not in the book: their codes
    QStringList noLongerMarked;   // in the book, no longer marked: their codes
    QList<int> emptyPages;        // pages without a photo (the half under a "Doppia pagina" photo is not one)

    bool isEmpty() const;
    // What the box says above its list: "Prima di esportare il libro, da controllare: 2 foto sotto
    // i 200 ppi alla stampa, 1 pagina senza foto."
    QString summary() const;
    // The box's list, one finding a line: "Pagina 14: SPOSI_0123, 96 ppi", ...
    QStringList lines() const;
};

// The check of the whole book, with the picks it does not follow (`notInBook`, `noLongerMarked`,
// as codes) and the photos found changed.
BookCheck checkBook(const Book &book, const QStringList &notInBook, const QStringList &noLongerMarked,
                    const QList<ChangedPhoto> &changed);

} // namespace confettia
