/*
 * Runs a job's work on its own thread, at most once per object, with an atomic flag asking it to
 * stop.
 */
#include "core/system/BackgroundJob.h"

#include <QDeadlineTimer>
#include <QThread>

namespace confettia {

BackgroundJob::BackgroundJob(Work work, QObject *parent) : QObject(parent), m_work(std::move(work))
{
}

BackgroundJob::~BackgroundJob()
{
    cancel();
    // The thread uses m_work and m_cancelled, so it must end before they are destroyed.
    if (m_thread) {
        m_thread->wait();
        delete m_thread;
    }
}

void BackgroundJob::start()
{
    if (m_thread)
        return;
    m_thread = QThread::create([this] {
        m_work([this](int done, int total, const QString &text) { emit progressed(done, total, text); }, m_cancelled);
    });
    // With this object as context, the signal waits for its event loop, so wait() can return
    // before finished() is sent.
    connect(m_thread, &QThread::finished, this, [this] { emit finished(); });
    m_thread->start();
}

void BackgroundJob::cancel()
{
    m_cancelled = true;
}

bool BackgroundJob::isRunning() const
{
    return m_thread && m_thread->isRunning();
}

bool BackgroundJob::wait(int msecs)
{
    if (!m_thread)
        return true;
    return msecs < 0 ? m_thread->wait() : m_thread->wait(QDeadlineTimer(msecs));
}

} // namespace confettia
