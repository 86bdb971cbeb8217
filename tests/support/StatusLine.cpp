/*
 * Measures hover hints against the room in a status line, to find those that would not show whole.
 */
#include "StatusLine.h"

#include <QFontMetrics>
#include <QLabel>
#include <QWidget>

namespace confettia::test {

QStringList hintsCutOff(const QWidget &window, const QLabel &line)
{
    QStringList cut;
    if (line.wordWrap())
        return cut;
    const QFontMetrics metrics(line.font());
    // The margin takes room on both sides, the indent on one; a negative indent counts as 0. Width
    // 300, margin 4 and indent 10 leave 282.
    const int room = line.contentsRect().width() - 2 * line.margin() - qMax(0, line.indent());
    for (const QWidget *control : window.findChildren<QWidget *>()) {
        const QString hint = control->accessibleDescription();
        if (!hint.isEmpty() && metrics.horizontalAdvance(hint) > room)
            cut << QStringLiteral("%1: %2").arg(control->objectName(), hint);
    }
    return cut;
}

} // namespace confettia::test
