#include "core/sheet/ContactSheetModel.h"

#include "core/store/AlbumFile.h"

#include <algorithm>

namespace confettia {

ContactSheetModel::ContactSheetModel(QObject *parent) : QAbstractListModel(parent)
{
}

void ContactSheetModel::setAlbum(const QString &albumPath, QList<SheetCard> cards)
{
    beginResetModel();
    if (albumPath != m_albumPath) {
        m_thumbnails.clear();
    } else {
        // A thumbnail is kept only where the same card is still at its place: an album rewritten
        // meanwhile may have given the position another card and another photo.
        for (qsizetype i = 0; i < m_cards.size(); ++i) {
            const SheetCard &was = m_cards.at(i);
            if (i >= cards.size() || !was.sameCardAs(cards.at(i)))
                m_thumbnails.forget(was.position);
        }
    }
    m_albumPath = albumPath;
    m_cards = std::move(cards);
    m_marked = 0;
    for (const SheetCard &card : std::as_const(m_cards))
        m_marked += card.marked ? 1 : 0;
    refilter();
    endResetModel();
    emit countsChanged();
}

void ContactSheetModel::setShow(Show show)
{
    if (show == m_show)
        return;
    beginResetModel();
    m_show = show;
    refilter();
    endResetModel();
}

bool ContactSheetModel::passes(const SheetCard &card) const
{
    switch (m_show) {
    case Show::All: return true;
    case Show::Marked: return card.marked;
    case Show::Unmarked: return !card.marked;
    }
    return true;
}

void ContactSheetModel::refilter()
{
    m_rows.clear();
    m_rowOf.assign(m_cards.size(), -1);
    for (int i = 0; i < int(m_cards.size()); ++i) {
        if (passes(m_cards.at(i))) {
            m_rowOf[i] = int(m_rows.size());
            m_rows.push_back(i);
        }
    }
}

const SheetCard *ContactSheetModel::cardAt(int row) const
{
    if (row < 0 || row >= int(m_rows.size()))
        return nullptr;
    return &m_cards.at(m_rows[row]);
}

int ContactSheetModel::indexOf(int position) const
{
    // Cards are read in album order, so a card's index is its position less one; the search is only
    // a safeguard for a list handed in otherwise.
    const int guess = position - 1;
    if (guess >= 0 && guess < int(m_cards.size()) && m_cards.at(guess).position == position)
        return guess;
    for (int i = 0; i < int(m_cards.size()); ++i) {
        if (m_cards.at(i).position == position)
            return i;
    }
    return -1;
}

int ContactSheetModel::rowOf(int position) const
{
    const int index = indexOf(position);
    return index < 0 ? -1 : m_rowOf[index];
}

QList<int> ContactSheetModel::shownPositions() const
{
    QList<int> positions;
    positions.reserve(qsizetype(m_rows.size()));
    for (int index : m_rows)
        positions << m_cards.at(index).position;
    return positions;
}

void ContactSheetModel::markChanged(int index, bool marked)
{
    SheetCard &card = m_cards[index];
    if (card.marked == marked)
        return;
    card.marked = marked;
    m_marked += marked ? 1 : -1;
    if (const int row = m_rowOf[index]; row >= 0) {
        const QModelIndex at = this->index(row);
        emit dataChanged(at, at, {Qt::CheckStateRole});
    }
}

Status ContactSheetModel::setMarks(const QList<int> &positions, bool marked)
{
    Status result;
    bool changed = false;
    {
        // A missing album is not made anew by a mark: it cannot be marked, and the reason says why.
        auto album = AlbumFile::OpenExisting(m_albumPath, AlbumFile::Access::Write);
        if (!album) {
            result = Status::failure(album.error());
        } else {
            for (int position : positions) {
                const int index = indexOf(position);
                if (index < 0 || m_cards.at(index).marked == marked)
                    continue;
                // The album may have been rewritten since the sheet read it (another copy of the
                // program, a restored backup): a mark goes only to the card the cell shows.
                const Result<TScheda> now = album.value()->ReadCard(position);
                if (!now || !m_cards.at(index).standsFor(*now)) {
                    m_albumChanged = true;
                    break;
                }
                // Put on the disk once for all the cards below: a thousand highlighted cards on a
                // USB stick would otherwise wait for the stick a thousand times.
                const Status written = album.value()->WriteMark(position, marked, AlbumFile::Sync::Later);
                if (!written) {
                    // Whatever the album now holds is what the cell shows.
                    if (const Result<TScheda> card = album.value()->ReadCard(position))
                        markChanged(index, segnalaOf(*card) == Segnala::Si);
                    changed = true;
                    result = written;
                    break;
                }
                markChanged(index, marked);
                changed = true;
                emit markWritten(position, marked, m_cards.at(index).identity());
            }
            // Whatever was written, even before a failure, is put on the disk.
            if (changed) {
                if (const Status synced = album.value()->PutOnDisk(); !synced && result)
                    result = synced;
            }
        }
    }
    if (m_albumChanged) {
        m_albumChanged = false;
        // What was written stays; the sheet shows the album as it now is.
        if (const Status reloaded = reloadMarks(); !reloaded)
            result = reloaded;
        else
            emit albumChanged();
        return result;
    }
    if (changed) {
        if (m_show != Show::All) {
            beginResetModel();
            refilter();
            endResetModel();
        }
        emit countsChanged();
    }
    if (!result)
        emit markFailed(result.error());
    return result;
}

Status ContactSheetModel::reloadMarks()
{
    Result<QList<SheetCard>> cards = readSheetCards(m_albumPath);
    if (!cards)
        return Status::failure(cards.error());
    takeCards(std::move(*cards));
    return {};
}

Result<bool> ContactSheetModel::refresh()
{
    Result<QList<SheetCard>> cards = readSheetCards(m_albumPath);
    if (!cards)
        return Result<bool>::failure(cards.error());
    if (*cards == m_cards)
        return true;
    const QList<SheetCard> &now = *cards;
    const bool sameCards = std::equal(now.begin(), now.end(), m_cards.begin(), m_cards.end(),
                                      [](const SheetCard &a, const SheetCard &b) { return a.sameCardAs(b); });
    takeCards(std::move(*cards));
    if (!sameCards)
        emit albumChanged();
    return sameCards;
}

void ContactSheetModel::takeCards(QList<SheetCard> cards)
{
    // Marks that changed meanwhile are told as if written here, so that the editor follows them:
    // only those of cards still at their place. A place that now holds another card tells nothing,
    // or the editor would give the card it shows the mark of another.
    QList<SheetCard> changed;
    for (qsizetype i = 0; i < cards.size() && i < m_cards.size(); ++i) {
        const SheetCard &now = cards.at(i);
        const SheetCard &was = m_cards.at(i);
        if (now.sameCardAs(was) && now.marked != was.marked)
            changed.append(now);
    }
    setAlbum(m_albumPath, std::move(cards));
    for (const SheetCard &card : std::as_const(changed))
        emit markWritten(card.position, card.marked, card.identity());
}

void ContactSheetModel::setThumbnail(int position, const QImage &thumbnail, int side)
{
    m_thumbnails.take(position, thumbnail, side);
    if (const int row = rowOf(position); row >= 0) {
        const QModelIndex at = index(row);
        emit dataChanged(at, at, {Qt::DecorationRole, NoPhotoRole});
    }
}

bool ContactSheetModel::setThumbnailOf(const CardIdentity &card, int position, const QImage &thumbnail, int side)
{
    const int index = indexOf(position);
    if (index < 0 || m_cards.at(index).identity() != card)
        return false;
    setThumbnail(position, thumbnail, side);
    return true;
}

bool ContactSheetModel::wantsThumbnail(int position, int side) const
{
    return m_thumbnails.wants(position, side);
}

int ContactSheetModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant ContactSheetModel::data(const QModelIndex &index, int role) const
{
    const SheetCard *card = cardAt(index.row());
    if (!card || index.parent().isValid())
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        return card->caption();
    case Qt::AccessibleTextRole:
        return card->marked ? card->caption() + QStringLiteral(", selezionata") : card->caption();
    case Qt::CheckStateRole:
        return card->marked ? Qt::Checked : Qt::Unchecked;
    case Qt::DecorationRole:
        if (const QImage *thumbnail = m_thumbnails.find(card->position))
            return *thumbnail;
        return {};
    case PositionRole:
        return card->position;
    case NoPhotoRole:
        return m_thumbnails.hasNoPhoto(card->position);
    default:
        return {};
    }
}

bool ContactSheetModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    const SheetCard *card = cardAt(index.row());
    if (!card || role != Qt::CheckStateRole)
        return false;
    return bool(setMarks({card->position}, value.toInt() == Qt::Checked));
}

Qt::ItemFlags ContactSheetModel::flags(const QModelIndex &index) const
{
    if (!cardAt(index.row()))
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | Qt::ItemNeverHasChildren;
}

} // namespace confettia
