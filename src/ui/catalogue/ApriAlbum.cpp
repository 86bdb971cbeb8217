/*
 * Lets the user pick an album to open in the card editor or to delete. A fresh show refills the
 * list from the program folder, and the buttons then work on the text of the selected line, which
 * AlbumCatalogue turns back into a file and a name. The hidden label lblMemory carries the choice
 * from openAlbum to closeEvent: opening writes "album" there and closes the window, and the close
 * handler does the hand-over. showEvent puts "avvio" back first, so a plain close leads to the
 * start window.
 */
#include "ui/catalogue/ApriAlbum.h"

#include "ui/start/Avvio.h"
#include "ui/widgets/Guida.h"
#include "core/help/HelpTexts.h"
#include "core/system/Messages.h"
#include "core/system/ProgramFolder.h"
#include "ui/app/Windows.h"
#include "ui/editor/Album.h"
#include "core/store/AlbumCatalogue.h"
#include "core/store/Scheda.h"

#include <QShowEvent>
#include <QStringListModel>

using namespace confettia;

namespace {
const QString ListEmpty = QStringLiteral("Attenzione: l'elenco non contiene nessun album.");
const QString SelectToOpen = QStringLiteral(
    "Attenzione: selezionare dall'elenco l'album prima di premere il pulsante Apri archivio.");
const QString SelectToDelete = QStringLiteral(
    "Attenzione: selezionare dall'elenco l'album da eliminare prima di premere il pulsante del cestino.");
const QString ConfirmDelete = QStringLiteral(
    "Si sta per eliminare l'album selezionato. Si ricorda che il file eliminato non potrà essere recuperato.\r\n\r\n"
    "Si conferma l'eliminazione dell'archivio?");
const QString Deleted = QStringLiteral("L'album è stato eliminato con successo.");
const QString NotDeleted = QStringLiteral("Attenzione: non è stato possibile eliminare l'album selezionato.");

// The two texts lblMemory takes. closeEvent compares with ToEditor only; another text means the
// start window.
const QString ToStart = QStringLiteral("avvio");
const QString ToEditor = QStringLiteral("album");

QString countText(int albums)
{
    return QStringLiteral("Sono stati creati %1 album.").arg(albums);
}

// The list lines carry their own font and colour, so that no style of the list changes them.
class AlbumLinesModel : public QStringListModel
{
public:
    using QStringListModel::QStringListModel;

    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role == Qt::FontRole) {
            QFont font(QStringLiteral("Courier New"), 14);
            // Where Courier New is not installed, the hint makes Qt look for another typewriter
            // font, so that the characters keep one width.
            font.setStyleHint(QFont::TypeWriter);
            return font;
        }
        if (role == Qt::ForegroundRole)
            return QColor(Qt::black);
        // The remaining roles go to the string list, among them the display text that selectedLine
        // reads.
        return QStringListModel::data(index, role);
    }

    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        // QStringListModel makes its lines editable and open to drag and drop. The text of a line
        // is what openAlbum and deleteAlbum use to find the file, so it must stay as fillAlbumList
        // set it.
        return QStringListModel::flags(index) & ~Qt::ItemIsEditable & ~Qt::ItemIsDragEnabled & ~Qt::ItemIsDropEnabled;
    }
};
} // namespace

TfrmApriAlbum::TfrmApriAlbum(QWidget *parent)
    : GradientWindow(QSize(995, 692), Colours::GradientBlue, Qt::white, parent)
{
    setObjectName(QStringLiteral("frmApriAlbum"));
    setWindowTitle(QStringLiteral(" Confettia - Apertura album"));
    setWindowState(Qt::WindowMaximized);

    QWidget *panel = content();
    fillBackground(panel, Qt::white);

    imgIntestazione = makePicture(panel, QStringLiteral("imgIntestazione"), QStringLiteral("apri_intestazione"),
                                  QRect(47, 20, 900, 150));

    makeBox(panel, QRect(0, 180, 995, 372), QColor(0xE4, 0xEE, 0xF7), QStringLiteral("bkgElenco"));
    // Owned by the window through its parent: a view does not take over the model it is given.
    m_lines = new AlbumLinesModel(this);
    lstFiles = new QListView(panel);
    lstFiles->setObjectName(QStringLiteral("lstFiles"));
    lstFiles->setGeometry(QRect(97, 195, 801, 305));
    lstFiles->setModel(m_lines);
    lstFiles->setSelectionMode(QAbstractItemView::SingleSelection);
    lstFiles->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Lets the view measure one line for all of them, which holds because the model gives every
    // line the same font.
    lstFiles->setUniformItemSizes(true);
    lstFiles->setAccessibleName(QStringLiteral("Elenco album"));
    lstFiles->setStyleSheet(QStringLiteral(
        "QListView { background: white; border: 1px solid #87CEEB; padding: 4px; }"
        "QListView::item { padding: 1px 2px; color: black; }"
        "QListView::item:selected { background: #87CEEB; color: black; }"));

    QFont countFont;
    countFont.setPointSize(12);
    lblCreati = makeLabel(panel, QStringLiteral("lblCreati"), countText(0), QRect(97, 510, 600, 30), countFont);
    QPalette green = lblCreati->palette();
    green.setColor(QPalette::WindowText, QColor(0x00, 0x80, 0x00));
    lblCreati->setPalette(green);

    btnElimina = makePictureButton(panel, QStringLiteral("btnElimina"), QStringLiteral("btn_elimina"),
                                   QStringLiteral("Elimina album"), QRect(848, 503, 50, 50));
    btnApri = makePictureButton(panel, QStringLiteral("btnApri"), QStringLiteral("btn_apri_archivio"),
                                QStringLiteral("Apri archivio"), QRect(262, 590, 220, 50));
    btnAnnulla = makePictureButton(panel, QStringLiteral("btnAnnulla"), QStringLiteral("btn_annulla"),
                                   QStringLiteral("Annulla"), QRect(513, 590, 220, 50));
    imgGuida = makePictureButton(panel, QStringLiteral("imgGuida"), QStringLiteral("icon_guida"),
                                 QStringLiteral("Guida"), QRect(925, 20, 48, 48));

    lblMemory = makeHiddenLabel(panel, QStringLiteral("lblMemory"));
    lblFile = makeHiddenLabel(panel, QStringLiteral("lblFile"));

    setTabOrder(lstFiles, btnApri);
    setTabOrder(btnApri, btnElimina);
    setTabOrder(btnElimina, btnAnnulla);
    setTabOrder(btnAnnulla, imgGuida);

    connect(btnApri, &QToolButton::clicked, this, &TfrmApriAlbum::openAlbum);
    connect(btnElimina, &QToolButton::clicked, this, &TfrmApriAlbum::deleteAlbum);
    connect(btnAnnulla, &QToolButton::clicked, this, &QWidget::close);
    connect(imgGuida, &QToolButton::clicked, this, [this] { ShowHelp(this, HelpTexts::albumManagement()); });
    addHelpKey(this, imgGuida);
}

