/*
 * Builds the widgets the windows are made of and gives them their shared look and behaviour. The
 * free functions each create or dress one widget; what they create belongs to the parent passed
 * in, so callers need not delete it. Gradients all pass through paintVerticalGradient(), called
 * from the paint events of the window, box and dialog classes. FixedDialog centres itself when
 * exec() starts and stays open until closeDialog() or a result ends it, while LinkLabel turns
 * mouse, keyboard and a tied icon into one activated() signal.
 */
#include "ui/widgets/Widgets.h"

#include "ui/widgets/Artwork.h"
#include "ui/widgets/InterfaceScaler.h"

#include <QAbstractButton>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLinearGradient>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScreen>
#include <QShortcut>

namespace confettia {

QFont namedFont(const QString &family, int pointSize, bool bold)
{
    QFont font(family, pointSize);
    font.setBold(bold);
    return font;
}

// The shortcut belongs to `window` and works while that window is the active one. It goes through
// click(), so F1 does nothing while the help button is disabled.
void addHelpKey(QWidget *window, QAbstractButton *helpButton)
{
    auto *key = new QShortcut(QKeySequence(Qt::Key_F1), window);
    QObject::connect(key, &QShortcut::activated, helpButton, &QAbstractButton::click);
}

QToolButton *makePictureButton(QWidget *parent, const QString &objectName, const QString &art,
                               const QString &accessibleName, const QRect &geometry)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(objectName);
    button->setAutoRaise(true);
    button->setIcon(Artwork::icon(art));
    button->setGeometry(geometry);
    // Leaves 2 pixels free on each side of the picture: a 40 × 40 button gets a 36 × 36 icon.
    button->setIconSize(geometry.size() - QSize(4, 4));
    button->setCursor(Qt::PointingHandCursor);
    button->setFocusPolicy(Qt::StrongFocus);
    button->setAccessibleName(accessibleName);
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    return button;
}

QPushButton *makeTextButton(QWidget *parent, const QString &objectName, const QString &caption, const QRect &geometry,
                            ButtonLook look)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(objectName);
    button->setAccessibleName(caption);
    // The default QRect() is not valid, so the button keeps no place of its own and a layout can
    // set it.
    if (geometry.isValid())
        button->setGeometry(geometry);
    button->setFont(namedFont(QStringLiteral("Verdana"), 10, look == ButtonLook::Bold));
    button->setCursor(Qt::PointingHandCursor);
    // Push buttons in a QDialog are auto-default, so Enter could press one of them; turning this
    // off leaves Enter to the text box or list.
    if (look == ButtonLook::Plain)
        button->setAutoDefault(false);
    return button;
}

QLabel *makePicture(QWidget *parent, const QString &objectName, const QString &art, const QRect &geometry)
{
    auto *label = new QLabel(parent);
    label->setObjectName(objectName);
    label->setGeometry(geometry);
    label->setPixmap(Artwork::pixmap(art, geometry.size()));
    return label;
}

QLabel *makeLabel(QWidget *parent, const QString &objectName, const QString &text, const QRect &geometry,
                  const QFont &font)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(objectName);
    label->setGeometry(geometry);
    label->setFont(font);
    return label;
}

void fillBackground(QWidget *widget, const QColor &colour)
{
    // A plain child widget doesn't paint its palette's Window colour unless this is on.
    widget->setAutoFillBackground(true);
    QPalette pal = widget->palette();
    pal.setColor(QPalette::Window, colour);
    widget->setPalette(pal);
}

bool isEnterKey(const QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    // The cast holds only because the type was checked first.
    const int key = static_cast<const QKeyEvent *>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

QLabel *makeHiddenLabel(QWidget *parent, const QString &objectName)
{
    auto *label = new QLabel(parent);
    label->setObjectName(objectName);
    label->hide();
    return label;
}

QLabel *makeStatusLine(QWidget *parent)
{
    auto *line = new QLabel(parent);
    line->setObjectName(QStringLiteral("lblStato"));
    line->setFont(namedFont(QStringLiteral("Verdana"), 9));
    line->setMinimumHeight(22);
    line->setIndent(12);
    line->setWordWrap(true);
    // Ignored across, so a long message wraps within the width the window gives instead of forcing
    // the window wider.
    line->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    return line;
}

namespace {
class FocusFrame : public QWidget
{
public:
    // Clicks on the frame's rim pass through to what lies beneath.
    explicit FocusFrame(QWidget *parent) : QWidget(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QLinearGradient border(0, 0, 0, height());
        border.setColorAt(0, Colours::Yellow);
        border.setColorAt(1, Qt::white);
        p.setPen(QPen(QBrush(border), 2));
        p.setBrush(Colours::Yellow);
        // The pen is 2 wide and centred on the outline, so the rectangle is drawn 1 pixel in;
        // otherwise half the border would be cut off.
        p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 4, 4);
    }
};

class FocusWatcher : public QObject
{
public:
    FocusWatcher(QLineEdit *edit, QWidget *frame) : QObject(edit), m_frame(frame) {}
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::FocusIn)
            m_frame->show();
        else if (event->type() == QEvent::FocusOut)
            m_frame->hide();
        // The edit box must still get its own focus events, so nothing is filtered out.
        return false;
    }

