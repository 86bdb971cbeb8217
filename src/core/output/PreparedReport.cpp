#include "core/output/PreparedReport.h"

#include "core/output/ReportPainter.h"
#include "core/system/Dates.h"

#include <algorithm>
#include <cmath>

namespace confettia {

namespace {

// Lengths are compared with this tolerance, so that lines that fill a sheet to the last
// hundredth of a millimetre are not pushed over by rounding.
constexpr double Tolerance = 1e-6;

// How many lines a stacked text shows: as many as it has, but no more than its height holds.
qsizetype visibleLines(const TextObject &text)
{
    const auto fit = qsizetype(std::floor(text.rect.height() / text.lineHeight + Tolerance));
    return std::clamp<qsizetype>(fit, 0, text.lines.size());
}

bool isStacked(const ReportObject &object)
{
    const auto *text = std::get_if<TextObject>(&object);
    return text && text->lineHeight > 0;
}

class Preparer
{
public:
    explicit Preparer(const QDate &printDate) : m_dateText(formatDate(printDate)) {}

    std::vector<PreparedPage> run(const Report &report)
    {
        for (const ReportPage &page : report.pages) {
            m_layout = page.layout;
            m_height = page.layout.paintRect(QPageLayout::Millimeter).height();
            newSheet();
            for (const ReportObject &object : page.objects)
                place(object, 0);
            for (const ReportBand &band : page.bands) {
                if (band.kind == BandKind::MasterData)
                    placeSplitting(band);
                else
                    placeWhole(band);
            }
        }
        return std::move(m_sheets);
    }

private:
    void newSheet()
    {
        m_sheets.push_back(PreparedPage{m_layout, {}});
        m_y = 0;
    }

    double room() const { return m_height - m_y; }

    // `object` with its place moved down by `shift` and its texts final.
    void place(ReportObject object, double shift)
    {
        rectOf(object).translate(0, shift);
        if (auto *text = std::get_if<TextObject>(&object); text && text->expressions) {
            for (QString &line : text->lines)
                line.replace(QLatin1String("[DATE]"), m_dateText);
        }
        m_sheets.back().objects.push_back(std::move(object));
    }

    void placeWhole(const ReportBand &band)
    {
        if (band.height > room() + Tolerance && m_y > Tolerance)
            newSheet();
        for (const ReportObject &object : band.objects)
            place(object, m_y);
        m_y += band.height;
    }

    void placeSplitting(const ReportBand &band)
    {
        double from = 0; // band coordinates: the part of the band still to place starts here
        for (;;) {
            const double rest = band.height - from;
            if (rest <= room() + Tolerance) {
                placeFragment(band, from, band.height);
                m_y += rest;
                return;
            }
            double cut = lastLineBoundary(band, from, from + room());
            if (cut <= from + Tolerance) {
                if (m_y > Tolerance) {
                    newSheet();
                    continue;
                }
                // Not even one line fits on an empty sheet: cut where the sheet ends.
                cut = from + room();
            }
            placeFragment(band, from, cut);
            newSheet();
            from = cut;
        }
    }

    // The lowest place, between `from` and `to`, where a stacked text of the band can be cut
    // between two lines; `from` when there is none.
    static double lastLineBoundary(const ReportBand &band, double from, double to)
    {
        double best = from;
        for (const ReportObject &object : band.objects) {
            if (!isStacked(object))
                continue;
            const auto &text = std::get<TextObject>(object);
            const double top = text.rect.top();
            const qsizetype lines = std::min(visibleLines(text),
                                             qsizetype(std::floor((to - top) / text.lineHeight + Tolerance)));
            if (lines < 0)
                continue;
            best = std::max(best, top + double(lines) * text.lineHeight);
        }
        return best;
    }

    // Places the part of the band between `from` and `to` (band coordinates) at the current height.
    void placeFragment(const ReportBand &band, double from, double to)
    {
        const bool last = to >= band.height - Tolerance;
        for (const ReportObject &object : band.objects) {
            if (!isStacked(object)) {
                const double top = rectOf(object).top();
                if (top >= from - Tolerance && (top < to - Tolerance || last))
                    place(object, m_y - from);
                continue;
            }
            const auto &text = std::get<TextObject>(object);
            const double top = text.rect.top();
            const qsizetype visible = visibleLines(text);
            const auto first = std::clamp<qsizetype>(qsizetype(std::ceil((from - top) / text.lineHeight - Tolerance)), 0, visible);
            const auto end = std::clamp<qsizetype>(qsizetype(std::floor((to - top) / text.lineHeight + Tolerance)), 0, visible);
            if (end <= first)
                continue;
            TextObject part = text;
            part.lines = text.lines.mid(first, end - first);
            part.rect = QRectF(text.rect.left(), top + double(first) * text.lineHeight, text.rect.width(),
                               double(end - first) * text.lineHeight);
            place(std::move(part), m_y - from);
        }
    }

    QString m_dateText;
    QPageLayout m_layout;
    double m_height = 0;
    double m_y = 0;
    std::vector<PreparedPage> m_sheets;
};

} // namespace

PreparedReport::PreparedReport(QString name, std::vector<PreparedPage> pages)
    : m_name(std::move(name)), m_pages(std::move(pages))
{
}

QPageLayout PreparedReport::pageLayout(int page) const
{
    return m_pages.at(std::size_t(page)).layout;
}

void PreparedReport::paintPage(QPainter &painter, int page) const
{
    paintReportPage(painter, m_pages.at(std::size_t(page)));
}

PreparedReport prepareReport(const Report &report, const QDate &printDate)
{
    return PreparedReport(report.name(), Preparer(printDate).run(report));
}

} // namespace confettia
