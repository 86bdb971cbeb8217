/*
 * Turns spread plans into files in two ways, JPEGs for the lab and one PDF, through the same
 * steps. A PictureFeed hands over the decoded photos one by one, a painter places each in its
 * frame, and the result goes through StopWhenCancelled to the file. The feed is not told which
 * picture is wanted, so both loops must walk spreads and pictures in plan order. The cancel flag
 * is shared with the caller, and in the results a cancel takes precedence over the failure it
 * provokes in a writer.
 */
#include "core/book/BookOutput.h"

#include "core/book/SpreadRender.h"
#include "core/system/FileSet.h"
#include "core/system/FileSync.h"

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
// 24 points are 24/72 inch, about 8.5 mm, so one line of label fills roughly half of the 16 mm
// band.
constexpr double LabelPoints = 24;
const QColor LabelColour(0x40, 0x40, 0x40);
// The PDF's drawing units: fine enough to place the pictures to a tenth of a millimetre.
constexpr int PdfUnitsPerInch = 1200;

// What the writer of a file writes into: the file, until the output is cancelled; then every write
// fails, so that the writer gives up at once and the file is not kept.
class StopWhenCancelled : public QIODevice
{
public:
    // Keeps references only: the target and the flag must both outlive the device.
    StopWhenCancelled(QIODevice &target, const std::atomic<bool> &cancelled) : m_target(target), m_cancelled(cancelled)
    {
        // Opened here because QIODevice refuses writes on a device that is not open.
        open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *data, qint64 length) override
    {
        // Looked at on each write, so a long encoding can stop midway and not only between
        // spreads.
        if (m_cancelled)
            return -1;
        const qint64 written = m_target.write(data, length);
        // The target's error text is copied because the PDF code asks this device, not the file,
        // why a write failed.
        if (written < 0)
            setErrorString(m_target.errorString());
        return written;
    }

private:
    QIODevice &m_target;
    const std::atomic<bool> &m_cancelled;
};

// QImage and the painter say nothing when a picture cannot be allocated.
Status noMemory()
{
    return Status::failure(qt_error_string(ENOMEM));
}

// A cancel during the encoding comes back as an ordinary failure; exportForLab looks at the flag
// before it looks at this status.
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

// An empty progress function is allowed, and then nothing is told.
void tell(const SpreadProgress &progress, int done, int total, const QString &text)
{
    if (progress)
        progress(done, total, text);
}

} // namespace

QString labFileName(const QString &albumName, int spread, int spreadCount)
{
    // The width follows the count of the whole book, so names sort in spread order: the first of
    // 20 spreads ends in _01, the first of 120 in _001.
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
    // Both widths are matched because a book may cross 100 spreads between exports: after 120
    // spreads, a new export of 80 writes _01 but must still find the old _001. The album name is
    // escaped so that its signs are taken literally.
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
    // Asked before the feed is made, so a folder that cannot take the files costs no decoding.
    if (const Status free = set.placesFree(names); !free) {
        result.failure = free.error();
        return result;
    }
    PictureFeed feed(spreads, LabPpi, false, cancelled);
    for (int i = 0; i < result.total; ++i) {
        const SpreadPlan &plan = spreads.at(i);
        const QString text = spreadProgressText(plan, pageCount);
        tell(progress, i, result.total, text);
        // Carries the spread's first failure: each later step runs only while it is still a
        // success.
        Status done;
        {
            // The inner block frees the full-size image before the next spread's is made. The
            // painter is declared after the image, so it is destroyed first, as QPainter needs.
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
                // An empty frame takes nothing from the feed; the feed has to pass over the same
                // pictures, or the later photos would land in the wrong frames.
                if (frame.isEmpty())
                    continue;
                const Result<FramePicture> decoded = feed.next();
                if (decoded)
                    drawFramePicture(painter, frame, *decoded);
                else
                    done = Status::failure(decoded.error());
            }
            // Painting must be over before the image is encoded.
            if (painter.isActive())
                painter.end();
            if (done && !cancelled)
                done = writeJpeg(spread, set, names.at(i), cancelled);
        }
        // Tested before the status, since a cancelled write also leaves a failure there, which
        // must not be shown as an error.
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
    // The last look at the flag: it catches a cancel after the last spread's check, and a cancel
    // from here on no longer stops the commit.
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
    // Counts only the earlier names that the new set does not reuse: with 20 files before and 18
    // now, numbered alike, 2 are removed.
    for (const QString &name : earlier)
        result.removed += names.contains(name) ? 0 : 1;
    return result;
}

