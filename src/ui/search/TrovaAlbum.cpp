/*
 * Searches the album open in the editor with ten text filters and lists the cards that match. The
 * Filters table drives it: its rows create the fields, fix their order and tell search() which
 * card field each text is for. Two panels share one place in the window; a search that succeeds
 * swaps the filter panel for the result panel, while one that fails leaves the filters up for
 * another try. The opener's tag in lblMemory decides whether a chosen card may go into the editor.
 */
#include "ui/search/TrovaAlbum.h"

#include "core/search/CardListing.h"
#include "core/search/CardMatcher.h"
#include "core/system/Messages.h"
#include "ui/editor/Album.h"
#include "ui/output/ListPrint.h"

#include <QShowEvent>

using namespace confettia;

namespace {

const QString Waiting = QStringLiteral("Ricerca schede in corso. Attendere...");
const QString SummaryBefore = QStringLiteral("Il presente elenco contiene 0 schede.");
const QColor DarkCyan{0x00, 0x8B, 0x8B};

// One row of the filter panel. The pointers to members let a single loop create the widgets and
// store them in the window's named public fields. The numbers in the frame names do not follow the
// row order: the third row uses effCampo09.
struct FilterSpec
{
    QLineEdit *TfrmTrovaAlbum::*edit;
    QWidget *TfrmTrovaAlbum::*frame;
    const char *editName;
    const char *frameName;
    CardField field;
    // UTF-8, and must end in a colon: the last character is cut off to make the accessible name.
    const char *label;
};

// In the order of the panel, left then right, row by row; Enter moves on in this order too.
const FilterSpec Filters[] = {
    {&TfrmTrovaAlbum::txtTitolo, &TfrmTrovaAlbum::effCampo01, "txtTitolo", "effCampo01", CardField::Titolo, "Titolo foto:"},
    {&TfrmTrovaAlbum::txtDescrizione, &TfrmTrovaAlbum::effCampo02, "txtDescrizione", "effCampo02", CardField::Descrizione, "Descrizione:"},
    {&TfrmTrovaAlbum::txtData, &TfrmTrovaAlbum::effCampo09, "txtData", "effCampo09", CardField::Data, "Data scatto (gg/mm/aaaa):"},
    {&TfrmTrovaAlbum::txtLocation, &TfrmTrovaAlbum::effCampo10, "txtLocation", "effCampo10", CardField::Location, "Location:"},
    {&TfrmTrovaAlbum::txtFotografo, &TfrmTrovaAlbum::effCampo05, "txtFotografo", "effCampo05", CardField::Fotografo, "Fotografo:"},
    {&TfrmTrovaAlbum::txtFotocamera, &TfrmTrovaAlbum::effCampo06, "txtFotocamera", "effCampo06", CardField::Fotocamera, "Fotocamera:"},
    {&TfrmTrovaAlbum::txtAbiti, &TfrmTrovaAlbum::effCampo07, "txtAbiti", "effCampo07", CardField::Abiti, "Codice identificativo:"},
    {&TfrmTrovaAlbum::txtTrucco, &TfrmTrovaAlbum::effCampo08, "txtTrucco", "effCampo08", CardField::Trucco, "Pubblicazioni:"},
    {&TfrmTrovaAlbum::txtGiudizio, &TfrmTrovaAlbum::effCampo03, "txtGiudizio", "effCampo03", CardField::Giudizio, "Giudizio:"},
    {&TfrmTrovaAlbum::txtNote, &TfrmTrovaAlbum::effCampo04, "txtNote", "effCampo04", CardField::Note, "Note:"},
};

// Replaces the label's whole style sheet, so any style set on it before is lost. The colour goes
// in as hex, "#008b8b" for DarkCyan.
void colour(QLabel *label, const QColor &c)
{
    label->setStyleSheet(QStringLiteral("color: %1;").arg(c.name()));
}

} // namespace

