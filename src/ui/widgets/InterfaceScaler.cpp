#include "ui/widgets/InterfaceScaler.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QWidget>

#include <cmath>

namespace confettia::InterfaceScaler {

namespace {

const char MarkProperty[] = "confettiaScaleWithInterface";
const char ScaledProperty[] = "confettiaScaled";

double current = 1.0;

int scaled(int value, double factor)
{
    return int(std::lround(value * factor));
}

QSize scaled(QSize size, double factor)
{
    return {scaled(size.width(), factor), scaled(size.height(), factor)};
}

// Edges rather than sizes are scaled, so that widgets that touch still touch.
QRect scaled(const QRect &r, double factor)
{
    const int left = scaled(r.left(), factor);
    const int top = scaled(r.top(), factor);
    return {left, top, scaled(r.left() + r.width(), factor) - left, scaled(r.top() + r.height(), factor) - top};
}

void scaleFont(QWidget *widget, double factor, bool isRoot)
{
    // A widget that takes its size of font from its parent gets it already scaled.
    QFont font = widget->font();
    const bool ownSize = isRoot || (widget->testAttribute(Qt::WA_SetFont) && (font.resolveMask() & QFont::SizeResolved));
    if (!ownSize)
        return;
    if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() * factor);
    else if (font.pixelSize() > 0)
        font.setPixelSize(std::max(1, scaled(font.pixelSize(), factor)));
    widget->setFont(font);
}

void scaleWidget(QWidget *widget, double factor, bool isRoot)
{
    scaleFont(widget, factor, isRoot);
    const QSize minimum = widget->minimumSize();
    const QSize maximum = widget->maximumSize();
    widget->setMinimumSize(scaled(minimum, factor));
    widget->setMaximumSize(maximum.width() >= QWIDGETSIZE_MAX ? QWIDGETSIZE_MAX : scaled(maximum.width(), factor),
                           maximum.height() >= QWIDGETSIZE_MAX ? QWIDGETSIZE_MAX : scaled(maximum.height(), factor));
    if (!isRoot)
        widget->setGeometry(scaled(widget->geometry(), factor));

    if (auto *button = qobject_cast<QAbstractButton *>(widget))
        button->setIconSize(scaled(button->iconSize(), factor));
    else if (auto *view = qobject_cast<QAbstractItemView *>(widget))
        view->setIconSize(scaled(view->iconSize(), factor));
    else if (auto *label = qobject_cast<QLabel *>(widget); label && !label->pixmap().isNull())
        label->setScaledContents(true); // a picture drawn at the label's former size
}

// The widgets of a window, not those of the windows it owns (dialogs are scaled when they show).
void scaleChildren(QWidget *parent, double factor)
{
    for (QObject *object : parent->children()) {
        auto *child = qobject_cast<QWidget *>(object);
        if (!child || child->isWindow())
            continue;
        scaleWidget(child, factor, false);
        scaleChildren(child, factor);
    }
}

class Scaler : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Shown, not polished: a window may be polished while its constructor still adds widgets.
        // The show event comes before the window appears on the screen.
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto *widget = static_cast<QWidget *>(watched);
            if (widget->isWindow() && widget->property(MarkProperty).toBool() && !widget->property(ScaledProperty).toBool()
                && current < 1.0) {
                widget->setProperty(ScaledProperty, true);
                scaleTree(widget, current);
            }
        }
        return false;
    }
};

} // namespace

void setFactor(double factor)
{
    static Scaler *scaler = nullptr;
    current = factor;
    if (factor < 1.0 && !scaler) {
        scaler = new Scaler(qApp);
        qApp->installEventFilter(scaler);
    }
}

double factor()
{
    return current;
}

void scaleWithInterface(QWidget *window)
{
    window->setProperty(MarkProperty, true);
}

void scaleTree(QWidget *root, double factor)
{
    const QPoint centre = root->geometry().center();
    const QSize size = scaled(root->size(), factor);
    scaleWidget(root, factor, true);
    scaleChildren(root, factor);
    root->resize(size);
    // A window already placed (centred on the screen or its owner) stays centred there.
    if (root->isWindow() && root->testAttribute(Qt::WA_Moved))
        root->move(centre - QPoint(size.width() / 2, size.height() / 2));
}

} // namespace confettia::InterfaceScaler
