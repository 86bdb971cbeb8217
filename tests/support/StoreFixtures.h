#pragma once
// Password stores for the access tests: written byte by byte, as an installation or a person would.
#include "core/access/Crypt.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

namespace confettia::test {

inline const QString StoreName = QStringLiteral("unins000.dll");

// A store holding `plain` scrambled, laid out as the system's profile functions write it.
inline QByteArray storeWith(const QString &plain)
{
    return "[Accesso]\r\nValore=" + Crypt::EncodePassword(plain).toLatin1() + "\r\n";
}

inline QByteArray storeWithValue(const QByteArray &value)
{
    return "[Accesso]\r\nValore=" + value + "\r\n";
}

// Makes, under `base`, a program folder whose store can be read but not replaced, and puts
// `content` in its store. The folder's path is so long that the store's own path still fits the
// system's limit (4096 bytes with the final NUL) while the temporary file that is written beside
// it and renamed over it does not. This holds whatever the user's rights are, root included.
// Returns the folder, or an empty text where it cannot be made (systems with other limits).
inline QString unwritableStoreFolder(const QString &base, const QByteArray &content)
{
#ifdef Q_OS_LINUX
    constexpr int StorePathBytes = 4092;
    const int folderBytes = StorePathBytes - 1 - int(StoreName.size());
    QString folder = QDir::cleanPath(base);
    auto remaining = [&] { return folderBytes - int(folder.toUtf8().size()); };
    while (remaining() > 250)
        folder += QLatin1Char('/') + QString(200, QLatin1Char('d'));
    if (remaining() < 2)
        return {};
    folder += QLatin1Char('/') + QString(remaining() - 1, QLatin1Char('d'));
    if (!QDir().mkpath(folder))
        return {};
    QFile store(folder + QLatin1Char('/') + StoreName);
    if (!store.open(QIODevice::WriteOnly) || store.write(content) != content.size())
        return {};
    store.close();
    if (!store.open(QIODevice::ReadOnly) || store.readAll() != content)
        return {};
    return folder;
#else
    Q_UNUSED(base);
    Q_UNUSED(content);
    return {};
#endif
}

} // namespace confettia::test
