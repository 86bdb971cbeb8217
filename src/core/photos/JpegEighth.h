#pragma once
// A JPEG at an eighth of its size, read from the first coefficient of each 8x8 block.
//
// At an eighth, a block of the picture gives one pixel, its mean, which is the block's first (DC)
// coefficient: nothing else of the picture needs computing. Yet every coefficient of every block
// still has to be read, since a block's compressed bits only end where its last coefficient does;
// that reading is nearly all the work, and here tables read several whole coefficients at a time
// where libjpeg reads them one by one and works out their values: for a camera's photo this takes
// about 60% of libjpeg's time at the same scale.
//
// Only the JPEGs of cameras and of most editors are read here: 8-bit, baseline or extended
// sequential with Huffman coding, grey or YCbCr, every component in one scan, restart markers or
// not. Any other (progressive, arithmetic coding, 12-bit, CMYK, RGB, several scans), and any that
// is damaged or ends early, gives a null picture: the caller reads it with Qt as before.
// The pixels are libjpeg's own at this scale, to the bit: the same rounding, the colour of a
// component sampled at half the size both ways (4:2:0, nearly every camera) read as 2x2 pixels
// from its block's lower frequencies as libjpeg reads it (its coefficients then read with their
// values), others repeated over the pixels they cover, the same conversion from YCbCr, and the
// photo's colour profile.
#include <QByteArray>
#include <QImage>
#include <QSize>

class QIODevice;

namespace confettia {

// The size of a picture of `stored` pixels read at an eighth: each side divided by 8, rounded up.
QSize eighthOf(const QSize &stored);

// The picture of `jpeg` at an eighth of its stored size (eighthOf), as stored (not turned by its
// orientation tag): Format_RGB32, or Format_Grayscale8 for a grey photo. A null picture when the
// photo is not one read here (see above).
QImage readJpegEighth(const QByteArray &jpeg);
// The same for the photo that fills `device` from where it stands to its end, read whole.
QImage readJpegEighth(QIODevice &device);

} // namespace confettia
