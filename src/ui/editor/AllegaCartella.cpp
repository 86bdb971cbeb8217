/*
 * Lets the user attach up to three files to a card: a chosen file is copied into the attachment
 * store, and the slot keeps only the file name of that copy. loadFromEditor fills the slots from
 * the card editor's labels and sets a tag, the slot handlers change just this window's fields, and
 * apply writes them back to the labels. The copying stands outside that exchange: browse writes to
 * the store at once, so a file copied before a cancel stays there.
 */
#include "ui/editor/AllegaCartella.h"

#include "core/system/Desktop.h"
#include "core/system/FileSync.h"
#include "core/system/Messages.h"
#include "core/system/OpenURL.h"
#include "ui/editor/Album.h"
#include "core/store/Scheda.h"
#include "core/store/StorePaths.h"

#include <QFile>
#include <QFileInfo>

#include <limits>

using namespace confettia;

namespace {

// With the system's text of the failure in brackets, when there is one.
QString copyFailed(const QString &systemText = QString())
{
    // Kept without its final full stop, because the stop goes after the bracket when there is one:
    // a system text "disk full" ends the message with "allegati (disk full)."
    const QString text = QStringLiteral(
        "Attenzione: non è stato possibile copiare il file selezionato nella cartella degli allegati");
    // Both values go into one arg call, which fills the markers in a single pass, so a system text
    // that itself contains %1 is not substituted into.
    return systemText.isEmpty() ? text + QLatin1Char('.') : QStringLiteral("%1 (%2).").arg(text, systemText);
}
const QString OverwriteQuestion = QStringLiteral(
    "Attenzione: nella cartella dei documenti allegati è presente un file con lo stesso nome.\r\n\r\n"
    "Si vuole sovrascrivere il file esistente?");

bool sameFile(const QString &a, const QString &b)
{
    // canonicalFilePath resolves links and dot segments, so two spellings of one file compare
    // equal. It is empty for a file that does not exist; without the isEmpty test two missing
    // files would count as the same one.
    const QString ca = QFileInfo(a).canonicalFilePath();
    return !ca.isEmpty() && ca == QFileInfo(b).canonicalFilePath();
}

} // namespace

// m_editor is a plain pointer that loadFromEditor and apply follow, so the editor must still exist
// when either is called.
TfrmAllegaCartella::TfrmAllegaCartella(TfrmAlbum *editor)
    : FixedDialog(editor, QStringLiteral(" Allega file"), QSize(634, 534), Centre::Screen), m_editor(editor)
{
    setObjectName(QStringLiteral("frmAllegaCartella"));
    setGradient(QColor(0xD3, 0xD3, 0xD3), Qt::white);

    makeBox(this, QRect(8, 8, 618, 518), Qt::white, QStringLiteral("bkgFoglio"));
    makePicture(this, QStringLiteral("imgLogo"), QStringLiteral("allega_logo"), QRect(17, 14, 600, 80));

    // Boxes 116 high at steps of 124 leave gaps of 8: the tops are 104, 228 and 352, and the last
    // box ends at 468, above the buttons at 482.
    for (int slot = 0; slot < 3; ++slot)
        buildSlot(slot, 104 + slot * 124);

    btnAnnulla = new QPushButton(QStringLiteral("Annulla"), this);
    btnAnnulla->setObjectName(QStringLiteral("btnAnnulla"));
    btnAnnulla->setAccessibleName(btnAnnulla->text());
    btnAnnulla->setGeometry(382, 482, 100, 32);
    // Qt makes push buttons in a QDialog auto-default, which lets Enter in a text field press one.
    // It is turned off here and on the other buttons, so that Enter in a description does not
    // close the window or open a file dialog.
    btnAnnulla->setAutoDefault(false);
    connect(btnAnnulla, &QPushButton::clicked, this, &TfrmAllegaCartella::cancel);

    btnApplica = new QPushButton(QStringLiteral("Applica e chiudi"), this);
    btnApplica->setObjectName(QStringLiteral("btnApplica"));
    btnApplica->setAccessibleName(btnApplica->text());
    btnApplica->setGeometry(490, 482, 127, 32);
    btnApplica->setAutoDefault(false);
    connect(btnApplica, &QPushButton::clicked, this, &TfrmAllegaCartella::apply);

    // Holds the caller tag that loadFromEditor writes and apply tests.
    lblMemory = makeHiddenLabel(this, QStringLiteral("lblMemory"));
}