BookOutputResult writePreviewPdf(const QList<SpreadPlan> &spreads, int pageCount, const QString &path,
                                 const SpreadProgress &progress, const std::atomic<bool> &cancelled)
{
    BookOutputResult result;
    result.total = int(spreads.size());
    PictureFeed feed(spreads, PreviewPpi, true, cancelled);
    int painted = 0;
    const Status written = writeFileReplacing(path, [&](QIODevice &file) -> Status {
        StopWhenCancelled device(file, cancelled);
        QPdfWriter writer(&device);
        writer.setCreator(QStringLiteral("Confettia"));
        writer.setResolution(PdfUnitsPerInch);
        // 1200 / 150 gives 8 drawing units to a preview pixel, so a frame starting at pixel 100 is
        // drawn from unit 800.
        const double unitsPerPixel = PdfUnitsPerInch / PreviewPpi;
        QPainter painter;
        for (int i = 0; i < result.total; ++i) {
            // The text stays empty because the flag, tested after the writing, decides the result
            // and this failure is not reported.
            if (cancelled)
                return Status::failure(QString());
            const SpreadPlan &plan = spreads.at(i);
            const QString text = spreadProgressText(plan, pageCount);
            tell(progress, i, result.total, text);
            const QSizeF pageMm(plan.sizeMm.width(), plan.sizeMm.height() + LabelBandMm);
            // A custom size is kept as given, wider than tall or not.
            writer.setPageLayout(QPageLayout(QPageSize(pageMm, QPageSize::Millimeter, QString(), QPageSize::ExactMatch),
                                             QPageLayout::Portrait, QMarginsF()));
            // The layout set above applies to the page begun here: begin opens the first page,
            // newPage each following one, so it has to be set beforehand.
            if (i == 0 ? !painter.begin(&writer) : !writer.newPage())
                return Status::failure(device.errorString());
            const QSize spreadPixels = spreadPixelSize(plan.sizeMm, PreviewPpi);
            // Built from whole pixels, like the frames, so that the edges of background and
            // pictures fall on the same grid.
            const QRectF spreadRect(0, 0, spreadPixels.width() * unitsPerPixel, spreadPixels.height() * unitsPerPixel);
            painter.fillRect(spreadRect, plan.background.isValid() ? plan.background : QColor(Qt::white));
            // Keeps a picture that reaches past the spread out of the label band.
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
            // The label lies outside the clipped spread and would not show with clipping on.
            painter.setClipping(false);
            QFont font;
            font.setPointSizeF(LabelPoints);
            painter.setFont(font);
            painter.setPen(LabelColour);
            // 16 mm / 25.4 × 1200 is about 756 units.
            const QRectF band(0, spreadRect.bottom(), spreadRect.width(), LabelBandMm / 25.4 * PdfUnitsPerInch);
            painter.drawText(band, Qt::AlignCenter, plan.label);
            ++painted;
            tell(progress, i + 1, result.total, text);
        }
        // Ending the painter finishes the PDF, which still writes to the device, so it is done
        // here, where a failure can be returned. With no spreads the painter was never begun.
        if (painter.isActive() && !painter.end())
            return Status::failure(device.errorString());
        return {};
    });
    if (cancelled) {
        result.cancelled = true;
    } else if (!written) {
        result.failure = written.error();
    } else {
        // The count is taken over only on success, so a PDF that stopped midway reports no pages
        // written.
        result.written = painted;
        result.files << path;
    }
    return result;
}

std::unique_ptr<BookOutputJob> BookOutputJob::labExport(QList<SpreadPlan> spreads, int pageCount, QString folder,
                                                        QString albumName)
{
    // The plans and names are moved into the function, so the job owns them and does not depend on
    // the window's copies while its thread runs.
    return std::make_unique<BookOutputJob>(
        [spreads = std::move(spreads), pageCount, folder = std::move(folder),
         albumName = std::move(albumName)](const SpreadProgress &progress, const std::atomic<bool> &cancelled) {
            return exportForLab(spreads, pageCount, folder, albumName, progress, cancelled);
        });
}

std::unique_ptr<BookOutputJob> BookOutputJob::previewPdf(QList<SpreadPlan> spreads, int pageCount, QString path)
{
    return std::make_unique<BookOutputJob>(
        [spreads = std::move(spreads), pageCount, path = std::move(path)](const SpreadProgress &progress,
                                                                         const std::atomic<bool> &cancelled) {
            return writePreviewPdf(spreads, pageCount, path, progress, cancelled);
        });
}

} // namespace confettia
