/*
 * Shows how far a pass on the GUI thread has come, with a clock that limits how often update()
 * touches the bar and handles events.
 */
#include "ui/widgets/WorkProgress.h"

#include <QApplication>
#include <QProgressBar>

namespace confettia {

WorkProgress::WorkProgress(QProgressBar *bar) : m_bar(bar)
{
    m_clock.start();
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

WorkProgress::~WorkProgress()
{
    m_bar->hide();
    QApplication::restoreOverrideCursor();
}

void WorkProgress::update(int done, int total)
{
    constexpr qint64 FirstShownAfterMs = 150;
    constexpr qint64 RepaintEveryMs = 50;
    const qint64 now = m_clock.elapsed();
    // Calls at 100, 150, 190 and 200 ms show the bar at 150 and 200 only.
    if (now < FirstShownAfterMs || now - m_lastRepaint < RepaintEveryMs)
        return;
    m_lastRepaint = now;
    m_bar->setRange(0, total);
    m_bar->setValue(done);
    m_bar->show();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace confettia
