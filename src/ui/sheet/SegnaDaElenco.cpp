/*
 * Builds the dialog and turns the names in its text box into marks on an album. Loading a file
 * only fills the box, and mark() reads the box when pressed, so typed, pasted and loaded lists
 * take the same path. There the names become a plan, the user is asked if marks would be lost, and
 * the plan is applied; this repeats while the album changes in between. The outcome then goes
 * through the static text functions, which need no dialog, into one closing box. The dialog is
 * accepted only after that box.
 */
#include "ui/sheet/SegnaDaElenco.h"

#include "core/gallery/GalleryList.h"
#include "core/gallery/GalleryNotes.h"
#include "core/sheet/MarkList.h"
#include "core/system/Desktop.h"
#include "core/system/Messages.h"
#include "ui/widgets/HoverHints.h"

#include <QApplication>

using namespace confettia;

namespace {

const QString Caption = QStringLiteral(" Segna da elenco");
const QString EmptyList = QStringLiteral(
    "Attenzione: per segnare le foto è necessario indicare l'elenco dei file scelti.");
// %1: the system's text of the failure.
const QString FileUnreadable = QStringLiteral("Attenzione: non è stato possibile leggere il file selezionato (%1).");

const QString ReadyText = QStringLiteral("Incollare o scrivere i nomi dei file scelti, oppure caricarli da un file.");
// %1: the notes of the couple's gallery list.
const QString NotesQuestion = QStringLiteral("Le note degli sposi: %1. Aggiungerle al campo Note delle schede?");

// The outer boxes are placed by hand for this size: 12 + 576 + 12 fills the width and 456 + 32 +
// 12 the height. Changing it means moving them too.
const QSize ClientSize(600, 500);

} // namespace

TfrmSegnaDaElenco::TfrmSegnaDaElenco(QWidget *owner, QString albumPath)
    : FixedDialog(owner, Caption, ClientSize, Centre::Owner), m_albumPath(std::move(albumPath))
{
    setObjectName(QStringLiteral("frmSegnaDaElenco"));
    setGradient(Colours::GradientBlue, Qt::white);

    QWidget *sheet = makeBox(this, QRect(12, 12, 576, 436), Qt::white, QStringLiteral("shpSfondo"));
    // ARGB FFA8CAE5 at the top fading to white, as the boxes of the other dialogs.
    QWidget *band = makeGradientBox(sheet, QRect(8, 8, 560, 420), Colours::PanelTop, Qt::white, QStringLiteral("shpElenco"));

    lblElenco = makeLabel(band, QStringLiteral("lblElenco"), QStringLiteral("Elenco dei file"), QRect(12, 10, 400, 20),
                          namedFont(QStringLiteral("Verdana"), 10, true));
    txtElenco = new QPlainTextEdit(band);
    txtElenco->setObjectName(QStringLiteral("txtElenco"));
    txtElenco->setGeometry(12, 34, 536, 290);
    txtElenco->setFont(namedFont(QStringLiteral("Verdana"), 10));
    txtElenco->setAccessibleName(lblElenco->text());
    // Each line of the list stays one line on screen, so a long file name is not broken in two.
    txtElenco->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Tab leaves the box for the next control instead of typing a tab, which the tab order set
    // below relies on.
    txtElenco->setTabChangesFocus(true);
    applyFocusHighlight(txtElenco);
    lblElenco->setBuddy(txtElenco);

    btnCarica = makeTextButton(band, QStringLiteral("btnCarica"), QStringLiteral("Carica da file..."), QRect(12, 336, 170, 30), ButtonLook::Plain);
    chkTogliSegno = new QCheckBox(QStringLiteral("Togli il segno alle altre foto"), band);
    chkTogliSegno->setObjectName(QStringLiteral("chkTogliSegno"));
    chkTogliSegno->setAccessibleName(chkTogliSegno->text());
    chkTogliSegno->setGeometry(196, 338, 352, 26);
    chkTogliSegno->setFont(namedFont(QStringLiteral("Verdana"), 10));
    chkTogliSegno->setCursor(Qt::PointingHandCursor);

    btnAnnulla = makeTextButton(band, QStringLiteral("btnAnnulla"), QStringLiteral("Annulla"), QRect(248, 380, 145, 30), ButtonLook::Plain);
    // Positions count from the band's corner, not the dialog's. The right edge, 403 + 145 = 548,
    // lines up with the list's, 12 + 536.
    btnSegna = makeTextButton(band, QStringLiteral("btnSegna"), QStringLiteral("Segna"), QRect(403, 380, 145, 30), ButtonLook::Plain);

    QWidget *infoBand = makeBox(this, QRect(12, 456, 576, 32), Colours::SlateBlue, QStringLiteral("shpInfo"));
    // A child of the dialog like infoBand, not of infoBand itself, so its position counts from the
    // dialog's corner. Being created later, it is stacked above the band.
    lblInfo = makeLabel(this, QStringLiteral("lblInfo"), ReadyText, QRect(20, 462, 560, 20),
                        namedFont(QStringLiteral("Tahoma"), 10));
    lblInfo->setStyleSheet(QStringLiteral("color: white;"));

    // The hints object takes the label as its parent and is destroyed with it, so the label must
    // exist first and nothing here deletes the hints.
    m_hints = new HoverHints(lblInfo);
    m_hints->setHint(txtElenco, QStringLiteral(
        "I nomi dei file, separati da spazi, virgole, punti e virgola o a capo, oppure l'elenco inviato dalla galleria degli sposi."));
    m_hints->setHint(btnCarica, QStringLiteral("Carica l'elenco da un file di testo."));
    m_hints->setHint(chkTogliSegno, QStringLiteral("Le foto che non sono nell'elenco non saranno più segnate."));
    m_hints->setHint(btnAnnulla, QStringLiteral("Chiude senza segnare nessuna foto."));
    m_hints->setHint(btnSegna, QStringLiteral("Segna le foto dell'elenco nell'album."));
    for (QWidget *surface : {static_cast<QWidget *>(this), sheet, band, infoBand})
        m_hints->clearOver(surface);

    // Each call places the second widget right after the first, so the pairs must form one chain
    // in this order.
    setTabOrder(txtElenco, btnCarica);
    setTabOrder(btnCarica, chkTogliSegno);
    setTabOrder(chkTogliSegno, btnAnnulla);
    setTabOrder(btnAnnulla, btnSegna);
    txtElenco->setFocus(Qt::OtherFocusReason);

    connect(btnCarica, &QPushButton::clicked, this, &TfrmSegnaDaElenco::loadFromFile);
    connect(btnSegna, &QPushButton::clicked, this, &TfrmSegnaDaElenco::mark);
    connect(btnAnnulla, &QPushButton::clicked, this, &TfrmSegnaDaElenco::cancel);
}