TfrmTrovaAlbum::TfrmTrovaAlbum(TfrmAlbum *editor)
    : FixedDialog(editor, QStringLiteral(" Trova foto in album"), QSize(862, 560), Centre::Screen), m_editor(editor)
{
    setObjectName(QStringLiteral("frmTrovaAlbum"));
    setGradient(Qt::black, Qt::white);
    // Works out at (14, 15). Both panels get this point, so nothing shifts when one takes the
    // other's place.
    const QPoint sheetAt((862 - Sheet::Size.width()) / 2, (560 - Sheet::Size.height()) / 2);

    panAvvio = new Sheet(this, QStringLiteral("panAvvio"));
    panAvvio->move(sheetAt);
    buildFilterPanel();

    panContainer = new ResultPanel(this, editor, QStringLiteral("trova_intestazione"), SearchListTitle);
    panContainer->move(sheetAt);
    makePicture(panContainer, QStringLiteral("imgIstruzioniTrova"), QStringLiteral("trova_istruzioni_elenco"),
                ResultPanel::instructionsArea());
    lblTrovate = makeLabel(panContainer, QStringLiteral("lblTrovate"), SummaryBefore, ResultPanel::summaryArea(),
                           namedFont(QStringLiteral("Verdana"), 10, true));
    colour(lblTrovate, DarkCyan);
    // lblMemory does not exist yet at this point; the condition reads it only when called, and so
    // sees the tag as it stands then.
    panContainer->setLoadCondition([this] { return lblMemory->text() == QLatin1String("album"); });
    connect(panContainer, &ResultPanel::closeRequested, this, &FixedDialog::closeDialog);
    // Hidden explicitly, or it would appear together with the dialog and cover the filters.
    panContainer->hide();
    m_resultGuard = new ClickThroughGuard(panContainer);

    lblMemory = makeHiddenLabel(this, QStringLiteral("lblMemory"));
    lblConta = makeHiddenLabel(this, QStringLiteral("lblConta"));
    lblConta->setText(QStringLiteral("0"));
}

void TfrmTrovaAlbum::buildFilterPanel()
{
    makePicture(panAvvio, QStringLiteral("imgIstruzioni"), QStringLiteral("trova_istruzioni"), {16, 10, 801, 80});
    // The area behind the filters: light grey-blue at the top fading to white.
    makeGradientBox(panAvvio, {16, 98, 801, 372}, QColor(0xC9, 0xD7, 0xE6), Qt::white, QStringLiteral("shpCampi"));
    makePicture(panAvvio, QStringLiteral("icoStriscia"), QStringLiteral("trova_striscia"), {16, 98, 110, 372});

    const QFont labelFont = namedFont(QStringLiteral("Verdana"), 9, true);
    const QFont editFont = namedFont(QStringLiteral("Verdana"), 12, true);
    for (int i = 0; i < int(std::size(Filters)); ++i) {
        const FilterSpec &f = Filters[i];
        // Even rows of the table go left, odd ones right, and each pair moves down 72 pixels: i =
        // 5 gives x = 488 and y = 108 + 2 * 72 = 252.
        const int x = i % 2 == 0 ? 152 : 488;
        const int y = 108 + (i / 2) * 72;
        auto *edit = new QLineEdit(panAvvio);
        edit->setObjectName(QString::fromLatin1(f.editName));
        edit->setGeometry(x, y + 22, 320, 22);
        edit->setFont(editFont);
        QString label = QString::fromUtf8(f.label);
        QLabel *caption = makeLabel(panAvvio, QString(), label, {x, y, 320, 18}, labelFont);
        caption->setBuddy(edit);
        // Done after the caption is made, which keeps its colon: "Titolo foto:" is shown, "Titolo
        // foto" is the accessible name.
        label.chop(1);
        edit->setAccessibleName(label);
        // Lets eventFilter() see Enter before the field does.
        edit->installEventFilter(this);
        QWidget *frame = attachFocusFrame(edit, QString::fromLatin1(f.frameName));
        // Four pixels more on each side: a field of 320 x 22 gets a frame of 328 x 30.
        frame->setGeometry(edit->geometry().adjusted(-4, -4, 4, 4));
        this->*(f.edit) = edit;
        this->*(f.frame) = frame;
    }
    // Valid only after the loop above, which fills the members that filterEdits() reads.
    const QList<QLineEdit *> edits = filterEdits();
    for (qsizetype i = 1; i < edits.size(); ++i)
        setTabOrder(edits.at(i - 1), edits.at(i));

    btnAnnulla = makeTextButton(panAvvio, QStringLiteral("btnAnnulla"), QStringLiteral("Chiudi"), {16, 484, 130, 32});
    btnCerca = makeTextButton(panAvvio, QStringLiteral("btnCerca"), QStringLiteral("Cerca"), {687, 484, 130, 32});
    // Ends the tab chain with "Cerca" before "Chiudi", though the buttons are created the other
    // way round.
    setTabOrder(edits.last(), btnCerca);
    setTabOrder(btnCerca, btnAnnulla);
    lblAttendere = makeLabel(panAvvio, QStringLiteral("lblAttendere"), Waiting, {152, 489, 520, 22},
                             namedFont(QStringLiteral("Verdana"), 10, true));
    lblAttendere->setAlignment(Qt::AlignCenter);
    colour(lblAttendere, DarkCyan);
    lblAttendere->hide();

    connect(btnAnnulla, &QPushButton::clicked, this, &FixedDialog::closeDialog);
    connect(btnCerca, &QPushButton::pressed, lblAttendere, &QLabel::show);
    connect(btnCerca, &QPushButton::clicked, this, &TfrmTrovaAlbum::search);
}

