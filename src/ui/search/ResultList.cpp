/*
 * Lists cards as fixed-pitch lines that can be searched, printed and opened in the editor. The
 * model holds the cards, and the rows, lines and album positions are all read from it, so setCards
 * and clear change them together. A double click reaches openChosenCard through the event filter;
 * it reads the card from the album file again, has the editor show it and emits closeRequested for
 * the owner to act on. BusyWhileReading gives a long read its wait cursor and a callback that
 * keeps the windows painted.
 */
#include "ui/search/ResultList.h"

#include "core/search/ChosenCard.h"
#include "core/search/ResultListModel.h"
#include "core/store/AlbumFile.h"
#include "core/system/Messages.h"
#include "ui/editor/Album.h"
#include "ui/output/ListPrint.h"
#include "ui/widgets/Widgets.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>

namespace confettia {

namespace {

const QString EmptyListNotice = QStringLiteral("Ricerca non applicabile: la lista non contiene nessuna voce.");
const QString DoubleClickHint = QStringLiteral("Per richiamare i dati di una scheda, selezionarla con un doppio clic.");
const QColor Crimson{0xDC, 0x14, 0x3C};

// Every line is 1600 pixels wide and never wrapped or shortened: the list scrolls sideways.
class LineDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    static constexpr int ItemWidth = 1600;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const override
    {
        return QSize(ItemWidth, option.fontMetrics.height() + 2);
    }
};

// Courier New 12, or the system's fixed-pitch font where it is missing, so that the columns of
// the lines stay aligned.
QFont resultListFont()
{
    QFont font(QStringLiteral("Courier New"), 12);
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    return font;
}

} // namespace

// ---- Sheet ------------------------------------------------------------------------------------

Sheet::Sheet(QWidget *parent, const QString &objectName) : QWidget(parent)
{
    setObjectName(objectName);
    resize(Size);
}

void Sheet::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0xB0, 0xC4, 0xDE), 1));
    p.setBrush(Qt::white);
    // The half-pixel inset puts the 1-pixel outline on pixel centres, so it stays sharp and inside
    // the widget: a sheet 100 pixels wide is outlined from 0.5 to 99.5.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
}

// ---- ResultPanel ------------------------------------------------------------------------------

ResultPanel::ResultPanel(QWidget *parent, TfrmAlbum *editor, const QString &headerArt, const QString &reportTitle)
    : Sheet(parent, QStringLiteral("panContainer")), m_editor(editor), m_reportTitle(reportTitle),
      m_model(new ResultListModel(this)), m_mayLoad([] { return true; })
{
    makePicture(this, QStringLiteral("imgIntestazione"), headerArt, {16, 10, 801, 44});

    makePicture(this, QStringLiteral("icoLente"), QStringLiteral("lente"), {16, 118, 32, 32});
    txtTrova = new QLineEdit(this);
    txtTrova->setObjectName(QStringLiteral("txtTrova"));
    txtTrova->setGeometry(54, 121, 593, 26);
    txtTrova->setFont(namedFont(QStringLiteral("Verdana"), 12, true));
    txtTrova->setAccessibleName(QStringLiteral("Testo da trovare"));
    // Enter in this box is handled in eventFilter.
    txtTrova->installEventFilter(this);
    btnTrova = makeTextButton(this, QStringLiteral("btnTrova"), QStringLiteral("Trova"), {657, 119, 160, 30});

    lstRecords = new QListView(this);
    lstRecords->setObjectName(QStringLiteral("lstRecords"));
    lstRecords->setAccessibleName(QStringLiteral("Elenco schede"));
    lstRecords->setGeometry(16, 160, 801, 273);
    lstRecords->setFont(resultListFont());
    QPalette black = lstRecords->palette();
    black.setColor(QPalette::Text, Qt::black);
    lstRecords->setPalette(black);
    // Qt then measures one line and uses its size for all, which holds because LineDelegate's size
    // depends on the font and not on the text.
    lstRecords->setUniformItemSizes(true);
    lstRecords->setItemDelegate(new LineDelegate(lstRecords));
    lstRecords->setTextElideMode(Qt::ElideNone);
    lstRecords->setWordWrap(false);
    lstRecords->setSelectionMode(QAbstractItemView::SingleSelection);
    lstRecords->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lstRecords->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    lstRecords->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    lstRecords->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    lstRecords->setModel(m_model);
    // Mouse events of an item view arrive at its viewport, so a filter on the list itself would
    // not see the double click.
    lstRecords->viewport()->installEventFilter(this);

    QLabel *hint = makeLabel(this, QStringLiteral("lblRichiama"), DoubleClickHint, {16, 437, 801, 20},
                             namedFont(QStringLiteral("Verdana"), 9, true));
    hint->setStyleSheet(QStringLiteral("color: %1;").arg(Crimson.name()));

    btnChiudi = makeTextButton(this, QStringLiteral("btnChiudi"), QStringLiteral("Chiudi"), {16, 486, 130, 32});
    btnStampa = makeTextButton(this, QStringLiteral("btnStampa"), QStringLiteral("Stampa"), {687, 486, 130, 32});

    connect(btnTrova, &QPushButton::clicked, this, &ResultPanel::findInList);
    connect(btnChiudi, &QPushButton::clicked, this, &ResultPanel::closeRequested);
    connect(btnStampa, &QPushButton::clicked, this, &ResultPanel::printList);
    setTabOrder(txtTrova, btnTrova);
    setTabOrder(btnTrova, lstRecords);
    setTabOrder(lstRecords, btnChiudi);
    setTabOrder(btnChiudi, btnStampa);
}

