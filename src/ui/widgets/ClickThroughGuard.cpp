/*
 * Drops mouse button events on one panel for a short time after arm(). The filter sits on the
 * whole application, because a filter on the panel alone would not see events sent to its child
 * widgets, and it is removed when the timer calls release().
 */
#include "ui/widgets/ClickThroughGuard.h"

#include <QApplication>
#include <QEvent>
#include <QStyleHints>
#include <QWidget>

namespace confettia {

ClickThroughGuard::ClickThroughGuard(QWidget *panel) : QObject(panel), m_panel(panel)
{
    setObjectName(QStringLiteral("clickThroughGuard"));
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &ClickThroughGuard::release);
}

void ClickThroughGuard::arm()
{
    // Arming again while armed only restarts the interval; the filter stays installed once.
    if (!m_armed)
        qApp->installEventFilter(this);
    m_armed = true;
    m_timer.start(QGuiApplication::styleHints()->mouseDoubleClickInterval());
}

void ClickThroughGuard::release()
{
    m_timer.stop();
    if (m_armed)
        qApp->removeEventFilter(this);
    m_armed = false;
}

bool ClickThroughGuard::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
        break;
    default:
        return false;
    }
    auto *widget = qobject_cast<QWidget *>(watched);
    // True swallows the event. Objects that are not widgets and widgets outside the panel get
    // their events as usual.
    return widget && (widget == m_panel || m_panel->isAncestorOf(widget));
}

} // namespace confettia
