#pragma once
#include "core/search/ChosenCard.h"
#include "core/store/CardIdentity.h"
#include "core/system/Result.h"

#include <QList>
#include <QString>

#include <optional>

namespace confettia {

// How a card is named under its photo, on the contact sheet and on the proof sheet, and in the
// names of its photo's copies: "<code> - <title>" from the trimmed texts; either alone when the
// other is empty; "Scheda <position>" when both are.
QString cardCaption(const QString &code, const QString &title, int position);

// What the contact sheet shows of a card: who it is (code and title) and its mark.
struct SheetCard
{
    int position = 0;
    QString code;  // "Codice identificativo"
    QString title; // "Titolo foto"
    bool marked = false;
    // The cell's caption (see cardCaption).
    QString caption() const;
    // Who the cell's card is: its code and title.
    CardIdentity identity() const { return {code, title}; }
    // Whether `card` is the one this cell stands for.
    bool standsFor(const TScheda &card) const { return identity().isOf(card); }
    // The same card at the same place, whatever the marks.
    bool sameCardAs(const SheetCard &other) const
    {
        return position == other.position && identity() == other.identity();
    }
    bool operator==(const SheetCard &) const = default;
};

// Every card of the album, in album order, read in one pass. Fails with the system's text, a missing
// album too (it is not made anew).
Result<QList<SheetCard>> readSheetCards(const QString &albumPath);

// The card a cell stands for, read back from the album: the card at the cell's position when its
// code and title are still the cell's, else the last card that has them (the album was rewritten
// since the sheet read it), else none.
Result<std::optional<ChosenCard>> findSheetCard(const QString &albumPath, const SheetCard &cell);

} // namespace confettia
