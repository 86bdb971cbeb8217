/*
 * Draws one cell of a thumbnail grid and turns clicks on its corner mark into check state changes
 * on the model. The cell rectangle and m_side give the places of the parts; paint and editorEvent
 * both go through checkRect, so the mark drawn and the area that reacts coincide. sizeHint
 * reserves the margins and caption height that paint then fills. The marks themselves stay in the
 * model, and m_swallowRelease only carries a double click over to its last release.
 */
#include "ui/sheet/ContactSheetDelegate.h"

#include "core/sheet/ContactSheetModel.h"
#include "ui/widgets/Widgets.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace confettia {

namespace {

// The colour of "Seleziona foto" in the card editor.
const QColor MarkColour = QColor::fromRgba(0xFFFDD3A0);
const QColor MarkInk(0x7A, 0x3E, 0x00);
constexpr int Margin = 6;
constexpr int MarkFrame = 4;
constexpr int CheckSide = 24;

QFont captionFont()
{
    return namedFont(QStringLiteral("Verdana"), 8);
}

} // namespace

ContactSheetDelegate::ContactSheetDelegate(QObject *parent) : QStyledItemDelegate(parent) {}

// The clamp comes before the comparison, so a request beyond a limit changes nothing: at 320,
// asking for 352 gives 320 again and returns without a new layout. The invalid index in
// sizeHintChanged stands for no single cell, and the view lays out all its items again.
void ContactSheetDelegate::setThumbnailSide(int side)
{
    side = std::clamp(side, SmallestSide, LargestSide);
    if (side == m_side)
        return;
    m_side = side;
    emit sizeHintChanged(QModelIndex());
}

// Four pixels more than a line of the caption font: paint leaves two as a gap under the picture
// and gives the other two to the text's rectangle.
int ContactSheetDelegate::captionHeight() const
{
    return QFontMetrics(captionFont()).height() + 4;
}

// The size depends on the side alone and never on the card, as a view with uniform item sizes
// needs. At the default side of 160 a cell is 172 pixels wide and 172 plus the caption height
// tall.
QSize ContactSheetDelegate::sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const
{
    return {m_side + 2 * Margin, m_side + 2 * Margin + captionHeight()};
}

QRect ContactSheetDelegate::pictureRect(const QRect &cell) const
{
    return {cell.left() + Margin, cell.top() + Margin, m_side, m_side};
}

// QRect::right() is the last pixel inside the rectangle. For a cell at 0,0 with side 160 the
// picture covers x 6 to 165, so the mark covers x 138 to 161 and y 10 to 33, inside the picture.
QRect ContactSheetDelegate::checkRect(const QRect &cell) const
{
    const QRect picture = pictureRect(cell);
    return {picture.right() - CheckSide - 3, picture.top() + 4, CheckSide, CheckSide};
}

