/*
 * Builds the dialog that shows a text above a scrolling list, either as a notice or as a question.
 * Both constructors keep the items and hand over to build(), which makes the widgets, lays them
 * out and only then measures the content to size the box. The items kept in the object fill the
 * list's model and later supply the copied text, so the rows on screen and the stored lines must
 * stay in step. The fit test is static: a caller can ask it, before making a box, whether a plain
 * message box would do.
 */
#include "ui/app/ListNoticeBox.h"

#include "core/system/Messages.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStringListModel>
#include <QStyle>

#include <algorithm>

namespace confettia {

namespace {

// The list's wish, from its items: every line whole, as many lines as there are. The box cuts it
// down to the screen.
class ItemListView : public QListView
{
public:
    using QListView::QListView;
    // Stores the size without telling the layout, so it has to be called before the box's own
    // sizeHint() is read, as build() does.
    void setWanted(QSize wanted) { m_wanted = wanted; }
    QSize sizeHint() const override { return m_wanted; }

private:
    QSize m_wanted;
};

// The free area of the screen the box opens on.
QRect freeArea(const QWidget *owner)
{
    // The owner's screen comes first, then the primary one; the fixed rectangle keeps the size
    // arithmetic working when there is no screen at all.
    const QScreen *screen = owner && owner->screen() ? owner->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 1024, 700);
}

// The box with its frame and title bar stays inside the free area: some room is left for them.
constexpr double ShareOfFreeWidth = 0.6;
// On a free area of 1920 by 1040 the two shares allow a box of at most 1152 by 884 pixels.
constexpr double ShareOfFreeHeight = 0.85;
// Wins over the width share on a small screen: 600 free pixels would give 360, and the limit
// becomes 420.
constexpr int NarrowestBox = 420;

} // namespace

// The empty question is what makes build() choose the notice's buttons; the default answer passed
// with it is then not looked at.
ListNoticeBox::ListNoticeBox(QMessageBox::Icon icon, const QString &text, const QStringList &items, QWidget *owner)
    : QDialog(owner), m_items(items)
{
    build(icon, text, QString(), DefaultAnswer::Yes);
}

// The question must not be empty, since build() tells a question from a notice by that text alone.
ListNoticeBox::ListNoticeBox(const QString &text, const QStringList &items, const QString &question,
                             DefaultAnswer defaultAnswer, QWidget *owner)
    : QDialog(owner), m_items(items)
{
    build(QMessageBox::Question, text, question, defaultAnswer);
}

