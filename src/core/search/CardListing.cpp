/*
 * Reads an album once from first card to last, turns the cards that pass the test into result
 * lines, and hands each with its position to a sorter that gives the finished list.
 */
#include "core/search/CardListing.h"

#include "core/search/ListOrder.h"
#include "core/search/ResultLine.h"
#include "core/store/AlbumFile.h"

namespace confettia {

CardListing listCards(const QString &albumPath, const std::function<bool(const TScheda &)> &wanted,
                      const std::function<void()> &pulse)
{
    constexpr int CardsPerPulse = 2048;
    CardListing listing;
    ListSorter sorter;
    {
        auto album = AlbumFile::OpenExisting(albumPath);
        if (!album) {
            listing.status = Status::failure(album.error());
            return listing;
        }
        QByteArray line;
        listing.status = album.value()->forEachCard([&](int position, const TScheda &card) {
            if (wanted(card)) {
                writeResultLine(card, line);
                sorter.add(line, position);
            }
            // Counts cards read, not cards wanted, so a search that finds nothing still pulses: at
            // 2048, 4096 and so on.
            if (pulse && position % CardsPerPulse == 0)
                pulse();
            return true;
        });
    } // the file is closed before the sort
    listing.cards = sorter.take();
    return listing;
}

} // namespace confettia
