#pragma once
#include "core/store/Scheda.h"

#include <QByteArrayView>
#include <QMetaType>
#include <QString>

#include <cstddef>

namespace confettia {

// Who a card is to the user: its code ("Codice identificativo") and its title, as FieldToText reads
// them. Two records with the same code and title are the same card, wherever they stand and
// whatever else they hold: this is how a window that acts on a card it read earlier knows that the
// album still holds it, after another copy of the program may have rewritten the album.
//
// A record is compared where it lies, byte by byte through the code page, without building a
// string: Windows-1252 gives every byte one character of its own, so the same bytes are the same
// texts and a whole album is compared about as fast as its bytes are read.
class CardIdentity
{
public:
    CardIdentity() = default;
    // From the texts FieldToText gave for the card's code and title.
    CardIdentity(QString code, QString title) : m_code(std::move(code)), m_title(std::move(title)) {}
    explicit CardIdentity(const TScheda &card);
    // From the two fields' stored bytes, trimmed as FieldToText trims them (as the export grid
    // keeps them).
    static CardIdentity fromStored(QByteArrayView code, QByteArrayView title);

    const QString &code() const { return m_code; }
    const QString &title() const { return m_title; }

    // Whether `card` is this card: the same code and the same title.
    bool isOf(const TScheda &card) const;
    bool operator==(const CardIdentity &other) const = default;

    // A hash that a record gives alike, without its identity being built: for finding, in one pass
    // over an album, the cards of many identities at once.
    std::size_t hash() const;
    static std::size_t hashOf(const TScheda &card);

private:
    QString m_code;
    QString m_title;
};

inline std::size_t qHash(const CardIdentity &identity, std::size_t seed = 0) noexcept
{
    return identity.hash() ^ seed;
}

} // namespace confettia

Q_DECLARE_METATYPE(confettia::CardIdentity)
