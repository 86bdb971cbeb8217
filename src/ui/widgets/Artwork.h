#pragma once
#include <QIcon>
#include <QPixmap>
#include <QString>

namespace confettia {

// The program's pictures, drawn as SVG files under src/resources and built into the program.
// `name` is the file name without ".svg". A missing picture gives an empty pixmap, never a crash.
namespace Artwork {
QPixmap pixmap(const QString &name, const QSize &size);
QIcon icon(const QString &name);
QImage image(const QString &name, const QSize &size);
} // namespace Artwork

} // namespace confettia
