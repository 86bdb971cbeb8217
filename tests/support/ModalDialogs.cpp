/*
 * Drives a modal dialog from a timer, since exec() does not return until the dialog is closed.
 */
#include "ModalDialogs.h"

#include <QApplication>
#include <QTimer>

namespace confettia::test {

bool closedBy(QDialog &dialog, const std::function<void()> &act)
{
    bool closed = true;
    // A zero timer set beforehand fires once exec() runs its loop.
    QTimer::singleShot(0, &dialog, [&] {
        if (QApplication::activeModalWidget() != &dialog) {
            closed = false;
            return;
        }
        act();
        if (dialog.isVisible()) {
            closed = false;
            dialog.done(QDialog::Rejected);
        }
    });
    dialog.exec();
    return closed;
}

} // namespace confettia::test
