/*
 * Splits a help topic into title and text for the three-argument ShowHelp.
 */
#include "app/Guida.h"

#include "app/HelpTexts.h"

namespace confettia {

void ShowHelp(QWidget *, const QString &, const QString &) {}

void ShowHelp(QWidget *opener, const HelpTopic &topic)
{
    ShowHelp(opener, topic.title, topic.text());
}

} // namespace confettia
