// The proof sheet: a thousand cards with their photos printed to a PDF file at a printer's
// resolution, against the same photos decoded at the same size and drawn at the same places on a
// bare PDF writer; and the size of that file, a page's average against a fixed bound.
#include "Bench.h"

#include "core/editor/CardPhoto.h"
#include "core/output/PreparedReport.h"
#include "core/output/ProofSheet.h"
#include "core/output/ReportPainter.h"
#include "core/store/StorePaths.h"
#include "core/system/ProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>

using namespace confettia;

namespace bench {
namespace {

constexpr int ProofCards = 1000;
// The bare PDF file's resolution: what a print shop's proof needs, and the size the photos decode at.
constexpr int Dpi = 300;
// The proof sheet's: a printer's, as the program prints (QPrinter::HighResolution). The program
// prints its pictures at 300 ppi whatever the printer's resolution.
constexpr int PrinterDpi = 1200;
// The largest PDF page of the proof sheet, on average: 30 pictures and their captions.
constexpr double PageBytesBound = 1.5e6;

// The plainest decoding at a size: the reader scales while it decodes and turns the picture
// upright, as any viewer does.
QImage decodeToFit(const QString &path, const QSize &fitInto)
{
    QImageReader reader(path);
    reader.setAutoTransform(true);
    const bool turned = reader.transformation() & QImageIOHandler::TransformationRotate90;
    const QSize stored = reader.size();
    const QSize upright = turned ? stored.transposed() : stored;
    if (upright.width() > fitInto.width() || upright.height() > fitInto.height()) {
        const QSize target = upright.scaled(fitInto, Qt::KeepAspectRatio);
        reader.setScaledSize(turned ? target.transposed() : target);
    }
    return reader.read();
}

// The photo store of a proof album: every card's file is one of the fixture's photos, linked
// rather than copied (a thousand 24-megapixel copies would take gigabytes for the same bytes).
void fillPhotoStore(const Fixture &fx, const QString &albumName, int cards)
{
    QDir().mkpath(ProgramFolder::filePath(PhotoStoreFolder));
    const QStringList photos = fx.storedPhotos();
    for (int i = 1; i <= cards; ++i) {
        const QString from = photos.at((i - 1) % photos.size());
        const QString to = PhotoPath(albumName, i);
        QFile::remove(to);
        std::error_code failed;
        std::filesystem::create_hard_link(std::filesystem::path(from.toStdU16String()),
                                          std::filesystem::path(to.toStdU16String()), failed);
        if (failed && !QFile::copy(from, to))
            qFatal("cannot put a photo at %s", qPrintable(to));
    }
}

struct Placed
{
    QRectF rect; // mm in the printable area
    QString photo;
};

std::vector<Figure> proofGoals(Fixture &fx)
{
    CardPhoto::raiseDecodeLimit();
    // A quarter of a small album, so that a smoke run stays quick.
    const int cards = std::clamp(fx.cards() / 4, 1, ProofCards);
    const QString albumName = QStringLiteral("Provini");
    const QString albumPath = fx.makeAlbum(albumName, cards, 0);
    fillPhotoStore(fx, albumName, cards);
    std::vector<int> positions;
    for (int i = 1; i <= cards; ++i)
        positions.push_back(i);

    // Where the proof sheet puts each photo, sheet by sheet, for the baseline to draw there too.
    const auto read = readProofCards(albumPath, albumName, positions);
    if (!read)
        qFatal("cannot read the proof album: %s", qPrintable(read.error()));
    const PreparedReport laidOut = prepareReport(proofSheetReport(albumName, *read));
    std::vector<std::vector<Placed>> sheets;
    for (const PreparedPage &page : laidOut.pages()) {
        sheets.emplace_back();
        for (const ReportObject &object : page.objects) {
            if (nameOf(object).startsWith(QLatin1String("imgFoto")))
                sheets.back().push_back({rectOf(object), QString()});
        }
    }
    std::size_t next = 0;
    for (auto &sheet : sheets) {
        for (Placed &placed : sheet)
            placed.photo = read->at(next++).photoPath;
    }

    // Fewer runs when each one decodes a thousand large photos.
    const int runs = cards * fx.options().megapixels > 20000 ? 1 : 3;
    const QString pdfPath = ProgramFolder::filePath(QStringLiteral("provini.pdf"));
    const double bare = medianMillis(runs, [&] {
        QPdfWriter writer(pdfPath);
        writer.setResolution(Dpi);
        writer.setPageLayout(a4Layout(QPageLayout::Portrait, 10.0));
        QPainter painter(&writer);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        const double dotsPerMm = writer.logicalDpiX() / 25.4;
        for (std::size_t s = 0; s < sheets.size(); ++s) {
            if (s > 0)
                writer.newPage();
            for (const Placed &placed : sheets[s]) {
                const QRectF box(placed.rect.topLeft() * dotsPerMm, placed.rect.size() * dotsPerMm);
                const QImage image = decodeToFit(placed.photo, QSize(int(std::ceil(box.width())), int(std::ceil(box.height()))));
                painter.drawImage(fitPicture(image.size(), box), image);
            }
        }
    });
    const double proof = medianMillis(runs, [&] {
        const auto proofCards = readProofCards(albumPath, albumName, positions);
        QPdfWriter writer(pdfPath);
        writer.setResolution(PrinterDpi);
        const Status painted = paintDocument(prepareReport(proofSheetReport(albumName, *proofCards)), writer);
        if (!painted)
            qFatal("proof sheet not painted: %s", qPrintable(painted.error()));
    });
    // The file of the last run, a page's share of it.
    const double pageBytes = double(QFileInfo(pdfPath).size()) / double(std::max<std::size_t>(1, sheets.size()));

    QFile::remove(pdfPath);
    for (int i = 1; i <= cards; ++i)
        QFile::remove(PhotoPath(albumName, i));
    QFile::remove(albumPath);
    return {{QStringLiteral("proof_pages"), proof, bare, 1.5},
            {QStringLiteral("proof_pdf_size"), pageBytes, PageBytesBound, 1, Unit::BytesPerPage}};
}

const Register registered(45, proofGoals);

} // namespace
} // namespace bench
