/*
 * Offers a list of photos with check boxes and gives back those the person checked. The dialog
 * owns the model and shows it in a list view; a click or the space bar reaches setData(), which
 * changes the check mark and emits checkedChanged(), and the dialog then renews its count and its
 * "Aggiungi" button. The caller runs the dialog and, once it is accepted, reads chosen(), which
 * asks the model for the checked rows.
 */
#include "ui/book/AggiungiFoto.h"

#include "ui/widgets/Widgets.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QVBoxLayout>

using namespace confettia;

namespace confettia {

// m_checked runs parallel to m_offered, one flag a row, all false at first. Its size is taken from
// m_offered and not from the parameter, which has been moved from by then.
OfferedPhotosModel::OfferedPhotosModel(QList<BookPhoto> offered, QSet<int> markedPositions, QObject *parent)
    : QAbstractListModel(parent), m_offered(std::move(offered)), m_marked(std::move(markedPositions)),
      m_checked(m_offered.size(), false)
{
}

int OfferedPhotosModel::rowCount(const QModelIndex &parent) const
{
    // A list has no children, so a valid parent gets 0 rows.
    return parent.isValid() ? 0 : int(m_offered.size());
}

QVariant OfferedPhotosModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_offered.size())
        return {};
    const BookPhoto &photo = m_offered.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole: {
        QString text = QStringLiteral("%1 - %2").arg(photo.code.trimmed(), photo.title.trimmed());
        // Bold type means nothing to a screen reader, so the accessible text says in words that
        // the card is marked.
        if (role == Qt::AccessibleTextRole && m_marked.contains(photo.position))
            text += QStringLiteral(" (selezionata)");
        return text;
    }
    case Qt::CheckStateRole:
        return m_checked.at(index.row()) ? Qt::Checked : Qt::Unchecked;
    case Qt::FontRole:
        return namedFont(QStringLiteral("Verdana"), 10, m_marked.contains(photo.position));
    default:
        return {};
    }
}

bool OfferedPhotosModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::CheckStateRole || !index.isValid() || index.row() >= m_offered.size())
        return false;
    // Only Qt::Checked counts as checked; another value, partially checked included, clears the
    // flag.
    m_checked[index.row()] = value.toInt() == Qt::Checked;
    emit dataChanged(index, index, {Qt::CheckStateRole});
    emit checkedChanged();
    return true;
}

Qt::ItemFlags OfferedPhotosModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable;
}

// Walks the rows and not the clicks: checking row 5 and then row 2 still gives row 2 first, which
// keeps the order the photos were offered in.
QList<BookPhoto> OfferedPhotosModel::checked() const
{
    QList<BookPhoto> photos;
    for (qsizetype i = 0; i < m_offered.size(); ++i) {
        if (m_checked.at(i))
            photos << m_offered.at(i);
    }
    return photos;
}

int OfferedPhotosModel::checkedCount() const
{
    return int(std::count(m_checked.cbegin(), m_checked.cend(), true));
}

} // namespace confettia

TfrmAggiungiFoto::TfrmAggiungiFoto(QList<BookPhoto> offered, QSet<int> markedPositions, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmAggiungiFoto"));
    setWindowTitle(QStringLiteral(" Aggiungi foto"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    fillBackground(this, Colours::AliceBlue);
    resize(560, 520);

    m_model = new OfferedPhotosModel(std::move(offered), std::move(markedPositions), this);

    lblIstruzioni = new QLabel(
        QStringLiteral("Spunta le foto da aggiungere al libro (barra spaziatrice o clic sulla casella): andranno al "
                       "loro posto nell'ordine dell'album. In grassetto le foto selezionate."),
        this);
    lblIstruzioni->setObjectName(QStringLiteral("lblIstruzioni"));
    lblIstruzioni->setWordWrap(true);
    lblIstruzioni->setFont(namedFont(QStringLiteral("Verdana"), 9));

    lstFoto = new QListView(this);
    lstFoto->setObjectName(QStringLiteral("lstFoto"));
    lstFoto->setAccessibleName(QStringLiteral("Foto da aggiungere"));
    lstFoto->setModel(m_model);
    lstFoto->setUniformItemSizes(true);
    lstFoto->setSelectionMode(QAbstractItemView::SingleSelection);
    lblIstruzioni->setBuddy(lstFoto);

    lblScelte = new QLabel(this);
    lblScelte->setObjectName(QStringLiteral("lblScelte"));
    lblScelte->setFont(namedFont(QStringLiteral("Verdana"), 9, true));

    cmdAggiungi = makeTextButton(this, QStringLiteral("cmdAggiungi"), QStringLiteral("Aggiungi"), QRect(), ButtonLook::Plain);
    cmdAnnulla = makeTextButton(this, QStringLiteral("cmdAnnulla"), QStringLiteral("Annulla"), QRect(), ButtonLook::Plain);
    cmdAggiungi->setMinimumSize(130, 30);
    cmdAnnulla->setMinimumSize(130, 30);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(lblScelte, 1);
    buttons->addWidget(cmdAggiungi);
    buttons->addWidget(cmdAnnulla);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->addWidget(lblIstruzioni);
    layout->addWidget(lstFoto, 1);
    layout->addLayout(buttons);

    connect(m_model, &OfferedPhotosModel::checkedChanged, this, &TfrmAggiungiFoto::updateCount);
    connect(cmdAggiungi, &QPushButton::clicked, this, &QDialog::accept);
    connect(cmdAnnulla, &QPushButton::clicked, this, &QDialog::reject);
    if (m_model->rowCount() > 0)
        lstFoto->setCurrentIndex(m_model->index(0));
    lstFoto->setFocus();
    // No signal has come from the model yet, so the first call is made by hand: it shows "0 foto
    // scelte" and disables "Aggiungi".
    updateCount();
}

QList<BookPhoto> TfrmAggiungiFoto::chosen() const
{
    return m_model->checked();
}

void TfrmAggiungiFoto::updateCount()
{
    const int count = m_model->checkedCount();
    // One photo takes the singular, "1 foto scelta"; 0 and 2 take the plural, "0 foto scelte" and
    // "2 foto scelte".
    lblScelte->setText(count == 1 ? QStringLiteral("1 foto scelta") : QStringLiteral("%1 foto scelte").arg(count));
    cmdAggiungi->setEnabled(count > 0);
}
