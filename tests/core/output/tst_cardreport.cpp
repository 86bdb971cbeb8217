/*
 * Follows a card from its typed fields to the printed pixels: a CardPage fills the report
 * template, prepareReport() turns it into pages and renderPage() paints one of them into an image.
 * Tests that look at the prepared objects use millimetres from the corner of the printable area.
 * Tests that look at pixels use millimetres from the corner of the sheet, so 10 mm of margin is
 * added to both coordinates, and pixelAt() converts them for the chosen resolution. Most go
 * through preparedCard(), while those that alter the template fill it themselves.
 */
#include "core/editor/CardPhoto.h"
#include "core/output/CardReport.h"
#include "core/output/PreparedReport.h"
#include "core/output/ReportPainter.h"

#include "Photos.h"
#include "TestFolder.h"

#include <QGuiApplication>
#include <QPainter>
#include <QtTest>

using namespace confettia;
using namespace confettia::test;

namespace {

const QColor RoyalBlue(0x41, 0x69, 0xE1);

// A card as the editor may hold it: blanks around some texts, as typed and not saved.
CardPage typedCard()
{
    // The photo is left unset, so a test that needs one adds it to the page.
    CardPage page;
    // The title has blanks on both sides, the album name after it, the description a tab at its
    // end and the notes a blank before them, so trimming is tried at either end and on more than
    // spaces.
    page.titolo = QStringLiteral("  Il primo ballo ");
    page.nome = QStringLiteral("Matrimonio Rossi ");
    page.data = QStringLiteral("07/01/2022");
    page.descrizione = QStringLiteral("Gli sposi aprono le danze\t");
    page.location = QStringLiteral("Firenze, Villa Medicea");
    page.fotografo = QStringLiteral("Marco Rossi");
    page.fotocamera = QStringLiteral("Canon EOS R5");
    page.fotoritocco = QStringLiteral("Leggero");
    page.abiti = QStringLiteral("A12");
    page.accessori = QStringLiteral("Sposi, invitati");
    page.trucco = QStringLiteral("Album 2022");
    page.giudizio = QStringLiteral("Ottimo");
    page.note = QStringLiteral(" Nessuna");
    return page;
}

PreparedReport preparedCard(const CardPage &page)
{
    Report report = cardReportTemplate();
    const Status filled = fillCardReport(report, page);
    // QVERIFY can only be used where a plain return is allowed, and this helper returns a report,
    // so a failed filling ends the program with its message.
    if (!filled)
        qFatal("card report not filled: %s", qPrintable(filled.error()));
    return prepareReport(report);
}

QImage picture(const QSize &size, const QColor &colour)
{
    // A format without transparency, so the colour on the sheet does not depend on the paper
    // beneath it.
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// Millimetres from the top-left corner of the sheet to a pixel of a sheet rendered at `dpi`.
QPoint pixelAt(double xMm, double yMm, int dpi)
{
    // An inch is 25.4 mm: at 100 dpi, 13 mm is 51.2 and gives pixel 51. The fraction is dropped,
    // so a point can be off by almost one pixel and the tests keep their points clear of edges.
    return QPoint(int(xMm * dpi / 25.4), int(yMm * dpi / 25.4));
}

bool sameRect(const QRectF &a, const QRectF &b)
{
    // Positions such as 16 + (177 - 125.33) / 2 are computed in floating point, so they are
    // compared within a millionth of a millimetre and not exactly.
    return qAbs(a.left() - b.left()) < 1e-6 && qAbs(a.top() - b.top()) < 1e-6 && qAbs(a.width() - b.width()) < 1e-6
           && qAbs(a.height() - b.height()) < 1e-6;
}

} // namespace

class tst_CardReport : public QObject
{
    Q_OBJECT

private slots:
    void textsOnThePage_data();
    void textsOnThePage();
    void onePortraitA4Sheet();
    void eachCaptionAndValueOverItsBarOrBox();
    void missingOrWrongObjectStopsTheFilling_data();
    void missingOrWrongObjectStopsTheFilling();
    void photoBoxPlacement_data();
    void photoBoxPlacement();
    void pageRenderedWithBarsAndPhoto();
    void photoPrintedSharpFromItsOriginal();
    void photoPrintedUpright();
    void noPhotoLeavesTheBoxBlank();
    void longTextCutAtTheBoxEdges_data();
    void longTextCutAtTheBoxEdges();
};

void tst_CardReport::textsOnThePage_data()
{
    QTest::addColumn<QString>("object");
    QTest::addColumn<QRectF>("rect"); // mm from the printable area's corner
    QTest::addColumn<QString>("field"); // which field of the card is changed, empty for none
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("printed");

    // As the field name it means that the card stays as typedCard() makes it, and the "typed"
    // column is then not used.
    const QString none;
    QTest::newRow("title trimmed") << "txtTitolo" << QRectF(2.0, 6.2, 186.0, 6.0) << none << none << "Il primo ballo";
    QTest::newRow("album name trimmed") << "txtNome" << QRectF(1.0, 0.5, 151.0, 4.0) << none << none << "Matrimonio Rossi";
    QTest::newRow("date") << "txtData" << QRectF(153.0, 0.5, 36.0, 4.0) << none << none << "Data scatto: 07/01/2022";
    // Three blanks are trimmed to nothing. The printed text must be empty and not the sample text
    // the template holds in that place.
    QTest::newRow("empty title, no template text") << "txtTitolo" << QRectF(2.0, 6.2, 186.0, 6.0) << "titolo" << "   " << "";
    QTest::newRow("empty album name, no template text") << "txtNome" << QRectF(1.0, 0.5, 151.0, 4.0) << "nome" << "" << "";
    // The label belongs to the printed text and not to the card, so it stays, with the blank after
    // its colon.
    QTest::newRow("empty date gives the label alone") << "txtData" << QRectF(153.0, 0.5, 36.0, 4.0) << "data" << ""
                                                      << "Data scatto: ";
    // Square brackets could be taken for expressions by a report engine. Here they are ordinary
    // characters and must reach the paper unchanged.
    QTest::newRow("square brackets printed as typed") << "txtTitolo" << QRectF(2.0, 6.2, 186.0, 6.0) << "titolo"
                                                      << "Torta [DATE] [Titolo]" << "Torta [DATE] [Titolo]";
    QTest::newRow("control characters trimmed") << "txtDescrizione" << QRectF(2.0, 201.0, 185.9, 4.0) << none << none
                                                << "Gli sposi aprono le danze";
    QTest::newRow("location") << "txtLocation" << QRectF(2.0, 215.4, 91.0, 4.0) << none << none << "Firenze, Villa Medicea";
    QTest::newRow("photographer") << "txtFotografo" << QRectF(97.0, 215.4, 91.0, 4.0) << none << none << "Marco Rossi";
    QTest::newRow("camera") << "txtFotocamera" << QRectF(2.0, 229.4, 91.0, 4.0) << none << none << "Canon EOS R5";
    QTest::newRow("retouching") << "txtFotoritocco" << QRectF(97.0, 229.4, 91.0, 4.0) << none << none << "Leggero";
    // The object's name does not tell its content. What is printed here is the identification
    // code, under the caption at 2, 238 in the rows below.
    QTest::newRow("code") << "txtAbiti" << QRectF(2.0, 243.4, 91.0, 4.0) << none << none << "A12";
    QTest::newRow("subjects") << "txtAccessori" << QRectF(97.0, 243.4, 91.0, 4.0) << none << none << "Sposi, invitati";
    QTest::newRow("publications") << "txtTrucco" << QRectF(2.0, 257.4, 91.0, 4.0) << none << none << "Album 2022";
    QTest::newRow("judgement") << "txtGiudizio" << QRectF(97.0, 257.4, 91.0, 4.0) << none << none << "Ottimo";
    QTest::newRow("notes trimmed") << "txtNote" << QRectF(2.0, 271.0, 185.9, 4.0) << none << none << "Nessuna";

    // Each caption stands 5.4 mm above the value it belongs to, as with DESCRIZIONE at 195.6 and
    // its text at 201.0. Pairs are found by position, not by name.
    QTest::newRow("caption DESCRIZIONE") << "Memo8" << QRectF(2.0, 195.6, 185.8, 3.6) << none << none << "DESCRIZIONE";
    QTest::newRow("caption LOCATION") << "Memo9" << QRectF(2.0, 210.0, 91.0, 3.6) << none << none << "LOCATION";
    QTest::newRow("caption FOTOGRAFO") << "Memo6" << QRectF(97.0, 210.0, 91.0, 3.6) << none << none << "FOTOGRAFO";
    QTest::newRow("caption FOTOCAMERA") << "Memo7" << QRectF(2.0, 224.0, 91.0, 3.6) << none << none << "FOTOCAMERA";
    QTest::newRow("caption FOTORITOCCO") << "Memo4" << QRectF(97.0, 224.0, 91.0, 3.6) << none << none << "FOTORITOCCO";
    QTest::newRow("caption CODICE") << "Memo5" << QRectF(2.0, 238.0, 91.0, 3.6) << none << none << "CODICE IDENTIFICATIVO";
    QTest::newRow("caption SOGGETTI") << "Memo3" << QRectF(97.0, 238.0, 91.0, 3.6) << none << none << "SOGGETTI RAPPRESENTATI";
    QTest::newRow("caption PUBBLICAZIONI") << "Memo2" << QRectF(2.0, 252.0, 91.0, 3.6) << none << none << "PUBBLICAZIONI";
    QTest::newRow("caption GIUDIZIO") << "Memo1" << QRectF(97.0, 252.0, 91.0, 3.6) << none << none << "GIUDIZIO";
    QTest::newRow("caption NOTE") << "titRaccomandazioni" << QRectF(2.0, 265.6, 185.8, 3.6) << none << none << "NOTE";
}

void tst_CardReport::textsOnThePage()
{
    QFETCH(QString, object);
    QFETCH(QRectF, rect);
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, printed);

