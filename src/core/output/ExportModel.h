#pragma once
#include "core/store/Scheda.h"
#include "core/system/Result.h"

#include <QAbstractTableModel>
#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace confettia {

// A column of the export grid.
struct ExportColumn
{
    const char *name;                // colNum, colTitolo, ...
    const char *header;              // the grid's header text
    int width;                       // pixels on screen
    bool editable;                   // the user may type into its cells
    std::optional<CardField> field;  // the card field shown; none for the card position
};

// The export grid's rows: one row per card of the album as stored, the card position in column 0
// and twelve text fields in columns 1 to 12. An album without cards gives ten empty rows.
//
// Stored texts are kept as the album's Windows-1252 bytes, trimmed, packed one card after the other,
// and turned into text only when a cell is shown, so that an album of 100,000 cards takes little
// more memory than its text. What the user types into the three editable columns is kept apart
// and never reaches the album.
class ExportModel : public QAbstractTableModel
{
public:
    static constexpr int ColumnCount = 13;
    static constexpr int TemplateRows = 10;
    static const std::array<ExportColumn, ColumnCount> Columns;

    explicit ExportModel(QObject *parent = nullptr);
    ~ExportModel() override;

    // Fills the grid from the album file, which is opened (a missing one is a failure, not made
    // anew), read and closed. Any previous content and typed text are dropped first. On a failure
    // the grid keeps what it holds then: the ten empty rows when the album could not be opened,
    // otherwise one row per card with the cards read so far filled in.
    Status fillFromAlbum(const QString &albumPath);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

    // A cell as the export writes it: the text the user typed there, if any...
    const QString *typedText(int row, int column) const;
    // ...otherwise the stored text: Windows-1252 bytes, trimmed (empty for a row without a card).
    QByteArrayView storedBytes(int row, int column) const;
    // The stored texts of a row's columns 1 to 12.
    std::array<QByteArrayView, CardTextFieldCount> storedRow(int row) const;
    bool hasTypedText() const { return !m_typed.isEmpty(); }
    // Whether the row's card is marked "Sì" (false for a row without a card). Not a column of the
    // grid: the workbook export writes it.
    bool isSelected(int row) const { return row >= 0 && row < cardRows() && m_cards[size_t(row)].selected; }

    // The number of rows that hold a card.
    int cardRows() const { return int(m_cards.size()); }

private:
    struct CardRow
    {
        quint32 chunk;
        quint32 offset;
        std::array<quint8, CardTextFieldCount> lengths; // of each stored field, in column order
        bool selected;
    };
    void reset(int rows);
    void addCard(const TScheda &card);
    static quint64 keyOf(int row, int column) { return (quint64(row) << 8) | quint64(column); }

    int m_rows = TemplateRows;
    std::vector<CardRow> m_cards;   // rows 0 .. cardRows() - 1
    std::vector<QByteArray> m_text; // the packed bytes, in chunks that never move once filled
    QHash<quint64, QString> m_typed;
};

} // namespace confettia
