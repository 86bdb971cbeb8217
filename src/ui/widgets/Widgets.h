#pragma once
#include <QColor>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QString>
#include <QToolButton>
#include <QWidget>

class QLineEdit;
class QPlainTextEdit;

namespace confettia {

// Colours the windows share.
namespace Colours {
inline const QColor AliceBlue{0xF0, 0xF8, 0xFF};
inline const QColor Yellow{0xFF, 0xFF, 0x00};
inline const QColor SkyBlue{0x87, 0xCE, 0xEB};
inline const QColor SteelBlue{0x46, 0x82, 0xB4};
inline const QColor GradientBlue{0x42, 0x7A, 0xA8};
inline const QColor DarkBlue{0x00, 0x00, 0x8B};
inline const QColor Orange{0xFF, 0xA5, 0x00};
inline const QColor BandBlue{0x30, 0x30, 0xDD};
// The top of the panels that fade to white in the dialogs, and their status line's band.
inline const QColor PanelTop{0xA8, 0xCA, 0xE5};
inline const QColor SlateBlue{0x6A, 0x5A, 0xCD};
} // namespace Colours

// A picture used as a button: a real, flat button with the picture as its icon, a hand cursor,
// keyboard focus and a name a screen reader reads.
QToolButton *makePictureButton(QWidget *parent, const QString &objectName, const QString &art,
                               const QString &accessibleName, const QRect &geometry);

// A button with a caption in Verdana 10, a hand cursor and a name a screen reader reads, at a place
// (none: a layout places it). Bold, as the search windows have them; or Plain: regular weight and
// never a window's default button, for dialogs where Enter belongs to a text box or a list.
enum class ButtonLook { Bold, Plain };
QPushButton *makeTextButton(QWidget *parent, const QString &objectName, const QString &caption,
                            const QRect &geometry = QRect(), ButtonLook look = ButtonLook::Bold);

// A picture that only shows (logos, headings).
QLabel *makePicture(QWidget *parent, const QString &objectName, const QString &art, const QRect &geometry);

// A label at a place, with a font.
QLabel *makeLabel(QWidget *parent, const QString &objectName, const QString &text, const QRect &geometry,
                  const QFont &font = QFont());

// Fills a widget's background with a plain colour.
void fillBackground(QWidget *widget, const QColor &colour);

// Whether an event is a press of Enter (main keyboard or keypad).
bool isEnterKey(const QEvent *event);

// F1 anywhere in `window` presses its help button, as in every window that has one.
void addHelpKey(QWidget *window, QAbstractButton *helpButton);

// A hidden label that carries state between windows (lblFile, lblMemory, ...).
QLabel *makeHiddenLabel(QWidget *parent, const QString &objectName);

QFont namedFont(const QString &family, int pointSize, bool bold = false);

// Yellow frame with a yellow-to-white border shown behind an edit box while it has the focus.
// Returns the frame widget (named like effPassword); it is hidden until the edit takes the focus.
QWidget *attachFocusFrame(QLineEdit *edit, const QString &frameName);

// AliceBlue background, yellow while focused, SkyBlue border.
void applyFocusHighlight(QLineEdit *edit);
void applyFocusHighlight(QPlainTextEdit *edit);

// A window background: a vertical gradient (top colour to bottom colour) with a fixed-size content
// panel kept centred in it however the window is sized.
class GradientWindow : public QWidget
{
public:
    GradientWindow(const QSize &contentSize, const QColor &top, const QColor &bottom, QWidget *parent = nullptr,
                   Qt::WindowFlags flags = {});
    QWidget *content() const { return m_content; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *m_content;
    QColor m_top;
    QColor m_bottom;
};

// A filled rectangle (a white box, a band, a frame) drawn at a place of a panel.
QWidget *makeBox(QWidget *parent, const QRect &geometry, const QColor &fill, const QString &objectName = {});

// Paints the whole of `widget` with a vertical gradient, top colour to bottom colour.
void paintVerticalGradient(QWidget *widget, const QColor &top, const QColor &bottom);
// A rectangle of a panel shaded from `top` at its top to `bottom` at its bottom.
QWidget *makeGradientBox(QWidget *parent, const QRect &geometry, const QColor &top, const QColor &bottom,
                         const QString &objectName = {});

// A dialog of fixed size with no title-bar buttons, centred on the screen or on its owner.
// Only its own buttons close it: Escape does nothing.
class FixedDialog : public QDialog
{
public:
    enum class Centre { Screen, Owner };
    FixedDialog(QWidget *owner, const QString &caption, const QSize &clientSize, Centre centre);

    void setGradient(const QColor &top, const QColor &bottom);
    // The "Chiudi" button of the information dialogs: Verdana 12, the default button, closes the dialog.
    QPushButton *makeCloseButton(const QRect &geometry);
    int exec() override;
    void reject() override;
    // Closes the dialog from one of its own buttons.
    void closeDialog();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Centre m_centre;
    QColor m_top;
    QColor m_bottom;
    bool m_closing = false;
};

// Link text (Tahoma 14, underlined, dark blue) that turns orange while the mouse is held on it
// and emits activated() on a click. Its icon can be tied to it so that pressing either acts alike.
class LinkLabel : public QLabel
{
    Q_OBJECT
public:
    LinkLabel(QWidget *parent, const QString &objectName, const QString &text, const QRect &geometry);
    void tieIcon(QAbstractButton *icon);
    void setPressedLook(bool pressed);

signals:
    void activated();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
};

} // namespace confettia
