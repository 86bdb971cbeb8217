#pragma once
#include <QDialog>

#include <functional>

namespace confettia::test {

// Runs the dialog modally, does `act` on it from inside its loop and reports whether that closed
// it. A dialog still open afterwards is closed here, so that the test never hangs.
bool closedBy(QDialog &dialog, const std::function<void()> &act);

} // namespace confettia::test
