#pragma once
// The shapes of a book's photos, as the page layout takes them.
#include "core/book/Book.h"

#include <QList>

namespace confettia {

// Width ÷ height of each photo's frame, in order: its own shape, unless it keeps the frame of a
// photo of nearly its shape.
inline QList<double> aspectsOf(const QList<BookPhoto> &photos)
{
    QList<double> aspects;
    aspects.reserve(photos.size());
    for (const BookPhoto &photo : photos)
        aspects.push_back(photo.shownAspect());
    return aspects;
}

} // namespace confettia
