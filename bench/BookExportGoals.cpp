// The album book's spreads for the lab: twenty spreads of 30 × 30 cm pages exported as JPEG files at
// 300 ppi, against the plainest way of doing it (each photo decoded whole, scaled with Qt's smooth
// transform, drawn, each spread written at quality 95, one after another), and the memory the
// export takes at its peak against one spread's pixels.
#include "Bench.h"

#include "core/book/BookOutput.h"
#include "core/book/SpreadRender.h"
#include "core/editor/CardPhoto.h"
#include "core/system/ProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>

using namespace confettia;

namespace bench {
namespace {

constexpr int BookPhotos = 150;
constexpr int FullSpreads = 20;
const QString BookAlbum = QStringLiteral("Libro");

// 30 × 30 cm pages, 3 mm of bleed, 12 mm of margin, 4 mm between photos.
constexpr double PageMm = 300;
constexpr double BleedMm = 3;
constexpr double MarginMm = 12;
constexpr double GapMm = 4;
const QSizeF SpreadMm(2 * PageMm + 2 * BleedMm, PageMm + 2 * BleedMm);

struct Photo
{
    QString path;
    QSizeF shape; // width : height
};

// The fixture's 150 photos: two thirds landscape 3:2, a quarter portrait 2:3, the rest 16:9 and
// 1:1, all of the fixture's megapixels. One picture of each shape, linked under 150 names (150
// different 24-megapixel pictures would take minutes to make for the same decoding work).
QList<Photo> makePhotos(const Fixture &fx)
{
    const QString folder = ProgramFolder::filePath(QStringLiteral("Libro_foto"));
    QDir().mkpath(folder);
    const QList<QSizeF> shapes = {{3, 2}, {2, 3}, {16, 9}, {1, 1}};
    QStringList sources;
    const double pixels = fx.options().megapixels * 1e6;
    for (int i = 0; i < shapes.size(); ++i) {
        const int width = int(std::lround(std::sqrt(pixels * shapes[i].width() / shapes[i].height())));
        const int height = int(std::lround(pixels / width));
        const QString path = QDir(folder).filePath(QStringLiteral("forma_%1.jpg").arg(i));
        QImageWriter writer(path, "jpeg");
        writer.setQuality(92);
        if (!writer.write(photoLike(width, height, 100 + i)))
            qFatal("cannot write %s", qPrintable(path));
        sources << path;
    }
    QList<Photo> photos;
    for (int i = 0; i < BookPhotos; ++i) {
        // 100 landscape, 38 portrait, 6 wide, 6 square, mixed through the book.
        const int slot = i % 25;
        const int shape = slot < 16 ? 0 : slot < 22 ? 1 : slot < 24 ? 2 : 3;
        const QString path = QDir(folder).filePath(QStringLiteral("foto_%1.jpg").arg(i + 1, 3, 10, QLatin1Char('0')));
        QFile::remove(path);
        std::error_code failed;
        std::filesystem::create_hard_link(std::filesystem::path(sources[shape].toStdU16String()),
                                          std::filesystem::path(path.toStdU16String()), failed);
        if (failed && !QFile::copy(sources[shape], path))
            qFatal("cannot put a photo at %s", qPrintable(path));
        photos.push_back({path, shapes[shape]});
    }
    return photos;
}

// A page's photos in a plain grid (one column for two photos, two for more), each whole at its own
// shape in its cell, centred.
void fillPage(SpreadPlan &spread, double pageLeft, const QList<Photo> &photos)
{
    const QRectF safe(pageLeft + MarginMm, BleedMm + MarginMm, PageMm - 2 * MarginMm, PageMm - 2 * MarginMm);
    const int columns = photos.size() > 2 ? 2 : 1;
    const int rows = int((photos.size() + columns - 1) / columns);
    const QSizeF cell((safe.width() - (columns - 1) * GapMm) / columns, (safe.height() - (rows - 1) * GapMm) / rows);
    for (int i = 0; i < photos.size(); ++i) {
        const QRectF box(safe.left() + (i % columns) * (cell.width() + GapMm), safe.top() + (i / columns) * (cell.height() + GapMm),
                         cell.width(), cell.height());
        const QSizeF fitted = photos[i].shape.scaled(box.size(), Qt::KeepAspectRatio);
        QRectF frame(QPointF(), fitted);
        frame.moveCenter(box.center());
        spread.pictures.append({photos[i].path, frame});
    }
}

// `count` spreads of 2, 3 or 4 photos a page, photos taken in order; the middle spread holds one
// landscape photo across both pages and the bleed, cropped evenly top and bottom.
QList<SpreadPlan> makeSpreads(const QList<Photo> &photos, int count)
{
    const int perPage[] = {2, 3, 4, 3};
    QList<SpreadPlan> spreads;
    qsizetype next = 0;
    auto take = [&](int n) {
        QList<Photo> taken;
        for (int i = 0; i < n; ++i)
            taken << photos.at(next++ % photos.size());
        return taken;
    };
    for (int s = 0; s < count; ++s) {
        SpreadPlan spread{SpreadMm, Qt::white, {}, QStringLiteral("Pagine %1–%2").arg(2 * s + 2).arg(2 * s + 3), {}};
        if (s == count / 2) {
            const Photo photo = take(1).first();
            const double keep = (photo.shape.width() / photo.shape.height()) / (SpreadMm.width() / SpreadMm.height());
            spread.pictures.append({photo.path, QRectF(QPointF(), SpreadMm), QRectF(0, (1 - keep) / 2, 1, keep)});
        } else {
            fillPage(spread, BleedMm, take(perPage[(2 * s) % 4]));
            fillPage(spread, BleedMm + PageMm, take(perPage[(2 * s + 1) % 4]));
        }
        spreads << spread;
    }
    return spreads;
}

// The plainest export: spread after spread, every photo decoded whole and upright, cropped, scaled
// to its frame with Qt's smooth transform and drawn, and the spread written as JPEG.
void plainExport(const QList<SpreadPlan> &spreads, const QString &folder)
{
    const double pixelsPerMm = LabPpi / 25.4;
    for (int s = 0; s < spreads.size(); ++s) {
        const SpreadPlan &plan = spreads[s];
        QImage canvas(int(std::lround(plan.sizeMm.width() * pixelsPerMm)), int(std::lround(plan.sizeMm.height() * pixelsPerMm)),
                      QImage::Format_RGB32);
        canvas.fill(plan.background);
        QPainter painter(&canvas);
        for (const SpreadPicture &picture : plan.pictures) {
            QImageReader reader(picture.photoPath);
            reader.setAutoTransform(true);
            QImage photo = reader.read();
            if (picture.crop != QRectF(0, 0, 1, 1)) {
                const QRectF part(picture.crop.x() * photo.width(), picture.crop.y() * photo.height(),
                                  picture.crop.width() * photo.width(), picture.crop.height() * photo.height());
                photo = photo.copy(part.toRect());
            }
            const QRect frame = QRectF(picture.frameMm.topLeft() * pixelsPerMm, picture.frameMm.size() * pixelsPerMm).toRect();
            painter.drawImage(frame.topLeft(), photo.scaled(frame.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        }
        painter.end();
        QImageWriter writer(QDir(folder).filePath(QStringLiteral("piano_%1.jpg").arg(s + 1, 2, 10, QLatin1Char('0'))), "jpeg");
        writer.setQuality(LabJpegQuality);
        if (!writer.write(canvas))
            qFatal("plain export not written: %s", qPrintable(writer.errorString()));
    }
}

std::vector<Figure> bookExportGoals(Fixture &fx)
{
    CardPhoto::raiseDecodeLimit();
    const QList<Photo> photos = makePhotos(fx);
    // Fewer spreads on a small album, so that a smoke run stays quick.
    const int count = std::clamp(fx.cards() / 1000, 2, FullSpreads);
    const QList<SpreadPlan> spreads = makeSpreads(photos, count);
    const QString ours = ProgramFolder::filePath(QStringLiteral("Laboratorio"));
    const QString plain = ProgramFolder::filePath(QStringLiteral("Laboratorio_piano"));
    QDir().mkpath(ours);
    QDir().mkpath(plain);
    const auto empty = [](const QString &folder) {
        return [folder] {
            QDir dir(folder);
            for (const QString &name : dir.entryList(QDir::Files))
                dir.remove(name);
        };
    };
    const auto exportBook = [&] {
        const std::atomic<bool> cancelled{false};
        const BookOutputResult result = exportForLab(spreads, 2 * count + 2, ours, BookAlbum, {}, cancelled);
        if (!result.ok() || result.written != count)
            qFatal("book not exported: %s", qPrintable(result.failure));
    };

    // A run writes twenty spreads of 26 megapixels from about a hundred photos, twice over: one is
    // enough, after the warm-up.
    const int runs = 1;
    const MillisPair timed = medianMillisInTurns(runs, exportBook, empty(ours), [&] { plainExport(spreads, plain); }, empty(plain));
    empty(ours)();
    empty(plain)();
    const double memory = double(peakResidentAdded(1, exportBook));
    const QSize spreadPixels = spreadPixelSize(SpreadMm, LabPpi);
    const double spreadBytes = double(spreadPixels.width()) * spreadPixels.height() * 4;

    QDir(ours).removeRecursively();
    QDir(plain).removeRecursively();
    QDir(ProgramFolder::filePath(QStringLiteral("Libro_foto"))).removeRecursively();
    return {
        {QStringLiteral("book_export"), timed.a, timed.b, 1.0},
        {QStringLiteral("book_memory"), memory, spreadBytes, 3.0, Unit::Bytes},
    };
}

const Register registered(85, bookExportGoals);

} // namespace
} // namespace bench
