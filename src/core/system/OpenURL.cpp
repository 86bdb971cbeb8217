#include "core/system/OpenURL.h"

#include "core/system/Desktop.h"

#include <QRegularExpression>

namespace confettia {

QUrl TMisc::urlFor(const QString &sCommand)
{
    QString target = sCommand.trimmed();
    if (target.size() >= 2 && target.startsWith(QLatin1Char('"')) && target.endsWith(QLatin1Char('"')))
        target = target.mid(1, target.size() - 2);
    if (target.isEmpty())
        return {};

    if (target.startsWith(QLatin1String("mailto:"), Qt::CaseInsensitive)) {
        // Subject and body are written as plain text; QUrl encodes what a mail link needs.
        QUrl url;
        const qsizetype q = target.indexOf(QLatin1Char('?'));
        url.setScheme(QStringLiteral("mailto"));
        url.setPath(target.mid(7, q < 0 ? -1 : q - 7));
        if (q >= 0)
            url.setQuery(target.mid(q + 1), QUrl::DecodedMode);
        return url;
    }
    // A scheme of two or more letters (https:, http:, ftp:) is an address; "C:" is a drive.
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+://"));
    if (scheme.match(target).hasMatch())
        return QUrl(target, QUrl::TolerantMode);
    return QUrl::fromLocalFile(target);
}

void TMisc::Open(const QString &sCommand)
{
    const QUrl url = urlFor(sCommand);
    if (url.isValid() && !url.isEmpty())
        Desktop::instance().openUrl(url);
}

} // namespace confettia