    CardPage page = typedCard();
    // Only these three fields are ever varied by the rows. A new row that names another field
    // needs a branch here, or the card would stay unchanged.
    if (field == QLatin1String("titolo"))
        page.titolo = typed;
    else if (field == QLatin1String("nome"))
        page.nome = typed;
    else if (field == QLatin1String("data"))
        page.data = typed;

    const PreparedReport report = preparedCard(page);
    QCOMPARE(report.pageCount(), 1);
    const auto *text = report.pages().front().find<TextObject>(object);
    // Stops before the pointer is used when the page has no text object of that name.
    QVERIFY2(text, qPrintable(object));
    QCOMPARE(text->text(), printed);
    QVERIFY2(sameRect(text->rect, rect), qPrintable(QStringLiteral("%1,%2 %3x%4").arg(text->rect.left()).arg(text->rect.top())
                                                        .arg(text->rect.width()).arg(text->rect.height())));
}

void tst_CardReport::onePortraitA4Sheet()
{
    Report report = cardReportTemplate();
    QCOMPARE(report.name(), QStringLiteral("Scheda album fotografico"));
    // A page left landscape by someone is turned back when the card fills it.
    report.findPage(u"Page1")->setOrientation(QPageLayout::Landscape);
    QVERIFY(fillCardReport(report, typedCard()));
    const PreparedReport prepared = prepareReport(report);
    QCOMPARE(prepared.pageCount(), 1);
    const QPageLayout layout = prepared.pageLayout(0);
    QCOMPARE(layout.pageSize().id(), QPageSize::A4);
    QCOMPARE(layout.orientation(), QPageLayout::Portrait);
    QCOMPARE(layout.margins(QPageLayout::Millimeter), QMarginsF(10, 10, 10, 10));
    // Every object stays within the 190 x 277 mm printable area.
    for (const ReportObject &object : prepared.pages().front().objects) {
        // The limits come from the A4 sheet less its margins, 210 - 20 and 297 - 20. The tiny
        // allowance on the right and bottom absorbs rounding when a position and a size are added.
        const QRectF r = rectOf(object);
        QVERIFY2(r.left() >= 0 && r.top() >= 0 && r.right() <= 190.0 + 1e-9 && r.bottom() <= 277.0 + 1e-9,
                 qPrintable(nameOf(object)));
    }
}

