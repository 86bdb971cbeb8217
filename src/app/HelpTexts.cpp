/*
 * Builds help topics afresh on each call, as a title with paragraphs. The general topic joins the
 * paragraphs of the other two, so a change to either shows there too.
 */
#include "app/HelpTexts.h"

namespace confettia::HelpTexts {

QString initialPassword()
{
    return QStringLiteral("CONFETTIA");
}

HelpTopic albumCreation()
{
    return {QStringLiteral("App Creazione album."), {QStringLiteral("...")}};
}

HelpTopic albumManagement()
{
    return {QStringLiteral("App Gestione album."), {QStringLiteral("...")}};
}

HelpTopic overview()
{
    HelpTopic topic{QStringLiteral("Uno sguardo ad Confettia."), {}};
    topic.paragraphs << albumCreation().paragraphs << albumManagement().paragraphs;
    return topic;
}

} // namespace confettia::HelpTexts
