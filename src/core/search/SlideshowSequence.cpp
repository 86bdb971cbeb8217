#include "core/search/SlideshowSequence.h"

#include "core/store/AlbumFile.h"
#include "core/store/Scheda.h"
#include "core/store/StorePaths.h"

#include <QTimer>

namespace confettia {

SlideshowSequence::SlideshowSequence(QObject *parent) : QObject(parent), m_timer(new QTimer(this))
{
    m_timer->setObjectName(QStringLiteral("Timer"));
    m_timer->setInterval(IntervalMs);
    connect(m_timer, &QTimer::timeout, this, &SlideshowSequence::tick);
}

SlideshowSequence::~SlideshowSequence() = default;

void SlideshowSequence::setPhotoFrame(const QSize &pixels)
{
    m_frame = pixels;
}

void SlideshowSequence::start(const SlideshowAlbum &album)
{
    m_timer->start();
    prefetch(album, 1);
}

void SlideshowSequence::prefetch(const SlideshowAlbum &album, int card)
{
    m_prefetch.request(PhotoPath(album.name, card), m_frame);
}

SlideshowStep SlideshowSequence::step(const SlideshowAlbum &album, const QString &position,
                                      SlideshowDirection direction)
{
    SlideshowStep result;
    result.position = position;
    auto opened = AlbumFile::OpenExisting(album.file);
    if (!opened) {
        result.kind = SlideshowStep::Kind::Failed;
        result.error = opened.error();
        return result;
    }
    std::unique_ptr<AlbumFile> file = std::move(opened.value());

    // Empty before the first card; "0" in the interval after the last card, which is still on screen.
    const QString text = trimmed(position);
    const int index = std::max(0, text.toInt());
    const int count = file->CardCount();
    if (count == 0) {
        result.kind = SlideshowStep::Kind::EmptyAlbum;
        result.position.clear();
        m_timer->stop();
        return result;
    }

    int card = 0;
    if (direction == SlideshowDirection::Next) {
        if (index >= count) {
            // The last card stays for a second interval; the first comes after it.
            result.kind = SlideshowStep::Kind::Unchanged;
            result.position = QStringLiteral("0");
            file.reset();
            prefetch(album, 1);
            return result;
        }
        card = index + 1;
    } else {
        const int onScreen = text.isEmpty() ? 0 : (index == 0 ? count : std::min(index, count));
        card = onScreen <= 1 ? count : onScreen - 1;
    }

    // The card itself is not shown, but a card that cannot be read is an archive failure.
    const Result<TScheda> read = file->ReadCard(card);
    if (!read) {
        result.kind = SlideshowStep::Kind::Failed;
        result.error = read.error();
        return result;
    }
    file.reset();

    result.kind = SlideshowStep::Kind::Photo;
    result.card = card;
    result.position = QString::number(card);
    // A missing photo store folder is made, as every photo operation does; a card without a
    // photo then shows the start picture.
    (void)ensureStoreFolder(PhotoStoreFolder);
    result.photo = m_prefetch.take(PhotoPath(album.name, card), m_frame);
    prefetch(album, card < count ? card + 1 : 1);
    return result;
}

void SlideshowSequence::setPaused(bool paused)
{
    if (paused)
        m_timer->stop();
    else
        m_timer->start();
}

bool SlideshowSequence::isPaused() const
{
    return !m_timer->isActive();
}

void SlideshowSequence::restartInterval()
{
    if (m_timer->isActive())
        m_timer->start();
}

void SlideshowSequence::tick()
{
    if (m_boxesOpen > 0) {
        m_tickWaiting = true;
        return;
    }
    emit stepDue();
}

void SlideshowSequence::waitForPrefetch()
{
    m_prefetch.waitUntilReady();
}

SlideshowSequence::TicksWait::TicksWait(SlideshowSequence &sequence) : m_sequence(sequence)
{
    ++m_sequence.m_boxesOpen;
}

SlideshowSequence::TicksWait::~TicksWait()
{
    if (--m_sequence.m_boxesOpen > 0 || !m_sequence.m_tickWaiting)
        return;
    m_sequence.m_tickWaiting = false;
    if (!m_sequence.m_timer->isActive())
        return;
    // Queued, so that the step that showed the box ends before the next one begins.
    QMetaObject::invokeMethod(&m_sequence, &SlideshowSequence::tick, Qt::QueuedConnection);
}

} // namespace confettia
