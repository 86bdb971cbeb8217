// Importing a memory card's folder of RAW files, each card's photo the JPEG preview embedded in its
// RAW file, against copying the previews' bytes out of the same files.
#include "Bench.h"

#include "core/photos/FolderImport.h"
#include "core/store/StorePaths.h"
#include "core/system/FileSync.h"
#include "core/system/ProgramFolder.h"

#include "RawFiles.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <cmath>

using namespace confettia;

namespace bench {
namespace {

// A full run: 200 RAW files of 25 MB, as a 24-megapixel camera writes them. Smaller photos make
// proportionally fewer and smaller files.
constexpr int FullFiles = 200;
constexpr qint64 FullFileBytes = 25'000'000;

struct RawOnCard
{
    QString path;
    qint64 previewOffset;
    qint64 previewLength;
};

// The plainest way of taking a preview out: its byte range read and written to a new file, put
// on the disk as copyDurably puts a copy.
void copyRangeDurably(const RawOnCard &raw, const QString &to)
{
    QFile from(raw.path);
    if (!from.open(QIODevice::ReadOnly) || !from.seek(raw.previewOffset))
        qFatal("cannot read %s", qPrintable(raw.path));
    const QByteArray bytes = from.read(raw.previewLength);
    QFile copy(to);
    if (bytes.size() != raw.previewLength || !copy.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || copy.write(bytes) != bytes.size() || !confettia::syncToDisk(copy))
        qFatal("cannot put %s on the disk", qPrintable(to));
}

std::vector<Figure> rawGoals(Fixture &fx)
{
    const double scale = fx.options().megapixels / 24.0;
    const int files = std::clamp(int(std::lround(FullFiles * scale)), 8, FullFiles);
    const qint64 fileBytes = qint64(double(FullFileBytes) * scale);

    // A folder of NEF-like files: the fixture's photos as their previews, tags as a camera writes
    // them, one in two shot upright, padded with sensor-like noise to the size of a RAW file.
    const QDir folder(ProgramFolder::filePath(QStringLiteral("DCIM_RAW")));
    QDir().mkpath(folder.path());
    QList<QByteArray> previews;
    for (const QString &photo : fx.storedPhotos()) {
        QFile file(photo);
        if (!file.open(QIODevice::ReadOnly))
            qFatal("cannot read %s", qPrintable(photo));
        previews << file.readAll();
    }
    QList<RawOnCard> raws;
    for (int i = 0; i < files; ++i) {
        test::RawLayout made;
        made.preview = previews.at(i % previews.size());
        made.layout = test::PreviewLayout::SubIfd;
        made.bigEndian = true;
        made.orientation = i % 2 ? 6 : 1;
        made.tags = {QStringLiteral("2023:06:17 %1:%2:%3")
                         .arg(10 + i / 3600, 2, 10, QLatin1Char('0'))
                         .arg(i / 60 % 60, 2, 10, QLatin1Char('0'))
                         .arg(i % 60, 2, 10, QLatin1Char('0'))
                         .toLatin1(),
                     "NIKON CORPORATION", "NIKON D850"};
        made.rawBytes = std::max<qint64>(0, fileBytes - made.preview.size() - 4096);
        const QString path = folder.filePath(QStringLiteral("DSC_%1.NEF").arg(i + 1, 4, 10, QLatin1Char('0')));
        const test::RawWritten written = test::writeRawFile(path, made);
        if (written.previewOffset < 0)
            qFatal("cannot write %s", qPrintable(path));
        raws << RawOnCard{path, written.previewOffset, written.previewLength};
    }

    const QDir copies(ProgramFolder::filePath(QStringLiteral("Anteprime")));
    const double copy = medianMillis(
        3,
        [&] {
            for (const RawOnCard &raw : std::as_const(raws))
                copyRangeDurably(raw, copies.filePath(QFileInfo(raw.path).completeBaseName() + QStringLiteral(".jpg")));
        },
        [&] {
            QDir(copies).removeRecursively();
            QDir().mkpath(copies.path());
        });

    // The import: facts read from each RAW file's tags, sorted, then per file its preview taken
    // out, stored and put on the disk, and a card appended. Each run starts from an empty album, there
    // without cards as the catalogue makes it.
    const QString albumName = QStringLiteral("Importato RAW");
    const QString album = ProgramFolder::filePath(albumName + QStringLiteral(".alb"));
    FolderImport::Summary summary;
    const double import = medianMillis(
        3,
        [&] {
            auto run = FolderImport::open(folder.path(), album, albumName);
            while (run.value().phase() != FolderImport::Phase::Done)
                run.value().step();
            summary = run->summary();
        },
        [&] {
            QFile emptied(album);
            if (!emptied.open(QIODevice::WriteOnly | QIODevice::Truncate))
                qFatal("cannot empty %s", qPrintable(album));
        });
    if (summary.added != files || summary.fromRawPreview != files)
        qFatal("the import added %d cards, %d from RAW previews, of %d RAW files", summary.added, summary.fromRawPreview, files);

    // Gigabytes of files: none is left behind for the goals that follow.
    for (int position = 1; position <= files; ++position)
        QFile::remove(PhotoPath(albumName, position));
    QFile::remove(album);
    QDir(copies).removeRecursively();
    QDir(folder).removeRecursively();
    return {{QStringLiteral("import_raw"), import, copy, 1.5}};
}

const Register registered(65, rawGoals);

} // namespace
} // namespace bench
