/*
 * Draws one spread of a book large and turns mouse, keyboard and drag input into signals. The
 * setters store what to show and schedule a repaint, and paintEvent hands that state to
 * paintSpread. A press chooses a photo, and enough movement after it starts a drag whose data
 * bookPhotoMime writes; bookPhotoFromMime checks that data against the book on each drag event and
 * again on the drop. The book is only read here, so a choice or swap shows once the receiver of
 * the signal has called the setters.
 */
#include "ui/book/SpreadView.h"

#include <QApplication>
#include <QDataStream>
#include <QDrag>
#include <QDragEnterEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace confettia {

namespace {

// Around the spread, so that its edges and the focus frame of a photo on them show.
constexpr int Border = 10;
const QColor Surround(0x4A, 0x55, 0x60);

} // namespace

// The caller owns the result, and `place` must be held by the book. The fields are written in the
// order bookPhotoFromMime reads them, so both must change together.
QMimeData *bookPhotoMime(const Book &book, const PhotoPlace &place)
{
    auto *mime = new QMimeData;
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    const BookPhoto &photo = book.photoAt(place);
    out << place.page << place.index << photo.position << photo.code << photo.title;
    mime->setData(BookPhotoMimeType, bytes);
    return mime;
}

std::optional<PhotoPlace> bookPhotoFromMime(const Book &book, const QMimeData *mime)
{
    if (!mime || !mime->hasFormat(BookPhotoMimeType))
        return std::nullopt;
    QDataStream in(mime->data(BookPhotoMimeType));
    PhotoPlace place;
    BookPhoto photo;
    in >> place.page >> place.index >> photo.position >> photo.code >> photo.title;
    // The order matters: a truncated payload fails the status check, and photoAt is reached only
    // for a place the book holds. The rebuilt photo has just position, code and title filled in
    // for the comparison.
    if (in.status() != QDataStream::Ok || !book.holds(place) || !book.photoAt(place).sameCard(photo))
        return std::nullopt;
    return place;
}

SpreadView::SpreadView(QWidget *parent) : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setAcceptDrops(true);
    // Qt no longer clears the background, so paintEvent has to fill the whole widget itself, even
    // without a book.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(320, 180);
}

void SpreadView::setBook(const Book *book, int spread)
{
    m_book = book;
    m_spread = spread;
    // The old target may not exist on the new spread. The chosen photo is kept, so the caller has
    // to update it through setChosen.
    m_target.reset();
    update();
}

void SpreadView::setChosen(std::optional<PhotoPlace> chosen)
{
    m_chosen = chosen;
    update();
}

void SpreadView::setGuides(bool shown)
{
    m_guides = shown;
    update();
}

void SpreadView::setPictures(PictureLookup pictures)
{
    m_pictures = std::move(pictures);
    update();
}

QRectF SpreadView::spreadRect() const
{
    if (!m_book)
        return {};
    return spreadRectIn(QRectF(rect()).adjusted(Border, Border, -Border, -Border), *m_book);
}

// Frames are measured in logical pixels and scaled to device pixels: at a ratio of 2, a frame of
// 200 x 100 counts as 400 x 200. The result is 0 without a book, for a spread out of range or for
// one without photos.
int SpreadView::pictureSide() const
{
    if (!m_book || m_spread < 0 || m_spread >= m_book->spreadCount())
        return 0;
    const QRectF area = spreadRect();
    const double ratio = devicePixelRatioF();
    int side = 0;
    for (const PlacedPhoto &placed : m_book->spreadPhotos(m_spread)) {
        const QRectF frame = frameOnScreen(placed.frameMm, *m_book, area);
        side = std::max(side, photoSideFor(QRectF(frame.topLeft(), frame.size() * ratio), placed.crop));
    }
    return side;
}

QRectF SpreadView::photoRect(const PhotoPlace &place) const
{
    return m_book ? photoRectIn(*m_book, m_spread, place, spreadRect()) : QRectF();
}

std::optional<PhotoPlace> SpreadView::photoAt(const QPointF &point) const
{
    if (!m_book)
        return std::nullopt;
    return photoAtPoint(*m_book, m_spread, spreadRect(), point);
}

void SpreadView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Surround);
    if (!m_book)
        return;
    SpreadLook look;
    look.guides = m_guides;
    look.chosen = m_chosen;
    look.focused = hasFocus();
    look.target = m_target;
    look.pixelRatio = devicePixelRatioF();
    paintSpread(painter, spreadRect(), *m_book, m_spread, look, m_pictures);
}

void SpreadView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    emit resized();
}

void SpreadView::mousePressEvent(QMouseEvent *event)
{
    setFocus(Qt::MouseFocusReason);
    // Forgetting the earlier press first means that a press with another button cannot leave a
    // drag pending.
    m_pressed.reset();
    if (event->button() != Qt::LeftButton)
        return;
    m_pressed = photoAt(event->position());
    m_pressAt = event->position().toPoint();
    if (m_pressed)
        emit photoChosen(*m_pressed);
}

