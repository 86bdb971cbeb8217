#pragma once
#include <QHash>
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
    // The pointer over this surface (a background, a panel, a frame) empties the status line.
    void clearOver(QWidget *surface);

    QString hintOf(const QWidget *control) const { return m_hints.value(static_cast<const QObject *>(control)); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLabel *m_statusLine;
    QHash<const QObject *, QString> m_hints;
};

} // namespace confettia
