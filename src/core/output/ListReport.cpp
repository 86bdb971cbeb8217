/*
 * Builds the list report's template in code and fills it with a title and result lines. The
 * template is one page of three bands, which are laid out in the order they are added. Filling
 * finds the objects by name and kind, so the names in the two functions must agree, and it has to
 * happen before the report is prepared, because the sheets receive copies of the objects.
 */
#include "core/output/ListReport.h"

namespace confettia {

namespace {

const QColor SlateGrey(0x70, 0x80, 0x90);

TextObject text(const char *name, const QRectF &rect, const QString &family, double pointSize, bool bold,
                const QColor &colour, const QColor &fill, Qt::Alignment horizontal)
{
    TextObject t;
    t.name = QString::fromLatin1(name);
    t.rect = rect;
    t.style.fontFamily = family;
    t.style.pointSize = pointSize;
    t.style.bold = bold;
    t.style.colour = colour;
    t.style.fill = fill;
    t.style.alignment = horizontal | Qt::AlignTop;
    return t;
}

} // namespace

Report listReportTemplate()
{
    Report report(QStringLiteral("Riepilogo dati"));
    ReportPage page;
    page.name = QStringLiteral("Page");
    // Landscape A4 less the margins is 277 mm wide; the list reaches furthest right, to 3 + 273 =
    // 276 mm.
    page.layout = a4Layout(QPageLayout::Landscape, 10.0);

    const QString verdana = QStringLiteral("Verdana");
    TextObject title = text("txtTitolo", QRectF(2.0, 1.0, 273.0, 5.0), verdana, 9, true, Qt::white, SlateGrey, Qt::AlignHCenter);
    title.style.wordWrap = true;
    title.setText(QStringLiteral("Riepilogo"));

    TextObject list = text("txtRiepilogo", QRectF(3.0, 0.0, 273.0, 27.0), QStringLiteral("Courier New"), 8, false,
                           Qt::black, QColor(), Qt::AlignLeft);
    // A line height above zero makes this a stacked text, the kind that can be cut between two
    // lines when the band runs past the end of a sheet.
    list.lineHeight = ListLineHeight;

    TextObject footer = text("txtPagina", QRectF(3.0, 2.0, 272.0, 5.0), verdana, 8, true, Qt::white, SlateGrey, Qt::AlignHCenter);
    footer.setText(QStringLiteral("Stampa eseguita in data [DATE]"));
    // Only the footer's own text is evaluated: the title and the list lines print as they stand.
    footer.expressions = true;

    page.bands.push_back(ReportBand{QStringLiteral("ReportTitle"), BandKind::ReportTitle, 8.0, {std::move(title)}});
    page.bands.push_back(ReportBand{QStringLiteral("MasterData"), BandKind::MasterData, 28.0, {std::move(list)}});
    page.bands.push_back(ReportBand{QStringLiteral("Footer"), BandKind::Footer, 8.0, {std::move(footer)}});
    report.pages.push_back(std::move(page));
    return report;
}

Status fillListReport(Report &report, const QString &title, const QStringList &lines)
{
    auto *titleText = report.find<TextObject>(QStringLiteral("txtTitolo"));
    if (!titleText)
        return missingFromTemplate("il testo", QStringLiteral("txtTitolo"));
    titleText->setText(title);

    auto *list = report.find<TextObject>(QStringLiteral("txtRiepilogo"));
    if (!list)
        return missingFromTemplate("il testo", QStringLiteral("txtRiepilogo"));
    list->lines.clear();
    list->lines.reserve(lines.size());
    for (const QString &line : lines)
        list->lines.append(line);

    ReportBand *band = report.findBand(QStringLiteral("MasterData"));
    if (!band)
        return missingFromTemplate("la banda", QStringLiteral("MasterData"));
    // Preparing the report shows only as many lines as this height holds, so keeping the
    // template's 27 mm would drop the rest of a long list. With no lines the height is 0 and the
    // band keeps just ListBandSpace.
    list->rect.setHeight(double(list->lines.size()) * ListLineHeight);
    band->height = list->rect.height() + ListBandSpace;
    return {};
}

} // namespace confettia
