#pragma once
#include <QApplication>

namespace confettia {

// The application object: its notify() is the general error handler. A failure that no window
// handled shows the platform's text in an error box and the program goes on.
class ConfettiaApplication : public QApplication
{
public:
    ConfettiaApplication(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;
};

// Process-wide settings made before the first window: Italian (Italy) locale (decimal comma; its
// short date has a two-digit year, so dates are shown through formatDate) and Qt's own Italian
// texts for standard buttons and dialogs, when installed.
void applyProcessSettings(QCoreApplication &app);

} // namespace confettia
