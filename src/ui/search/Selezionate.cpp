#include "ui/search/Selezionate.h"

#include "core/search/CardListing.h"
#include "core/search/CardMatcher.h"
#include "ui/editor/Album.h"
#include "ui/output/ListPrint.h"

#include <QShowEvent>

using namespace confettia;

TfrmSelezionate::TfrmSelezionate(TfrmAlbum *editor)
    : FixedDialog(editor, QStringLiteral(" Elenco foto selezionate"), QSize(862, 560), Centre::Screen), m_editor(editor)
{
    setObjectName(QStringLiteral("frmSelezionate"));
    setGradient(Qt::black, Qt::white);

    panContainer = new ResultPanel(this, editor, QStringLiteral("selezionate_intestazione"), SelectedListTitle);
    panContainer->move((862 - Sheet::Size.width()) / 2, (560 - Sheet::Size.height()) / 2);
    const QRect area = ResultPanel::instructionsArea();
    const QFont font = namedFont(QStringLiteral("Verdana"), 9);
    makeLabel(panContainer, QStringLiteral("lblIstruzioni1"),
              QStringLiteral("Immettere una o più parole consecutive presenti nella scheda in elenco da cercare e "
                             "premere il pulsante Trova."),
              {area.x(), area.y() + 4, area.width(), 20}, font);
    makeLabel(panContainer, QStringLiteral("lblIstruzioni2"),
              QStringLiteral("Per spostarsi sulla voce successiva contenente la stessa chiave di ricerca, fare di "
                             "nuovo clic su Trova."),
              {area.x(), area.y() + 26, area.width(), 20}, font);
    connect(panContainer, &ResultPanel::closeRequested, this, &FixedDialog::closeDialog);
}

void TfrmSelezionate::buildList()
{
    panContainer->resetFind();
    panContainer->clear();
    CardListing listing;
    {
        BusyWhileReading busy;
        listing = listCards(trimmed(m_editor->lblFile->text()), isSelectedCard, busy.pulse());
    }
    panContainer->setCards(std::move(listing.cards));
    panContainer->txtTrova->setFocus();
}

void TfrmSelezionate::showEvent(QShowEvent *event)
{
    FixedDialog::showEvent(event);
    if (!event->spontaneous())
        buildList();
}
