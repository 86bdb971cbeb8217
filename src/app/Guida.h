#pragma once
#include <QString>

class QWidget;

namespace confettia {
struct HelpTopic;

// Opens a new help window owned by `opener` with a title and a text, modally, and destroys it
// when it closes.
void ShowHelp(QWidget *opener, const QString &title, const QString &text);
void ShowHelp(QWidget *opener, const HelpTopic &topic);

} // namespace confettia
