/*
 * Lays out the window shared by the card print and preview dialogs and turns the editor's current
 * contents into a report page. The photo is taken when the window is first shown, the text fields
 * when the action button is pressed. That press fills the report, prepares it and passes it to the
 * subclass through output(), which is the one step that differs in behaviour; everything else that
 * varies comes from the look passed to the constructor.
 */
#include "ui/output/CardOutputDialog.h"

#include "core/output/CardReport.h"
#include "core/output/PreparedReport.h"
#include "core/system/Messages.h"
#include "ui/editor/Album.h"
#include "ui/widgets/Artwork.h"

#include <QLinearGradient>

namespace confettia {

namespace {

const QSize ClientSize(364, 287);
// The fallback picture is drawn at four times its 297 x 184 size, so that it stays sharp on paper.
const QSize FallbackSize(297 * 4, 184 * 4);

// The editor's fields that fill the page, besides the album name.
const struct
{
    // Each row pairs a page member with the editor field that supplies it, both as pointers to
    // members, so a single loop copies them all. A text field missing from this table stays empty
    // on the page.
    QString CardPage::*page;
    QLineEdit *TfrmAlbum::*editor;
} EditorFields[] = {
    {&CardPage::titolo, &TfrmAlbum::txtTitolo},
    {&CardPage::data, &TfrmAlbum::txtData},
    {&CardPage::descrizione, &TfrmAlbum::txtDescrizione},
    {&CardPage::location, &TfrmAlbum::txtLocation},
    {&CardPage::fotografo, &TfrmAlbum::txtFotografo},
    {&CardPage::fotocamera, &TfrmAlbum::txtFotocamera},
    {&CardPage::fotoritocco, &TfrmAlbum::txtFotoritocco},
    {&CardPage::abiti, &TfrmAlbum::txtAbiti},
    {&CardPage::accessori, &TfrmAlbum::txtAccessori},
    {&CardPage::trucco, &TfrmAlbum::txtTrucco},
    {&CardPage::giudizio, &TfrmAlbum::txtGiudizio},
    {&CardPage::note, &TfrmAlbum::txtNote},
};

} // namespace

// The report starts as the stored template and is filled later. The failure text is copied because
// the look itself is not kept after construction.
CardOutputDialog::CardOutputDialog(TfrmAlbum *editor, const CardOutputLook &look)
    : FixedDialog(editor, QString::fromUtf8(look.caption), ClientSize, Centre::Owner),
      repDocumento(cardReportTemplate()), m_editor(editor), m_failure(QString::fromUtf8(look.failure))
{
    setObjectName(QString::fromLatin1(look.objectName));
    setGradient(Colours::GradientBlue, Qt::white);

    shpSfondo = makeBox(this, QRect(18, 18, 326, 215), Qt::white, QStringLiteral("shpSfondo"));
    icoInf01 = makePicture(this, QStringLiteral("icoInf01"), QString::fromLatin1(look.headingArt),
                           QRect(QPoint(28, 28), look.headingSize));
    icoInf01->setAccessibleName(QString::fromUtf8(look.headingText));
    imgLogo01 = makePicture(this, QStringLiteral("imgLogo01"), QStringLiteral("stampa_logo"), QRect(280, 31, 51, 81));
    if (look.gradientSeparator) {
        shpSepara = makeBox(this, QRect(26, 120, 311, 6), Qt::white, QStringLiteral("shpSepara"));
        QLinearGradient fade(0, 0, 0, 1);
        // Coordinates are fractions of the painted box, so 0 to 1 runs from its top edge to its
        // bottom edge whatever its height in pixels.
        fade.setCoordinateMode(QGradient::ObjectBoundingMode);
        fade.setColorAt(0, Colours::SteelBlue);
        fade.setColorAt(1, Qt::white);
        QPalette palette = shpSepara->palette();
        palette.setBrush(QPalette::Window, fade);
        shpSepara->setPalette(palette);
    } else {
        shpSepara = makeBox(this, QRect(26, 120, 311, 4), Colours::GradientBlue, QStringLiteral("shpSepara"));
    }
    shpSepara->raise(); // above the white panel
    imgSezione04 = makePicture(this, QStringLiteral("imgSezione04"), QString::fromLatin1(look.printerArt),
                               QRect(QPoint(30, 140), look.printerSize));
    icoInf02 = makePicture(this, QStringLiteral("icoInf02"), QString::fromLatin1(look.instructionArt), look.instructionAt);
    icoInf02->setAccessibleName(QString::fromUtf8(look.instructionText));

    btnAnnulla = makeTextButton(this, QStringLiteral("btnAnnulla"), QStringLiteral("Annulla"), QRect(18, 243, 145, 28), ButtonLook::Plain);
    btnStampa = makeTextButton(this, QStringLiteral("btnStampa"), QString::fromUtf8(look.actionCaption), QRect(200, 243, 145, 28), ButtonLook::Plain);
    connect(btnAnnulla, &QPushButton::clicked, this, &CardOutputDialog::btnAnnullaClick);
    connect(btnStampa, &QPushButton::clicked, this, &CardOutputDialog::btnStampaClick);
}

CardOutputDialog::~CardOutputDialog() = default;

// Show events can come more than once, for instance when a minimised window is restored. The flag
// keeps the photo taken the first time.
void CardOutputDialog::showEvent(QShowEvent *event)
{
    FixedDialog::showEvent(event);
    if (!m_photoTaken)
        FormShow();
}

void CardOutputDialog::FormShow()
{
    // The photo keeps its original (the JPEG bytes or the full picture), so that the print can
    // decode it at the size the paper needs rather than enlarge the editor's preview.
    m_photo = m_editor->photo();
    m_fallback = Artwork::image(QStringLiteral("stampa_foto"), FallbackSize);
    m_photoTaken = true;
}

void CardOutputDialog::btnAnnullaClick()
{
    closeDialog();
}

// Also works if the window was never shown, because the photo is then taken here. Text is read at
// this moment, so it reflects the fields as they stand at the press.
void CardOutputDialog::btnStampaClick()
{
    if (!m_photoTaken)
        FormShow();
    CardPage page;
    page.nome = m_editor->lblNome->text();
    // Both member pointers are applied in one statement: for the first row this is page.titolo =
    // m_editor->txtTitolo->text().
    for (const auto &field : EditorFields)
        page.*(field.page) = (m_editor->*(field.editor))->text();
    page.photo = cardPhotoPicture(m_photo, m_fallback);

    // One status carries both stages: if filling fails, output() is not called and the same
    // warning covers it.
    Status done = fillCardReport(repDocumento, page);
    if (done)
        done = output(prepareReport(repDocumento));
    // The user sees the dialog's own fixed text, not the error held in the status. The window
    // closes after a failure as well, so another attempt means opening it again.
    if (!done)
        ShowNotice(NoticeKind::Warning, m_failure);
    closeDialog();
}

} // namespace confettia
