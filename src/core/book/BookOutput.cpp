#include "core/book/BookOutput.h"

#include "core/book/SpreadRender.h"
#include "core/system/FileSet.h"
#include "core/system/FileSync.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QImageWriter>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>

#include <cerrno>

namespace confettia {

namespace {

// The band under each spread of the preview that holds its label.
constexpr double LabelBandMm = 16;
constexpr double LabelPoints = 24;
const QColor LabelColour(0x40, 0x40, 0x40);
// The PDF's drawing units: fine enough to place the pictures to a tenth of a millimetre.
constexpr int PdfUnitsPerInch = 1200;

// What the writer of a file writes into: the file, until the output is cancelled; then every write
// fails, so that the writer gives up at once and the file is not kept.
class StopWhenCancelled : public QIODevice
{
public:
    StopWhenCancelled(QIODevice &target, const std::atomic<bool> &cancelled) : m_target(target), m_cancelled(cancelled)
    {
        open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *data, qint64 length) override
    {
        if (m_cancelled)
            return -1;
        const qint64 written = m_target.write(data, length);
        if (written < 0)
            setErrorString(m_target.errorString());
        return written;
    }

private:
    QIODevice &m_target;
    const std::atomic<bool> &m_cancelled;
};

// What a PDF writer wrote through it: how many bytes, and the last of them, where the PDF's trailer
// is. Writes go through to `target`.
class KeepsTail : public QIODevice
{
public:
    explicit KeepsTail(QIODevice &target) : m_target(target) { open(QIODevice::WriteOnly | QIODevice::Unbuffered); }
    qint64 written() const { return m_written; }
    const QByteArray &tail() const { return m_tail; }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *data, qint64 length) override
    {
        const qint64 written = m_target.write(data, length);
        if (written < 0) {
            setErrorString(m_target.errorString());
            return written;
        }
        m_written += written;
        m_tail.append(data, written);
        if (m_tail.size() > TailBytes)
            m_tail.remove(0, m_tail.size() - TailBytes);
        return written;
    }

private:
    static constexpr qsizetype TailBytes = 4096;
    QIODevice &m_target;
    qint64 m_written = 0;
    QByteArray m_tail;
};

// A PDF text string: UTF-16BE with its byte order mark, in hexadecimal.
QByteArray pdfText(const QString &text)
{
    QByteArray bytes("<FEFF");
    for (const QChar c : text)
        bytes += QByteArray::number(c.unicode() + 0x10000, 16).mid(1).toUpper();
    return bytes + '>';
}

QString xmlEscaped(const QString &text)
{
    return text.toHtmlEscaped();
}

// The XMP metadata the PDF carries: its title and its subject (dc:description), as readers that
// prefer XMP to the document's information show them.
QByteArray xmpMetadata(const DocumentProperties &properties)
{
    return QStringLiteral("<?xpacket begin=\"\xFEFF\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>\n"
                          "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\">\n"
                          "<rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">\n"
                          "<rdf:Description rdf:about=\"\" xmlns:dc=\"http://purl.org/dc/elements/1.1/\" "
                          "xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\" xmlns:pdf=\"http://ns.adobe.com/pdf/1.3/\">\n"
                          "<dc:title><rdf:Alt><rdf:li xml:lang=\"x-default\">%1</rdf:li></rdf:Alt></dc:title>\n"
                          "<dc:description><rdf:Alt><rdf:li xml:lang=\"x-default\">%2</rdf:li></rdf:Alt></dc:description>\n"
                          "<xmp:CreatorTool>Confettia</xmp:CreatorTool>\n"
                          "</rdf:Description>\n</rdf:RDF>\n</x:xmpmeta>\n<?xpacket end=\"w\"?>")
        .arg(xmlEscaped(properties.title), xmlEscaped(properties.subject))
        .toUtf8();
}

// The PDF's document information with its subject, which the PDF writer cannot set: added as an
// update at the end of the file (a new version of the information object, its cross-reference and a
// trailer that points back to the writer's), as the PDF format lets any file be updated. `tail`
// holds the last bytes the writer wrote, `length` is how many it wrote. Empty when the trailer is
// not found there.
QByteArray informationUpdate(const QByteArray &tail, qint64 length, const DocumentProperties &properties)
{
    const QRegularExpression trailer(QStringLiteral("trailer\\s*<<(.*)>>\\s*startxref\\s*(\\d+)\\s*%%EOF\\s*$"),
                                     QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch found = trailer.match(QString::fromLatin1(tail));
    if (!found.hasMatch())
        return {};
    const QString dictionary = found.captured(1);
    const auto reference = [&](const QString &key) {
        return QRegularExpression(QStringLiteral("/%1\\s+(\\d+)\\s+(\\d+)\\s+R").arg(key)).match(dictionary);
    };
    const QRegularExpressionMatch info = reference(QStringLiteral("Info"));
    const QRegularExpressionMatch root = reference(QStringLiteral("Root"));
    const QRegularExpressionMatch size = QRegularExpression(QStringLiteral("/Size\\s+(\\d+)")).match(dictionary);
    if (!info.hasMatch() || !root.hasMatch() || !size.hasMatch())
        return {};
    const QByteArray infoNumber = info.captured(1).toLatin1();
    QByteArray update = "\n";
    const qint64 objectAt = length + update.size();
    update += infoNumber + " 0 obj\n<<\n/Title " + pdfText(properties.title) + "\n/Subject " + pdfText(properties.subject)
              + "\n/Creator " + pdfText(QStringLiteral("Confettia")) + "\n/Producer " + pdfText(QStringLiteral("Qt ") + QLatin1String(qVersion()))
              + "\n/CreationDate (D:" + QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMddhhmmss")).toLatin1()
              + "Z)\n>>\nendobj\n";
    const qint64 xrefAt = length + update.size();
    update += "xref\n0 1\n0000000000 65535 f \n" + infoNumber + " 1\n"
              + QByteArray::number(objectAt).rightJustified(10, '0') + " 00000 n \n";
    update += "trailer\n<<\n/Size " + size.captured(1).toLatin1() + "\n/Info " + infoNumber + " 0 R\n/Root "
              + root.captured(1).toLatin1() + " " + root.captured(2).toLatin1() + " R\n/Prev " + found.captured(2).toLatin1()
              + "\n>>\nstartxref\n" + QByteArray::number(xrefAt) + "\n%%EOF\n";
    return update;
}

// QImage and the painter say nothing when a picture cannot be allocated.
Status noMemory()
{
    return Status::failure(qt_error_string(ENOMEM));
}

Status writeJpeg(const QImage &spread, FileSetWriter &set, const QString &name, const std::atomic<bool> &cancelled)
{
    return set.write(name, [&](QIODevice &file) -> Status {
        StopWhenCancelled device(file, cancelled);
        QImageWriter writer(&device, "jpeg");
        writer.setQuality(LabJpegQuality);
        if (!writer.write(spread))
            return Status::failure(writer.errorString());
        return {};
    });
}

void tell(const SpreadProgress &progress, int done, int total, const QString &text)
{
    if (progress)
        progress(done, total, text);
}

} // namespace

QString labFileName(const QString &albumName, int spread, int spreadCount)
{
    const int digits = std::max(2, int(QString::number(spreadCount).size()));
    return QStringLiteral("%1_%2.jpg").arg(albumName).arg(spread + 1, digits, 10, QLatin1Char('0'));
}

QStringList labFileNames(const QString &albumName, int spreadCount)
{
    QStringList names;
    for (int i = 0; i < spreadCount; ++i)
        names << labFileName(albumName, i, spreadCount);
    return names;
}

QStringList labSetFiles(const QString &folder, const QString &albumName)
{
    const QRegularExpression ownName(QStringLiteral("^%1_[0-9]{2,3}\\.jpg$").arg(QRegularExpression::escape(albumName)));
    QStringList set;
    // Every name is read: an album name may hold a pattern's own signs ("[", "*").
    for (const QString &name : QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name)) {
        if (ownName.match(name).hasMatch())
            set << name;
    }
    return set;
}

