#include "core/book/SpreadRender.h"

#include "core/editor/CardPhoto.h"
#include "core/photos/PhotoDecode.h"

#include <QColorSpace>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QThreadPool>

#include <cmath>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>

namespace confettia {

namespace {

constexpr double MmPerInch = 25.4;

// Beyond this reduction on a side, painting's bilinear resampling skips pixels of the photo; a
// picture decoded that much larger than its frame (a small frame, where libjpeg's eighths stop)
// is reduced first with an averaging filter.
constexpr double MostPaintedReduction = 2.0;

// How far the part of a photo drawn may differ in shape from its frame before it shows stretched.
// The frame's edges are rounded to whole pixels besides, which a small frame feels most.
constexpr double StretchSlack = 0.02;

int toPixels(double mm, double ppi)
{
    return int(std::lround(mm * ppi / MmPerInch));
}

QString failureOf(const QString &path, const QString &why)
{
    return QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), why);
}

// The photo's colours as sRGB gives them, so that the lab prints what the photographer saw.
void makeSrgb(QImage &image)
{
    const QColorSpace srgb(QColorSpace::SRgb);
    if (!image.colorSpace().isValid() || image.colorSpace() == srgb)
        return;
    if (image.format() == QImage::Format_Grayscale8 || image.format() == QImage::Format_Grayscale16)
        image.convertTo(QImage::Format_RGB32);
    image.convertToColorSpace(srgb);
}

// Whether the part `source` of a picture fills a frame of `frame` pixels without being stretched:
// a frame is laid out at its photo's shape, so another shape means the photo is no longer the one
// the book was laid out with.
bool fillsWithoutStretching(const QRectF &source, const QSize &frame)
{
    if (source.isEmpty() || frame.isEmpty())
        return true;
    const double ratio = (source.width() / source.height()) / (double(frame.width()) / frame.height());
    return std::abs(std::log(ratio)) <= StretchSlack + 1.0 / frame.width() + 1.0 / frame.height();
}

QImage resampled(const FramePicture &picture, const QSize &size)
{
    QImage exact(size, QImage::Format_RGB32);
    exact.setColorSpace(picture.image.colorSpace());
    QPainter painter(&exact);
    drawFramePicture(painter, exact.rect(), picture);
    return exact;
}

} // namespace

QSize spreadPixelSize(const QSizeF &sizeMm, double ppi)
{
    return QSize(toPixels(sizeMm.width(), ppi), toPixels(sizeMm.height(), ppi));
}

QRect framePixels(const QRectF &frameMm, double ppi)
{
    const int left = toPixels(frameMm.left(), ppi);
    const int top = toPixels(frameMm.top(), ppi);
    return QRect(left, top, toPixels(frameMm.right(), ppi) - left, toPixels(frameMm.bottom(), ppi) - top);
}

Result<FramePicture> decodeForFrame(const SpreadPicture &picture, const QSize &frame, bool exactSize)
{
    CardPhoto::raiseDecodeLimit();
    QFile file(picture.photoPath);
    if (!file.open(QIODevice::ReadOnly))
        return Result<FramePicture>::failure(failureOf(picture.photoPath, file.errorString()));
    QImageReader reader(&file);
    reader.setAutoTransform(true);
    const QSize stored = reader.size();
    if (!stored.isValid())
        return Result<FramePicture>::failure(failureOf(picture.photoPath, reader.errorString()));
    PartDecode plan = planPartDecode(stored, reader.transformation(), picture.crop, frame);
    if (!fillsWithoutStretching(plan.source, frame))
        return Result<FramePicture>::failure(failureOf(
            picture.photoPath, QStringLiteral("la foto è cambiata dopo l'impaginazione e non ha più la forma del suo riquadro; "
                                              "esportando di nuovo il libro la sua pagina viene impaginata di nuovo")));
    FramePicture decoded;
    decoded.image = readPart(reader, plan);
    if (decoded.image.isNull())
        return Result<FramePicture>::failure(failureOf(picture.photoPath, reader.errorString()));
    decoded.source = plan.source;
    if (decoded.source.width() > MostPaintedReduction * frame.width()
        || decoded.source.height() > MostPaintedReduction * frame.height()) {
        decoded.image = decoded.image.copy(decoded.source.toAlignedRect() & decoded.image.rect())
                            .scaled(frame, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        decoded.source = QRectF(decoded.image.rect());
    }
    makeSrgb(decoded.image);
    if (exactSize && (decoded.image.size() != frame || decoded.source != QRectF(decoded.image.rect()))) {
        decoded.image = resampled(decoded, frame);
        decoded.source = QRectF(decoded.image.rect());
    }
    return decoded;
}

void drawFramePicture(QPainter &painter, const QRect &frame, const FramePicture &picture)
{
    const bool smooth = painter.testRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(frame), picture.image, picture.source);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
}