void ListNoticeBox::build(QMessageBox::Icon icon, const QString &text, const QString &question, DefaultAnswer defaultAnswer)
{
    const QStringList &items = m_items;
    QWidget *owner = parentWidget();
    setObjectName(QStringLiteral("frmAvvisoElenco"));
    setSizeGripEnabled(true);

    auto *iconLabel = new QLabel(this);
    iconLabel->setObjectName(QStringLiteral("imgAvviso"));
    // Indexed by the value of QMessageBox::Icon, from NoIcon (0) to Question (4). The first entry
    // only holds the place of NoIcon, which is skipped below, so that the others line up.
    const QStyle::StandardPixmap pixmaps[] = {QStyle::SP_MessageBoxInformation, QStyle::SP_MessageBoxInformation,
                                              QStyle::SP_MessageBoxWarning, QStyle::SP_MessageBoxCritical,
                                              QStyle::SP_MessageBoxQuestion};
    if (icon != QMessageBox::NoIcon) {
        const int extent = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
        iconLabel->setPixmap(style()->standardIcon(pixmaps[std::clamp(int(icon), 0, 4)], nullptr, this).pixmap(extent, extent));
    }
    iconLabel->setAlignment(Qt::AlignTop | Qt::AlignHCenter);

    lblTesto = new QLabel(normalisedLineBreaks(text), this);
    lblTesto->setObjectName(QStringLiteral("lblTesto"));
    // Names and paths may hold characters such as "<"; as plain text they are shown as they stand
    // and not read as markup.
    lblTesto->setTextFormat(Qt::PlainText);
    lblTesto->setWordWrap(true);
    lblTesto->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);

    auto *view = new ItemListView(this);
    lstElementi = view;
    lstElementi->setObjectName(QStringLiteral("lstElementi"));
    // Screen readers announce the list by the last line of the text, the one right above it:
    // "Attenzione\nNomi non trovati:" gives "Nomi non trovati:".
    lstElementi->setAccessibleName(lblTesto->text().section(QLatin1Char('\n'), -1).trimmed());
    // Thousands of lines: one model, rows of one height.
    lstElementi->setModel(new QStringListModel(items, lstElementi));
    lstElementi->setUniformItemSizes(true);
    lstElementi->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // A QStringListModel lets its lines be edited. Copying reads m_items and not the model, so an
    // edit would make the two differ.
    lstElementi->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lstElementi->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    lstElementi->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);

    auto *copy = new QAction(QStringLiteral("Copia"), lstElementi);
    copy->setShortcut(QKeySequence::Copy);
    // The shortcut works only while the list has the focus, so Ctrl+C in the text above still
    // copies what is selected there.
    copy->setShortcutContext(Qt::WidgetShortcut);
    connect(copy, &QAction::triggered, this, &ListNoticeBox::copySelection);
    auto *selectAll = new QAction(QStringLiteral("Seleziona tutto"), lstElementi);
    selectAll->setShortcut(QKeySequence::SelectAll);
    selectAll->setShortcutContext(Qt::WidgetShortcut);
    connect(selectAll, &QAction::triggered, lstElementi, &QListView::selectAll);
    lstElementi->addAction(copy);
    lstElementi->addAction(selectAll);
    // The menu is made from the widget's own actions, so the two added above serve both as
    // shortcuts and as menu entries.
    lstElementi->setContextMenuPolicy(Qt::ActionsContextMenu);

    // The buttons of a notice, and apart on the left one to copy the whole list.
    btnCopiaElenco = new QPushButton(QStringLiteral("Copia elenco"), this);
    btnCopiaElenco->setObjectName(QStringLiteral("btnCopiaElenco"));
    // A dialog's push buttons are auto-default unless told otherwise, and would take over Enter
    // when focused. Switching it off here and in the loop below keeps Enter for the one default
    // button.
    btnCopiaElenco->setAutoDefault(false);
    const bool asks = !question.isEmpty();
    auto *buttons = new QDialogButtonBox(asks ? QDialogButtonBox::Yes | QDialogButtonBox::No
                                              : QDialogButtonBox::Ok | QDialogButtonBox::Cancel,
                                         this);
    buttons->setObjectName(QStringLiteral("btnRisposte"));
    const QDialogButtonBox::StandardButton enter = !asks ? QDialogButtonBox::Ok
                                                   : defaultAnswer == DefaultAnswer::No ? QDialogButtonBox::No
                                                                                        : QDialogButtonBox::Yes;
    for (QAbstractButton *button : buttons->buttons())
        static_cast<QPushButton *>(button)->setAutoDefault(false);
    buttons->button(enter)->setDefault(true);
    connect(btnCopiaElenco, &QPushButton::clicked, this, &ListNoticeBox::copyAll);
    // The button box reports OK and Yes as accepted, Cancel and No as rejected, so exec() gives
    // Accepted or Rejected in both forms of the box.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *grid = new QGridLayout(this);
    // The icon spans the rows of the text and the list. Row 2 is kept for the question and stays
    // empty in a notice; the buttons are in row 3.
    grid->addWidget(iconLabel, 0, 0, 2, 1, Qt::AlignTop);
    grid->addWidget(lblTesto, 0, 1);
    grid->addWidget(lstElementi, 1, 1);
    if (asks) {
        lblDomanda = new QLabel(normalisedLineBreaks(question), this);
        lblDomanda->setObjectName(QStringLiteral("lblDomanda"));
        lblDomanda->setTextFormat(Qt::PlainText);
        lblDomanda->setWordWrap(true);
        grid->addWidget(lblDomanda, 2, 1);
    }
    auto *buttonRow = new QHBoxLayout;
    buttonRow->addWidget(btnCopiaElenco);
    buttonRow->addStretch(1);
    buttonRow->addWidget(buttons);
    grid->addLayout(buttonRow, 3, 0, 1, 2);
    // Only the list's row and column stretch, so the room gained by enlarging the box goes to the
    // list.
    grid->setRowStretch(1, 1);
    grid->setColumnStretch(1, 1);
    grid->setHorizontalSpacing(style()->pixelMetric(QStyle::PM_LayoutHorizontalSpacing) * 2);

    // As large as the list wants, within the screen's free area: beyond it the list scrolls.
    const QRect free = freeArea(owner);
    const QFontMetrics metrics(lstElementi->font());
    int widest = 0;
    for (const QString &item : items)
        widest = std::max(widest, metrics.horizontalAdvance(item));
    const int frame = 2 * lstElementi->frameWidth();
    const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, lstElementi);
    // Row 0 stands for every row because the heights are uniform. An empty list has no row to ask,
    // so the font's height is used.
    const int rowHeight = items.isEmpty() ? metrics.height() : std::max(lstElementi->sizeHintForRow(0), 1);
    // Counted in 64 bits and cut to the screen before narrowing to int: 3000 rows of 18 pixels
    // want 54000, and on 1040 free pixels the wish becomes 1040 plus the frame.
    view->setWanted(QSize(widest + frame + scrollBar + 2 * metrics.averageCharWidth(),
                          int(std::min<qint64>(qint64(items.size()) * rowHeight, free.height())) + frame));
    lstElementi->setMinimumHeight(4 * rowHeight + frame);

    // The lower limit applied here also keeps the bounds of the clamp below in order. With a limit
    // of 1152, a wish of 300 becomes 420 and one of 2000 becomes 1152.
    const int maxWidth = std::max(NarrowestBox, int(free.width() * ShareOfFreeWidth));
    const int maxHeight = int(free.height() * ShareOfFreeHeight);
    const int width = std::clamp(sizeHint().width(), std::min(NarrowestBox, maxWidth), maxWidth);
    // Asked only once the width is settled, because the wrapped labels grow taller as the box gets
    // narrower.
    const int height = std::min(grid->totalHeightForWidth(width), maxHeight);
    resize(width, height);
    // With the focus on the list, the arrow keys, Ctrl+A and Ctrl+C work at once.
    lstElementi->setFocus(Qt::OtherFocusReason);
}