QString spreadProgressText(const SpreadPlan &spread, int pageCount)
{
    return QStringLiteral("%1 di %2").arg(spread.label).arg(pageCount);
}

BookOutputResult exportForLab(const QList<SpreadPlan> &spreads, int pageCount, const QString &folder,
                              const QString &albumName, const SpreadProgress &progress,
                              const std::atomic<bool> &cancelled)
{
    BookOutputResult result;
    result.total = int(spreads.size());
    const QDir dir(folder);
    const QStringList names = labFileNames(albumName, result.total);
    // Read before anything is written, so that the earlier set is what the folder held.
    const QStringList earlier = labSetFiles(folder, albumName);
    FileSetWriter set(folder);
    if (const Status free = set.placesFree(names); !free) {
        result.failure = free.error();
        return result;
    }
    PictureFeed feed(spreads, LabPpi, false, cancelled);
    for (int i = 0; i < result.total; ++i) {
        const SpreadPlan &plan = spreads.at(i);
        const QString text = spreadProgressText(plan, pageCount);
        tell(progress, i, result.total, text);
        Status done;
        {
            QImage spread = blankSpread(plan, LabPpi);
            if (spread.isNull())
                done = noMemory();
            QPainter painter;
            if (done && !painter.begin(&spread))
                done = noMemory();
            for (const SpreadPicture &picture : plan.pictures) {
                const QRect frame = framePixels(picture.frameMm, LabPpi);
                if (!done || cancelled)
                    break;
                if (frame.isEmpty())
                    continue;
                const Result<FramePicture> decoded = feed.next();
                if (decoded)
                    drawFramePicture(painter, frame, *decoded);
                else
                    done = Status::failure(decoded.error());
            }
            if (done && painter.isActive())
                paintSpreadTitle(painter, plan, QRectF(spread.rect()));
            if (painter.isActive())
                painter.end();
            if (done && !cancelled)
                done = writeJpeg(spread, set, names.at(i), cancelled);
        }
        if (cancelled) {
            result.cancelled = true;
            return result;
        }
        if (!done) {
            result.failure = done.error();
            return result;
        }
        tell(progress, i + 1, result.total, text);
    }
    if (cancelled) {
        result.cancelled = true;
        return result;
    }
    if (const Status committed = set.commit(earlier); !committed) {
        result.failure = committed.error();
        return result;
    }
    result.written = result.total;
    for (const QString &name : std::as_const(names))
        result.files << dir.filePath(name);
    for (const QString &name : earlier)
        result.removed += names.contains(name) ? 0 : 1;
    return result;
}