void tst_CardReport::eachCaptionAndValueOverItsBarOrBox()
{
    // A caption drawn before its bar, or a value before its box, would be painted over.
    const PreparedReport report = preparedCard(typedCard());
    // The objects are painted in the order of this list, so a later one covers an earlier one
    // where they overlap.
    const auto &objects = report.pages().front().objects;
    QStringList order;
    for (const ReportObject &object : objects)
        order << nameOf(object);
    const QList<QStringList> pairs = {
        {"imgLogo", "shpTitolo"}, {"shpTitolo", "txtTitolo"}, {"Shape19", "Memo8"}, {"Shape20", "txtDescrizione"},
        {"Shape1", "Memo1"}, {"Shape2", "txtGiudizio"}, {"Shape15", "titRaccomandazioni"}, {"Shape16", "txtNote"},
    };
    for (const QStringList &pair : pairs) {
        // indexOf() gives -1 for a missing name, which would count as coming before everything, so
        // the first name is checked for presence too. A missing second name fails the comparison
        // by itself.
        QVERIFY2(order.indexOf(pair[0]) >= 0 && order.indexOf(pair[0]) < order.indexOf(pair[1]),
                 qPrintable(pair.join(QLatin1String(" before "))));
    }
    const auto *bar = report.pages().front().find<RectObject>(u"Shape19");
    QVERIFY(bar);
    QCOMPARE(bar->fill, RoyalBlue);
    // The bar reaches from 1 to 189 mm and from 195 to 199.8 mm, so it surrounds the caption at 2,
    // 195.6 on all sides.
    QVERIFY(sameRect(bar->rect, QRectF(1.0, 195.0, 188.0, 4.8)));
    const auto *box = report.pages().front().find<RectObject>(u"Shape2");
    QVERIFY(box);
    // An invalid colour means that the box has no fill, only its black outline.
    QVERIFY(!box->fill.isValid());
    QCOMPARE(box->outline, QColor(Qt::black));
    QVERIFY(sameRect(box->rect, QRectF(96.0, 256.0, 93.0, 6.0)));
}