private:
    QWidget *m_frame;
};
} // namespace

// Call it once the edit has its parent and its final place: the frame is made a sibling, which
// stackUnder() needs, and copies the geometry once without following later moves. An edit at (20,
// 30) of 100 × 24 gets a frame at (14, 24) of 112 × 36. The watcher belongs to the edit.
QWidget *attachFocusFrame(QLineEdit *edit, const QString &frameName)
{
    auto *frame = new FocusFrame(edit->parentWidget());
    frame->setObjectName(frameName);
    frame->setGeometry(edit->geometry().adjusted(-6, -6, 6, 6));
    frame->stackUnder(edit);
    // The watcher sees only later focus changes, so an edit that already has the focus needs its
    // frame shown here.
    frame->setVisible(edit->hasFocus());
    edit->installEventFilter(new FocusWatcher(edit, frame));
    return frame;
}

// Replaces any style sheet the edit had. The colours are written out in the text, so a change in
// Colours doesn't reach them.
void applyFocusHighlight(QLineEdit *edit)
{
    edit->setStyleSheet(QStringLiteral(
        "QLineEdit { background: #F0F8FF; border: 1px solid #87CEEB; }"
        "QLineEdit:focus { background: #FFFF00; }"));
}

void applyFocusHighlight(QPlainTextEdit *edit)
{
    edit->setStyleSheet(QStringLiteral(
        "QPlainTextEdit { background: #F0F8FF; border: 1px solid #87CEEB; }"
        "QPlainTextEdit:focus { background: #FFFF00; }"));
}

GradientWindow::GradientWindow(const QSize &contentSize, const QColor &top, const QColor &bottom, QWidget *parent,
                               Qt::WindowFlags flags)
    : QWidget(parent, flags), m_content(new QWidget(this)), m_top(top), m_bottom(bottom)
{
    m_content->setObjectName(QStringLiteral("panContent"));
    m_content->setFixedSize(contentSize);
    setMinimumSize(contentSize);
    InterfaceScaler::scaleWithInterface(this);
}

void GradientWindow::paintEvent(QPaintEvent *)
{
    paintVerticalGradient(this, m_top, m_bottom);
}

void GradientWindow::resizeEvent(QResizeEvent *)
{
    // Half the spare room goes on each side: 800 of content in a width of 1000 sits at x = 100. In
    // a width of 700 the sum gives -50, and the limit of 0 keeps the left edge in view.
    m_content->move(std::max(0, (width() - m_content->width()) / 2), std::max(0, (height() - m_content->height()) / 2));
}

// Call it only from the widget's own paint event, as Qt allows painting on a widget only there.
void paintVerticalGradient(QWidget *widget, const QColor &top, const QColor &bottom)
{
    QPainter p(widget);
    QLinearGradient g(0, 0, 0, widget->height());
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.fillRect(widget->rect(), g);
}

namespace {
class GradientBox : public QWidget
{
public:
    GradientBox(QWidget *parent, const QColor &top, const QColor &bottom) : QWidget(parent), m_top(top), m_bottom(bottom) {}

protected:
    void paintEvent(QPaintEvent *) override { paintVerticalGradient(this, m_top, m_bottom); }

private:
    QColor m_top, m_bottom;
};
} // namespace

// Unlike makeBox(), it isn't lowered, so it covers overlapping siblings made before it.
QWidget *makeGradientBox(QWidget *parent, const QRect &geometry, const QColor &top, const QColor &bottom,
                         const QString &objectName)
{
    auto *box = new GradientBox(parent, top, bottom);
    box->setObjectName(objectName);
    box->setGeometry(geometry);
    return box;
}

QWidget *makeBox(QWidget *parent, const QRect &geometry, const QColor &fill, const QString &objectName)
{
    auto *box = new QWidget(parent);
    box->setObjectName(objectName);
    box->setGeometry(geometry);
    fillBackground(box, fill);
    // Goes beneath the siblings that already exist, so labels made earlier stay visible; of two
    // overlapping boxes, the one made later lies underneath.
    box->lower();
    return box;
}