BookOutputResult writePreviewPdf(const QList<SpreadPlan> &spreads, int pageCount, const QString &path,
                                 const DocumentProperties &properties, const SpreadProgress &progress,
                                 const std::atomic<bool> &cancelled)
{
    BookOutputResult result;
    result.total = int(spreads.size());
    PictureFeed feed(spreads, PreviewPpi, true, cancelled);
    int painted = 0;
    const Status written = writeFileReplacing(path, [&](QIODevice &file) -> Status {
        StopWhenCancelled device(file, cancelled);
        KeepsTail pdf(device);
        QPdfWriter writer(&pdf);
        writer.setCreator(QStringLiteral("Confettia"));
        writer.setTitle(properties.title);
        writer.setDocumentXmpMetadata(xmpMetadata(properties));
        writer.setResolution(PdfUnitsPerInch);
        const double unitsPerPixel = PdfUnitsPerInch / PreviewPpi;
        QPainter painter;
        for (int i = 0; i < result.total; ++i) {
            if (cancelled)
                return Status::failure(QString());
            const SpreadPlan &plan = spreads.at(i);
            const QString text = spreadProgressText(plan, pageCount);
            tell(progress, i, result.total, text);
            const QSizeF pageMm(plan.sizeMm.width(), plan.sizeMm.height() + LabelBandMm);
            // A custom size is kept as given, wider than tall or not.
            writer.setPageLayout(QPageLayout(QPageSize(pageMm, QPageSize::Millimeter, QString(), QPageSize::ExactMatch),
                                             QPageLayout::Portrait, QMarginsF()));
            if (i == 0 ? !painter.begin(&writer) : !writer.newPage())
                return Status::failure(device.errorString());
            const QSize spreadPixels = spreadPixelSize(plan.sizeMm, PreviewPpi);
            const QRectF spreadRect(0, 0, spreadPixels.width() * unitsPerPixel, spreadPixels.height() * unitsPerPixel);
            painter.fillRect(spreadRect, plan.background.isValid() ? plan.background : QColor(Qt::white));
            painter.setClipRect(spreadRect);
            for (const SpreadPicture &picture : plan.pictures) {
                const QRect frame = framePixels(picture.frameMm, PreviewPpi);
                if (frame.isEmpty())
                    continue;
                const Result<FramePicture> decoded = feed.next();
                if (cancelled)
                    return Status::failure(QString());
                if (!decoded)
                    return Status::failure(decoded.error());
                const QRectF target(frame.x() * unitsPerPixel, frame.y() * unitsPerPixel,
                                    frame.width() * unitsPerPixel, frame.height() * unitsPerPixel);
                // Drawn at its own pixels, the picture is embedded at them.
                painter.drawImage(target, decoded->image);
            }
            paintSpreadTitle(painter, plan, spreadRect);
            painter.setClipping(false);
            QFont font;
            font.setPointSizeF(LabelPoints);
            painter.setFont(font);
            painter.setPen(LabelColour);
            const QRectF band(0, spreadRect.bottom(), spreadRect.width(), LabelBandMm / 25.4 * PdfUnitsPerInch);
            painter.drawText(band, Qt::AlignCenter, plan.label);
            ++painted;
            tell(progress, i + 1, result.total, text);
        }
        if (painter.isActive() && !painter.end())
            return Status::failure(device.errorString());
        const QByteArray update = informationUpdate(pdf.tail(), pdf.written(), properties);
        if (!update.isEmpty() && device.write(update) != update.size())
            return Status::failure(device.errorString());
        return {};
    });
    if (cancelled) {
        result.cancelled = true;
    } else if (!written) {
        result.failure = written.error();
    } else {
        result.written = painted;
        result.files << path;
    }
    return result;
}

std::unique_ptr<BookOutputJob> BookOutputJob::labExport(QList<SpreadPlan> spreads, int pageCount, QString folder,
                                                        QString albumName)
{
    return std::make_unique<BookOutputJob>(
        [spreads = std::move(spreads), pageCount, folder = std::move(folder),
         albumName = std::move(albumName)](const SpreadProgress &progress, const std::atomic<bool> &cancelled) {
            return exportForLab(spreads, pageCount, folder, albumName, progress, cancelled);
        });
}

std::unique_ptr<BookOutputJob> BookOutputJob::previewPdf(QList<SpreadPlan> spreads, int pageCount, QString path,
                                                         DocumentProperties properties)
{
    return std::make_unique<BookOutputJob>([spreads = std::move(spreads), pageCount, path = std::move(path),
                                            properties = std::move(properties)](const SpreadProgress &progress,
                                                                                const std::atomic<bool> &cancelled) {
        return writePreviewPdf(spreads, pageCount, path, properties, progress, cancelled);
    });
}

} // namespace confettia
