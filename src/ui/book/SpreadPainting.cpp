/*
 * Maps a book spread from millimetres to painter units, and uses that one mapping both to paint it
 * and to tell what lies under a point. The scale comes from the width of the spread rectangle, so
 * painting and hit tests agree as long as the caller passes the same rectangle to both, normally
 * the one spreadRectIn gives. Nothing is kept between calls: the book, the look and the picture
 * lookup arrive as arguments. paintSpread works in layers, each over the last: background, photos,
 * shade over a missing page, guides, drop mark, then each photo's sign and frames.
 */
#include "ui/book/SpreadPainting.h"

#include "core/book/BookCheck.h"
#include "ui/widgets/Widgets.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPen>

#include <algorithm>
#include <cmath>

namespace confettia {

namespace {

// The guides' colours: what a lab's templates use, readable on white and on black.
const QColor TrimColour(0xE0, 0x20, 0x40);
const QColor SafeColour(0x20, 0xA0, 0xE0);
const QColor BleedColour(0x90, 0x90, 0x90);
// Over the half of a lone page's spread that is no page.
const QColor NoPageShade(0x70, 0x78, 0x80, 170);
const QColor Placeholder(0xC8, 0xD0, 0xD8);
// Over the page a dragged photo would go to; red-edged where it may not go.
const QColor DropShade(0x87, 0xCE, 0xEB, 110);
const QColor RefusedShade(0xE0, 0x20, 0x40, 70);
const QColor RefusedEdge(0xC0, 0x10, 0x30);
// The warning sign of a photo printing soft: black on amber, edged black and then white, so that it
// reads on a light photo, a dark one and a black background alike.
const QColor SignFill(0xFF, 0xC4, 0x00);
const QColor SignInk(0x10, 0x10, 0x10);
// In painter units, as are the two sizes below.
constexpr double SignInset = 5;
// Also the only size at which the resolution is written beside the sign.
constexpr double LargestSign = 22;
constexpr double SmallestSign = 7;

// Measures the badge's text as well as drawing it, so both must pass the same side. The pixel size
// replaces the 9 given to namedFont: a side of 22 gives 13.64, rounded to 14.
QFont signFont(double side)
{
    QFont font = namedFont(QStringLiteral("Verdana"), 9, true);
    font.setPixelSize(std::max(8, int(std::lround(side * 0.62))));
    return font;
}

// A warning triangle with "!" in `box`: black, amber inside, the mark black.
void drawWarningTriangle(QPainter &painter, const QRectF &box)
{
    QPainterPath triangle;
    triangle.moveTo(box.center().x(), box.top());
    triangle.lineTo(box.right(), box.bottom());
    triangle.lineTo(box.left(), box.bottom());
    triangle.closeSubpath();
    const double side = box.width();
    // The mitre join keeps the three corners pointed. The line grows with the sign but never gets
    // thinner than 1.
    painter.setPen(QPen(SignInk, std::max(1.0, side / 12), Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.setBrush(SignFill);
    painter.drawPath(triangle);
    // The "!": a bar and a dot, drawn rather than written, so that no font can change it.
    const double width = std::max(1.2, side / 8);
    const double x = box.center().x() - width / 2;
    painter.setPen(Qt::NoPen);
    painter.setBrush(SignInk);
    // Heights are fractions of the width. In a sign 20 wide and 18 high the bar runs from 6.8 to
    // 13.4 and the dot from 14.8 to 17, just above the base.
    painter.drawRect(QRectF(x, box.top() + side * 0.34, width, side * 0.33));
    painter.drawRect(QRectF(x, box.top() + side * 0.74, width, std::max(1.2, side * 0.11)));
}

// Where the sign goes in a frame on screen (its top left corner): with the resolution beside it
// where the frame has room, else the sign alone, smaller in a small frame; none in a tiny one.
QRectF resolutionSignRect(const QRectF &frame, const QString &text, bool *withText)
{
    // A third of the frame's shorter edge, up to the largest size: an edge of 30 gives 10, and 66
    // or more gives 22. Under 21 the side falls below 7 and no sign is drawn.
    const double side = std::min(LargestSign, std::min(frame.width(), frame.height()) / 3);
    // Set before the early return, so that the caller's flag is right on every path.
    if (withText)
        *withText = false;
    if (side < SmallestSign)
        return {};
    const double inset = std::min(SignInset, side / 3);
    // Equal only when the size was capped, so a frame whose shorter edge is under 66 never gets
    // the text.
    if (side >= LargestSign) {
        const double textWidth = QFontMetricsF(signFont(side)).horizontalAdvance(text);
        // The 10 covers the gaps drawResolutionSign leaves around the triangle and the text;
        // change them together.
        const QRectF badge(frame.left() + inset, frame.top() + inset, side + textWidth + 10, side);
        // The same inset must be left on the right; a longer text falls through to the sign alone.
        if (badge.right() <= frame.right() - inset) {
            if (withText)
                *withText = true;
            return badge;
        }
    }
    return QRectF(frame.left() + inset, frame.top() + inset, side, side * 0.9);
}

void drawResolutionSign(QPainter &painter, const QRectF &frame, int ppi)
{
    const QString text = QStringLiteral("%1 ppi").arg(ppi);
    bool withText = false;
    const QRectF sign = resolutionSignRect(frame, text, &withText);
    if (sign.isEmpty())
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // For a badge the height is the very side its text was measured with, so signFont gives the
    // same font here.
    const double side = sign.height();
    if (withText) {
        // A badge: the triangle and the resolution, black on amber, edged white and black.
        const QRectF badge = sign;
        // Half of this line lies outside the edge, 1.5 wide; the dark line drawn over it covers
        // 0.75 of that, leaving a thin white rim.
        painter.setPen(QPen(Qt::white, 3));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(badge, 4, 4);
        painter.setPen(QPen(SignInk, 1.5));
        painter.setBrush(SignFill);
        painter.drawRoundedRect(badge, 4, 4);
        const QRectF triangle(badge.left() + 4, badge.top() + 3, side - 6, side - 7);
        drawWarningTriangle(painter, triangle);
        painter.setFont(signFont(side));
        painter.setPen(SignInk);
        // The text starts 4 after the triangle and ends 3 before the badge's edge, which leaves it
        // its measured width plus 5.
        painter.drawText(QRectF(triangle.right() + 4, badge.top(), badge.right() - triangle.right() - 7, badge.height()),
                         Qt::AlignVCenter | Qt::AlignLeft, text);
    } else {
        // The sign alone, with a white edge that parts it from a dark photo.
        QPainterPath halo;
        halo.moveTo(sign.center().x(), sign.top() - 1.5);
        halo.lineTo(sign.right() + 1.5, sign.bottom() + 1);
        halo.lineTo(sign.left() - 1.5, sign.bottom() + 1);
        halo.closeSubpath();
        painter.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(halo);
        drawWarningTriangle(painter, sign);
    }
    painter.restore();
}

// One scale serves both axes, so the rectangle must have the spread's proportions. A spread 400 mm
// wide shown 800 wide gives 2; a spread without width gives 0 instead of a division by zero.
double scaleOf(const Book &book, const QRectF &spreadRect)
{
    const QSizeF size = book.geometry().size();
    return size.width() > 0 ? spreadRect.width() / size.width() : 0;
}

QRectF toScreen(const QRectF &mm, double scale, const QPointF &origin)
{
    return QRectF(origin.x() + mm.x() * scale, origin.y() + mm.y() * scale, mm.width() * scale, mm.height() * scale);
}

void drawPicture(QPainter &painter, const QRectF &frame, const PlacedPhoto &placed, const SpreadLook &look,
                 const PictureLookup &pictures)
{
    // Only the frame's size counts here, so its corner is left unscaled. With a pixel ratio of 2
    // the picture is asked for twice as large, to stay sharp.
    const int side = photoSideFor(QRectF(frame.topLeft(), frame.size() * look.pixelRatio), placed.crop);
    const QImage image = pictures ? pictures(placed.photo.position, side) : QImage();
    if (image.isNull()) {
        painter.fillRect(frame, Placeholder);
        return;
    }
    // The crop is in fractions of the whole photo, and is multiplied by the size of the image that
    // came, not the one asked for. A smaller picture held meanwhile therefore shows the same part,
    // only softer.
    const QRectF source(placed.crop.x() * image.width(), placed.crop.y() * image.height(),
                        placed.crop.width() * image.width(), placed.crop.height() * image.height());
    painter.drawImage(frame, image, source);
}

} // namespace

QRectF spreadRectIn(const QRectF &area, const Book &book)
{
    const QSizeF size = book.geometry().size();
    if (size.isEmpty() || area.isEmpty())
        return {};
    // A spread of 400 by 200 mm in an area of 1000 by 800 is shown 1000 by 500, with 150 left free
    // above and below.
    const QSizeF shown = size.scaled(area.size(), Qt::KeepAspectRatio);
    return QRectF(area.center() - QPointF(shown.width() / 2, shown.height() / 2), shown);
}

QRectF frameOnScreen(const QRectF &frameMm, const Book &book, const QRectF &spreadRect)
{
    return toScreen(frameMm, scaleOf(book, spreadRect), spreadRect.topLeft());
}

int photoSideFor(const QRectF &frame, const QRectF &crop)
{
    if (crop.width() <= 0 || crop.height() <= 0)
        return 0;
    // Each division gives one edge of the whole photo, and the larger is its long side. A frame of
    // 300 by 200 showing half the width and the full height gives 600 and 200, so 600. Rounding up
    // avoids a picture slightly too small.
    return int(std::ceil(std::max(frame.width() / crop.width(), frame.height() / crop.height())));
}

QRectF photoRectIn(const Book &book, int spread, const PhotoPlace &place, const QRectF &spreadRect)
{
    if (spread < 0 || spread >= book.spreadCount())
        return {};
    for (const PlacedPhoto &placed : book.spreadPhotos(spread)) {
        if (placed.place == place)
            return frameOnScreen(placed.frameMm, book, spreadRect).intersected(spreadRect);
    }
    return {};
}

std::optional<PhotoPlace> photoAtPoint(const Book &book, int spread, const QRectF &spreadRect, const QPointF &point)
{
    if (spread < 0 || spread >= book.spreadCount())
        return std::nullopt;
    for (const PlacedPhoto &placed : book.spreadPhotos(spread)) {
        if (frameOnScreen(placed.frameMm, book, spreadRect).contains(point))
            return placed.place;
    }
    return std::nullopt;
}

QRectF pageHalfIn(const Book &book, int spread, int page, const QRectF &spreadRect)
{
    const SpreadPages pages = pagesOfSpread(spread, int(book.pages.size()));
    // Page 0 stands for the missing half beside a lone page. Without the first test, asking for
    // page 0 would match that half and return it as if it were a page.
    if (page == 0 || (page != pages.left && page != pages.right))
        return {};
    const double spine = spreadRect.left() + book.geometry().spineX() * scaleOf(book, spreadRect);
    return page == pages.left ? QRectF(spreadRect.topLeft(), QPointF(spine, spreadRect.bottom()))
                              : QRectF(QPointF(spine, spreadRect.top()), spreadRect.bottomRight());
}

int pageAtPoint(const Book &book, int spread, const QRectF &spreadRect, const QPointF &point)
{
    const SpreadPages pages = pagesOfSpread(spread, int(book.pages.size()));
    // QRectF counts its edges as inside, so a point exactly on the spine lies in both halves and
    // goes to the left page, tried first.
    for (const int page : {pages.left, pages.right}) {
        if (page > 0 && pageHalfIn(book, spread, page, spreadRect).contains(point))
            return page;
    }
    return 0;
}

void paintSpread(QPainter &painter, const QRectF &spreadRect, const Book &book, int spread, const SpreadLook &look,
                 const PictureLookup &pictures)
{
    if (spreadRect.isEmpty() || spread < 0 || spread >= book.spreadCount())
        return;
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const SpreadGeometry geometry = book.geometry();
    const double scale = scaleOf(book, spreadRect);
    const QPointF origin = spreadRect.topLeft();
    const auto screen = [&](const QRectF &mm) { return toScreen(mm, scale, origin); };

    painter.fillRect(spreadRect, backgroundColour(book.format.background));
    const QList<PlacedPhoto> photos = book.spreadPhotos(spread);
    painter.save();
    // Keeps a photo's frame from painting outside the spread. The inner save and restore end the
    // clip before the next layers.
    painter.setClipRect(spreadRect);
    for (const PlacedPhoto &placed : photos)
        drawPicture(painter, screen(placed.frameMm), placed, look, pictures);
    painter.restore();

    const SpreadPages pages = pagesOfSpread(spread, int(book.pages.size()));
    const double spine = origin.x() + geometry.spineX() * scale;
    // Painted after the photos, so that whatever reaches into the missing half is shaded too.
    if (pages.left == 0)
        painter.fillRect(QRectF(QPointF(spreadRect.left(), spreadRect.top()), QPointF(spine, spreadRect.bottom())), NoPageShade);
    if (pages.right == 0)
        painter.fillRect(QRectF(QPointF(spine, spreadRect.top()), spreadRect.bottomRight()), NoPageShade);

    if (look.guides) {
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(BleedColour, 1));
        // Moved in by half the line's width, so that the line lies wholly within the spread.
        painter.drawRect(spreadRect.adjusted(0.5, 0.5, -0.5, -0.5));
        for (const auto &[page, side] : {std::pair{pages.left, PageSide::Left}, std::pair{pages.right, PageSide::Right}}) {
            if (page == 0)
                continue;
            painter.setPen(QPen(TrimColour, 1));
            painter.drawRect(screen(geometry.pageBox(side)));
            painter.setPen(QPen(SafeColour, 1, Qt::DashLine));
            painter.drawRect(screen(geometry.safeArea(side)));
        }
        if (pages.isReal()) {
            painter.setPen(QPen(TrimColour, 1, Qt::DashLine));
            painter.drawLine(QPointF(spine, spreadRect.top()), QPointF(spine, spreadRect.bottom()));
        }
    }

    // With no drop under way dropPage is 0, for which pageHalfIn gives an empty rectangle, and
    // nothing is marked.
    if (const QRectF half = pageHalfIn(book, spread, look.dropPage, spreadRect); !half.isEmpty()) {
        painter.fillRect(half, look.dropRefused ? RefusedShade : DropShade);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(look.dropRefused ? RefusedEdge : Colours::DarkBlue, 2));
        painter.drawRect(half.adjusted(1, 1, -1, -1));
    }

