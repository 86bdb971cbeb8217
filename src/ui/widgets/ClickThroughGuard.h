#pragma once
#include <QObject>
#include <QPointer>
#include <QTimer>

class QWidget;

namespace confettia {

// Keeps the second click of a double click from pressing a control that only appeared because of
// the first one. When a click switches a window to another panel whose buttons sit where the
// clicked one was, users who double-click buttons would otherwise press the new button too (the
// search's "Cerca" and the result list's "Stampa" share a place). For the system's double-click
// interval after arm(), mouse presses, releases and double clicks on `panel` or any widget in it
// are dropped; later clicks work as usual.
class ClickThroughGuard : public QObject
{
    Q_OBJECT
public:
    explicit ClickThroughGuard(QWidget *panel);

    // The panel has just appeared under the mouse.
    void arm();
    // The double-click interval is over (what the guard's timer runs).
    void release();
    bool isArmed() const { return m_armed; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_panel;
    QTimer m_timer;
    bool m_armed = false;
};

} // namespace confettia
