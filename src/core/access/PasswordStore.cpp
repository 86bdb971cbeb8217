/*
 * Checks typed text against the stored password and stores new ones, with IniFile for the file and
 * Crypt for the scrambled form. Typed and new passwords both pass through canonical(), so they
 * compare alike.
 */
#include "core/access/PasswordStore.h"

#include "core/access/Crypt.h"
#include "core/access/IniFile.h"
#include "core/system/ProgramFolder.h"
#include "core/store/Scheda.h"

namespace confettia {

namespace {
const QString Section = QStringLiteral("Accesso");
const QString Key = QStringLiteral("Valore");
} // namespace

QString PasswordStore::storePath()
{
    return ProgramFolder::filePath(QStringLiteral("unins000.dll"));
}

QString PasswordStore::canonical(const QString &typed)
{
    QString upper = typed;
    // Only a-z are raised; an accented letter such as 'è' keeps its case.
    for (QChar &c : upper)
        if (c.unicode() >= 'a' && c.unicode() <= 'z')
            c = QChar(char16_t(c.unicode() - 'a' + 'A'));
    return trimmed(upper);
}

PasswordStore::Check PasswordStore::CheckPassword(const QString &typed)
{
    const QString stored = IniFile::readValue(storePath(), Section, Key);
    const std::optional<QString> decoded = Crypt::DecodePassword(stored);
    if (!decoded)
        return Check::Failure;
    // The decoded text is trimmed but not put in capitals, so it must have been stored in
    // canonical form, as StorePassword does.
    return trimmed(*decoded) == canonical(typed) ? Check::Match : Check::NoMatch;
}

Status PasswordStore::StorePassword(const QString &newPassword)
{
    const QString value = trimmed(Crypt::EncodePassword(canonical(newPassword)));
    return IniFile::writeValue(storePath(), Section, Key, value);
}

QByteArray PasswordStore::initialStore(const QString &password)
{
    // Starting from empty content gives just the section line and the key line, each ending in
    // CRLF. The bytes are returned, not written.
    return IniFile::withValue({}, Section, Key, Crypt::EncodePassword(canonical(password)));
}

} // namespace confettia
