#pragma once
#include "core/store/Scheda.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace confettia {

// A search filter: the text typed for one card field, exactly as typed.
struct FieldFilter
{
    CardField field;
    QString typed;
};

// Whether a card satisfies every filter that takes part in a search. A filter takes part when its
// text, trimmed, is not empty; it is then met when its text as typed (blanks included, only A to Z
// folded) occurs in its own field's trimmed text folded the same way. With no filter taking part
// every card is met.
//
// The test runs on the stored Windows-1252 bytes. A filter holding a character that the code page
// cannot hold exactly can never occur in a field, so it is met by no card.
class CardMatcher
{
public:
    explicit CardMatcher(const QList<FieldFilter> &filters);

    // How many filters take part.
    int requiredCount() const { return int(m_filters.size()); }
    bool matches(const TScheda &card) const;

private:
    struct Needle
    {
        CardField field;
        QByteArray folded;
    };
    QList<Needle> m_filters;
    bool m_matchesNothing = false;
};

// Whether a card's selected mark, read as FieldToText reads it, is exactly "Sì" (the bytes 53 EC).
bool isSelectedCard(const TScheda &card);

} // namespace confettia
