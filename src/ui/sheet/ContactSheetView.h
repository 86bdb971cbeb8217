#pragma once
#include <QListView>

class QTimer;

namespace confettia {

// The grid of the contact sheet: a list view in icon mode over the sheet's model (no widget per
// card). Space asks for the marks to be toggled, Ctrl with plus or minus or the wheel asks for
// larger or smaller thumbnails; the view itself only reports those wishes. Other grids of cards as
// thumbnails ("Aggiungi foto...") are this view too.
class ContactSheetView : public QListView
{
    Q_OBJECT
public:
    explicit ContactSheetView(QWidget *parent = nullptr);

    // The rows whose cells are at least partly in sight, in reading order.
    QList<int> visibleRows() const;
    // The rows whose thumbnails are to be asked for, in the order to make them: those in sight,
    // then as many after them, so that paging down finds them ready.
    QList<int> rowsToFill() const;
    // Says thumbnailsWanted once the events waiting now are handled, however often it is asked
    // meanwhile, so that the requests follow the view at most once per turn of the event loop
    // however many scroll steps came. The view asks by itself whenever other cells may be in sight.
    void askForThumbnails();

signals:
    void toggleRequested();
    // +1 for larger thumbnails, -1 for smaller.
    void zoomRequested(int step);
    // Scrolled, resized or laid out again: other cells may be in sight.
    void visibleAreaChanged();
    // The thumbnails of rowsToFill() are to be asked for.
    void thumbnailsWanted();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    void updateGeometries() override;

private:
    QTimer *m_thumbnailsTimer;
};

} // namespace confettia
