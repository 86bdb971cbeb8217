/*
 * Keeps thumbnails by card position in a cost-limited cache, beside side and no-photo records that
 * eviction leaves untouched.
 */
#include "core/photos/HeldThumbnails.h"

#include <algorithm>

namespace confettia {

namespace {

int kilobytesOf(const QImage &image)
{
    // Division rounds down; the floor of 1 makes even a tiny image count towards the limit.
    return std::max(1, int(image.sizeInBytes() / 1024));
}

} // namespace

HeldThumbnails::HeldThumbnails(int kilobytes)
{
    m_thumbnails.setMaxCost(kilobytes);
}

void HeldThumbnails::take(int position, const QImage &thumbnail, int side)
{
    if (thumbnail.isNull()) {
        m_noPhoto.insert(position);
        m_thumbnails.remove(position);
    } else {
        m_noPhoto.remove(position);
        // The cache owns this copy and deletes it on eviction, replacement or removal.
        m_thumbnails.insert(position, new QImage(thumbnail), kilobytesOf(thumbnail));
        m_madeForSide.insert(position, side);
    }
}

bool HeldThumbnails::wants(int position, int side) const
{
    if (m_noPhoto.contains(position))
        return false;
    // Null after an eviction too, so the card is wanted again whatever side m_madeForSide still
    // records.
    const QImage *thumbnail = m_thumbnails.object(position);
    if (!thumbnail)
        return true;
    // A small photo's thumbnail is as large as it gets: asked once for this size, it is not asked again.
    return std::max(thumbnail->width(), thumbnail->height()) < side && m_madeForSide.value(position) < side;
}

void HeldThumbnails::forget(int position)
{
    m_thumbnails.remove(position);
    m_madeForSide.remove(position);
    m_noPhoto.remove(position);
}

void HeldThumbnails::clear()
{
    m_thumbnails.clear();
    m_madeForSide.clear();
    m_noPhoto.clear();
}

} // namespace confettia
