#include "core/book/TitlePage.h"

#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>

#include <algorithm>
#include <mutex>

namespace confettia {

namespace {

// The title's type size, as a share of the page's shorter side (16.5 mm, about 47 points, on a
// 30 × 30 cm page), and the subtitle's as a share of the title's.
constexpr double TitleEmShare = 0.055;
constexpr double SubtitleEmShare = 0.44;
// The widest a line may be, as a share of the page's width: a longer title is set smaller.
constexpr double LineWidthShare = 0.76;
// Where the middle of the lines lies, from the page's top: a little above the middle, where the eye
// takes a page's centre to be.
constexpr double OpticalCentre = 0.46;
// Between the title and the subtitle, in the title's ems, with a short hairline in the middle of
// the space.
constexpr double LinesGapEms = 1.0;
constexpr double RuleWidthShare = 0.07; // of the page's shorter side
constexpr double RuleMm = 0.25;
// The lines are set on the painter in tenths of a millimetre, so that a type size in whole units is
// exact to a hundredth of a millimetre.
constexpr double UnitsPerMm = 10;

struct Face
{
    QByteArray data;
    QString family;
    // The font database gives this very file for the family. A computer may have a font of the same
    // name (another version of Liberation Serif) that the database takes instead: the lines are then
    // drawn as outlines of the shipped one.
    bool inDatabase = false;
};

enum class Style { Upright, Italic };

const Face &faceOf(Style style)
{
    static std::once_flag loaded;
    static Face faces[2];
    std::call_once(loaded, [] {
        const QString files[2] = {QStringLiteral(":/fonts/LiberationSerif-Regular.ttf"),
                                  QStringLiteral(":/fonts/LiberationSerif-Italic.ttf")};
        for (int i = 0; i < 2; ++i) {
            QFile file(files[i]);
            if (!file.open(QIODevice::ReadOnly))
                continue;
            Face &face = faces[i];
            face.data = file.readAll();
            const int id = QFontDatabase::addApplicationFontFromData(face.data);
            face.family = QFontDatabase::applicationFontFamilies(id).value(0);
            if (face.family.isEmpty())
                continue;
            QFont font(face.family);
            font.setItalic(i == 1);
            font.setPixelSize(100);
            face.inDatabase = QRawFont::fromFont(font).fontTable("head") == QRawFont(face.data, 100).fontTable("head");
        }
    });
    return faces[style == Style::Italic ? 1 : 0];
}

bool canSetType()
{
    return qobject_cast<QGuiApplication *>(QCoreApplication::instance()) != nullptr;
}

// A line set in the shipped face at `pixels` units: its glyphs, where each stands, and its width.
struct SetLine
{
    QRawFont raw;
    QList<quint32> glyphs;
    QList<QPointF> positions;
    double width = 0;
};

SetLine setLine(const QString &text, Style style, int pixels)
{
    SetLine line;
    line.raw = QRawFont(faceOf(style).data, pixels);
    if (!line.raw.isValid())
        return line;
    line.glyphs = line.raw.glyphIndexesForString(text);
    const QList<QPointF> advances = line.raw.advancesForGlyphIndexes(line.glyphs, QRawFont::KernedAdvances);
    double x = 0;
    for (const QPointF &advance : advances) {
        line.positions << QPointF(x, 0);
        x += advance.x();
    }
    line.width = x;
    return line;
}

int unitsOf(double mm)
{
    return std::max(1, int(std::lround(mm * UnitsPerMm)));
}

// The type size (mm) that sets `text` no wider than `widest` mm, `em` at most.
double fittedEm(const QString &text, Style style, double em, double widest)
{
    const double width = setLine(text, style, unitsOf(em)).width / UnitsPerMm;
    return width > widest ? em * widest / width : em;
}

// The height of a line's box, in ems: the face's ascent and descent.
struct LineHeight
{
    double ascent = 0.891; // Liberation Serif's, when the face cannot be read
    double descent = 0.216;
};

LineHeight lineHeight(Style style)
{
    LineHeight height;
    const QRawFont raw(faceOf(style).data, 1000);
    if (raw.isValid()) {
        height.ascent = raw.ascent() / 1000;
        height.descent = raw.descent() / 1000;
    }
    return height;
}

void drawLine(QPainter &painter, const QString &text, Style style, const QRectF &boxMm, double em, const QColor &ink)
{
    if (text.isEmpty() || boxMm.isEmpty())
        return;
    const Face &face = faceOf(style);
    const int pixels = unitsOf(em);
    const SetLine line = setLine(text, style, pixels);
    if (!line.raw.isValid())
        return;
    const QPointF start(boxMm.center().x() * UnitsPerMm - line.width / 2, boxMm.top() * UnitsPerMm + line.raw.ascent());
    painter.setPen(ink);
    if (face.inDatabase) {
        // As text, so that the PDF holds it as text (the face embedded), which a reader can find.
        QFont font(face.family);
        font.setItalic(style == Style::Italic);
        font.setPixelSize(pixels);
        font.setKerning(true);
        font.setHintingPreference(QFont::PreferNoHinting);
        painter.setFont(font);
        painter.drawText(start, text);
        return;
    }
    QPainterPath outlines;
    for (qsizetype i = 0; i < line.glyphs.size(); ++i)
        outlines.addPath(line.raw.pathForGlyph(line.glyphs[i]).translated(start + line.positions[i]));
    painter.fillPath(outlines, ink);
}

} // namespace

QString titleFontFamily()
{
    return canSetType() ? faceOf(Style::Upright).family : QString();
}

TitleLayout titleLayout(const QSizeF &pageMm, const TitleLines &lines)
{
    TitleLayout layout;
    if (pageMm.isEmpty() || !canSetType())
        return layout;
    const double shorter = std::min(pageMm.width(), pageMm.height());
    const double widest = pageMm.width() * LineWidthShare;
    const double left = (pageMm.width() - widest) / 2;
    const LineHeight upright = lineHeight(Style::Upright);
    const LineHeight italic = lineHeight(Style::Italic);

    const bool hasTitle = !lines.title.trimmed().isEmpty();
    const bool hasSubtitle = !lines.subtitle.trimmed().isEmpty();
    layout.titleEm = hasTitle ? fittedEm(lines.title, Style::Upright, shorter * TitleEmShare, widest) : 0;
    layout.subtitleEm = hasSubtitle ? fittedEm(lines.subtitle, Style::Italic, shorter * TitleEmShare * SubtitleEmShare, widest) : 0;
    const double titleHeight = (upright.ascent + upright.descent) * layout.titleEm;
    const double subtitleHeight = (italic.ascent + italic.descent) * layout.subtitleEm;
    const double gap = hasTitle && hasSubtitle ? LinesGapEms * layout.titleEm : 0;
    const double top = pageMm.height() * OpticalCentre - (titleHeight + gap + subtitleHeight) / 2;
    if (hasTitle)
        layout.titleBox = QRectF(left, top, widest, titleHeight);
    if (hasSubtitle)
        layout.subtitleBox = QRectF(left, top + titleHeight + gap, widest, subtitleHeight);
    if (hasTitle && hasSubtitle) {
        const double ruleWidth = shorter * RuleWidthShare;
        layout.rule = QRectF((pageMm.width() - ruleWidth) / 2, top + titleHeight + gap / 2 - RuleMm / 2, ruleWidth, RuleMm);
    }
    return layout;
}

void paintTitlePage(QPainter &painter, const QRectF &page, const QSizeF &pageMm, const TitleLines &lines,
                    const QColor &background)
{
    if (page.isEmpty() || pageMm.isEmpty() || !canSetType())
        return;
    const TitleLayout layout = titleLayout(pageMm, lines);
    // Soft black and a warm grey on white; their light counterparts on black.
    const bool dark = background.isValid() && background.lightness() < 128;
    const QColor titleInk = dark ? QColor(0xEE, 0xEA, 0xE4) : QColor(0x2E, 0x2B, 0x29);
    const QColor subtitleInk = dark ? QColor(0xB9, 0xB3, 0xAB) : QColor(0x6B, 0x66, 0x60);

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.translate(page.topLeft());
    painter.scale(page.width() / (pageMm.width() * UnitsPerMm), page.height() / (pageMm.height() * UnitsPerMm));
    drawLine(painter, lines.title, Style::Upright, layout.titleBox, layout.titleEm, titleInk);
    drawLine(painter, lines.subtitle, Style::Italic, layout.subtitleBox, layout.subtitleEm, subtitleInk);
    if (!layout.rule.isEmpty()) {
        const QRectF rule = layout.rule;
        painter.fillRect(QRectF(rule.topLeft() * UnitsPerMm, rule.size() * UnitsPerMm), subtitleInk);
    }
    painter.restore();
}

} // namespace confettia
