#pragma once
// Decoding a photo no larger than it is needed. A JPEG can be decoded directly at a fraction of its
// size (libjpeg scales by eighths while it decodes, and with a clip it decodes only the rows and
// columns asked for, at 1/2, 1/4 or 1/8), which costs a fraction of a full decode; the rest of the
// way is a smooth resampling of a picture already close to the size wanted.
#include <QImage>
#include <QImageIOHandler>
#include <QRect>
#include <QRectF>
#include <QSize>

class QImageReader;

namespace confettia {

// The size of the picture `reader` holds once turned upright by its orientation tag. Turns the
// reader's automatic turning on, so that what it reads is upright too.
QSize uprightSize(QImageReader &reader);

// The picture upright, reduced to fit within `fitInto` keeping its shape (never enlarged; an
// invalid size reads it whole). A JPEG is decoded at the reduced size directly; one reduced to an
// eighth or less, from its blocks' means alone (JpegEighth.h). The photo starts where the reader's
// device stands when this is called.
QImage readUprightFitted(QImageReader &reader, const QSize &fitInto);

// How the part of a photo that fills a frame is read: the least decoding that still gives at least
// the frame's pixels (all of the photo's, when the frame needs more than it has).
struct PartDecode
{
    QSize scaledSize;  // asked of the reader, in the stored orientation; invalid: no scaling
    QRect clipRect;    // asked of the reader, in stored pixels; null: the whole photo
    QSize decodedSize; // the upright picture that reading gives
    QRectF source;     // the part wanted, in the upright picture's pixels

    qint64 decodedBytes() const { return qint64(decodedSize.width()) * decodedSize.height() * 4; }
};

// The reading of `crop` (normalized 0..1 in the upright photo) of a photo stored at `stored` pixels
// with the orientation `turn`, for a frame of `needed` upright pixels. The whole photo is reduced by
// eighths, a part by halves (1/2, 1/4, 1/8) around it, the clip widened to whole blocks of the scale.
PartDecode planPartDecode(const QSize &stored, QImageIOHandler::Transformations turn, const QRectF &crop,
                          const QSize &needed);

// Reads what `plan` says from `reader` (which must be at the start of the photo), upright. The
// source rectangle of the plan is adjusted when the reader gave another size than planned. A null
// picture when the reader failed; its errorString() says why.
QImage readPart(QImageReader &reader, PartDecode &plan);

} // namespace confettia
