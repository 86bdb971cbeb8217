// The export window on the whole album: filling its grid, writing "Confettia.xls", and the memory
// both take. The real window runs offscreen, opened on a card editor that names the album; its
// questions are answered by a desktop that says yes to exporting and no to opening the file.
#include "Bench.h"
#include "BenchDesktop.h"

#include "core/output/ExportWriter.h"
#include "core/system/Desktop.h"
#include "ui/editor/Album.h"
#include "ui/output/ExpAlbum.h"

#include <QFile>
#include <QFileInfo>

#include <memory>

using namespace confettia;

namespace bench {
namespace {

// Opens the window as the editor does (the grid fills as it is shown), exports and closes it.
void openAndExport(TfrmAlbum &editor)
{
    TfrmExpAlbum window(&editor);
    window.show();
    window.cmdEsporta->click();
    window.closeDialog();
}

std::vector<Figure> exportGoals(Fixture &fx)
{
    // "Si vuole esportare i dati adesso?" yes; "Si vuole aprire il file di Excel?" no.
    BenchDesktop desktop([](const QString &question) { return question.contains(QStringLiteral("esportare i dati adesso")); });
    std::vector<Figure> figures;
    TfrmAlbum editor;
    editor.lblFile->setText(fx.albumPath());

    // Memory first, before the other goals have left freed memory in the process to reuse.
    const qint64 added = peakResidentAdded(3, [&] { openAndExport(editor); });

    const double blocksRead = medianMillis(3, [&] { readInBlocks(fx.albumPath()); });
    // The grid's filling as the window runs it when shown: the album read and the view brought up
    // to date. The window itself is made and shown once beforehand.
    auto window = std::make_unique<TfrmExpAlbum>(&editor);
    window->show();
    const double grid = medianMillis(3, [&] { window->fillGrid(); });
    figures.push_back({QStringLiteral("export_grid"), grid, blocksRead, 6});

    // The export replaces "Confettia.xls" durably (a temporary file put on the disk and renamed
    // over it); so does the baseline, with the same number of bytes.
    const double exported = medianMillis(3, [&] { window->cmdEsporta->click(); });
    const qint64 fileBytes = QFileInfo(exportFilePath()).size();
    const QString blocksFile = exportFilePath() + QStringLiteral(".blocks");
    const double blocksWritten = medianMillis(3, [&] { writeDurably(blocksFile, fileBytes); });
    QFile::remove(blocksFile);
    figures.push_back({QStringLiteral("export_file"), exported, blocksWritten, 1.5});
    window.reset();

    figures.push_back({QStringLiteral("export_memory"), double(added), double(fx.albumBytes()), 1, Unit::Bytes});
    return figures;
}

const Register registered(50, exportGoals);

} // namespace
} // namespace bench
