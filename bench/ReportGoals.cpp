// Printing: the card page with a large photo, and the list of a whole album on its sheets and in a
// PDF file.
#include "Bench.h"

#include "core/editor/CardPhoto.h"
#include "core/output/CardReport.h"
#include "core/output/ListReport.h"
#include "core/output/PreparedReport.h"
#include "core/store/AlbumFile.h"
#include "core/system/ProgramFolder.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPdfWriter>

using namespace confettia;

namespace bench {
namespace {

// The list lines of the album's cards, laid out as the search lists show them: code (25),
// title (50), location (30) and the whole note.
QStringList albumLines(const QString &albumPath, int count)
{
    QStringList lines;
    lines.reserve(count);
    auto album = AlbumFile::OpenAlbumFile(albumPath);
    if (!album)
        qFatal("cannot open %s", qPrintable(albumPath));
    (void)album.value()->forEachCard([&](int, const TScheda &card) {
        lines << QStringLiteral("Cod. ") + FieldToText(card, CardField::Abiti).left(25).leftJustified(25)
                     + FieldToText(card, CardField::Titolo).left(50).leftJustified(50) + QStringLiteral("  Location: ")
                     + FieldToText(card, CardField::Location).left(30).leftJustified(30) + QStringLiteral("  Note:  ")
                     + FieldToText(card, CardField::Note);
        return lines.size() < count;
    });
    // A small album is repeated up to the count asked.
    for (qsizetype i = 0; lines.size() < count && i < lines.size(); ++i)
        lines << lines.at(i);
    return lines;
}

CardPage cardPage(const CardPhoto &photo)
{
    CardPage page;
    page.titolo = QStringLiteral("Il primo ballo degli sposi nel giardino della villa");
    page.nome = QStringLiteral("Matrimoni");
    page.data = QStringLiteral("07/01/2022");
    page.descrizione = QStringLiteral("Gli sposi aprono le danze al tramonto, con gli invitati intorno");
    page.location = QStringLiteral("Firenze, Villa Medicea");
    page.fotografo = QStringLiteral("Marco Rossi");
    page.fotocamera = QStringLiteral("Canon EOS R5");
    page.fotoritocco = QStringLiteral("Leggero");
    page.abiti = QStringLiteral("MR-2022-0117");
    page.accessori = QStringLiteral("Sposi, invitati");
    page.trucco = QStringLiteral("Album, sito");
    page.giudizio = QStringLiteral("Ottimo");
    page.note = QStringLiteral("Da ristampare in grande formato");
    page.photo = cardPhotoPicture(photo, QImage());
    return page;
}

QPageLayout listLayout()
{
    return a4Layout(QPageLayout::Landscape, 10.0);
}

std::vector<Figure> reportGoals(Fixture &fx)
{
    std::vector<Figure> figures;

    // The card page with the large photo, painted at 300 dpi, against decoding that photo in full.
    const QString photoPath = fx.bigPhoto();
    const double fullDecode = medianMillis(3, [&] { decodeInFull(photoPath); });
    const Result<CardPhoto> photo = CardPhoto::fromFile(photoPath, QSize(614, 410));
    if (!photo)
        qFatal("cannot read the photo: %s", qPrintable(photo.error()));
    const CardPage page = cardPage(*photo);
    const double cardPagePainted = medianMillis(3, [&] {
        Report report = cardReportTemplate();
        (void)fillCardReport(report, page);
        const QImage sheet = renderPage(prepareReport(report), 0, 300);
        keep(sheet.constBits());
    });
    figures.push_back({QStringLiteral("card_page"), cardPagePainted, fullDecode, 1.5});

    // The list of every card laid out on its sheets, against reading the album file.
    const QString albumPath = fx.albumPath();
    const double readAlbum = medianMillis(3, [&] { readInBlocks(albumPath); });
    const QStringList allLines = albumLines(albumPath, fx.cards());
    const double listPages = medianMillis(5, [&] {
        Report report = listReportTemplate();
        (void)fillListReport(report, QStringLiteral("Riepilogo foto in album"), allLines);
        const PreparedReport prepared = prepareReport(report);
        keep(&prepared);
    });
    figures.push_back({QStringLiteral("list_pages"), listPages, readAlbum, 2});

    // 10,000 lines printed to a PDF file through the list report, against the same lines drawn
    // one drawText each, in the same font at the same pitch, on the same paper.
    const QStringList pdfLines = albumLines(albumPath, 10000);
    const QString pdfPath = ProgramFolder::filePath(QStringLiteral("elenco.pdf"));
    const double plainPdf = medianMillis(3, [&] {
        QPdfWriter writer(pdfPath);
        writer.setPageLayout(listLayout());
        QPainter painter(&writer);
        QFont font(QStringLiteral("Courier New"));
        font.setPointSizeF(8);
        painter.setFont(font);
        const double dotsPerMm = writer.logicalDpiY() / 25.4;
        const double pitch = ListLineHeight * dotsPerMm;
        const double bottom = 190.0 * dotsPerMm;
        const double ascent = QFontMetricsF(font, &writer).ascent();
        double y = 0;
        for (const QString &line : pdfLines) {
            if (y + pitch > bottom) {
                writer.newPage();
                y = 0;
            }
            painter.drawText(QPointF(3.0 * dotsPerMm, y + ascent), line);
            y += pitch;
        }
    });
    const double reportPdf = medianMillis(3, [&] {
        Report report = listReportTemplate();
        (void)fillListReport(report, QStringLiteral("Riepilogo foto in album"), pdfLines);
        QPdfWriter writer(pdfPath);
        (void)paintDocument(prepareReport(report), writer);
    });
    figures.push_back({QStringLiteral("list_pdf"), reportPdf, plainPdf, 1.5});
    return figures;
}

const Register registered(40, reportGoals);

} // namespace
} // namespace bench
