/*
 * Runs outside tools on files and turns what they print into plain facts that a test can compare.
 * Each reader goes through outputOf, which waits for the tool and reports a failure in an error
 * string. readPicture parses the JSON of a Python script, readPdf joins the output of three
 * command-line tools page by page, and renderPdfPage loads the PNG that a fourth one draws.
 */
#include "OutputReaders.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace confettia::test {

namespace {

constexpr int WaitMs = 120000;
// A point is 1/72 inch and an inch 25.4 mm, so a width of 1717.8 pts comes to about 606 mm.
constexpr double MmPerPoint = 25.4 / 72;

// The standard output of a program run to its end; empty, with `error` set, when it failed.
QByteArray outputOf(const QString &program, const QStringList &arguments, QString &error)
{
    QProcess process;
    process.start(program, arguments);
    const bool finished = process.waitForFinished(WaitMs);
    // A program that could not start, ran past WaitMs, crashed or returned a non-zero code is
    // treated alike. On success `error` is left as it was, so callers must pass it in empty.
    if (!finished || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        error = program + QLatin1String(": ") + process.errorString() + QLatin1Char(' ')
                + QString::fromUtf8(process.readAllStandardError());
        return {};
    }
    return process.readAllStandardOutput();
}

} // namespace

PictureFacts readPicture(const QString &path, const QList<QPoint> &points)
{
    PictureFacts facts;
    QStringList arguments{QStringLiteral(CONFETTIA_READ_PICTURE), path};
    for (const QPoint &p : points)
        arguments << QStringLiteral("%1,%2").arg(p.x()).arg(p.y());
    const QByteArray output = outputOf(QStringLiteral(CONFETTIA_TEST_PYTHON), arguments, facts.error);
    const QJsonObject read = QJsonDocument::fromJson(output).object();
    // Output that is no JSON object parses to an empty one. What the script printed then serves as
    // the error, unless outputOf has already set one.
    if (read.isEmpty()) {
        if (facts.error.isEmpty())
            facts.error = QString::fromUtf8(output);
        return facts;
    }
    facts.format = read.value(QStringLiteral("format")).toString();
    facts.size = QSize(read.value(QStringLiteral("width")).toInt(), read.value(QStringLiteral("height")).toInt());
    const QJsonArray dpi = read.value(QStringLiteral("dpi")).toArray();
    facts.dpiX = dpi.at(0).toDouble();
    facts.dpiY = dpi.at(1).toDouble();
    facts.colourProfile = read.value(QStringLiteral("icc")).toString();
    for (const QJsonValue &sample : read.value(QStringLiteral("samples")).toArray()) {
        const QJsonArray rgb = sample.toArray();
        facts.samples << QColor(rgb.at(0).toInt(), rgb.at(1).toInt(), rgb.at(2).toInt());
    }
    for (const QJsonValue &segment : read.value(QStringLiteral("segments")).toArray())
        facts.segments << segment.toString();
    const QJsonObject exif = read.value(QStringLiteral("exif")).toObject();
    // Each of the four directories gets a key, with an empty list when the picture lacks it, so a
    // test can tell "no tags" by an empty list.
    for (const QString &directory : {QStringLiteral("ifd0"), QStringLiteral("exif"), QStringLiteral("gps"), QStringLiteral("ifd1")}) {
        QStringList tags;
        for (const QJsonValue &tag : exif.value(directory).toArray())
            tags << tag.toString();
        facts.exifTags.insert(directory, tags);
    }
    facts.dateTimeOriginal = exif.value(QStringLiteral("DateTimeOriginal")).toString();
    return facts;
}

PdfFacts readPdf(const QString &path)
{
    PdfFacts facts;
    // With a page range pdfinfo prints a size line for each page; without one it gives only the
    // first page's size. The high last page covers the whole document.
    const QString info = QString::fromUtf8(outputOf(QStringLiteral("pdfinfo"),
                                                    {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                                     QStringLiteral("100000"), path},
                                                    facts.error));
    if (!facts.error.isEmpty())
        return facts;
    // "Page    1 size: 1717.8 x 946.77 pts"
    static const QRegularExpression pageSize(QStringLiteral("^Page\\s+(\\d+) size:\\s+([\\d.]+) x ([\\d.]+) pts"),
                                             QRegularExpression::MultilineOption);
    for (auto match = pageSize.globalMatch(info); match.hasNext();) {
        const auto m = match.next();
        facts.pageSizesMm << QSizeF(m.captured(2).toDouble() * MmPerPoint, m.captured(3).toDouble() * MmPerPoint);
    }
    // Sized by the page count first, so that a page without pictures keeps an empty list and the
    // indexes match pageSizesMm.
    facts.pageImages.resize(facts.pageSizesMm.size());
    // "page   num  type   width height color comp bpc  enc interp  object ID x-ppi y-ppi size ratio"
    const QString images = QString::fromUtf8(outputOf(QStringLiteral("pdfimages"), {QStringLiteral("-list"), path}, facts.error));
    for (const QString &line : images.split(QLatin1Char('\n'))) {
        const QStringList columns = line.simplified().split(QLatin1Char(' '));
        bool isRow = false;
        const int page = columns.value(0).toInt(&isRow);
        // The heading and the dashed rule fail as numbers in the first column. The type must be
        // "image", which leaves out masks such as "smask" that accompany a picture. Columns 3 and
        // 4 are then width and height in pixels.
        if (!isRow || columns.size() < 5 || columns.at(2) != QLatin1String("image") || page < 1 || page > facts.pageImages.size())
            continue;
        facts.pageImages[page - 1] << QSize(columns.at(3).toInt(), columns.at(4).toInt());
    }
    const QString text = QString::fromUtf8(outputOf(QStringLiteral("pdftotext"), {path, QStringLiteral("-")}, facts.error));
    // pdftotext ends each page with a form feed, so the split leaves an empty piece after the last
    // page. The resize drops it, and also gives every page an entry when there is no text.
    facts.pageTexts = text.split(QLatin1Char('\f'));
    facts.pageTexts.resize(facts.pageSizesMm.size());
    for (QString &page : facts.pageTexts)
        page = page.simplified();
    return facts;
}

QImage renderPdfPage(const QString &path, int page, int dpi, QString &error)
{
    QTemporaryDir dir;
    const QString prefix = dir.filePath(QStringLiteral("pagina"));
    // -singlefile makes the tool write exactly prefix + ".png", with no page number added, which
    // is the name loaded below.
    outputOf(QStringLiteral("pdftoppm"),
             {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
              QString::number(page), QStringLiteral("-png"), QStringLiteral("-singlefile"), path, prefix},
             error);
    if (!error.isEmpty())
        return {};
    // The pixels are read into memory here, before `dir` removes the file on return.
    QImage image(prefix + QStringLiteral(".png"));
    if (image.isNull())
        error = QStringLiteral("pdftoppm drew no picture");
    return image;
}

} // namespace confettia::test
