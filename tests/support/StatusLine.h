#pragma once
#include <QStringList>

class QLabel;
class QWidget;

namespace confettia::test {

// The hover hints of `window`'s controls (their accessible descriptions) that the status line
// `line` would cut off: a line of fixed width that does not wrap shows a hint wider than itself
// only in part. Each as "<control>: <hint>". Empty when every hint fits, or the line wraps.
QStringList hintsCutOff(const QWidget &window, const QLabel &line);

} // namespace confettia::test