bool ListNoticeBox::fitsInAMessageBox(const QString &text, const QStringList &items, const QScreen *screen)
{
    const QRect free = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 700);
    // No box exists yet, so the measuring is done with the font the application gives to message
    // boxes.
    const QFontMetrics metrics(QApplication::font("QMessageBox"));
    const QStringList lines = normalisedLineBreaks(text).split(QLatin1Char('\n'));
    // Each item counts as one line. With 1000 free pixels and a line spacing of 20, 25 lines still
    // fit and 26 do not.
    if (qint64(lines.size() + items.size()) * metrics.lineSpacing() > free.height() / 2)
        return false;
    const int half = free.width() / 2;
    const auto tooWide = [&](const QString &line) { return metrics.horizontalAdvance(line) > half; };
    // A single line wider than half the screen is enough to refuse, whether it comes from the text
    // or from the items.
    return std::none_of(lines.begin(), lines.end(), tooWide) && std::none_of(items.begin(), items.end(), tooWide);
}

QString ListNoticeBox::selectedText() const
{
    QModelIndexList selected = lstElementi->selectionModel()->selectedRows();
    // The selection model need not return rows in list order: a click on row 5 and then Ctrl+click
    // on row 2 must still copy row 2 first.
    std::sort(selected.begin(), selected.end(), [](const QModelIndex &a, const QModelIndex &b) { return a.row() < b.row(); });
    QStringList lines;
    lines.reserve(selected.size());
    for (const QModelIndex &index : std::as_const(selected))
        lines << m_items.at(index.row());
    return lines.join(QLatin1Char('\n'));
}

void ListNoticeBox::copySelection()
{
    QGuiApplication::clipboard()->setText(selectedText());
}

void ListNoticeBox::copyAll()
{
    // Takes the stored items, so the selection neither matters nor changes.
    QGuiApplication::clipboard()->setText(m_items.join(QLatin1Char('\n')));
}

} // namespace confettia
