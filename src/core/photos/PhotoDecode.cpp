#include "core/photos/PhotoDecode.h"

#include "core/photos/JpegEighth.h"

#include <QColorSpace>
#include <QIODevice>
#include <QImageReader>
#include <QTransform>

#include <algorithm>
#include <cmath>

namespace confettia {

namespace {

// The orientation tag turns the stored size by 90 degrees for these transformations.
bool swapsSides(QImageIOHandler::Transformations turn)
{
    return turn & QImageIOHandler::TransformationRotate90;
}

QSize upright(const QSize &stored, QImageIOHandler::Transformations turn)
{
    return swapsSides(turn) ? stored.transposed() : stored;
}

// A point of the stored picture, normalized 0..1, where it lands in the upright picture. The reader
// mirrors first (left-right, then top-bottom), then turns a quarter clockwise.
QPointF toUpright(QPointF p, QImageIOHandler::Transformations turn)
{
    if (turn & QImageIOHandler::TransformationMirror)
        p.setX(1 - p.x());
    if (turn & QImageIOHandler::TransformationFlip)
        p.setY(1 - p.y());
    if (swapsSides(turn))
        p = QPointF(1 - p.y(), p.x());
    return p;
}

QPointF toStored(QPointF p, QImageIOHandler::Transformations turn)
{
    if (swapsSides(turn))
        p = QPointF(p.y(), 1 - p.x());
    if (turn & QImageIOHandler::TransformationFlip)
        p.setY(1 - p.y());
    if (turn & QImageIOHandler::TransformationMirror)
        p.setX(1 - p.x());
    return p;
}

// Mirrors and quarter turns keep a rectangle a rectangle: its two corners say where it goes.
template <typename Map>
QRectF mapped(const QRectF &r, QImageIOHandler::Transformations turn, Map map)
{
    return QRectF(map(r.topLeft(), turn), map(r.bottomRight(), turn)).normalized();
}

QRectF scaledRect(const QRectF &r, const QSizeF &by)
{
    return QRectF(r.x() * by.width(), r.y() * by.height(), r.width() * by.width(), r.height() * by.height());
}

// libjpeg's size of a side scaled by eighths.
int eighths(int side, int m)
{
    return int((qint64(side) * m + 7) / 8);
}

// [from, to) widened to whole blocks of `block`, within [0, limit); at the limit, narrowed to the
// last whole block instead (at most one decoded pixel of the photo's edge is lost).
std::pair<int, int> toBlocks(double from, double to, int block, int limit)
{
    // An edge a rounding error away from a block's edge is on it.
    constexpr double Slack = 1e-6;
    const int start = std::clamp(int(std::floor(from / block + Slack)) * block, 0, limit);
    int end = std::clamp(int(std::ceil(to / block - Slack)) * block, start, limit);
    end = start + (end - start) / block * block;
    if (end == start)
        end = std::min(limit, start + block);
    return {start, end};
}

// The picture turned as the reader turns one by its orientation tag, keeping its colour space,
// which the reader's own turning loses.
QImage turnedBy(QImage picture, QImageIOHandler::Transformations turn)
{
    if (picture.isNull() || turn == QImageIOHandler::TransformationNone)
        return picture;
    const QColorSpace space = picture.colorSpace();
    if (turn & (QImageIOHandler::TransformationMirror | QImageIOHandler::TransformationFlip))
        picture = picture.mirrored(turn & QImageIOHandler::TransformationMirror, turn & QImageIOHandler::TransformationFlip);
    if (swapsSides(turn))
        picture = picture.transformed(QTransform().rotate(90));
    picture.setColorSpace(space);
    return picture;
}

// A JPEG reduced to an eighth or less, read by readJpegEighth (in about 60% of libjpeg's time) and
// brought to `target` (upright) as the reader would; null when it is not such a JPEG, the reader's
// device left where it was. `start` is where the photo starts in the device.
QImage readEighthFitted(QImageReader &reader, qint64 start, const QSize &target)
{
    const QImageIOHandler::Transformations turn = reader.transformation();
    const QSize eighth = eighthOf(reader.size());
    const QSize stored = swapsSides(turn) ? target.transposed() : target;
    QIODevice *device = reader.device();
    if (reader.format() != "jpeg" || eighth.width() < stored.width() || eighth.height() < stored.height() || !device
        || !device->isOpen() || device->isSequential())
        return {};
    const qint64 after = device->pos();
    QImage picture = device->seek(start) ? readJpegEighth(*device) : QImage();
    if (picture.size() != eighth) {
        (void)device->seek(after);
        return {};
    }
    const QColorSpace space = picture.colorSpace();
    picture = turnedBy(std::move(picture), turn).scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    picture.setColorSpace(space);
    return picture;
}

} // namespace

QSize uprightSize(QImageReader &reader)
{
    reader.setAutoTransform(true);
    return upright(reader.size(), reader.transformation());
}

QImage readUprightFitted(QImageReader &reader, const QSize &fitInto)
{
    // Where the photo starts, before the reader reads its head (a reader of a file name opens it).
    const QIODevice *device = reader.device();
    const qint64 start = device && device->isOpen() ? device->pos() : 0;
    const QSize whole = uprightSize(reader);
    const QImageIOHandler::Transformations turn = reader.transformation();
    if (whole.isValid() && fitInto.isValid() && (whole.width() > fitInto.width() || whole.height() > fitInto.height())) {
        const QSize target = whole.scaled(fitInto, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
        if (QImage eighth = readEighthFitted(reader, start, target); !eighth.isNull())
            return eighth;
        // The reader scales before it turns the picture, so it is asked for the stored orientation.
        reader.setScaledSize(swapsSides(turn) ? target.transposed() : target);
    }
    // Turned here rather than by the reader, which loses the photo's colour space as it turns it.
    reader.setAutoTransform(false);
    return turnedBy(reader.read(), turn);
}

PartDecode planPartDecode(const QSize &stored, QImageIOHandler::Transformations turn, const QRectF &crop,
                          const QSize &needed)
{
    PartDecode plan;
    const QRectF unit(0, 0, 1, 1);
    const QRectF part = crop.intersected(unit);
    const QSize neededStored = swapsSides(turn) ? needed.transposed() : needed;
    if (part.isEmpty() || part == unit) {
        // The smallest eighth that covers the frame; the whole photo when none does.
        int m = 1;
        while (m < 8 && (eighths(stored.width(), m) < neededStored.width() || eighths(stored.height(), m) < neededStored.height()))
            ++m;
        const QSize decoded = m < 8 ? QSize(eighths(stored.width(), m), eighths(stored.height(), m)) : stored;
        if (m < 8)
            plan.scaledSize = decoded;
        plan.decodedSize = upright(decoded, turn);
        plan.source = QRectF(QPointF(0, 0), QSizeF(plan.decodedSize));
        return plan;
    }
    const QRectF wanted = scaledRect(mapped(part, turn, toStored), QSizeF(stored));
    int scale = 8;
    while (scale > 1 && (wanted.width() / scale < neededStored.width() || wanted.height() / scale < neededStored.height()))
        scale /= 2;
    const auto [left, right] = toBlocks(wanted.left(), wanted.right(), scale, stored.width());
    const auto [top, bottom] = toBlocks(wanted.top(), wanted.bottom(), scale, stored.height());
    plan.clipRect = QRect(left, top, right - left, bottom - top);
    const QSize decoded(plan.clipRect.width() / scale, plan.clipRect.height() / scale);
    if (scale > 1)
        plan.scaledSize = decoded;
    plan.decodedSize = upright(decoded, turn);
    // The part within the clip, normalized, then turned as the picture is.
    const QRectF withinClip((wanted.x() - left) / plan.clipRect.width(), (wanted.y() - top) / plan.clipRect.height(),
                            wanted.width() / plan.clipRect.width(), wanted.height() / plan.clipRect.height());
    plan.source = scaledRect(mapped(withinClip.intersected(unit), turn, toUpright), QSizeF(plan.decodedSize));
    return plan;
}

QImage readPart(QImageReader &reader, PartDecode &plan)
{
    reader.setAutoTransform(true);
    if (!plan.clipRect.isNull())
        reader.setClipRect(plan.clipRect);
    if (plan.scaledSize.isValid())
        reader.setScaledSize(plan.scaledSize);
    QImage image = reader.read();
    if (!image.isNull() && image.size() != plan.decodedSize) {
        // Another reader than libjpeg's may round differently; the part stays where it was.
        const QSizeF by(double(image.width()) / plan.decodedSize.width(), double(image.height()) / plan.decodedSize.height());
        plan.source = scaledRect(plan.source, by);
        plan.decodedSize = image.size();
    }
    return image;
}

} // namespace confettia
