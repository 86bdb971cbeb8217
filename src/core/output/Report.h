#pragma once
// A report: pages of paper holding named objects (texts, pictures, rectangles), either straight on
// the page or in bands that are laid out one after another. Places and sizes are in millimetres,
// measured from the top-left corner of the page's printable area (inside its margins) for objects
// on the page, and from the band's top-left corner for objects in a band.
#include "core/system/Result.h"

#include <QColor>
#include <QImage>
#include <QPageLayout>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <functional>
#include <variant>
#include <vector>

namespace confettia {

// Report templates are measured in pixels at 96 per inch; this turns such a length into millimetres.
constexpr double mmFromUnits(double units)
{
    return units * 25.4 / 96.0;
}

struct TextStyle
{
    QString fontFamily;
    double pointSize = 8;
    bool bold = false;
    QColor colour = Qt::black;
    QColor fill; // invalid: no fill
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    bool wordWrap = false;
    // A single line too wide for its box ends in "…" at that side instead of being cut at the
    // box's edges; measured on the device being painted, so the ellipsis falls inside the box at
    // every resolution.
    Qt::TextElideMode elide = Qt::ElideNone;
};

// Text in a box. Whatever leaves the box is cut off at its edges (a single line may be elided instead).
struct TextObject
{
    QString name;
    QRectF rect;
    TextStyle style;
    QStringList lines;
    // Whether "[DATE]" in the text is replaced by the date of printing. Any other text in square
    // brackets is printed as it stands.
    bool expressions = false;
    // When above 0, the lines are stacked from the top at this pitch (mm), each on its own, and a
    // band that holds the object may be split between two lines onto the next page.
    double lineHeight = 0;

    QString text() const { return lines.join(QLatin1Char('\n')); }
    void setText(const QString &text) { lines = text.split(QLatin1Char('\n')); }
};

// What a picture object shows. It is asked for the picture at the size, in pixels of the device
// being painted, of the box the picture must fit into; it answers the picture reduced to fit that
// size with its proportions kept, or smaller when the picture itself is smaller, or a null image
// for nothing at all. The painter scales the answer to the box.
using PictureSource = std::function<QImage(const QSize &fitInto)>;

// A picture scaled up or down to the largest size that fits its box with its proportions kept,
// centred in the box.
struct PictureObject
{
    QString name;
    QRectF rect;
    PictureSource picture;

    void setImage(const QImage &image);
};

struct RectObject
{
    QString name;
    QRectF rect;
    QColor fill;    // invalid: no fill
    QColor outline; // invalid: no outline
    double outlineWidth = mmFromUnits(1);
};

// A check mark drawn as one bold stroke across its box, in `colour`: what a printed sheet shows
// of a choice, readable in black and white.
struct TickObject
{
    QString name;
    QRectF rect;
    QColor colour = Qt::black;
};

using ReportObject = std::variant<TextObject, PictureObject, RectObject, TickObject>;

const QString &nameOf(const ReportObject &object);
const QRectF &rectOf(const ReportObject &object);
QRectF &rectOf(ReportObject &object);

enum class BandKind {
    ReportTitle, // once, at the top of the first page
    MasterData,  // once; split between the lines of its texts when it does not fit on the page
    Footer,      // once, right after the master data band
};

struct ReportBand
{
    QString name;
    BandKind kind;
    double height = 0; // mm; the band is as wide as the printable area
    std::vector<ReportObject> objects;
};

struct ReportPage
{
    QString name;
    QPageLayout layout;
    std::vector<ReportObject> objects; // printed once, on the page's first sheet, in this order
    std::vector<ReportBand> bands;     // laid out in this order

    void setOrientation(QPageLayout::Orientation orientation) { layout.setOrientation(orientation); }
};

// An A4 page with the same margin on all four sides.
QPageLayout a4Layout(QPageLayout::Orientation orientation, double marginMm);

// The failure of filling a template that lacks a named part: `kind` is "il testo", "la pagina"...
Status missingFromTemplate(const char *kind, const QString &name);

class Report
{
public:
    explicit Report(QString name = {}) : m_name(std::move(name)) {}

    const QString &name() const { return m_name; }
    std::vector<ReportPage> pages;

    // An object by its name and kind; null when there is none of that name or it is of another kind.
    template <typename Kind>
    Kind *find(QStringView name)
    {
        ReportObject *object = findObject(name);
        return object ? std::get_if<Kind>(object) : nullptr;
    }
    ReportObject *findObject(QStringView name);
    ReportBand *findBand(QStringView name);
    ReportPage *findPage(QStringView name);

private:
    QString m_name;
};

} // namespace confettia