void TfrmAllegaCartella::buildSlot(int slot, int top)
{
    // Slot 1 gives nn "02" and nth "2° file allegato", so the object names match the members, such
    // as txtFile02.
    const QString nn = QStringLiteral("%1").arg(slot + 1, 2, 10, QLatin1Char('0'));
    const QString nth = QString::number(slot + 1) + QStringLiteral("° file allegato");
    const QFont labelFont = namedFont(QStringLiteral("Verdana"), 9, true);
    const QFont editFont = namedFont(QStringLiteral("Verdana"), 10);

    // ARGB FFA8CAE5 at the top fading to white at the bottom.
    QWidget *box = makeGradientBox(this, QRect(17, top, 600, 116), Colours::PanelTop, Qt::white,
                                   QStringLiteral("shpFile") + nn);

    auto *nameLabel = makeLabel(box, QStringLiteral("lblNomeFile") + nn, QStringLiteral("Nome ") + nth + QLatin1Char(':'),
                                QRect(10, 8, 330, 18), labelFont);
    auto *name = new QLineEdit(box);
    name->setObjectName(QStringLiteral("txtFile") + nn);
    name->setGeometry(10, 28, 330, 26);
    name->setFont(editFont);
    // Keeps the user from typing a name that has no copy in the store; setText still works on a
    // read-only field.
    name->setReadOnly(true);
    name->setAccessibleName(QStringLiteral("Nome ") + nth);
    QPalette grey = name->palette();
    grey.setColor(QPalette::Text, Qt::gray);
    name->setPalette(grey);
    nameLabel->setBuddy(name);

    auto *remove = makePictureButton(box, QStringLiteral("imgCancella") + nn, QStringLiteral("icon_cancella"),
                                     QStringLiteral("Rimuovi ") + nth, QRect(346, 30, 22, 22));
    remove->setIconSize(QSize(22, 22));

    auto *browseButton = new QPushButton(QStringLiteral("Sfoglia..."), box);
    browseButton->setObjectName(QStringLiteral("btnSfoglia") + nn);
    browseButton->setAccessibleName(browseButton->text());
    browseButton->setGeometry(378, 27, 100, 28);
    browseButton->setAutoDefault(false);

    auto *open = new QPushButton(QStringLiteral("Apri"), box);
    open->setObjectName(QStringLiteral("btnApri") + nn);
    open->setAccessibleName(open->text());
    open->setGeometry(486, 27, 100, 28);
    open->setAutoDefault(false);
    // Matches the empty name field: textChanged is emitted only on a change, so nothing would
    // disable the button at the start.
    open->setEnabled(false);

    auto *descLabel = makeLabel(box, QStringLiteral("lblDescFile") + nn,
                                QStringLiteral("Descrizione ") + nth + QLatin1Char(':'), QRect(10, 62, 400, 18),
                                labelFont);
    auto *description = new QLineEdit(box);
    description->setObjectName(QStringLiteral("txtDesc") + nn);
    description->setGeometry(10, 82, 576, 26);
    description->setFont(editFont);
    // The window takes a description of any length; the card keeps what fits its field.
    description->setMaxLength(std::numeric_limits<int>::max());
    description->setAccessibleName(QStringLiteral("Descrizione ") + nth);
    descLabel->setBuddy(description);

    // textChanged also follows setText and clear, so loading, browsing and removing all keep
    // "Apri" in step without touching it themselves.
    connect(name, &QLineEdit::textChanged, open,
            [open](const QString &text) { open->setEnabled(!trimmed(text).isEmpty()); });
    connect(remove, &QToolButton::clicked, this, [this, slot] { removeName(slot); });
    connect(browseButton, &QPushButton::clicked, this, [this, slot] { browse(slot); });
    connect(open, &QPushButton::clicked, this, [this, slot] { openStored(slot); });

    // Addresses of the members, so that the slot index picks which one to fill. The order must
    // agree with slotAt, and slot must be 0 to 2, as the index is not checked.
    QLineEdit **names[] = {&txtFile01, &txtFile02, &txtFile03};
    QLineEdit **descriptions[] = {&txtDesc01, &txtDesc02, &txtDesc03};
    QToolButton **removes[] = {&imgCancella01, &imgCancella02, &imgCancella03};
    QPushButton **browses[] = {&btnSfoglia01, &btnSfoglia02, &btnSfoglia03};
    QPushButton **opens[] = {&btnApri01, &btnApri02, &btnApri03};
    *names[slot] = name;
    *descriptions[slot] = description;
    *removes[slot] = remove;
    *browses[slot] = browseButton;
    *opens[slot] = open;
}

