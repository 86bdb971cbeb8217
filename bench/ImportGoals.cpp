// Importing a memory card's folder of photos as cards, against copying the same files.
#include "Bench.h"

#include "core/photos/FolderImport.h"
#include "core/store/StorePaths.h"
#include "core/system/ProgramFolder.h"

#include "Photos.h"

#include <QDir>
#include <QFile>

using namespace confettia;

namespace bench {
namespace {

constexpr int Photos = 200;

std::vector<Figure> importGoals(Fixture &fx)
{
    // A folder of camera photos, each with its EXIF block (shooting time, make and model), made
    // from the fixture's photos.
    const QDir folder(ProgramFolder::filePath(QStringLiteral("DCIM")));
    QDir().mkpath(folder.path());
    QStringList photos;
    for (int i = 0; i < Photos; ++i) {
        QFile source(fx.storedPhotos().at(i % fx.storedPhotos().size()));
        source.open(QIODevice::ReadOnly);
        const QByteArray time = QStringLiteral("2023:06:17 %1:%2:%3")
                                    .arg(10 + i / 3600, 2, 10, QLatin1Char('0'))
                                    .arg(i / 60 % 60, 2, 10, QLatin1Char('0'))
                                    .arg(i % 60, 2, 10, QLatin1Char('0'))
                                    .toLatin1();
        const QString path = folder.filePath(QStringLiteral("IMG_%1.JPG").arg(i + 1, 4, 10, QLatin1Char('0')));
        QFile photo(path);
        photo.open(QIODevice::WriteOnly);
        photo.write(confettia::test::withExif(source.readAll(), {time, "Canon", "Canon EOS R5"}));
        photos << path;
    }

    // Copying the same files to another folder, as a file manager would, each copy put on the
    // disk as the import puts each stored photo. Each copy starts from an empty folder.
    const QDir copies(ProgramFolder::filePath(QStringLiteral("Copie")));
    const auto copy = [&] {
        for (const QString &photo : std::as_const(photos))
            copyDurably(photo, copies.filePath(QFileInfo(photo).fileName()));
    };
    const auto emptyCopies = [&] {
        QDir(copies).removeRecursively();
        QDir().mkpath(copies.path());
    };

    // The import: facts read from each photo's head, sorted, one card appended and one photo stored
    // (both on the disk) per file. Each run starts from an empty album with no photos stored, as
    // each copy starts from an empty folder: replacing last run's photos would add the freeing of
    // their blocks to the import's time.
    const QString albumName = QStringLiteral("Importato");
    const QString album = ProgramFolder::filePath(albumName + QStringLiteral(".alb"));
    int added = 0;
    const auto import = [&] {
        auto run = FolderImport::open(folder.path(), album, albumName);
        while (run.value().phase() != FolderImport::Phase::Done)
            run.value().step();
        added = run->summary().added;
    };
    const auto emptyAlbum = [&] {
        for (int position = 1; position <= Photos; ++position)
            QFile::remove(PhotoPath(albumName, position));
        // The album is there, without cards, as the catalogue makes it: the import adds to it.
        QFile file(album);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            qFatal("cannot empty %s", qPrintable(album));
    };

    // In turns, so that both meet the same background writing.
    const MillisPair times = medianMillisInTurns(5, import, emptyAlbum, copy, emptyCopies);
    if (added != Photos)
        qFatal("the import added %d cards of %d", added, Photos);

    QDir(copies).removeRecursively();
    QDir(folder).removeRecursively();
    return {{QStringLiteral("import_folder"), times.a, times.b, 1.3}};
}

const Register registered(60, importGoals);

} // namespace
} // namespace bench
