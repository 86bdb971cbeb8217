/*
 * Writes a JSON screen description and names it in QT_QPA_PLATFORM, which Qt reads when the
 * application object is constructed.
 */
#include "OffscreenScreen.h"

#include <QFile>

namespace confettia::test {

bool useOffscreenScreen(const QTemporaryDir &dir, int width, int height)
{
    const QString config = dir.filePath(QStringLiteral("screen.json"));
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray description = QStringLiteral(
        R"({"windowFrameMargins": false, "screens": [{"name": "laptop", "x": 0, "y": 0, "width": %1, "height": %2, )"
        R"("logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})").arg(width).arg(height).toUtf8();
    // Small writes stay in QFile's buffer, so flush() brings out a disk error here; close()
    // returns nothing.
    if (file.write(description) != description.size() || !file.flush())
        return false;
    file.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(config));
    return true;
}

} // namespace confettia::test