    // A second pass over the photos, so that signs and frames lie over the guides and the drop
    // shade, and no later photo covers them.
    for (const PlacedPhoto &placed : photos) {
        // Cut to the spread as in photoRectIn, so that the sign and the frames sit on the part of
        // the photo that is seen.
        const QRectF frame = screen(placed.frameMm).intersected(spreadRect);
        if (const int ppi = printedPpi(placed); printsSoft(ppi))
            drawResolutionSign(painter, frame, ppi);
        if (look.target && placed.place == *look.target) {
            painter.setPen(QPen(Colours::Orange, 4));
            painter.setBrush(Qt::NoBrush);
            // The inset is half the pen's width, which keeps the mark inside the photo's own
            // frame.
            painter.drawRect(frame.adjusted(2, 2, -2, -2));
        }
        if (look.chosen && placed.place == *look.chosen) {
            painter.setBrush(Qt::NoBrush);
            if (look.focused) {
                // The program's focus frame: yellow, edged dark so that it shows on white too.
                painter.setPen(QPen(Qt::black, 5));
                // The black line covers the outer 5 units of the frame and the yellow one lies
                // from 1 to 4 within it, so 1 of black shows on either side.
                painter.drawRect(frame.adjusted(2.5, 2.5, -2.5, -2.5));
                painter.setPen(QPen(Colours::Yellow, 3));
                painter.drawRect(frame.adjusted(2.5, 2.5, -2.5, -2.5));
            } else {
                painter.setPen(QPen(Colours::SteelBlue, 3, Qt::DashLine));
                painter.drawRect(frame.adjusted(1.5, 1.5, -1.5, -1.5));
            }
        }
    }
    painter.restore();
}

} // namespace confettia
