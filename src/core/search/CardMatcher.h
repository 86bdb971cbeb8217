#pragma once
#include "core/store/Scheda.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <array>
#include <cstdint>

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
    // A filter's bytes with A to Z folded, and how far the search may move on when the field byte
    // under the needle's last byte is a given byte (Horspool's shift): most fields are passed over
    // in a few steps rather than byte by byte.
    struct Needle
    {
        CardField field;
        QByteArray folded;
        std::array<std::uint8_t, 256> shift;
        bool occursIn(const std::uint8_t *text, int size) const;
    };
    QList<Needle> m_filters;
    bool m_matchesNothing = false;
};

// Whether a card's selected mark, read as FieldToText reads it, is exactly "Sì" (the bytes 53 EC).
bool isSelectedCard(const TScheda &card);

} // namespace confettia
