#pragma once
#include <QDialog>
#include <QImage>
#include <QSize>

class QScreen;

namespace confettia {
class PhotoView;
}

// The card's photo as large as the screen allows, in a maximised window that any click on the
// photo closes.
class TfrmZoom : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmZoom(QWidget *owner = nullptr);

    void setPhoto(const QImage &photo);

    // The area the photo is shown in on `screen`: its width less 60 and its height less 90, in
    // logical pixels. The editor decodes the photo at this size before handing it over.
    static QSize photoArea(const QScreen *screen);

    QWidget *panContainer = nullptr;
    confettia::PhotoView *imgFoto = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void placePanel();
};
