/*
 * Feeds one status label from an event filter placed on controls and surfaces alike. The setters
 * fill a table of texts by widget, and the filter looks up the widget under the pointer, falling
 * back to the standing text where the entry is empty or yields. It returns false on each path, so
 * the widgets still receive their events.
 */
#include "ui/widgets/HoverHints.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QWidget>

namespace confettia {

HoverHints::HoverHints(QLabel *statusLine) : QObject(statusLine), m_statusLine(statusLine) {}

void HoverHints::setHint(QWidget *control, const QString &hint)
{
    m_hints.insert(control, hint);
    control->setAccessibleDescription(hint);
    control->installEventFilter(this);
}

void HoverHints::setYieldingHint(QWidget *surface, const QString &hint)
{
    setHint(surface, hint);
    m_yielding.insert(surface);
}

void HoverHints::clearOver(QWidget *surface)
{
    // The empty entry is what marks a clearing surface for the filter. Tracking is needed because
    // without it moves arrive only while a button is held.
    m_hints.insert(surface, QString());
    surface->setMouseTracking(true);
    surface->installEventFilter(this);
}

void HoverHints::setStandingText(const QString &text)
{
    m_standing = text;
    m_statusLine->setText(text);
}

bool HoverHints::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Leave) {
        // Without a standing text the last hint stays up after the pointer leaves.
        if (!m_standing.isEmpty() && watched == m_shownFor) {
            m_shownFor = nullptr;
            m_statusLine->setText(m_standing);
        }
        return false;
    }
    if (event->type() == QEvent::MouseMove) {
        // A control that leaves a move unhandled (a check box does) passes it on to the surface
        // behind it; that move belongs to the control, whose hint must stay.
        auto *widget = static_cast<QWidget *>(watched);
        if (widget->childAt(static_cast<QMouseEvent *>(event)->position().toPoint()))
            return false;
    }
    // A standing text set while the pointer rests on a control has replaced its hint; only a new
    // Enter brings that back.
    if (event->type() == QEvent::MouseMove && watched == m_shownFor && !m_standing.isEmpty()
        && m_statusLine->text() == m_standing)
        return false;
    if (event->type() == QEvent::Enter || event->type() == QEvent::MouseMove) {
        const auto it = m_hints.constFind(watched);
        if (it == m_hints.constEnd())
            return false;
        m_shownFor = watched;
        const QString text = it->isEmpty() || (!m_standing.isEmpty() && m_yielding.contains(watched)) ? m_standing : *it;
        if (m_statusLine->text() != text)
            m_statusLine->setText(text);
    }
    return false;
}

} // namespace confettia
