// The export window's .xlsx workbook: writing the whole album against the .xls export of the same
// run, the memory it takes, and a thousand cards with their thumbnails against decoding their
// photos. The real window runs offscreen on a card editor that names the album; the desktop says
// yes to exporting and to replacing the workbook, no to opening a file, and gives the workbook's
// path to the save dialog.
#include "Bench.h"
#include "BenchDesktop.h"

#include "core/store/StorePaths.h"
#include "core/system/ProgramFolder.h"
#include "ui/editor/Album.h"
#include "ui/output/ExpAlbum.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <filesystem>
#include <memory>

using namespace confettia;

namespace bench {
namespace {

constexpr int PictureCards = 1000;

bool answer(const QString &question)
{
    return question.contains(QStringLiteral("esportare i dati adesso")) || question.contains(QStringLiteral("sostituirlo"));
}

// The export window on an album, its grid filled as when it is shown.
struct ExportWindow
{
    ExportWindow(const QString &albumName, const QString &albumPath)
    {
        editor.lblFile->setText(albumPath);
        editor.lblNome->setText(albumName);
        window = std::make_unique<TfrmExpAlbum>(&editor);
        window->show();
    }
    TfrmAlbum editor;
    std::unique_ptr<TfrmExpAlbum> window;
};

// Gives each card of an album a photo of the store: links to the fixture's photos where the file
// system has them (they take no room), copies elsewhere.
void givePhotos(const Fixture &fx, const QString &albumName, int cards)
{
    for (int i = 1; i <= cards; ++i) {
        const QString from = fx.storedPhotos().at((i - 1) % fx.storedPhotos().size());
        const QString to = PhotoPath(albumName, i);
        QFile::remove(to);
        std::error_code error;
        std::filesystem::create_hard_link(std::filesystem::path(from.toStdU16String()),
                                          std::filesystem::path(to.toStdU16String()), error);
        if (error)
            QFile::copy(from, to);
    }
}

std::vector<Figure> workbookGoals(Fixture &fx)
{
    BenchDesktop desktop(answer);
    const QString workbook = ProgramFolder::filePath(QStringLiteral("Matrimoni.xlsx"));
    desktop.answerSaveFile(workbook);
    std::vector<Figure> figures;

    {
        // The whole album without pictures: the source of thumbnails gives none.
        ExportWindow album(fx.albumName(), fx.albumPath());
        album.window->setThumbnailSource([](int) { return QByteArray(); });

        // Memory first, before the timings leave freed memory in the process to reuse. The grid
        // is filled already: this is what writing the workbook adds.
        const qint64 added = peakResidentAdded(3, [&] { album.window->cmdEsportaXlsx->click(); });

        // Against the .xls export of the same grid, timed as the export goals time it.
        const double xls = medianMillis(3, [&] { album.window->cmdEsporta->click(); });
        const double xlsx = medianMillis(3, [&] { album.window->cmdEsportaXlsx->click(); });
        if (QFileInfo(workbook).size() == 0)
            qFatal("no workbook was written");
        figures.push_back({QStringLiteral("xlsx_file"), xlsx, xls, 3});
        figures.push_back({QStringLiteral("xlsx_memory"), double(added), double(fx.albumBytes()), 0.5, Unit::Bytes});
    }

    {
        // Cards that all have a photo, written with the window's own thumbnails. Against decoding
        // each photo in full, timed on the fixture's photos and counted once per card.
        const int cards = std::min(PictureCards, fx.cards());
        const QString name = QStringLiteral("Miniature");
        const QString file = fx.makeAlbum(name, cards, 0);
        givePhotos(fx, name, cards);
        int next = 0;
        const double oneDecode = medianMillis(3, [&] {
            decodeInFull(fx.storedPhotos().at(next++ % fx.storedPhotos().size()));
        });
        ExportWindow album(name, file);
        const double pictures = medianMillis(1, [&] { album.window->cmdEsportaXlsx->click(); });
        figures.push_back({QStringLiteral("xlsx_pictures"), pictures, oneDecode * cards, 0.02});
        for (int i = 1; i <= cards; ++i)
            QFile::remove(PhotoPath(name, i));
        QFile::remove(file);
    }
    QFile::remove(workbook);
    return figures;
}

const Register registered(55, workbookGoals);

} // namespace
} // namespace bench
