/*
 * Builds the one-page card report and fills it with a card's data. cardReportTemplate() creates
 * the objects under fixed names, and fillCardReport() finds them again by those names to put in
 * the photo and texts. The Sections table drives both steps, so a section's layout and its value
 * cannot drift apart. cardPhotoPicture() makes a picture source that decodes the photo only when
 * it is asked for a size.
 */
#include "core/output/CardReport.h"

#include "core/editor/CardPhoto.h"
#include "core/store/Scheda.h"

namespace confettia {

namespace {

const QColor RoyalBlue(0x41, 0x69, 0xE1);
const QString Arial = QStringLiteral("Arial");

// Every text of the card page: one line, vertically centred, no fill, cut at its box's edges.
TextObject text(const char *name, const QRectF &rect, double pointSize, bool bold, const QColor &colour,
                Qt::Alignment horizontal, const char *templateText)
{
    TextObject t;
    t.name = QString::fromLatin1(name);
    t.rect = rect;
    t.style.fontFamily = Arial;
    t.style.pointSize = pointSize;
    t.style.bold = bold;
    t.style.colour = colour;
    t.style.alignment = horizontal | Qt::AlignVCenter;
    t.setText(QString::fromUtf8(templateText));
    return t;
}

RectObject bar(const char *name, const QRectF &rect)
{
    return RectObject{QString::fromLatin1(name), rect, RoyalBlue, RoyalBlue};
}

// One row describes a section for both passes: addSection() uses the position, caption and names,
// and fillCardReport() uses `value` to find the text object and `field`, a pointer to a CardPage
// member, to read its content.
struct Section
{
    const char *caption;
    bool fullWidth;
    double x, y;
    const char *value;
    QString CardPage::*field;
    const char *barName, *captionName, *boxName;
};

// In the order they are drawn; each is a bar, its caption, a box and the value in it.
const Section Sections[] = {
    {"DESCRIZIONE", true, 1.0, 195.0, "txtDescrizione", &CardPage::descrizione, "Shape19", "Memo8", "Shape20"},
    {"LOCATION", false, 1.0, 209.0, "txtLocation", &CardPage::location, "Shape17", "Memo9", "Shape18"},
    {"FOTOGRAFO", false, 96.0, 209.0, "txtFotografo", &CardPage::fotografo, "Shape13", "Memo6", "Shape14"},
    {"FOTOCAMERA", false, 1.0, 223.0, "txtFotocamera", &CardPage::fotocamera, "Shape11", "Memo7", "Shape12"},
    {"FOTORITOCCO", false, 96.0, 223.0, "txtFotoritocco", &CardPage::fotoritocco, "Shape9", "Memo4", "Shape10"},
    {"CODICE IDENTIFICATIVO", false, 1.0, 237.0, "txtAbiti", &CardPage::abiti, "Shape7", "Memo5", "Shape8"},
    {"SOGGETTI RAPPRESENTATI", false, 96.0, 237.0, "txtAccessori", &CardPage::accessori, "Shape5", "Memo3", "Shape6"},
    {"PUBBLICAZIONI", false, 1.0, 251.0, "txtTrucco", &CardPage::trucco, "Shape3", "Memo2", "Shape4"},
    {"GIUDIZIO", false, 96.0, 251.0, "txtGiudizio", &CardPage::giudizio, "Shape1", "Memo1", "Shape2"},
    {"NOTE", true, 1.0, 265.0, "txtNote", &CardPage::note, "Shape15", "titRaccomandazioni", "Shape16"},
};

// Positions are in millimetres from the section's top. For y = 195 the bar covers 195 to 199.8 and
// the box 200 to 206, which leaves 3 mm before the next row at 209.
void addSection(std::vector<ReportObject> &objects, const Section &s)
{
    // A full-width section spans the page; its caption and value sit a little higher in their boxes.
    const double x = s.fullWidth ? 1.0 : s.x;
    // Two halves fit one full width: the left one runs from 1 to 94, the right one from 96 to 189,
    // and a full section from 1 to 189.
    const double width = s.fullWidth ? 188.0 : 93.0;
    const double captionWidth = s.fullWidth ? 185.8 : 91.0;
    const double captionTop = s.fullWidth ? 0.6 : 1.0;
    const double valueWidth = s.fullWidth ? 185.9 : 91.0;
    const double valueTop = s.fullWidth ? 6.0 : 6.4;

    objects.push_back(bar(s.barName, QRectF(x, s.y, width, 4.8)));
    objects.push_back(text(s.captionName, QRectF(x + 1.0, s.y + captionTop, captionWidth, 3.6), 8, true, Qt::white,
                           Qt::AlignLeft, s.caption));
    objects.push_back(RectObject{QString::fromLatin1(s.boxName), QRectF(x, s.y + 5.0, width, 6.0), QColor(), Qt::black});
    objects.push_back(text(s.value, QRectF(x + 1.0, s.y + valueTop, valueWidth, 4.0), 8, false, Qt::black,
                           Qt::AlignLeft, ""));
}

struct FilledText
{
    const char *name;
    QString CardPage::*field;
    const char *prefix;
};

// The texts the page takes from the editor, in the order they are filled.
const FilledText HeaderTexts[] = {
    {"txtTitolo", &CardPage::titolo, ""},
    {"txtNome", &CardPage::nome, ""},
    {"txtData", &CardPage::data, "Data scatto: "},
};

// Replaces the whole text, template wording included. A missing object becomes a failed Status
// that names it, so the caller can stop there.
Status setText(Report &report, const QString &name, const QString &value)
{
    TextObject *object = report.find<TextObject>(name);
    if (!object)
        return missingFromTemplate("il testo", name);
    object->setText(value);
    return {};
}

} // namespace

// The names given here are the contract with fillCardReport(): renaming an object on one side only
// makes filling fail. Objects are added in drawing order, so the title bar comes before the white
// title that lies on it.
Report cardReportTemplate()
{
    Report report(QStringLiteral("Scheda album fotografico"));
    ReportPage page;
    page.name = QStringLiteral("Page1");
    page.layout = a4Layout(QPageLayout::Portrait, 10.0);
    auto &objects = page.objects;
    objects.push_back(PictureObject{QStringLiteral("imgLogo"), QRectF(1.0, 16.0, 188.0, 177.0), {}});
    objects.push_back(bar("shpTitolo", QRectF(1.0, 5.0, 188.0, 8.0)));
    objects.push_back(text("txtTitolo", QRectF(2.0, 6.2, 186.0, 6.0), 12, false, Qt::white, Qt::AlignHCenter, "TITOLO FOTO"));
    objects.push_back(text("txtNome", QRectF(1.0, 0.5, 151.0, 4.0), 7, false, Qt::black, Qt::AlignLeft,
                           "NOME BOOK FOTOGRAFICO"));
    objects.push_back(text("txtData", QRectF(153.0, 0.5, 36.0, 4.0), 7, false, Qt::black, Qt::AlignRight,
                           "Data scatto: GG/MM/AAAA"));
    for (const Section &s : Sections)
        addSection(objects, s);
    report.pages.push_back(std::move(page));
    return report;
}

// Objects filled before a failure keep their new content, so a report that returns a failure is
// partly filled. Filling the same report again replaces the earlier values.
Status fillCardReport(Report &report, const CardPage &page)
{
    ReportPage *sheet = report.findPage(QStringLiteral("Page1"));
    if (!sheet)
        return missingFromTemplate("la pagina", QStringLiteral("Page1"));
    sheet->setOrientation(QPageLayout::Portrait);

    auto *photo = report.find<PictureObject>(QStringLiteral("imgLogo"));
    if (!photo)
        return missingFromTemplate("l'immagine", QStringLiteral("imgLogo"));
    photo->picture = page.photo;

    for (const FilledText &t : HeaderTexts) {
        // The value is trimmed before the prefix goes on, so an empty date still prints "Data
        // scatto: ". The other two header texts have an empty prefix.
        const Status set = setText(report, QString::fromLatin1(t.name), QString::fromUtf8(t.prefix) + trimmed(page.*(t.field)));
        if (!set)
            return set;
    }
    for (const Section &s : Sections) {
        const Status set = setText(report, QString::fromLatin1(s.value), trimmed(page.*(s.field)));
        if (!set)
            return set;
    }
    return {};
}

PictureSource cardPhotoPicture(const CardPhoto &photo, const QImage &fallback)
{
    if (photo.isNull())
        return {};
    // The photo and the fallback are captured by value, because the source may be called after
    // this function's arguments are gone.
    return [photo, fallback](const QSize &fitInto) {
        const QImage decoded = photo.fitted(fitInto);
        // A decoded photo wins. With neither a decoded photo nor a fallback, the null image is
        // returned as it is.
        if (!decoded.isNull() || fallback.isNull())
            return decoded;
        // Keeps the proportions and also enlarges: a 400 x 300 fallback asked to fit 1000 x 1000
        // becomes 1000 x 750.
        return fallback.scaled(fitInto, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    };
}

} // namespace confettia