// With 3 new marks, 2 already there, 1 removed and 4 names not found, the box reads 3, 2, 1 and 4
// on separate lines. The line for removed marks appears only if removal was asked for, and then
// even when it is 0.
QString TfrmSegnaDaElenco::summaryText(const MarkOutcome &outcome)
{
    QString text = QStringLiteral("Foto segnate: %1\r\nGià segnate: %2").arg(outcome.newlyMarked).arg(outcome.alreadyMarked);
    if (outcome.others == OtherCards::Unmark)
        text += QStringLiteral("\r\nSegni tolti: %1").arg(outcome.unmarked);
    return text + QStringLiteral("\r\n\r\nNon trovate nell'album: %1").arg(outcome.notFound.size());
}

// Italian needs its own wording for exactly one mark. mark() asks only when the count is above 0,
// so 0 never reaches the user.
QString TfrmSegnaDaElenco::unmarkQuestion(int marks)
{
    return marks == 1 ? QStringLiteral("Verrà tolto 1 segno dalle foto non presenti nell'elenco. Continuare?")
                      : QStringLiteral("Verranno tolti %1 segni dalle foto non presenti nell'elenco. Continuare?").arg(marks);
}

// The box changes only after a successful read: a cancelled choice or an unreadable file leaves
// the list as it was. A file that is read replaces the whole text, including names typed before.
void TfrmSegnaDaElenco::loadFromFile()
{
    FileDialogRequest request;
    request.title = QStringLiteral("Selezionare il file con l'elenco delle foto:");
    request.filters = QStringList{QStringLiteral("File di testo (*.txt *.csv)"), QStringLiteral("Tutti i file (*.*)")};
    const QString chosen = Desktop::instance().openFileName(request);
    if (chosen.isEmpty())
        return;
    const Result<QString> text = readNameListFile(chosen);
    if (!text) {
        ShowNotice(NoticeKind::Warning, FileUnreadable.arg(text.error()));
        return;
    }
    txtElenco->setPlainText(*text);
    txtElenco->setFocus(Qt::OtherFocusReason);
}

