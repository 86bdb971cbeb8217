#pragma once
// The album book's title page as it is painted: on the screen, in the lab's file and in the PDF
// alike. Its lines are set centred in Liberation Serif (SIL Open Font License 1.1), which the
// program carries in its resources (":/fonts"), so that the page looks the same wherever it is
// printed or shown, whatever fonts the computer has.
#include <QColor>
#include <QRectF>
#include <QSizeF>
#include <QString>

class QPainter;

namespace confettia {

// The title page's lines, as the page shows them.
struct TitleLines
{
    QString title;
    QString subtitle;
    bool operator==(const TitleLines &) const = default;
};

// Where the lines lie on a page of `pageMm`, in mm from the page's top-left corner: each line's box
// (as wide as the page's text may be, as tall as the line) and its type size (the em, in mm). A
// title too wide for the page is set smaller until it fits; an empty line has an empty box.
struct TitleLayout
{
    QRectF titleBox;
    double titleEm = 0;
    QRectF subtitleBox;
    double subtitleEm = 0;
    QRectF rule; // the hairline between the lines; empty without a subtitle
};
TitleLayout titleLayout(const QSizeF &pageMm, const TitleLines &lines);

// Paints the lines on the page that `page` covers on the painter's device (a page of `pageMm`),
// in ink that stands out from `background`. Needs a QGuiApplication; without one it paints nothing.
void paintTitlePage(QPainter &painter, const QRectF &page, const QSizeF &pageMm, const TitleLines &lines,
                    const QColor &background);

// The family name the shipped serif has in the font database, registering it the first time;
// empty when it cannot be read.
QString titleFontFamily();

} // namespace confettia
