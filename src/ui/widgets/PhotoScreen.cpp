/*
 * Shows one photo on a maximised dialog with a gradient background, and closes as accepted at a
 * click on the photo or a left click on the panel around it. The panel's size comes from the
 * screen, not from the window, so resizing the window only centres the panel again.
 */
#include "ui/widgets/PhotoScreen.h"

#include "ui/widgets/PhotoView.h"
#include "ui/widgets/Widgets.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>

namespace confettia {

PhotoScreen::PhotoScreen(QWidget *owner) : QDialog(owner)
{
    setWindowState(Qt::WindowMaximized);

    panContainer = new QWidget(this);
    panContainer->setObjectName(QStringLiteral("panContainer"));
    panContainer->installEventFilter(this);

    imgFoto = new PhotoView(panContainer);
    imgFoto->setObjectName(QStringLiteral("imgFoto"));
    imgFoto->setAccessibleName(QStringLiteral("Foto"));
    imgFoto->setCursor(Qt::PointingHandCursor);
    connect(imgFoto, &PhotoView::clicked, this, &QDialog::accept);

    const QSize area = photoArea(screen());
    panContainer->resize(area);
    imgFoto->resize(area);
    // The size it has until the desktop maximises it.
    if (screen())
        resize(screen()->availableGeometry().size());
}

// Leaves 60 pixels of width and 90 of height free: a 1920 by 1080 screen gives 1860 by 990. Very
// small screens still give at least 1 by 1, and with no screen at all the size is invalid.
QSize PhotoScreen::photoArea(const QScreen *screen)
{
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return {};
    const QSize size = screen->geometry().size();
    return QSize(std::max(1, size.width() - 60), std::max(1, size.height() - 90));
}

void PhotoScreen::setPhoto(const QImage &photo)
{
    imgFoto->setImage(photo);
}

void PhotoScreen::showEvent(QShowEvent *event)
{
    // Measured again because the dialog may be shown on another screen than the one it had when it
    // was built.
    const QSize area = photoArea(screen());
    panContainer->resize(area);
    imgFoto->setGeometry(QRect(QPoint(0, 0), area));
    placePanel();
    QDialog::showEvent(event);
}

void PhotoScreen::resizeEvent(QResizeEvent *event)
{
    placePanel();
    QDialog::resizeEvent(event);
}

void PhotoScreen::placePanel()
{
    // In a window of 1920 by 1040, a panel of 1860 by 990 is placed at 30, 25. If the window is
    // smaller than the panel, the position turns negative and the panel overhangs on both sides.
    panContainer->move((width() - panContainer->width()) / 2, (height() - panContainer->height()) / 2);
}

void PhotoScreen::paintEvent(QPaintEvent *)
{
    paintVerticalGradient(this, Colours::SteelBlue, Qt::white);
}

bool PhotoScreen::eventFilter(QObject *watched, QEvent *event)
{
    // Only the release of the left button closes the dialog; other events go on to the base class.
    if (watched == panContainer && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        accept();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace confettia
