#pragma once
#include <QHash>
#include <QSet>
#include <QObject>
#include <QString>
#include <QWidget>

class QLabel;


namespace confettia {

// Hover hints on a status line: moving the pointer over a control shows its hint; the text stays
// until another hint replaces it or the pointer reaches one of the surfaces that clear it.
// A control's hint is also its accessible description.
class HoverHints : public QObject
{
public:
    explicit HoverHints(QLabel *statusLine);

    void setHint(QWidget *control, const QString &hint);
    // A hint for a surface the user works on all the time (a large view, say): it shows only while
    // no standing text does (see setStandingText), which the pointer resting there would hide.
    void setYieldingHint(QWidget *surface, const QString &hint);
    // The pointer over this surface (a background, a panel, a frame) empties the status line.
    void clearOver(QWidget *surface);

    QString hintOf(const QWidget *control) const { return m_hints.value(static_cast<const QObject *>(control)); }

    // What the line says while no hint is up (how the window's work stands): shown at once, in
    // place of a cleared line, and again when the pointer leaves the control whose hint replaced
    // it; moving within that control does not bring its hint back over it. Empty: nothing stands.
    void setStandingText(const QString &text);
    const QString &standingText() const { return m_standing; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLabel *m_statusLine;
    QHash<const QObject *, QString> m_hints;
    QSet<const QObject *> m_yielding;
    QString m_standing;
    const QObject *m_shownFor = nullptr; // the control whose hint the line last took
};

} // namespace confettia
