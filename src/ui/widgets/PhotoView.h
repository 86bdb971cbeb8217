#pragma once
#include <QImage>
#include <QPixmap>
#include <QWidget>

namespace confettia {

// Shows a picture centred: one larger than the view is reduced to fit with its proportions kept,
// a smaller one is drawn at its own size, or enlarged to fit when asked. A click emits clicked().
class PhotoView : public QWidget
{
    Q_OBJECT
public:
    explicit PhotoView(QWidget *parent = nullptr);

    void setImage(const QImage &image);
    const QImage &image() const { return m_image; }
    // A smaller picture is drawn as large as its proportions allow instead of at its own size.
    void setEnlargeToFit(bool enlarge);
    // Where the picture is drawn inside the view.
    QRect pictureRect() const;
    static QSize fittedSize(const QSize &picture, const QSize &frame, bool enlarge = false);

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QImage m_image;
    bool m_enlarge = false;
    QPixmap m_scaled; // the picture at its drawn size, made once per picture and size
};

} // namespace confettia