FixedDialog::FixedDialog(QWidget *owner, const QString &caption, const QSize &clientSize, Centre centre)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint),
      m_centre(centre)
{
    setWindowTitle(caption);
    setFixedSize(clientSize);
    setModal(true);
    InterfaceScaler::scaleWithInterface(this);
}

QPushButton *FixedDialog::makeCloseButton(const QRect &geometry)
{
    auto *button = new QPushButton(QStringLiteral("Chiudi"), this);
    button->setObjectName(QStringLiteral("btnChiudi"));
    button->setFont(namedFont(QStringLiteral("Verdana"), 12));
    button->setGeometry(geometry);
    button->setCursor(Qt::PointingHandCursor);
    button->setDefault(true);
    // Connected to closeDialog() because a plain reject() would be ignored.
    connect(button, &QPushButton::clicked, this, &FixedDialog::closeDialog);
    return button;
}

// Set it before the dialog shows, as no repaint is asked for. A valid `top` is what switches
// paintEvent() to the gradient.
void FixedDialog::setGradient(const QColor &top, const QColor &bottom)
{
    m_top = top;
    m_bottom = bottom;
}

// Centres over the owner's whole top-level window, even when the owner is a panel inside it; with
// no visible owner it uses the screen's free area. For an area of 1000 × 800 at (0, 0), whose
// centre is (499, 399), a 400 × 300 dialog moves to (299, 249). Without a valid area the position
// is left alone. A dialog opened with show() isn't centred by this.
int FixedDialog::exec()
{
    const QRect area = (m_centre == Centre::Owner && parentWidget() && parentWidget()->isVisible())
                           ? parentWidget()->window()->frameGeometry()
                           : (screen() ? screen()->availableGeometry() : QRect());
    if (area.isValid())
        move(area.center() - QPoint(width() / 2, height() / 2));
    return QDialog::exec();
}

void FixedDialog::reject()
{
    // Escape and the system close command do nothing: the dialog's own buttons close it.
    if (m_closing)
        QDialog::reject();
}

// Ends exec() with QDialog::Rejected. The flag is up only during done(), so a reject() reached
// meanwhile gets through, and a dialog shown again ignores Escape as before.
void FixedDialog::closeDialog()
{
    m_closing = true;
    done(QDialog::Rejected);
    m_closing = false;
}

void FixedDialog::paintEvent(QPaintEvent *event)
{
    if (!m_top.isValid()) {
        QDialog::paintEvent(event);
        return;
    }
    paintVerticalGradient(this, m_top, m_bottom);
}

LinkLabel::LinkLabel(QWidget *parent, const QString &objectName, const QString &text, const QRect &geometry)
    : QLabel(text, parent)
{
    setObjectName(objectName);
    setGeometry(geometry);
    QFont f = namedFont(QStringLiteral("Tahoma"), 14);
    f.setUnderline(true);
    setFont(f);
    setCursor(Qt::PointingHandCursor);
    // A label takes no focus by default, and without it keyPressEvent() would get no keys.
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(text);
    setPressedLook(false);
}

void LinkLabel::setPressedLook(bool pressed)
{
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, pressed ? Colours::Orange : Colours::DarkBlue);
    setPalette(pal);
}

// The icon's colour changes and click are passed on to the link, so listeners need only
// activated(). Letting go outside the icon restores the colour without activating.
void LinkLabel::tieIcon(QAbstractButton *icon)
{
    connect(icon, &QAbstractButton::pressed, this, [this] { setPressedLook(true); });
    connect(icon, &QAbstractButton::released, this, [this] { setPressedLook(false); });
    connect(icon, &QAbstractButton::clicked, this, [this] {
        setPressedLook(false);
        emit activated();
    });
}

void LinkLabel::mousePressEvent(QMouseEvent *event)
{
    setPressedLook(true);
    QLabel::mousePressEvent(event);
}

void LinkLabel::mouseReleaseEvent(QMouseEvent *event)
{
    setPressedLook(false);
    // Qt sends the release to the label that was pressed even when the pointer has left it, so
    // dragging off before letting go cancels the click.
    if (rect().contains(event->position().toPoint()))
        emit activated();
    QLabel::mouseReleaseEvent(event);
}

void LinkLabel::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) {
        emit activated();
        // The key stops here; passed on, Enter could reach the dialog and press its default button
        // too.
        return;
    }
    QLabel::keyPressEvent(event);
}

} // namespace confettia