void tst_CardReport::missingOrWrongObjectStopsTheFilling_data()
{
    QTest::addColumn<QString>("object");
    QTest::addColumn<bool>("wrongKind"); // replaced by a rectangle of the same name, or removed
    QTest::addColumn<QString>("untouched"); // a text filled after it, which keeps its template text
    QTest::addColumn<QString>("templateText");

    // The rows follow the order of filling: photo, title, album name, date. Each names the text
    // that comes right after the faulty object. The notes row names none.
    QTest::newRow("photo missing") << "imgLogo" << false << "txtTitolo" << "TITOLO FOTO";
    QTest::newRow("photo not a picture") << "imgLogo" << true << "txtTitolo" << "TITOLO FOTO";
    QTest::newRow("title missing") << "txtTitolo" << false << "txtNome" << "NOME BOOK FOTOGRAFICO";
    QTest::newRow("album name not a text") << "txtNome" << true << "txtData" << "Data scatto: GG/MM/AAAA";
    QTest::newRow("notes missing") << "txtNote" << false << QString() << QString();
}

void tst_CardReport::missingOrWrongObjectStopsTheFilling()
{
    QFETCH(QString, object);
    QFETCH(bool, wrongKind);
    QFETCH(QString, untouched);
    QFETCH(QString, templateText);

    Report report = cardReportTemplate();
    auto &objects = report.pages.front().objects;
    // Found by name whatever its kind, because the row may ask for a picture or a text.
    const auto at = std::find_if(objects.begin(), objects.end(), [&](const ReportObject &o) { return nameOf(o) == object; });
    QVERIFY(at != objects.end());
    // The name and the place stay the same, so only the kind of the object can be the reason for
    // the refusal.
    if (wrongKind)
        *at = RectObject{object, rectOf(*at), Qt::red, Qt::red};
    else
        objects.erase(at);

    const Status filled = fillCardReport(report, typedCard());
    QVERIFY(!filled);
    // The message must name the object, so that whoever reads it knows which one is missing or
    // wrong.
    QVERIFY(filled.error().contains(object));
    // The next text still shows its sample, which proves that the filling stopped at the fault and
    // did not skip over it.
    if (!untouched.isEmpty())
        QCOMPARE(report.find<TextObject>(untouched)->text(), templateText);
}

void tst_CardReport::photoBoxPlacement_data()
{
    QTest::addColumn<QSize>("photo");
    QTest::addColumn<QRectF>("placed"); // mm, the box being 1, 16, 188 x 177

    // At 188 mm wide the photo is 188 * 2 / 3 = 125.3 mm high. The 51.7 mm left over are shared
    // above and below, so it starts at about 41.8.
    QTest::newRow("landscape fills the width") << QSize(1200, 800) << QRectF(1.0, 16.0 + (177.0 - 188.0 * 2 / 3) / 2, 188.0, 188.0 * 2 / 3);
    // At 177 mm high it is 177 * 600 / 900 = 118 mm wide, with 35 mm free on each side, so it
    // starts at 36.
    QTest::newRow("portrait fills the height") << QSize(600, 900) << QRectF(1.0 + (188.0 - 118.0) / 2, 16.0, 118.0, 177.0);
    // A photo of few pixels is enlarged like any other: 188 * 60 / 100 = 112.8 mm high, starting
    // at 48.1.
    QTest::newRow("small photo enlarged") << QSize(100, 60) << QRectF(1.0, 16.0 + (177.0 - 112.8) / 2, 188.0, 112.8);
    QTest::newRow("same shape as the box") << QSize(1880, 1770) << QRectF(1.0, 16.0, 188.0, 177.0);
}