void SpreadView::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_pressed || !m_book || !(event->buttons() & Qt::LeftButton))
        return;
    if ((event->position().toPoint() - m_pressAt).manhattanLength() < QApplication::startDragDistance())
        return;
    // Copied and cleared before the drag so that one press starts at most one. The book may have
    // changed since the press, hence the check before its photo is read.
    const PhotoPlace dragged = *m_pressed;
    m_pressed.reset();
    if (!m_book->holds(dragged))
        return;
    auto *drag = new QDrag(this);
    drag->setMimeData(bookPhotoMime(*m_book, dragged));
    const QRectF frame = photoRect(dragged);
    if (!frame.isEmpty()) {
        // A small copy of the photo follows the pointer.
        const QPixmap shot = grab(frame.toAlignedRect());
        // Bounding by the shot's own size keeps small photos from being enlarged: 400 x 100
        // becomes 160 x 40, while 80 x 60 stays as it is.
        drag->setPixmap(shot.scaled(shot.size().boundedTo(QSize(160, 160)), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    }
    // Blocks until the drag ends. The result is not needed, because the widget that takes the drop
    // emits the request.
    drag->exec(Qt::MoveAction);
}

void SpreadView::mouseReleaseEvent(QMouseEvent *event)
{
    m_pressed.reset();
    QWidget::mouseReleaseEvent(event);
}

void SpreadView::keyPressEvent(QKeyEvent *event)
{
    // Shift and the keypad flag are not in this list, so arrows pressed with them still step
    // through the photos.
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) {
        QWidget::keyPressEvent(event);
        return;
    }
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up:
        emit photoStep(-1);
        return;
    case Qt::Key_Right:
    case Qt::Key_Down:
        emit photoStep(1);
        return;
    case Qt::Key_PageUp:
        emit spreadStep(-1);
        return;
    case Qt::Key_PageDown:
        emit spreadStep(1);
        return;
    case Qt::Key_Home:
        emit spreadEnd(false);
        return;
    case Qt::Key_End:
        emit spreadEnd(true);
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

bool SpreadView::focusNextPrevChild(bool next)
{
    // Tab goes through the photos of the spread, then on to the next control.
    if (m_book && m_spread >= 0 && m_spread < m_book->spreadCount()) {
        const QList<PlacedPhoto> photos = m_book->spreadPhotos(m_spread);
        qsizetype at = -1;
        for (qsizetype i = 0; i < photos.size(); ++i) {
            if (m_chosen && photos[i].place == *m_chosen)
                at = i;
        }
        // With three photos and none of them chosen, Tab goes to 0 and Shift+Tab to 2; from 2, Tab
        // gives 3, which is out of range, so focus leaves the view. An empty spread fails the
        // range check both ways. The next Tab only advances if the receiver of photoChosen has
        // called setChosen.
        const qsizetype to = at < 0 ? (next ? 0 : photos.size() - 1) : at + (next ? 1 : -1);
        if (to >= 0 && to < photos.size()) {
            emit photoChosen(photos[to].place);
            return true;
        }
    }
    return QWidget::focusNextPrevChild(next);
}

void SpreadView::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    // The focus state is part of what paintEvent draws, so gaining or losing it needs a repaint.
    update();
}

void SpreadView::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    update();
}

void SpreadView::dragEnterEvent(QDragEnterEvent *event)
{
    if (m_book && bookPhotoFromMime(*m_book, event->mimeData()))
        event->acceptProposedAction();
}

void SpreadView::dragMoveEvent(QDragMoveEvent *event)
{
    const std::optional<PhotoPlace> from = m_book ? bookPhotoFromMime(*m_book, event->mimeData()) : std::nullopt;
    std::optional<PhotoPlace> target = from ? photoAt(event->position()) : std::nullopt;
    // A photo over itself is no target, the same rule dropPhoto applies to the drop.
    if (target && *target == *from)
        target.reset();
    if (target != m_target) {
        m_target = target;
        update();
    }
    if (target)
        event->acceptProposedAction();
    else
        event->ignore();
}

void SpreadView::dragLeaveEvent(QDragLeaveEvent *event)
{
    QWidget::dragLeaveEvent(event);
    m_target.reset();
    update();
}

void SpreadView::dropEvent(QDropEvent *event)
{
    m_target.reset();
    update();
    if (dropPhoto(event->mimeData(), event->position()))
        event->acceptProposedAction();
    else
        event->ignore();
}

// Checks everything again instead of relying on m_target, which dropEvent has already cleared.
bool SpreadView::dropPhoto(const QMimeData *mime, const QPointF &point)
{
    if (!m_book)
        return false;
    const std::optional<PhotoPlace> from = bookPhotoFromMime(*m_book, mime);
    const std::optional<PhotoPlace> target = photoAt(point);
    if (!from || !target || *from == *target)
        return false;
    emit swapRequested(*from, *target);
    return true;
}

} // namespace confettia