void TfrmApriAlbum::fillAlbumList()
{
    const Result<QStringList> lines = AlbumCatalogue::albumLines(ProgramFolder::path());
    // When the folder cannot be read, the list is emptied and the count set to 0 before the
    // message appears, so no line from an earlier fill can still be picked. Setting the lines also
    // resets the model, which drops the selection.
    m_lines->setStringList(lines ? *lines : QStringList());
    lblCreati->setText(countText(lines ? int(lines->size()) : 0));
    if (!lines)
        ShowUnexpectedFailure(lines.error());
}

QString TfrmApriAlbum::selectedLine() const
{
    // Single selection mode means there is one index here at most.
    const QModelIndexList selected = lstFiles->selectionModel()->selectedIndexes();
    if (selected.isEmpty())
        return {};
    return selected.first().data(Qt::DisplayRole).toString();
}

void TfrmApriAlbum::showEvent(QShowEvent *event)
{
    GradientWindow::showEvent(event);
    if (event->spontaneous())
        return; // back from being minimised: the list stays as it was
    // Without this, "album" left by an earlier opening would still stand, and selecting a line and
    // then pressing Annulla would lead to the editor.
    lblMemory->setText(ToStart);
    fillAlbumList();
    lstFiles->setFocus(Qt::OtherFocusReason);
}

void TfrmApriAlbum::closeEvent(QCloseEvent *event)
{
    event->accept();
    // A window already hidden has handed over before; closing it once more must not bring up
    // another window.
    if (!isVisible())
        return;

    Windows &windows = Windows::instance();
    const QString line = selectedLine();
    // The editor is reached only with all three: the choice made, a line selected and the editor
    // window present. Failing one of them, control falls through to the start window.
    if (trimmed(lblMemory->text()) == ToEditor && !line.isEmpty() && windows.frmAlbum) {
        // Exactly the file listed: " x.alb" is not "x.alb".
        windows.frmAlbum->lblFile->setText(AlbumCatalogue::fileOfLine(ProgramFolder::path(), line));
        // The editor builds its photo paths from this name and opens the album from lblFile, so
        // both must come from the same line. Setting them before the switch works because the
        // editor's showEvent clears the card but leaves these two labels alone.
        windows.frmAlbum->lblNome->setText(AlbumCatalogue::nameOfLine(line));
        switchWindow(this, windows.frmAlbum);
        return;
    }
    if (windows.frmAvvio)
        switchWindow(this, windows.frmAvvio);
}

void TfrmApriAlbum::openAlbum()
{
    // An empty list is told apart from a missing selection, because asking the user to select
    // something would not help there.
    if (m_lines->rowCount() == 0) {
        ShowNotice(NoticeKind::Warning, ListEmpty);
        return;
    }
    const QString line = selectedLine();
    if (line.isEmpty()) {
        ShowNotice(NoticeKind::Warning, SelectToOpen);
        return;
    }
    lblFile->setText(AlbumCatalogue::fileOfLine(ProgramFolder::path(), line));
    // Has to be set before close(), which runs closeEvent at once and reads the choice there.
    lblMemory->setText(ToEditor);
    close();
}

void TfrmApriAlbum::deleteAlbum()
{
    if (m_lines->rowCount() == 0) {
        ShowNotice(NoticeKind::Warning, ListEmpty);
        return;
    }
    const QString line = selectedLine();
    if (line.isEmpty()) {
        ShowNotice(NoticeKind::Warning, SelectToDelete);
        return;
    }
    // Unless the user confirms, nothing has been touched yet and the selection stays.
    if (!AskYesNo(ConfirmDelete, DefaultAnswer::No))
        return;

    // Only the album file goes: its photos and attached copies stay in their stores.
    const Status removed = AlbumCatalogue::remove(ProgramFolder::path(), line);
    ShowNotice(removed ? NoticeKind::Information : NoticeKind::Error, removed ? Deleted : NotDeleted);

    lblMemory->setText(ToStart);
    lblFile->clear();
    // Rebuilt after a failed removal too, so that the list shows what the folder holds now. The
    // selection is gone afterwards, so a second deletion needs a new choice.
    fillAlbumList();
}