void tst_CardReport::photoBoxPlacement()
{
    QFETCH(QSize, photo);
    QFETCH(QRectF, placed);

    const QRectF box(1.0, 16.0, 188.0, 177.0);
    const QRectF got = fitPicture(photo, box);
    QVERIFY2(sameRect(got, placed), qPrintable(QStringLiteral("%1,%2 %3x%4").arg(got.left()).arg(got.top()).arg(got.width()).arg(got.height())));

    // On paper: photo inside the placed rectangle, paper outside it.
    const int dpi = 60;
    CardPage page = typedCard();
    // Serves only to turn a QImage into the kind of picture that a CardPage holds.
    PictureObject source;
    source.setImage(picture(photo, Qt::red));
    page.photo = source.picture;
    const QImage sheet = renderPage(preparedCard(page), 0, dpi);
    const QRectF onSheet = placed.translated(10, 10); // the margins
    const QPoint inside = pixelAt(onSheet.center().x(), onSheet.center().y(), dpi);
    QVERIFY(near(sheet.pixel(inside), Qt::red));
    // Each corner is moved 1.5 mm towards the middle of the photo, about 3.5 pixels at 60 dpi, so
    // that rounding cannot put the point outside. Comparing with 100 tells left from right and top
    // from bottom, as every photo here starts below 100 mm and ends above it.
    for (const QPointF &corner : {onSheet.topLeft(), onSheet.bottomRight()}) {
        const QPoint in = pixelAt(corner.x() + (corner.x() < 100 ? 1.5 : -1.5), corner.y() + (corner.y() < 100 ? 1.5 : -1.5), dpi);
        QVERIFY(near(sheet.pixel(in), Qt::red));
    }
    // White paper is looked for only where the photo leaves a strip free. Where it fills the box,
    // a point 1.5 mm further on would lie outside the box, among other objects.
    if (placed.height() < 176) {
        QVERIFY(near(sheet.pixel(pixelAt(onSheet.center().x(), onSheet.top() - 1.5, dpi)), Qt::white));
        QVERIFY(near(sheet.pixel(pixelAt(onSheet.center().x(), onSheet.bottom() + 1.5, dpi)), Qt::white));
    }
    if (placed.width() < 187) {
        QVERIFY(near(sheet.pixel(pixelAt(onSheet.left() - 1.5, onSheet.center().y(), dpi)), Qt::white));
        QVERIFY(near(sheet.pixel(pixelAt(onSheet.right() + 1.5, onSheet.center().y(), dpi)), Qt::white));
    }
}

void tst_CardReport::pageRenderedWithBarsAndPhoto()
{
    const int dpi = 100;
    CardPage page = typedCard();
    PictureObject source;
    source.setImage(picture(QSize(600, 900), Qt::darkGreen));
    page.photo = source.picture;
    const QImage sheet = renderPage(preparedCard(page), 0, dpi);
    // 210 mm are 826.8 pixels and 297 mm are 1169.3, both with the fraction dropped.
    QCOMPARE(sheet.size(), QSize(826, 1169)); // A4 at 100 dpi

    // Royal-blue bars (mm on the sheet: x, y of a point inside a bar but clear of its caption),
    // and white paper just between two bars.
    const struct
    {
        double x, y;
        QColor colour;
    } points[] = {
        {13.0, 16.0, RoyalBlue},  {195.0, 22.0, RoyalBlue}, // title bar
        {195.0, 207.0, RoyalBlue},                          // DESCRIZIONE
        {100.0, 221.0, RoyalBlue}, {195.0, 221.0, RoyalBlue}, // LOCATION, FOTOGRAFO
        {195.0, 277.0, RoyalBlue},                          // NOTE
        {104.0, 221.0, Qt::white},                          // between two half-width bars
        {100.0, 213.0, Qt::white},                          // inside the DESCRIZIONE box, clear of the text
        {105.0, 100.0, Qt::darkGreen},                      // the photo
        {20.0, 100.0, Qt::white},                           // beside the portrait photo
    };
    // The portrait photo is 118 mm wide and covers 46 to 164 mm of the sheet, so of the two points
    // at a height of 100 mm the one at 105 is inside and the one at 20 is beside it.
    for (const auto &p : points) {
        const QRgb pixel = sheet.pixel(pixelAt(p.x, p.y, dpi));
        QVERIFY2(near(pixel, p.colour, 20), qPrintable(QStringLiteral("%1,%2 mm is %3").arg(p.x).arg(p.y).arg(QColor(pixel).name())));
    }
}

