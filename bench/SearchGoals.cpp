// The search and selected-photos windows on the large album: searches that list nothing and
// everything, the selected list, opening a listed card, and the memory a full list takes.
#include "Bench.h"

#include "core/editor/PreviewCache.h"
#include "core/store/StorePaths.h"
#include "ui/editor/Album.h"
#include "ui/search/Selezionate.h"
#include "ui/search/TrovaAlbum.h"
#include "ui/widgets/ClickThroughGuard.h"
#include "ui/widgets/PhotoView.h"

#include <QApplication>
#include <QMouseEvent>

#include <memory>

using namespace confettia;

namespace bench {
namespace {

// What a double click on a widget delivers: press, release, double click, release.
void doubleClick(QWidget *widget, const QPoint &at)
{
    const QPointF local(at);
    const QPointF global(widget->mapToGlobal(at));
    const QEvent::Type types[] = {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                                  QEvent::MouseButtonRelease};
    for (const QEvent::Type type : types) {
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, local, local, global, Qt::LeftButton, held, Qt::NoModifier);
        QApplication::sendEvent(widget, &event);
    }
}

std::vector<Figure> searchGoals(Fixture &fx)
{
    std::vector<Figure> figures;
    TfrmAlbum editor;
    editor.lblFile->setText(fx.albumPath());
    editor.lblNome->setText(fx.albumName());

    // The same bytes read as plainly as possible: the whole file in 1 MiB blocks.
    const double plainRead = medianMillis(5, [&] { readInBlocks(fx.albumPath()); });

    std::unique_ptr<TfrmTrovaAlbum> search;
    const auto newSearch = [&](const QString &titolo, const QString &fotografo, const QString &note) {
        search.reset();
        search = std::make_unique<TfrmTrovaAlbum>(&editor);
        search->lblMemory->setText(QStringLiteral("album"));
        search->txtTitolo->setText(titolo);
        search->txtFotografo->setText(fotografo);
        search->txtNote->setText(note);
    };

    // Memory first and in one run: a search after another reuses the heap the first one grew,
    // and would show almost nothing added.
    const qint64 added = peakResidentAdded(1, [&] {
        newSearch({}, {}, {});
        search->btnCerca->click();
        search.reset();
    });
    const double memory = double(added);

    // Three filters: most titles hold an "a", a quarter of the photographers "ross", no note
    // the words asked, so every card is read and no card listed.
    const double none = medianMillis(5, [&] { search->btnCerca->click(); },
                                     [&] { newSearch(QStringLiteral("a"), QStringLiteral("ross"), QStringLiteral("matrimonio in montagna")); });
    if (search->panContainer->count() != 0)
        qFatal("search_none listed %d cards", search->panContainer->count());
    figures.push_back({QStringLiteral("search_none"), none, plainRead, 2});

    const double all = medianMillis(5, [&] { search->btnCerca->click(); }, [&] { newSearch({}, {}, {}); });
    if (search->panContainer->count() != fx.cards())
        qFatal("search_all listed %d cards of %d", search->panContainer->count(), fx.cards());
    figures.push_back({QStringLiteral("search_all"), all, plainRead, 3});

    std::unique_ptr<TfrmSelezionate> selected;
    const double selectedList = medianMillis(5, [&] { selected->buildList(); }, [&] {
        selected.reset();
        selected = std::make_unique<TfrmSelezionate>(&editor);
    });
    if (selected->panContainer->count() == 0)
        qFatal("selected_list listed no card");
    selected.reset();
    figures.push_back({QStringLiteral("selected_list"), selectedList, plainRead, 3});

    // A card with a photo, double-clicked in the full list of a search shown on screen, until the
    // card and its photo are in the editor; against decoding that photo in full.
    const int position = std::min(5, fx.photoCards());
    const QString photo = PhotoPath(fx.albumName(), position);
    const double fullDecode = medianMillis(3, [&] { decodeInFull(photo); });
    QPoint at;
    const double open = medianMillis(5, [&] { doubleClick(search->panContainer->lstRecords->viewport(), at); }, [&] {
        newSearch({}, {}, {});
        search->show();
        search->btnCerca->click();
        ResultPanel *panel = search->panContainer;
        // A user reaches the list after the double-click interval that guards the new panel.
        if (auto *guard = panel->findChild<ClickThroughGuard *>())
            guard->release();
        int row = 0;
        while (panel->positionAt(row) != position)
            ++row;
        const QModelIndex index = panel->lstRecords->model()->index(row, 0);
        panel->lstRecords->scrollTo(index);
        at = panel->lstRecords->visualRect(index).center();
        // From a card far away, so that the photo is read on the double click instead of being
        // still held from the run before.
        editor.LastCard();
        editor.previews().waitUntilReady();
        editor.ClearCard();
    });
    if (editor.lblPosizione->text() != QString::number(position) || search->isVisible()
        || editor.imgFoto->image() == editor.imgBianco->image())
        qFatal("open_found did not open card %d with its photo", position);
    search.reset();
    figures.push_back({QStringLiteral("open_found"), open, fullDecode, 0.6});

    figures.push_back({QStringLiteral("search_memory"), memory, double(fx.albumBytes()), 0.5, Unit::Bytes});
    return figures;
}

const Register registered(20, searchGoals);

} // namespace
} // namespace bench