void ResultPanel::setCards(ListedCards cards)
{
    m_model->setCards(std::move(cards));
}

void ResultPanel::clear()
{
    m_model->clear();
}

int ResultPanel::count() const
{
    return m_model->rowCount();
}

QStringList ResultPanel::lines() const
{
    return m_model->lines();
}

int ResultPanel::positionAt(int row) const
{
    return m_model->positionAt(row);
}

std::vector<int> ResultPanel::positions() const
{
    // One position a row, in the order shown: the first entry belongs to the top line.
    std::vector<int> all;
    all.reserve(m_model->cards().size());
    for (int row = 0; row < count(); ++row)
        all.push_back(positionAt(row));
    return all;
}

const ListedCards &ResultPanel::cards() const
{
    return m_model->cards();
}

// Gives -1 when nothing is selected; findInList passes that on to the finder, and openChosenCard
// to positionAt.
int ResultPanel::selectedRow() const
{
    const QModelIndexList selected = lstRecords->selectionModel()->selectedIndexes();
    return selected.isEmpty() ? -1 : selected.first().row();
}

void ResultPanel::selectRow(int row)
{
    // A row outside the model, such as -1, gives an invalid index and leaves the selection as it
    // was.
    const QModelIndex index = m_model->index(row, 0);
    if (!index.isValid())
        return;
    // The current index is where the keyboard stands, while the selection is what selectedRow
    // reads, so both are moved to the row.
    lstRecords->setCurrentIndex(index);
    lstRecords->selectionModel()->select(index, QItemSelectionModel::ClearAndSelect);
    lstRecords->scrollTo(index);
}

void ResultPanel::resetFind()
{
    // The finder keeps state between searches, so it is reset together with the text.
    m_finder.reset();
    txtTrova->clear();
}

void ResultPanel::findInList()
{
    if (count() == 0) {
        ShowPlainMessage(EmptyListNotice);
        return;
    }
    // The finder is given the selected row as well as the text, so the user's selection has a part
    // in the search. Its answer goes straight to selectRow, which ignores a row outside the list.
    selectRow(m_finder.find(m_model->cards(), selectedRow(), txtTrova->text()));
}

// The call is qualified to reach the free function; inside the class the bare name would find this
// method instead.
void ResultPanel::printList()
{
    // Every line in the order shown, under the window's title.
    confettia::printList(m_reportTitle, lines());
}

// A row below 0 stands for the selected one: with row 4 selected, openChosenCard(-1) opens row 4.
// A double click below the last line also arrives here as -1, because indexAt finds no item there.
void ResultPanel::openChosenCard(int row)
{
    const int chosenRow = row >= 0 ? row : selectedRow();
    const int position = positionAt(chosenRow);
    // A position of 0 or less stands for no card. m_mayLoad, which says yes until it is replaced,
    // is asked just when there is a card to load.
    if (position > 0 && m_mayLoad()) {
        // The card is read and checked against its line; the file is closed before its photo is loaded.
        const Result<std::optional<ChosenCard>> chosen =
            findChosenCard(trimmed(m_editor->lblFile->text()), position, m_model->lineAt(chosenRow));
        // A successful read may still hold no card, which gets its own notice. The editor is given
        // the position that came back with the card, not the one the line had.
        if (chosen && chosen.value())
            m_editor->ShowCard(chosen.value()->card, chosen.value()->position);
        else if (chosen)
            ShowNotice(NoticeKind::Warning, CardGoneNotice);
    }
    // Emitted on every path, also when no card was shown.
    emit closeRequested();
}

bool ResultPanel::eventFilter(QObject *watched, QEvent *event)
{
    // Enter moves the focus to the find button without starting the search, and the event stops
    // here so that the window does not act on it too.
    if (watched == txtTrova && isEnterKey(event)) {
        btnTrova->setFocus();
        return true;
    }
    if (watched == lstRecords->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        // Double clicks of the other buttons go on to the base class.
        if (mouse->button() == Qt::LeftButton) {
            openChosenCard(lstRecords->indexAt(mouse->position().toPoint()).row());
            return true;
        }
    }
    return Sheet::eventFilter(watched, event);
}

// ---- BusyWhileReading -------------------------------------------------------------------------

BusyWhileReading::BusyWhileReading()
{
    // Qt stacks override cursors, so this one needs exactly one restore, which the destructor
    // makes; the wait cursor lasts as long as the object.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_sincePaint.start();
}

BusyWhileReading::~BusyWhileReading()
{
    QApplication::restoreOverrideCursor();
}

// The returned function holds this, so it must not be called once the object is gone. It can be
// called as often as the reading likes: with calls 40, 80 and 120 ms after the last repaint, just
// the third does any work.
std::function<void()> BusyWhileReading::pulse()
{
    return [this] {
        if (m_sincePaint.elapsed() < 100)
            return;
        // Clicks and keys stay queued until later, so the user cannot start another action in the
        // middle of the reading.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        // Restarted after the events are handled, so the time spent painting does not count
        // towards the next 100 ms.
        m_sincePaint.restart();
    };
}

} // namespace confettia
