#pragma once
// The shapes of a book's photos, as the page layout takes them.
#include "core/book/Book.h"

#include <QList>

namespace confettia {

// Width ÷ height of each photo, in order.
inline QList<double> aspectsOf(const QList<BookPhoto> &photos)
{
    QList<double> aspects;
    aspects.reserve(photos.size());
    for (const BookPhoto &photo : photos)
        aspects.push_back(photo.aspect());
    return aspects;
}

} // namespace confettia
