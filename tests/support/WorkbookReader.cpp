/*
 * Runs a Python script over the workbooks and parses the JSON array it prints; the other functions
 * pick a workbook, a cell or a picture out of that result.
 */
#include "WorkbookReader.h"

#include <QJsonDocument>
#include <QProcess>

namespace confettia::test {

QJsonArray readWorkbooks(const QStringList &paths, QString *error)
{
    QProcess reader;
    reader.start(QStringLiteral(CONFETTIA_TEST_PYTHON), QStringList{QStringLiteral(CONFETTIA_READ_WORKBOOK)} + paths);
    // The two minutes cover all the paths together. After a timeout or a non-zero exit code the
    // output is dropped, even if it parses.
    const bool finished = reader.waitForFinished(120000);
    const QByteArray output = reader.readAllStandardOutput();
    QJsonParseError parse{};
    const QJsonDocument document = QJsonDocument::fromJson(output, &parse);
    if (!finished || reader.exitStatus() != QProcess::NormalExit || reader.exitCode() != 0 || !document.isArray()) {
        if (error)
            *error = reader.errorString() + QLatin1Char(' ') + QString::fromUtf8(reader.readAllStandardError());
        return {};
    }
    return document.array();
}

QJsonObject readWorkbook(const QString &path, QString *error)
{
    // After a failure the array is empty: at(0) is then undefined and toObject() makes it an empty
    // object.
    return readWorkbooks({path}, error).at(0).toObject();
}

QJsonObject cellAt(const QJsonObject &workbook, int row, int column)
{
    for (const QJsonValue &cell : workbook.value(QStringLiteral("cells")).toArray()) {
        const QJsonObject c = cell.toObject();
        if (c.value(QStringLiteral("row")).toInt() == row && c.value(QStringLiteral("column")).toInt() == column)
            return c;
    }
    return {};
}

QImage imagePicture(const QJsonObject &image)
{
    return QImage::fromData(QByteArray::fromBase64(image.value(QStringLiteral("data")).toString().toLatin1()));
}

} // namespace confettia::test