void TfrmSegnaDaElenco::mark()
{
    const QString text = txtElenco->toPlainText();
    // The couple's gallery sends one name a line, exactly as it wrote it, with their notes.
    const std::optional<GalleryChoice> gallery = readGalleryChoice(text);
    // Names from a gallery list are matched as written; those from free text are split first and
    // matched as file names. The form must therefore be chosen together with the names.
    const QStringList names = gallery ? gallery->names : splitNameList(text);
    const NameForm form = gallery ? NameForm::Exact : NameForm::FileName;
    if (names.isEmpty()) {
        ShowNotice(NoticeKind::Warning, EmptyList);
        txtElenco->setFocus(Qt::OtherFocusReason);
        return;
    }
    const OtherCards others = chkTogliSegno->isChecked() ? OtherCards::Unmark : OtherCards::Keep;
    MarkOutcome outcome;
    // The album is matched again when another copy of the program rewrote it while the question
    // was open: the question is asked anew with what would now be removed.
    do {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // Only the plan is made anew in each round; names, form and the check box's choice stay as
        // they were at the press. The wait cursor is taken off before the question, so the user
        // does not answer under it.
        const MarkPlan plan = planMarksFromList(m_albumPath, names, others, form);
        QApplication::restoreOverrideCursor();
        // A plan whose reading failed skips the question and goes on to applyMarkPlan, and the
        // failure is reported after the loop. Answering No returns before anything is applied.
        if (plan.readFailure.isEmpty() && plan.toUnmark > 0 && !AskYesNo(unmarkQuestion(plan.toUnmark), DefaultAnswer::No)) {
            txtElenco->setFocus(Qt::OtherFocusReason);
            return;
        }
        QApplication::setOverrideCursor(Qt::WaitCursor);
        outcome = applyMarkPlan(m_albumPath, plan);
        QApplication::restoreOverrideCursor();
    } while (outcome.albumChanged);

    if (!outcome.readFailure.isEmpty()) {
        // Nothing was written: the caller has no marks to read again.
        ShowNotice(NoticeKind::Warning, AlbumNotReadable.arg(outcome.readFailure));
        closeDialog();
        return;
    }
    // A failed mark is said with what was done before it: the marks written stay written.
    QString summary = summaryText(outcome);
    // The closing box's list starts with the names not found; lines for the notes are appended
    // below them.
    QStringList items = outcome.notFound;
    bool allWell = outcome.writeFailure.isEmpty() && outcome.notFound.isEmpty();
    if (gallery && !gallery->notes.isEmpty()) {
        // After a failed mark the question is skipped and add stays false. addGalleryNotes is
        // still called, as it is after a No, because the summary and the list show the notes in
        // either case.
        const bool add = outcome.writeFailure.isEmpty()
                         && AskYesNo(NotesQuestion.arg(gallery->notes.size()), DefaultAnswer::No);
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const NotesOutcome notes = addGalleryNotes(m_albumPath, gallery->notes, add);
        QApplication::restoreOverrideCursor();
        summary += QStringLiteral("\r\n\r\n") + notesText(notes, add);
        items += noteLines(notes);
        // Notes left out by the user's choice do not by themselves turn the box into a warning; a
        // failure, a full field or a photo not found does.
        allWell = allWell && notes.failure.isEmpty() && notes.count(CardNote::State::TooLong) == 0
                  && notes.count(CardNote::State::NotFound) == 0;
        // The first failure wins: an error from the notes is taken over only if the marks were
        // written, so the box opens with a single reason.
        if (!notes.failure.isEmpty() && outcome.writeFailure.isEmpty())
            outcome.writeFailure = notes.failure;
    }
    if (!outcome.writeFailure.isEmpty())
        summary = MarkNotSaved.arg(outcome.writeFailure) + QStringLiteral("\r\n\r\n") + summary;
    ShowListNotice(allWell ? NoticeKind::Information : NoticeKind::Warning, summary, items);
    accept();
}

// For 5 notes, of which 2 were added, 1 was already present, 1 was too long and 1 had no photo,
// this says 5, then 3, then 1. Notes without a photo get no count here and are seen only in the
// lines of noteLines().
QString TfrmSegnaDaElenco::notesText(const NotesOutcome &notes, bool added)
{
    const int all = int(notes.notes.size());
    if (!added)
        return QStringLiteral("Note degli sposi: %1, non aggiunte alle schede").arg(all);
    QString text = QStringLiteral("Note degli sposi: %1\r\nAggiunte al campo Note: %2")
                       .arg(all)
                       .arg(notes.count(CardNote::State::Added) + notes.count(CardNote::State::Present));
    if (const int full = notes.count(CardNote::State::TooLong))
        text += QStringLiteral("\r\nNon aggiunte, il campo Note non ha spazio: %1").arg(full);
    return text;
}

// Gives one line for each note in whatever state, so the user can still copy by hand a note that
// was not stored.
QStringList TfrmSegnaDaElenco::noteLines(const NotesOutcome &notes)
{
    QStringList lines;
    for (const CardNote &note : notes.notes) {
        switch (note.state) {
        case CardNote::State::TooLong:
            // Both values go into a single arg() call, which fills the places in one pass. With
            // two chained calls, a "%2" inside the code would be replaced by the note.
            lines << QStringLiteral("Nota per %1 (non aggiunta: il campo Note non ha spazio): %2").arg(note.code, note.note);
            break;
        case CardNote::State::NotFound:
            lines << QStringLiteral("Nota per %1 (foto non trovata): %2").arg(note.code, note.note);
            break;
        default:
            lines << QStringLiteral("Nota per %1: %2").arg(note.code, note.note);
        }
    }
    return lines;
}

void TfrmSegnaDaElenco::cancel()
{
    closeDialog();
}