// Any index other than 0 and 1 gives the third slot.
TfrmAllegaCartella::Slot TfrmAllegaCartella::slotAt(int slot) const
{
    switch (slot) {
    case 0: return {txtFile01, txtDesc01, btnApri01};
    case 1: return {txtFile02, txtDesc02, btnApri02};
    default: return {txtFile03, txtDesc03, btnApri03};
    }
}

void TfrmAllegaCartella::loadFromEditor()
{
    // The tag apply asks for before it writes anything to the editor.
    lblMemory->setText(QStringLiteral("album"));
    txtFile01->setText(trimmed(m_editor->lblFile01->text()));
    txtDesc01->setText(trimmed(m_editor->lblDesc01->text()));
    txtFile02->setText(trimmed(m_editor->lblFile02->text()));
    txtDesc02->setText(trimmed(m_editor->lblDesc02->text()));
    txtFile03->setText(trimmed(m_editor->lblFile03->text()));
    txtDesc03->setText(trimmed(m_editor->lblDesc03->text()));
}

void TfrmAllegaCartella::browse(int slot)
{
    FileDialogRequest request;
    request.title = QStringLiteral("Selezionare il file da allegare:");
    request.filters = QStringList{QStringLiteral("Tutti i file (*.*)")};
    const QString chosen = Desktop::instance().openFileName(request);
    if (chosen.isEmpty())
        return;

    const QString name = attachmentFileName(QFileInfo(chosen).fileName());
    // The field changes on three outcomes: the file already is the stored one, the user keeps the
    // existing file, or the copy succeeds. Each failure returns earlier and leaves the slot's
    // former name.
    QLineEdit *slotName = slotAt(slot).name;

    // The slot names a file only once its copy is in the store: a name without its copy would
    // make "Apri" open another card's file of the same name, or nothing.
    if (const Status store = ensureStoreFolder(AttachmentStoreFolder); !store) {
        ShowNotice(NoticeKind::Warning, copyFailed(store.error()));
        return;
    }
    const QString stored = AttachmentPath(name);
    if (stored.isEmpty()) {
        ShowNotice(NoticeKind::Warning, copyFailed());
        return;
    }
    // Chosen from the store itself: the stored copy already is the file, and copying a file over
    // itself would empty it.
    if (sameFile(chosen, stored)) {
        slotName->setText(name);
        return;
    }
    const QFileInfo existing(stored);
    // Asked only when a file, not a folder, holds the name, with No as the default answer.
    if (existing.exists() && !existing.isDir() && !AskYesNo(OverwriteQuestion, DefaultAnswer::No)) {
        // The store keeps the file it had under that name, and the slot names it.
        slotName->setText(name);
        return;
    }
    // Through a temporary file beside the stored one, so a failed copy leaves the old stored file
    // (or nothing) in place.
    if (const Status copied = copyFileReplacing(chosen, stored); !copied) {
        ShowNotice(NoticeKind::Warning, copyFailed(copied.error()));
        return;
    }
    slotName->setText(name);
}

void TfrmAllegaCartella::openStored(int slot)
{
    // An empty path means there is nothing to open, and the call ends without a notice.
    const QString stored = AttachmentPath(trimmed(slotAt(slot).name->text()));
    if (stored.isEmpty())
        return;
    TMisc::Open(QLatin1Char('"') + stored + QLatin1Char('"'));
}

void TfrmAllegaCartella::removeName(int slot)
{
    // Only the name goes: the description stays in its field and the copy stays in the store.
    slotAt(slot).name->clear();
}

void TfrmAllegaCartella::apply()
{
    // Without the tag the window neither writes to the editor nor closes.
    if (trimmed(lblMemory->text()) != QLatin1String("album"))
        return;
    // All six labels are rewritten, so a slot that was cleared also clears its label.
    m_editor->lblFile01->setText(trimmed(txtFile01->text()));
    m_editor->lblDesc01->setText(trimmed(txtDesc01->text()));
    m_editor->lblFile02->setText(trimmed(txtFile02->text()));
    m_editor->lblDesc02->setText(trimmed(txtDesc02->text()));
    m_editor->lblFile03->setText(trimmed(txtFile03->text()));
    m_editor->lblDesc03->setText(trimmed(txtDesc03->text()));
    closeDialog();
}

void TfrmAllegaCartella::cancel()
{
    // The labels were not touched since the window was filled, so there is nothing to restore.
    closeDialog();
}
