#pragma once
#include "GuideDocument.h"

#include <QImage>
#include <QSize>

class QWidget;

namespace confettia::guide {

// Device pixels per window pixel in the pictures. At 2 the card editor (996 pixels wide) prints
// across the 166 mm text width of an A4 page at about 300 dots per inch.
constexpr int PictureScale = 2;
// The album book's window is pictured at this size: room for the spread beside the format panel.
inline constexpr QSize AlbumBookPictureSize{1120, 690};
// The couple's gallery is pictured in a browser window of this size, a laptop's, and named so.
inline constexpr QSize GalleryPictureSize{1200, 800};
inline const QString GalleryPagePicture = QStringLiteral("pagina della galleria");

// Makes the windows draw at PictureScale by setting the screen's scale (QT_SCALE_FACTOR, whatever
// it was). Must run before the application object is made: the screen's scale is read then, and
// the windows draw their artwork at it when they are built.
void useScreenScale();

// The size a window is pictured at: the content panel of a window that is shown maximised (its
// gradient border grows with the screen and tells nothing), the fixed size of a dialog.
QSize pictureSize(const QWidget &window);

// The window shown as a user finds it on opening (shown, active, its first field focused), at
// pictureSize(), grabbed and hidden again.
QImage pictureOf(QWidget &window);

// The chapters of the manual, in order, each with the picture of its window: the start window for
// the overview, album creation, the card editor with an empty card, the export window with a small
// album, the contact sheet, the album book of its marked photos, and the couple's gallery of its
// photos as a browser shows it (chromium, when the build finds it; else the dialog that writes it). The windows run in a temporary program folder and every box they might ask is refused, so
// nothing waits for a person; a box asked at all is a failure, as the picture would not show the
// window as it opens. Leaves no desktop installed.
Result<QList<GuideChapter>> guideChapters();

} // namespace confettia::guide