void tst_CardReport::photoPrintedSharpFromItsOriginal()
{
    // Stripes eight pixels wide: the editor's small preview blurs them to grey, the original keeps them.
    QImage stripes(2400, 1600, QImage::Format_RGB32);
    for (int x = 0; x < stripes.width(); ++x) {
        // Columns 0 to 7 are black, 8 to 15 white, and so on.
        const QRgb c = (x / 8) % 2 ? qRgb(255, 255, 255) : qRgb(0, 0, 0);
        for (int y = 0; y < stripes.height(); ++y)
            stripes.setPixel(x, y, c);
    }
    TestFolder folder;
    const QString path = folder.write(QStringLiteral("stripes.jpg"), jpegBytes(stripes, 95));
    // In a preview 61 pixels wide each pixel stands for about 39 of the original, more than two
    // pairs of stripes. A page printed from the preview could not show them.
    const Result<CardPhoto> photo = CardPhoto::fromFile(path, QSize(61, 41));
    QVERIFY(photo);

    CardPage page = typedCard();
    page.photo = cardPhotoPicture(*photo, QImage());
    // At 300 dpi the photo's 188 mm take about 2220 pixels for 2400 of the original, so a stripe
    // is some 7.4 pixels wide on the sheet and still clear.
    const int dpi = 300;
    const QImage sheet = renderPage(preparedCard(page), 0, dpi);
    // Across a row in the middle of the photo, dark and light stripes alternate.
    const QPoint from = pixelAt(60.0, 100.0, dpi);
    int darkest = 255, lightest = 0, changes = 0;
    bool wasDark = false;
    // These 200 pixels cross about 27 stripes, so asking for 20 changes leaves room for soft edges
    // but not for a blurred picture.
    for (int x = from.x(); x < from.x() + 200; ++x) {
        const int grey = qGray(sheet.pixel(x, from.y()));
        darkest = std::min(darkest, grey);
        lightest = std::max(lightest, grey);
        const bool dark = grey < 128;
        // The first pixel has none before it to compare with, so it is not counted as a change.
        changes += int(x > from.x() && dark != wasDark);
        wasDark = dark;
    }
    // The contrast is checked as well as the changes, because a faint grey pattern around 128
    // would also alternate.
    QVERIFY2(darkest < 40 && lightest > 215, qPrintable(QStringLiteral("%1..%2").arg(darkest).arg(lightest)));
    QVERIFY(changes >= 20);
}

void tst_CardReport::photoPrintedUpright()
{
    // Stored with its left half red; the orientation tag turns it a quarter clockwise, so that
    // upright the red half is on top.
    TestFolder folder;
    const QString path = folder.write(QStringLiteral("turned.jpg"),
                                      withOrientation(jpegBytes(halves(QSize(600, 400), Qt::red, Qt::blue)), 6));
    const Result<CardPhoto> photo = CardPhoto::fromFile(path, QSize(100, 100));
    QVERIFY(photo);
    CardPage page = typedCard();
    page.photo = cardPhotoPicture(*photo, QImage());
    const int dpi = 60;
    const QImage sheet = renderPage(preparedCard(page), 0, dpi);
    // Upright it is 400 x 600: it fills the box's height, 118 mm wide in its middle.
    QVERIFY(near(sheet.pixel(pixelAt(105.0, 50.0, dpi)), Qt::red));
    // On the sheet the photo runs from 26 to 203 mm, so its halves meet at 114.5: 50 lies well in
    // the upper one and 160 in the lower. The point at 40 mm across is left of the photo, which
    // begins at 46, and would be coloured if it were printed lying down.
    QVERIFY(near(sheet.pixel(pixelAt(105.0, 160.0, dpi)), Qt::blue));
    QVERIFY(near(sheet.pixel(pixelAt(40.0, 100.0, dpi)), Qt::white));
}

