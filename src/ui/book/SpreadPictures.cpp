#include "ui/book/SpreadPictures.h"

#include "core/book/BookPictures.h"
#include "core/photos/ThumbnailQueue.h"

#include <QCoreApplication>
#include <QEvent>
#include <QSet>

namespace confettia {

SpreadPictures::SpreadPictures(const QString &albumName, QObject *parent)
    : QObject(parent), m_pictures(std::make_shared<BookPictures>(albumName)), m_smallAside(SmallOutOfSight)
{
    makeQueues();
}

void SpreadPictures::makeQueues()
{
    const auto make = [pictures = m_pictures](int position, int side) { return pictures->pictureFor(position, side); };
    m_large = new ThumbnailQueue(make, ThumbnailQueue::MostWorkers, this);
    m_small = new ThumbnailQueue(make, 1, this);
    connect(m_large, &ThumbnailQueue::thumbnailReady, this,
            [this](int position, const QImage &image, int side) { arrived(true, position, image, side); });
    connect(m_small, &ThumbnailQueue::thumbnailReady, this,
            [this](int position, const QImage &image, int side) { arrived(false, position, image, side); });
}

void SpreadPictures::forgetAll()
{
    // The queues go with the pictures under way, whose answers would name the old places.
    delete m_large;
    delete m_small;
    m_largeHeld.clear();
    m_smallHeld.clear();
    m_smallAside.clear();
    m_largeWanted.clear();
    m_smallWanted.clear();
    makeQueues();
}

// The queues go first (they are children), waiting for the pictures under way.
SpreadPictures::~SpreadPictures()
{
    delete m_large;
    delete m_small;
}

QImage SpreadPictures::picture(int position, int side) const
{
    Q_UNUSED(side);
    if (const auto large = m_largeHeld.constFind(position); large != m_largeHeld.cend() && !large->image.isNull())
        return large->image;
    if (const auto small = m_smallHeld.constFind(position); small != m_smallHeld.cend())
        return small->image;
    if (const Held *aside = m_smallAside.object(position))
        return aside->image;
    return {};
}

QList<int> SpreadPictures::lacking(const QHash<int, Held> &held, const QList<int> &positions, int side)
{
    QList<int> wanted;
    for (const int position : positions) {
        const auto it = held.constFind(position);
        // The side asked for is compared, not the image's real size, so a photo with fewer pixels
        // than asked is not requested again each time. Held for 800, it is wanted at 1000 but not
        // at 600.
        if (it == held.cend() || it->side < side)
            wanted << position;
    }
    return wanted;
}

void SpreadPictures::wantLarge(const QList<int> &positions, int side)
{
    const QSet<int> keep(positions.cbegin(), positions.cend());
    for (auto it = m_largeHeld.begin(); it != m_largeHeld.end();) {
        if (keep.contains(it.key()))
            ++it;
        else
            it = m_largeHeld.erase(it);
    }
    m_largeWanted = lacking(m_largeHeld, positions, side);
    m_largeSide = side;
    m_large->request(m_largeWanted, side);
}

void SpreadPictures::wantSmall(const QList<int> &positions, int side)
{
    const QSet<int> keep(positions.cbegin(), positions.cend());
    for (auto it = m_smallHeld.begin(); it != m_smallHeld.end();) {
        if (keep.contains(it.key())) {
            ++it;
        } else {
            m_smallAside.insert(it.key(), new Held(*it));
            it = m_smallHeld.erase(it);
        }
    }
    for (const int position : positions) {
        if (!m_smallHeld.contains(position)) {
            if (const std::unique_ptr<Held> back(m_smallAside.take(position)); back)
                m_smallHeld.insert(position, *back);
        }
    }
    m_smallWanted = lacking(m_smallHeld, positions, side);
    m_smallSide = side;
    m_small->request(m_smallWanted, side);
}

bool SpreadPictures::settled() const
{
    return m_largeWanted.isEmpty() && m_smallWanted.isEmpty();
}

void SpreadPictures::finish()
{
    // A picture that arrives made for a smaller size than now wanted is asked for again: the
    // queues are waited for until an arrival asks for nothing more.
    for (int before = -1; !settled() && before != m_arrivals;) {
        before = m_arrivals;
        m_large->finish();
        m_small->finish();
        QCoreApplication::sendPostedEvents(m_large, QEvent::MetaCall);
        QCoreApplication::sendPostedEvents(m_small, QEvent::MetaCall);
    }
}

int SpreadPictures::heldCount() const
{
    return int(m_largeHeld.size() + m_smallHeld.size()) + m_smallAside.size();
}

void SpreadPictures::arrived(bool large, int position, const QImage &image, int side)
{
    ++m_arrivals;
    QHash<int, Held> &held = large ? m_largeHeld : m_smallHeld;
    QList<int> &wanted = large ? m_largeWanted : m_smallWanted;
    const int wantedSide = large ? m_largeSide : m_smallSide;
    if (!wanted.contains(position) && !held.contains(position)) {
        // For a photo the view has left meanwhile: a large picture is not kept, a small one is set
        // aside with the others out of sight.
        if (!large && !m_smallAside.contains(position))
            m_smallAside.insert(position, new Held{image, side});
        return;
    }
    Held &slot = held[position];
    if (slot.image.isNull() || side >= slot.side) {
        slot.image = image;
        slot.side = side;
    }
    if (side >= wantedSide) {
        wanted.removeAll(position);
    } else if (wanted.contains(position)) {
        // Made for a smaller size asked before: shown meanwhile, and asked again at the size now wanted.
        (large ? m_large : m_small)->request(wanted, wantedSide);
    }
    emit pictureReady(position);
}

} // namespace confettia
