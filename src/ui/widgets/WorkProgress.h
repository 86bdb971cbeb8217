#pragma once
#include <QElapsedTimer>

class QProgressBar;

namespace confettia {

// Keeps a window painting during a long pass: after a moment the progress bar appears, and a few
// times a second the events other than the user's input are handled. Input waits until the end.
// The wait cursor shows while it lives.
class WorkProgress
{
public:
    explicit WorkProgress(QProgressBar *bar);
    ~WorkProgress();
    WorkProgress(const WorkProgress &) = delete;
    WorkProgress &operator=(const WorkProgress &) = delete;

    void update(int done, int total);

private:
    QProgressBar *m_bar;
    QElapsedTimer m_clock;
    qint64 m_lastRepaint = 0;
};

} // namespace confettia