// Paints from the back to the front, so the order of the steps decides what covers what: the frame
// goes over the fills and the focus line comes last. The view hands the same painter from cell to
// cell; save and restore keep pens, brushes and fonts from reaching the next one.
void ContactSheetDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const QRect cell = option.rect;
    const bool marked = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
    const bool highlighted = option.state & QStyle::State_Selected;

    painter->fillRect(cell, highlighted ? option.palette.color(QPalette::Highlight).lighter(170) : QColor(Qt::white));
    if (marked)
        painter->fillRect(cell.adjusted(1, 1, -1, -1), MarkColour);

    // The picture, reduced to fit its square and never enlarged beyond it.
    const QRect square = pictureRect(cell);
    const QImage thumbnail = index.data(Qt::DecorationRole).value<QImage>();
    if (!thumbnail.isNull()) {
        // Keeps the proportions: a 320 by 240 thumbnail in a square of 160 is drawn at 160 by 120,
        // then centred with 20 pixels free above and below.
        const QSize shown = thumbnail.size().scaled(square.size(), Qt::KeepAspectRatio);
        QRect target(QPoint(0, 0), shown);
        target.moveCenter(square.center());
        painter->setRenderHint(QPainter::SmoothPixmapTransform);
        painter->drawImage(target, thumbnail);
    } else {
        painter->fillRect(square.adjusted(8, 8, -8, -8), QColor(0xE8, 0xEC, 0xF0));
        // A missing image alone gives the plain grey block; the words need the model to report
        // that the card has no photo.
        if (index.data(ContactSheetModel::NoPhotoRole).toBool()) {
            painter->setPen(QColor(0x70, 0x70, 0x70));
            painter->setFont(captionFont());
            painter->drawText(square, Qt::AlignCenter, QStringLiteral("Nessuna foto"));
        }
    }

    // The check mark: filled when marked, an empty ring to click otherwise.
    const QRectF check = QRectF(checkRect(cell)).adjusted(1, 1, -1, -1);
    if (marked) {
        painter->setPen(QPen(MarkInk, 1.5));
        painter->setBrush(MarkColour);
        painter->drawEllipse(check);
        QPainterPath tick;
        tick.moveTo(check.left() + check.width() * 0.25, check.top() + check.height() * 0.52);
        tick.lineTo(check.left() + check.width() * 0.43, check.top() + check.height() * 0.70);
        tick.lineTo(check.left() + check.width() * 0.76, check.top() + check.height() * 0.32);
        painter->setPen(QPen(MarkInk, 2.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter->setBrush(Qt::NoBrush);
        painter->drawPath(tick);
    } else if (m_marksClickable) {
        painter->setPen(QPen(QColor(255, 255, 255, 220), 2));
        painter->setBrush(QColor(0, 0, 0, 40));
        painter->drawEllipse(check);
    }

    // The frame says marked; for a highlighted cell it takes the highlight colour instead, over the
    // mark fill, so that highlighted marked cards stand apart from the other marked cards.
    if (marked || highlighted) {
        painter->setPen(QPen(highlighted ? option.palette.color(QPalette::Highlight) : MarkColour.darker(115), MarkFrame,
                             Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        painter->setBrush(Qt::NoBrush);
        // A stroke is centred on its path, so moving the path in by half the frame, 2 pixels,
        // keeps all 4 pixels of the line within the cell.
        painter->drawRect(QRectF(cell).adjusted(MarkFrame / 2.0, MarkFrame / 2.0, -MarkFrame / 2.0, -MarkFrame / 2.0));
    }

    // With side 160 the caption starts 168 pixels below the cell's top and ends 6 pixels, one
    // Margin, above its bottom.
    const QRect caption(cell.left() + Margin, square.bottom() + 3, cell.width() - 2 * Margin, captionHeight() - 2);
    const QVariant modelFont = index.data(Qt::FontRole);
    const QFont font = modelFont.isValid() ? modelFont.value<QFont>() : captionFont();
    painter->setFont(font);
    painter->setPen(Qt::black);
    const QString text = QFontMetrics(font).elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideRight,
                                                       caption.width());
    painter->drawText(caption, Qt::AlignHCenter | Qt::AlignVCenter, text);

    // Just inside the frame, where no frame colour hides it.
    if (option.state & QStyle::State_HasFocus) {
        painter->setPen(QPen(Colours::SteelBlue, 1, Qt::DashLine));
        painter->setBrush(Qt::NoBrush);
        // The centre of a one pixel line at 4.5 makes it cover the pixel from 4 to 5, directly
        // inside the frame.
        const qreal inset = MarkFrame + 0.5;
        painter->drawRect(QRectF(cell).adjusted(inset, inset, -inset, -inset));
    }
    painter->restore();
}

// Returning true claims the event for the check mark; for a double click this keeps the view from
// activating the cell. The toggle waits for the release, so a double click runs as press, release
// (toggles), double click, release (swallowed).
bool ContactSheetDelegate::editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                                       const QModelIndex &index)
{
    const auto *mouse = dynamic_cast<QMouseEvent *>(event);
    if (!m_marksClickable || !mouse || mouse->button() != Qt::LeftButton)
        return false;
    const bool onCheck = checkRect(option.rect).contains(mouse->position().toPoint());
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        return onCheck;
    // Set on each double click, also to false, so one beside the mark clears a flag left over from
    // before.
    case QEvent::MouseButtonDblClick:
        // The first click of the pair toggled already; the rest of the pair is swallowed.
        m_swallowRelease = onCheck;
        return onCheck;
    case QEvent::MouseButtonRelease:
        if (m_swallowRelease) {
            m_swallowRelease = false;
            return true;
        }
        if (!onCheck)
            return false;
        model->setData(index, index.data(Qt::CheckStateRole).toInt() == Qt::Checked ? Qt::Unchecked : Qt::Checked,
                       Qt::CheckStateRole);
        return true;
    default:
        return false;
    }
}

} // namespace confettia
