#pragma once
#include <QDialog>
#include <QImage>
#include <QSize>

class QScreen;

namespace confettia {

class PhotoView;

// A photo as large as the screen allows: a maximised window with a steel-blue-to-white
// background, a panel centred in it and the picture area filling the panel; a click on the
// picture or the panel closes it. The zoom and the slideshow are such windows.
class PhotoScreen : public QDialog
{
    Q_OBJECT
public:
    explicit PhotoScreen(QWidget *owner = nullptr);

    void setPhoto(const QImage &photo);

    // The area the photo is shown in on `screen`: its width less 60 and its height less 90, in
    // logical pixels. The editor decodes the photo at this size before handing it over.
    static QSize photoArea(const QScreen *screen);

    QWidget *panContainer = nullptr;
    PhotoView *imgFoto = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void placePanel();
};

} // namespace confettia
