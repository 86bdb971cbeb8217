#pragma once
#include "core/search/PhotoPrefetch.h"

#include <QImage>
#include <QObject>
#include <QSize>
#include <QString>

class QTimer;

namespace confettia {

// The album a slideshow plays: its name, which names its photos in the photo store, and its file.
struct SlideshowAlbum
{
    QString name;
    QString file;
};

enum class SlideshowDirection { Next, Previous };

// What one advance step did, for the window to show.
struct SlideshowStep
{
    enum class Kind {
        Photo,      // card `card` is now on show: `photo`, or the start picture when `photo` is null
        Unchanged,  // the interval after the last card: the picture on screen stays
        EmptyAlbum, // the album has no cards: the timer is off, the slideshow ends
        Failed,     // the album file could not be opened or read (`error`): nothing changed
    };
    Kind kind = Kind::Unchanged;
    // The position text after the step: the card on show, "0" for the interval after the last
    // card, empty for an empty album.
    QString position;
    int card = 0;
    QImage photo;
    QString error;
};

// The slideshow's sequencing: which card comes next, its timer, and the photo of the next card
// decoded ahead. The window keeps the position text and shows what a step returns.
//
// The album file is opened anew for each step and closed before the step returns.
class SlideshowSequence : public QObject
{
    Q_OBJECT
public:
    static constexpr int IntervalMs = 6000;

    explicit SlideshowSequence(QObject *parent = nullptr);
    ~SlideshowSequence() override;

    // Ticks every IntervalMs while the slideshow runs; off until start().
    QTimer *timer() const { return m_timer; }

    // The size, in device pixels, that photos are decoded to fill as far as their proportions allow.
    void setPhotoFrame(const QSize &pixels);
    QSize photoFrame() const { return m_frame; }

    // Turns the timer on and begins decoding the first card's photo.
    void start(const SlideshowAlbum &album);

    // The advance step from the card given by `position` (the position text). Next is what a tick
    // does; Previous goes back one card from the one on screen, from the first to the last.
    SlideshowStep step(const SlideshowAlbum &album, const QString &position,
                       SlideshowDirection direction = SlideshowDirection::Next);

    // Pausing stops the timer; resuming starts a whole interval.
    void setPaused(bool paused);
    bool isPaused() const;
    // After a step the user asked for, the card on show gets a whole interval (unless paused).
    void restartInterval();

    // Ticks wait while a step's message box is open: one that falls due meanwhile runs once the
    // box is answered (several run as one). Held for as long as the object lives.
    class TicksWait
    {
    public:
        explicit TicksWait(SlideshowSequence &sequence);
        ~TicksWait();
        TicksWait(const TicksWait &) = delete;
        TicksWait &operator=(const TicksWait &) = delete;

    private:
        SlideshowSequence &m_sequence;
    };

    // What the timer runs: asks for a step, or keeps it for later while a box is open.
    void tick();

    // Waits until the photo decoded ahead is ready (a step then shows it without waiting).
    void waitForPrefetch();

signals:
    // A tick is due: the window runs its advance step.
    void stepDue();

private:
    void prefetch(const SlideshowAlbum &album, int card);

    QTimer *m_timer;
    QSize m_frame;
    PhotoPrefetch m_prefetch;
    int m_boxesOpen = 0;
    bool m_tickWaiting = false;
};

} // namespace confettia
