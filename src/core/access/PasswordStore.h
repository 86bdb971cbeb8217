#pragma once
#include "core/system/Result.h"

#include <QString>

namespace confettia {

// The access password, kept scrambled in the INI file "unins000.dll" of the program folder,
// section "Accesso", key "Valore". It is read afresh at every check.
class PasswordStore
{
public:
    enum class Check { Match, NoMatch, Failure };

    static QString storePath();
    // Typed text with a-z in capitals, then trimmed: the form that is compared and stored.
    static QString canonical(const QString &typed);

    static Check CheckPassword(const QString &typed);
    static Status StorePassword(const QString &newPassword);

    // The store's file content for a password, as a fresh installation ships it.
    static QByteArray initialStore(const QString &password);
};

} // namespace confettia
