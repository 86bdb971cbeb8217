#pragma once
#include <QString>
#include <QStringList>

namespace confettia {

// A help topic: a title and paragraphs. The help window shows the paragraphs joined by an empty
// line ("\r\n\r\n"); the PDF manual is rendered from the same topics.
struct HelpTopic
{
    QString title;
    QStringList paragraphs;
    QString text() const { return paragraphs.join(QStringLiteral("\r\n\r\n")); }
};

namespace HelpTexts {
HelpTopic overview();        // start window: "Uno sguardo ad Confettia."
HelpTopic albumCreation();   // album creation: "App Creazione album."
HelpTopic albumManagement(); // album list and card editor: "App Gestione album."
HelpTopic albumExport();     // export window: "Esportazione album in Microsoft Excel."
HelpTopic contactSheet();    // contact sheet: "Provini album."
HelpTopic albumBook();       // the album book's window: "Impaginazione album."
HelpTopic gallery();         // the couple's gallery: "Galleria per gli sposi."
HelpTopic additionalFeatures(); // manual only: "Funzioni aggiuntive"
QString initialPassword();   // the password of a fresh installation's store
} // namespace HelpTexts

} // namespace confettia
