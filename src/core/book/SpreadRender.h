#pragma once
// Painting a spread of the album book at a resolution: its pixel geometry, each photo decoded no
// larger than its frame needs, and the decoding of a book's photos on worker threads, a few ahead
// of the painting.
#include "core/book/SpreadPlan.h"
#include "core/system/Result.h"

#include <QImage>
#include <QRect>
#include <QSize>

#include <atomic>
#include <memory>

class QPainter;

namespace confettia {

// The pixels of a spread of `sizeMm` at `ppi` (606 × 306 mm at 300 ppi: 7,157 × 3,614).
QSize spreadPixelSize(const QSizeF &sizeMm, double ppi);
// The pixels of a frame: its edges rounded as the spread's are, so that neighbouring frames and a
// frame on the spread's edge meet on the same pixel.
QRect framePixels(const QRectF &frameMm, double ppi);

// A photo decoded for its frame, upright, in sRGB: `source` is the part of `image` that fills the
// frame. The picture is at least as large as the frame needs, at most twice (a smooth resampling
// brought it there when the decoding could not); smaller only when the photo itself is.
struct FramePicture
{
    QImage image;
    QRectF source;
};

// Decodes `picture` for a frame of `frame` pixels. With `exactSize`, the picture is resampled to
// exactly those pixels and fills the frame whole. Fails with the file's name and the system's or
// the reader's text when the photo cannot be read, and says so when the part of it to draw has
// another shape than the frame (the stored photo replaced since the book was laid out): a photo
// is never drawn stretched.
Result<FramePicture> decodeForFrame(const SpreadPicture &picture, const QSize &frame, bool exactSize = false);
// Paints a decoded photo into its frame (pixels of the painter's device), resampled smoothly.
void drawFramePicture(QPainter &painter, const QRect &frame, const FramePicture &picture);

// A blank spread of `plan` at `ppi`: its background, sRGB, the resolution written in it.
QImage blankSpread(const SpreadPlan &plan, double ppi);

// Decodes the photos of a book's spreads, spread after spread in plan order, on two worker
// threads, while the caller paints the ones before. The photos decoded and not yet taken are kept
// within about one spread's pixels at `ppi` (at least one photo is always under way), so that the
// memory a book takes stays near that of two spreads however many photos it holds.
class PictureFeed
{
public:
    PictureFeed(const QList<SpreadPlan> &spreads, double ppi, bool exactSize, const std::atomic<bool> &cancelled);
    // Stops what has not begun and waits for the decodes under way.
    ~PictureFeed();
    PictureFeed(const PictureFeed &) = delete;
    PictureFeed &operator=(const PictureFeed &) = delete;

    // The next photo of the book, in order: the first of spread 0, ..., the last of the last
    // spread. Waits for it when it is not decoded yet. After a cancel, what comes back is of no use.
    Result<FramePicture> next();

private:
    struct Data;
    std::unique_ptr<Data> d;
};

} // namespace confettia
