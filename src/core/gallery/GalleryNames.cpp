#include "core/gallery/GalleryNames.h"

#include "core/sheet/MarkList.h"

#include <string>
#include <unordered_map>

namespace confettia {

QStringList galleryNames(const QList<SheetCard> &album)
{
    // How many cards each key would mark: a card counts once for a key, whether its title or its
    // code (or both) has it.
    std::unordered_map<std::string, int> cardsOf;
    std::vector<std::pair<std::string, std::string>> keys; // per card: its title's, its code's
    keys.reserve(size_t(album.size()));
    for (const SheetCard &card : album) {
        std::string title = matchKey(card.title);
        std::string code = matchKey(card.code);
        if (!title.empty())
            ++cardsOf[title];
        if (!code.empty() && code != title)
            ++cardsOf[code];
        keys.emplace_back(std::move(title), std::move(code));
    }
    const auto onlyThisCard = [&cardsOf](const std::string &key) {
        return !key.empty() && cardsOf[key] == 1;
    };
    QStringList names;
    names.reserve(album.size());
    for (qsizetype i = 0; i < album.size(); ++i) {
        const SheetCard &card = album.at(i);
        const auto &[title, code] = keys[size_t(i)];
        const QString byTitle = withoutPhotoExtension(card.title) + StoredPhotoExtension;
        if (onlyThisCard(title))
            names << byTitle;
        else if (onlyThisCard(code))
            names << card.code;
        else if (!title.empty())
            names << byTitle;
        else if (!code.empty())
            names << card.code;
        else
            names << card.caption();
    }
    return names;
}

} // namespace confettia
