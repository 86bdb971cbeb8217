/*
 * Hands the settings to a Python script as a JSON file and takes the JSON object it prints as the
 * result. The temporary folder lives until the function returns, so the file is there for the
 * whole run.
 */
#include "GalleryBrowser.h"

#include <QJsonDocument>
#include <QProcess>
#include <QTemporaryDir>

namespace confettia::test {

QJsonObject runGalleryInBrowser(const QJsonObject &settings, QString *error)
{
    QTemporaryDir folder;
    QFile file(folder.filePath(QStringLiteral("impostazioni.json")));
    if (!file.open(QIODevice::WriteOnly) || file.write(QJsonDocument(settings).toJson()) < 0) {
        *error = file.errorString();
        return {};
    }
    // Closing flushes the buffered settings to disk before the script opens the file by name.
    file.close();
    QProcess script;
    script.start(QStringLiteral(CONFETTIA_TEST_PYTHON), {QStringLiteral(CONFETTIA_GALLERY_BROWSER), file.fileName()});
    const bool finished = script.waitForFinished(240000);
    const QByteArray output = script.readAllStandardOutput();
    const QJsonDocument document = QJsonDocument::fromJson(output);
    // Output that is not a JSON object counts as a failure even when the script exits with 0.
    if (!finished || script.exitStatus() != QProcess::NormalExit || script.exitCode() != 0 || !document.isObject()) {
        *error = script.errorString() + QLatin1Char(' ') + QString::fromUtf8(script.readAllStandardError());
        return {};
    }
    return document.object();
}

} // namespace confettia::test