void tst_CardReport::noPhotoLeavesTheBoxBlank()
{
    CardPage page = typedCard();
    // The red picture is passed along with an empty photo. It must not take the photo's place on
    // paper, where its colour would show at once.
    page.photo = cardPhotoPicture(CardPhoto(), picture(QSize(297, 184), Qt::red));
    QVERIFY(!page.photo);
    const int dpi = 60;
    const QImage sheet = renderPage(preparedCard(page), 0, dpi);
    // Nine points from 30 to 190 mm, down the middle of the box where a photo of any shape would
    // be.
    for (double y = 30; y < 200; y += 20)
        QVERIFY(near(sheet.pixel(pixelAt(105.0, y, dpi)), Qt::white, 2));
}

void tst_CardReport::longTextCutAtTheBoxEdges_data()
{
    QTest::addColumn<QString>("field");
    // The edges are those of the text object with the 10 mm margin added: the location at 2 mm and
    // 91 mm wide gives 12 and 103. The height is its middle, 215.4 + 2 + 10 = 227.4.
    QTest::addColumn<double>("left");  // mm on the sheet: the text's box
    QTest::addColumn<double>("right");
    QTest::addColumn<double>("middle"); // a height through the text
    QTest::addColumn<bool>("lightText");

    QTest::newRow("left-aligned value") << "location" << 12.0 << 103.0 << 227.4 << false;
    // The title is white on the blue bar, so its ink is recognised by being light, and that of the
    // other two by being dark.
    QTest::newRow("centred title") << "titolo" << 12.0 << 198.0 << 19.2 << true;
    QTest::newRow("right-aligned date") << "data" << 163.0 << 199.0 << 12.5 << false;
}

void tst_CardReport::longTextCutAtTheBoxEdges()
{
    QFETCH(QString, field);
    QFETCH(double, left);
    QFETCH(double, right);
    QFETCH(double, middle);
    QFETCH(bool, lightText);

    CardPage page = typedCard();
    // Far wider than any of the boxes, so the text has to be cut, on one side or on both depending
    // on its alignment.
    const QString longText(300, QLatin1Char('W'));
    if (field == QLatin1String("location"))
        page.location = longText;
    else if (field == QLatin1String("titolo"))
        page.titolo = longText;
    else
        page.data = longText;
    const int dpi = 200;
    const QImage sheet = renderPage(preparedCard(page), 0, dpi);
    const int y = pixelAt(0, middle, dpi).y();
    // Gives whether the sheet shows text at this distance from its left edge, on the one row of
    // pixels that runs through the text.
    const auto inked = [&](double xMm) {
        const QRgb p = sheet.pixel(pixelAt(xMm, middle, dpi).x(), y);
        return lightText ? near(p, Qt::white, 60) : qGray(p) < 160;
    };
    // Text right up to both edges of the box, none just beyond them (before the outline or the
    // end of the bar that surrounds the box).
    bool nearLeft = false, nearRight = false;
    // A band of 2.4 mm is searched because a single point could fall in the gap between two
    // strokes. The step of 0.05 mm is less than a pixel, which is 0.127 mm at 200 dpi, so no
    // column is missed.
    for (double x = left + 0.1; x < left + 2.5; x += 0.05)
        nearLeft |= inked(x);
    for (double x = right - 2.5; x < right - 0.1; x += 0.05)
        nearRight |= inked(x);
    QVERIFY(nearLeft);
    QVERIFY(nearRight);
    // Starts 0.15 mm out, just over one pixel, so that rounding at the edge does not count as text
    // outside the box.
    for (double x = 0.15; x < 0.6; x += 0.05) {
        QVERIFY2(!inked(right + x), qPrintable(QString::number(right + x)));
        QVERIFY2(!inked(left - x), qPrintable(QString::number(left - x)));
    }
}

// Pages are painted with fonts, which need the GUI application (no widgets).
int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    tst_CardReport test;
    // The exit code is that of the test run, non-zero when a test failed, so the caller can tell.
    return QTest::qExec(&test, argc, argv);
}
#include "tst_cardreport.moc"
