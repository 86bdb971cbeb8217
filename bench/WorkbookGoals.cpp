// The export window's .xlsx workbook: writing the whole album against the .xls export of the same
// run, the memory it takes, and a thousand cards with their thumbnails against decoding their
// photos, with the thumbnails kept in the cache and with an empty cache (camera photos, as the
// contact sheet's goals have them). Beside them, for reference, libxlsxwriter alone writing the
// same cells: the least the workbook can take with this library, whatever the program does around
// it. The real window runs offscreen on a card editor that names the album; the desktop says yes
// to exporting and to replacing the workbook, no to opening a file, and gives the workbook's path
// to the save dialog.
#include "Bench.h"
#include "BenchDesktop.h"
#include "CameraStore.h"

#include "core/photos/ThumbnailCache.h"
#include "core/store/AlbumFile.h"
#include "core/store/Scheda.h"
#include "core/store/StorePaths.h"
#include "core/system/ProgramFolder.h"
#include "ui/editor/Album.h"
#include "ui/output/ExpAlbum.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <xlsxwriter.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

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

// The album's cells as the workbook holds them, already in UTF-8: per card its twelve texts and
// its mark.
struct AlbumCells
{
    std::vector<std::string> texts;
    std::vector<bool> marks;
};

AlbumCells albumCells(const QString &albumPath)
{
    AlbumCells cells;
    auto album = AlbumFile::OpenAlbumFile(albumPath);
    if (!album)
        qFatal("cannot open %s", qPrintable(albumPath));
    (void)(*album)->forEachCard([&](int, const TScheda &card) {
        for (int field = 0; field < CardTextFieldCount; ++field)
            cells.texts.push_back(FieldToText(card, CardField(field)).toStdString());
        cells.marks.push_back(segnalaOf(card) == Segnala::Si);
        return true;
    });
    return cells;
}

// libxlsxwriter writing `cells` as the workbook's rows, in the same mode and with the same calls,
// and nothing else: no reading, no converting, no copying into place. The milliseconds until the
// last cell is written (the sheet's XML on its way to a working file) and until the file is
// closed (the XML compressed into the workbook).
struct LibraryMillis
{
    double cells = 0;
    double file = 0;
};

LibraryMillis libraryAlone(const AlbumCells &cells, const QString &path)
{
    const QByteArray fileName = QFile::encodeName(path);
    QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    QElapsedTimer timer;
    timer.start();
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    options.tmpdir = folder.data();
    lxw_workbook *workbook = workbook_new_opt(fileName.constData(), &options);
    lxw_worksheet *sheet = workbook ? workbook_add_worksheet(workbook, "Album") : nullptr;
    if (!sheet)
        qFatal("libxlsxwriter could not start a workbook");
    lxw_format *top = workbook_add_format(workbook);
    format_set_align(top, LXW_ALIGN_VERTICAL_TOP);
    for (size_t card = 0; card < cells.marks.size(); ++card) {
        const lxw_row_t row = lxw_row_t(card + 1);
        worksheet_write_number(sheet, row, 0, double(card + 1), top);
        for (int field = 0; field < CardTextFieldCount; ++field) {
            const std::string &text = cells.texts[card * CardTextFieldCount + size_t(field)];
            if (!text.empty())
                worksheet_write_string(sheet, row, lxw_col_t(2 + field), text.c_str(), top);
        }
        worksheet_write_string(sheet, row, 14, cells.marks[card] ? "S\xC3\xAC" : "No", top);
    }
    LibraryMillis millis;
    millis.cells = timer.nsecsElapsed() / 1e6;
    if (workbook_close(workbook) != LXW_NO_ERROR)
        qFatal("libxlsxwriter could not write %s", qPrintable(path));
    millis.file = timer.nsecsElapsed() / 1e6;
    return millis;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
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

        // The library by itself on the same cells, timed as above: one warm-up, then the median.
        const AlbumCells cells = albumCells(fx.albumPath());
        const QString alone = ProgramFolder::filePath(QStringLiteral("Libreria.xlsx"));
        std::vector<double> cellMillis, fileMillis;
        for (int run = 0; run <= 3; ++run) {
            const LibraryMillis millis = libraryAlone(cells, alone);
            if (run > 0) {
                cellMillis.push_back(millis.cells);
                fileMillis.push_back(millis.file);
            }
        }
        QFile::remove(alone);
        figures.push_back({QStringLiteral("xlsx_lib_cells"), median(cellMillis), xls, 0});
        figures.push_back({QStringLiteral("xlsx_lib_file"), median(fileMillis), xls, 0});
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
        QFile::remove(ThumbnailCache::pathFor(name));
    }

    {
        // A wedding's camera photos exported as soon as they are in the album: every thumbnail made
        // anew, the cache emptied before each run. Against decoding each photo in full, as the
        // contact sheet's cold goal is timed.
        const int cards = std::min(PictureCards, fx.cards());
        const QString name = QStringLiteral("Miniature da fare");
        const QString file = fx.makeAlbum(name, cards, 0);
        makeCameraStore(fx, name, cards);
        const double fullDecode = meanFullDecode(fx);
        const QString cache = ThumbnailCache::pathFor(name);
        ExportWindow album(name, file);
        const double cold = medianMillis(3, [&] { album.window->cmdEsportaXlsx->click(); }, [&] { QFile::remove(cache); });
        figures.push_back({QStringLiteral("xlsx_pictures_cold"), cold, fullDecode * cards, 0.03});
        removeCameraStore(name, cards);
        QFile::remove(file);
        QFile::remove(cache);
    }
    QFile::remove(workbook);
    return figures;
}

const Register registered(55, workbookGoals);

} // namespace
} // namespace bench
