/*
 * Holds an album's cards as a table for the export grid. fillFromAlbum() reads the album once and
 * addCard() packs each card's text as stored bytes into large chunks, which data() decodes only
 * for the cells it is asked for. Text typed in the grid is kept apart in m_typed and hides the
 * stored text without changing the album.
 */
#include "core/output/ExportModel.h"

#include "core/store/AlbumFile.h"
#include "core/store/FieldBytes.h"
#include "core/store/Win1252.h"

#include <algorithm>
#include <memory>

namespace confettia {

// Column 0 is the row number and has no card field. The order of the others is also the order of
// the packed bytes and of the lengths, at index column - 1.
const std::array<ExportColumn, ExportModel::ColumnCount> ExportModel::Columns = {{
    {"colNum", "N.", 60, false, std::nullopt},
    {"colTitolo", "Titolo foto", 300, false, CardField::Titolo},
    {"colDescrizione", "Descrizione", 350, false, CardField::Descrizione},
    {"colData", "Data scatto", 120, false, CardField::Data},
    {"colFotocamera", "Fotocamera", 250, false, CardField::Fotocamera},
    {"colLocation", "Location", 250, false, CardField::Location},
    {"colFotografo", "Fotografo", 250, false, CardField::Fotografo},
    {"colAccessori", "Soggetti rappresentati", 300, false, CardField::Accessori},
    {"colFotoritocco", "Fotoritocco", 300, true, CardField::Fotoritocco},
    {"colAbiti", "Codice identificativo", 250, false, CardField::Abiti},
    {"colTrucco", "Pubblicazioni", 300, false, CardField::Trucco},
    {"colGiudizio", "Giudizio", 300, true, CardField::Giudizio},
    {"colNote", "Note", 350, true, CardField::Note},
}};

namespace {
// The packed text grows in chunks of this size; a card's twelve fields (at most 3,000 bytes) always
// sit in one chunk.
constexpr qsizetype ChunkBytes = 4 << 20;
constexpr qsizetype MostBytesPerCard = 12 * 250;
} // namespace

ExportModel::ExportModel(QObject *parent) : QAbstractTableModel(parent) {}

ExportModel::~ExportModel() = default;

// Drops typed text along with the cards. Call it between beginResetModel() and endResetModel(),
// since views would otherwise keep stale indexes.
void ExportModel::reset(int rows)
{
    m_rows = rows;
    m_cards.clear();
    m_cards.shrink_to_fit();
    m_text.clear();
    m_typed.clear();
}

void ExportModel::addCard(const TScheda &card)
{
    // Starting a new chunk when fewer than 3,000 bytes are free keeps a card whole and avoids
    // regrowing the chunk. One chunk of 4,194,304 bytes takes at least 1,398 cards of full size.
    if (m_text.empty() || m_text.back().capacity() - m_text.back().size() < MostBytesPerCard) {
        m_text.emplace_back();
        m_text.back().reserve(ChunkBytes);
    }
    QByteArray &chunk = m_text.back();
    CardRow row{quint32(m_text.size() - 1), quint32(chunk.size()), {}, segnalaOf(card) == Segnala::Si};
    for (int column = 1; column < ColumnCount; ++column) {
        // The text as reading the field would give it, kept as its stored bytes.
        const FieldBytes text = fieldBytes(card, *Columns[column].field);
        // One byte is enough for a length, as a field has at most 250 bytes.
        row.lengths[column - 1] = quint8(text.size);
        chunk.append(reinterpret_cast<const char *>(text.data), text.size);
    }
    m_cards.push_back(row);
}

// Errors go into `status` instead of returning early, so endResetModel() is reached on these paths
// too. If the album cannot be opened or has no cards, the grid keeps TemplateRows blank rows.
Status ExportModel::fillFromAlbum(const QString &albumPath)
{
    beginResetModel();
    reset(TemplateRows);
    Status status;
    {
        auto album = AlbumFile::OpenExisting(albumPath);
        if (!album) {
            status = Status::failure(album.error());
        } else if (const int count = album.value()->CardCount(); count > 0) {
            m_rows = count;
            m_cards.reserve(size_t(count));
            status = album.value()->forEachCard([this](int, const TScheda &card) {
                addCard(card);
                return true;
            });
        }
    } // the album file closes here, whatever happened
    endResetModel();
    return status;
}

int ExportModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rows;
}

int ExportModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

// Returns null when nothing was typed in the cell. A cell typed empty gives a pointer to an empty
// string, so it still hides the stored text.
const QString *ExportModel::typedText(int row, int column) const
{
    if (m_typed.isEmpty())
        return nullptr;
    const auto it = m_typed.constFind(keyOf(row, column));
    return it == m_typed.constEnd() ? nullptr : &*it;
}

// Gives views into m_text, not copies; they are valid only until the next reset. A row without a
// card gives twelve empty views.
std::array<QByteArrayView, CardTextFieldCount> ExportModel::storedRow(int row) const
{
    std::array<QByteArrayView, CardTextFieldCount> fields{};
    if (row < 0 || row >= cardRows())
        return fields;
    const CardRow &card = m_cards[size_t(row)];
    const char *at = m_text[card.chunk].constData() + card.offset;
    for (int i = 0; i < CardTextFieldCount; ++i) {
        // Fields lie end to end, so each start is the sum of the lengths before it: lengths 5, 0
        // and 10 start at 0, 5 and 5.
        fields[i] = QByteArrayView(at, card.lengths[i]);
        at += card.lengths[i];
    }
    return fields;
}

QByteArrayView ExportModel::storedBytes(int row, int column) const
{
    if (column < 1 || column >= ColumnCount)
        return {};
    return storedRow(row)[column - 1];
}

QVariant ExportModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    const int row = index.row();
    const int column = index.column();
    // Row 0 shows "1"; blank template rows show no number.
    if (column == 0)
        return row < cardRows() ? QString::number(row + 1) : QString();
    // Typed text has to be looked up first, or an edit would vanish at the next repaint.
    if (const QString *typed = typedText(row, column))
        return *typed;
    const QByteArrayView stored = storedBytes(row, column);
    return Win1252::decode(stored.data(), stored.size());
}

QVariant ExportModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < ColumnCount)
        return QString::fromUtf8(Columns[section].header);
    return {};
}

Qt::ItemFlags ExportModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (Columns[index.column()].editable)
        flags |= Qt::ItemIsEditable;
    return flags;
}

// Accepts edits only in Fotoritocco, Giudizio and Note. storedRow() and storedBytes() do not see
// them; data() does.
bool ExportModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || role != Qt::EditRole || !Columns[index.column()].editable)
        return false;
    m_typed.insert(keyOf(index.row(), index.column()), value.toString());
    emit dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
    return true;
}

} // namespace confettia
