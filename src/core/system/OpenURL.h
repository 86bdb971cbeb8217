#pragma once
#include <QString>
#include <QUrl>

namespace confettia {

// Hands a document, folder, web address or mail link to the desktop to open with its associated
// program. The request is never turned into a command line; nothing is reported when nothing opens it.
class TMisc
{
public:
    static void Open(const QString &sCommand);
    // What Open hands to the desktop: a local path becomes a file URL; "mailto:" and web
    // addresses stay addresses. Enclosing double quotes are removed first.
    static QUrl urlFor(const QString &sCommand);
};

} // namespace confettia