QImage blankSpread(const SpreadPlan &plan, double ppi)
{
    QImage spread(spreadPixelSize(plan.sizeMm, ppi), QImage::Format_RGB32);
    if (spread.isNull())
        return spread;
    spread.setColorSpace(QColorSpace(QColorSpace::SRgb));
    const int dotsPerMetre = int(std::lround(ppi / MmPerInch * 1000));
    spread.setDotsPerMeterX(dotsPerMetre);
    spread.setDotsPerMeterY(dotsPerMetre);
    spread.fill(plan.background.isValid() ? plan.background : QColor(Qt::white));
    return spread;
}

struct PictureFeed::Data
{
    struct Item
    {
        SpreadPicture picture;
        QSize frame;
    };
    struct Slot
    {
        std::optional<Result<FramePicture>> result;
        qint64 bytes = 0;
    };

    // How many photos may be decoded ahead of the one painted: two under way and two ready keep
    // both threads busy while a spread is encoded.
    static constexpr int MostAhead = 4;

    explicit Data(const std::atomic<bool> &cancel) : cancelled(cancel) {}

    // The memory a photo's decoding takes, from its header; 0 when it cannot be read (its decoding
    // then fails at once and says why).
    qint64 bytesFor(const Item &item) const
    {
        QImageReader reader(item.picture.photoPath);
        reader.setAutoTransform(true);
        const QSize stored = reader.size();
        if (!stored.isValid())
            return 0;
        const qint64 frameBytes = qint64(item.frame.width()) * item.frame.height() * 4;
        return planPartDecode(stored, reader.transformation(), item.picture.crop, item.frame).decodedBytes()
               + (exactSize ? frameBytes : 0);
    }

    // Starts decoding the next photos while the budget allows; always at least one.
    void topUp()
    {
        while (nextItem < items.size() && int(queued.size()) < MostAhead) {
            const Item &item = items.at(nextItem);
            const qint64 bytes = bytesFor(item);
            if (!queued.empty() && bytesHeld + bytes > budget)
                return;
            auto slot = std::make_shared<Slot>();
            slot->bytes = bytes;
            bytesHeld += bytes;
            queued.push_back(slot);
            ++nextItem;
            threads.start([this, slot, item] {
                std::optional<Result<FramePicture>> result;
                if (cancelled)
                    result = Result<FramePicture>::failure(QString());
                else
                    result = decodeForFrame(item.picture, item.frame, exactSize);
                {
                    const std::lock_guard<std::mutex> guard(lock);
                    slot->result = std::move(result);
                }
                changed.notify_all();
            });
        }
    }

    QList<Item> items;
    bool exactSize = false;
    const std::atomic<bool> &cancelled;
    qint64 budget = 0;
    std::mutex lock;
    std::condition_variable changed;
    std::deque<std::shared_ptr<Slot>> queued;
    qsizetype nextItem = 0;
    qint64 bytesHeld = 0;
    qint64 takenBytes = 0; // the photo handed out last, painted by the time the next is asked for
    // Last, so that its threads are gone before what they use.
    QThreadPool threads;
};

PictureFeed::PictureFeed(const QList<SpreadPlan> &spreads, double ppi, bool exactSize, const std::atomic<bool> &cancelled)
    : d(std::make_unique<Data>(cancelled))
{
    d->exactSize = exactSize;
    for (const SpreadPlan &spread : spreads) {
        const QSize pixels = spreadPixelSize(spread.sizeMm, ppi);
        d->budget = std::max(d->budget, qint64(pixels.width()) * pixels.height() * 4);
        for (const SpreadPicture &picture : spread.pictures) {
            const QRect frame = framePixels(picture.frameMm, ppi);
            if (!frame.isEmpty())
                d->items.append({picture, frame.size()});
        }
    }
    // Two cores; more threads would only make each decode slower.
    d->threads.setMaxThreadCount(2);
}

PictureFeed::~PictureFeed()
{
    d->threads.clear();
    d->threads.waitForDone();
}

Result<FramePicture> PictureFeed::next()
{
    std::unique_lock<std::mutex> guard(d->lock);
    d->bytesHeld -= d->takenBytes;
    d->takenBytes = 0;
    d->topUp();
    if (d->queued.empty())
        return Result<FramePicture>::failure(QString());
    const std::shared_ptr<Data::Slot> slot = d->queued.front();
    d->queued.pop_front();
    d->changed.wait(guard, [&] { return slot->result.has_value(); });
    d->takenBytes = slot->bytes;
    d->topUp();
    return std::move(*slot->result);
}

} // namespace confettia
