#pragma once
#include <QListView>

namespace confettia {

// The grid of the contact sheet: a list view in icon mode over the sheet's model (no widget per
// card). Space asks for the marks to be toggled, Ctrl with plus or minus or the wheel asks for
// larger or smaller thumbnails; the view itself only reports those wishes.
class ContactSheetView : public QListView
{
    Q_OBJECT
public:
    explicit ContactSheetView(QWidget *parent = nullptr);

    // The rows whose cells are at least partly in sight, in reading order.
    QList<int> visibleRows() const;

signals:
    void toggleRequested();
    // +1 for larger thumbnails, -1 for smaller.
    void zoomRequested(int step);
    // Scrolled, resized or laid out again: other cells may be in sight.
    void visibleAreaChanged();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    void updateGeometries() override;
};

} // namespace confettia