QList<QLineEdit *> TfrmTrovaAlbum::filterEdits() const
{
    QList<QLineEdit *> edits;
    for (const FilterSpec &f : Filters)
        edits << this->*(f.edit);
    return edits;
}

void TfrmTrovaAlbum::search()
{
    // Painted by the press of the button, or by the first pulse of a long read.
    lblAttendere->show();

    // All ten filters are passed on, blank ones too; how many count is the matcher's answer, kept
    // in lblConta.
    QList<FieldFilter> filters;
    for (const FilterSpec &f : Filters)
        filters.append({f.field, (this->*(f.edit))->text()});
    const CardMatcher matcher(filters);
    lblConta->setText(QString::number(matcher.requiredCount()));
    // Drops the lines of an earlier search, so a failed read leaves no old results in the panel.
    panContainer->clear();

    CardListing listing;
    {
        BusyWhileReading busy;
        listing = listCards(trimmed(m_editor->lblFile->text()),
                            [&matcher](const TScheda &card) { return matcher.matches(card); }, busy.pulse());
    }
    // Cards read before the failure are dropped with the listing, whereas the selected-photos
    // window shows them.
    if (!listing.status) {
        // The search can be tried again from the filters.
        lblAttendere->hide();
        ShowPlainMessage(ArchiveAccessError);
        return;
    }
    // Counted before the move, after which the size of listing.cards can no longer be relied on.
    const qsizetype found = qsizetype(listing.cards.size());
    panContainer->setCards(std::move(listing.cards));
    lblTrovate->setText(QStringLiteral("Il presente riepilogo contiene %1 schede.").arg(found));

    panContainer->show();
    // Armed as soon as the panel is up, because the second click of a double click may be the very
    // next event.
    m_resultGuard->arm();
    // Takes lblAttendere out of sight too, as its child. The focus is set after this, since Qt
    // moves the focus by itself when the widget holding it is hidden.
    panAvvio->hide();
    panContainer->txtTrova->clear();
    panContainer->txtTrova->setFocus();
}

void TfrmTrovaAlbum::showEvent(QShowEvent *event)
{
    FixedDialog::showEvent(event);
    if (event->spontaneous())
        return;
    // Only the find is reset; filters and results stay as the last use left them.
    panContainer->resetFind();
    txtTitolo->setFocus();
}

bool TfrmTrovaAlbum::eventFilter(QObject *watched, QEvent *event)
{
    if (isEnterKey(event)) {
        const QList<QLineEdit *> edits = filterEdits();
        // Any other watched object gives a null pointer or an unknown field, so indexOf() returns
        // -1 and the event goes to the base class.
        const qsizetype at = edits.indexOf(qobject_cast<QLineEdit *>(watched));
        if (at >= 0) {
            // Wraps round: from the last field, 9, (9 + 1) % 10 leads back to 0. Returning true
            // swallows the key, so Enter cannot also press a default button of the dialog.
            edits.at((at + 1) % edits.size())->setFocus();
            return true;
        }
    }
    return FixedDialog::eventFilter(watched, event);
}
