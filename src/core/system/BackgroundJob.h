#pragma once
// Long work of a window (the lab's spreads, the couple's gallery) run on a thread of its own, so
// that the window keeps painting and its progress dialog's "Annulla" can be pressed: connect
// progressed() to the dialog, its Annulla to cancel(), and finished() to what comes next.
#include <QObject>
#include <QString>

#include <atomic>
#include <functional>

class QThread;

namespace confettia {

// Told as the work goes on: steps done, steps in all, and the step at work. Called on the work's
// thread (or threads).
using JobProgress = std::function<void(int done, int total, const QString &text)>;

class BackgroundJob : public QObject
{
    Q_OBJECT
public:
    // The work reads `cancelled` and stops soon after it is set; it keeps its result itself.
    using Work = std::function<void(const JobProgress &progress, const std::atomic<bool> &cancelled)>;

    explicit BackgroundJob(Work work, QObject *parent = nullptr);
    // Cancels what is under way and waits for it to stop.
    ~BackgroundJob() override;

    void start();
    // Asks the work to stop. Safe from any thread.
    void cancel();
    bool isRunning() const;
    // Waits for the work to end, at most `msecs` (-1: as long as it takes); true when it ended.
    bool wait(int msecs = -1);

signals:
    void progressed(int done, int total, const QString &text);
    // Sent on this object's thread once the work has ended, with its result in place.
    void finished();

protected:
    // For a subclass whose work is set once its own members are made.
    void setWork(Work work) { m_work = std::move(work); }

private:
    Work m_work;
    std::atomic<bool> m_cancelled{false};
    QThread *m_thread = nullptr;
};

// A job whose work gives back a value (how an output ended), kept until the job goes.
template <typename Outcome>
class OutcomeJob : public BackgroundJob
{
public:
    using OutcomeWork = std::function<Outcome(const JobProgress &progress, const std::atomic<bool> &cancelled)>;

    explicit OutcomeJob(OutcomeWork work, QObject *parent = nullptr) : BackgroundJob({}, parent)
    {
        setWork([this, work = std::move(work)](const JobProgress &progress, const std::atomic<bool> &cancelled) {
            m_outcome = work(progress, cancelled);
        });
    }
    // Stops the work before the value it writes goes.
    ~OutcomeJob() override
    {
        cancel();
        wait();
    }

    // How the work ended; valid once finished() was sent.
    Outcome outcome() const { return m_outcome; }

private:
    Outcome m_outcome{};
};

} // namespace confettia
