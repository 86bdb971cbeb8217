#include "core/book/BookLayout.h"

#include "core/book/PhotoAspects.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace confettia {

namespace {

// What the distribution adds for a page left empty: a loss as large as a page's best score, so a
// page stays empty only when the photos cannot fill it (fewer photos than pages, or the page before
// a "Doppia pagina" spread that must start on a left page).
constexpr double EmptyPagePenalty = 1.0;
// What a "Doppia pagina" spread adds: both pages covered whole.
constexpr double SpreadPhotoScore = 2.0;
// Totals closer than this are equal: the same pages summed in another order.
constexpr double SameTotal = 1e-9;

// Whether `photos` can be split over `pages` pages with at most `maxPerPage` on each.
bool photosFit(const QList<BookPhoto> &photos, int pages, int maxPerPage)
{
    const int n = int(photos.size());
    // reach[i]: the first i photos can be on the pages seen so far.
    std::vector<std::vector<bool>> reach(pages + 1, std::vector<bool>(n + 1, false));
    reach[0][0] = true;
    for (int j = 0; j < pages; ++j) {
        const int page = j + 1;
        for (int i = 0; i <= n; ++i) {
            if (!reach[j][i])
                continue;
            reach[j + 1][i] = true;
            if (i < n && photos[i].doublePage) {
                if (spreadPhotoMayStandOn(page, pages))
                    reach[j + 2][i + 1] = true;
                continue;
            }
            for (int k = 1; k <= maxPerPage && i + k <= n && !photos[i + k - 1].doublePage; ++k)
                reach[j + 1][i + k] = true;
        }
    }
    return reach[pages][n];
}

} // namespace

QString TooManyPhotos::text() const
{
    QString text = QStringLiteral("Le foto da impaginare (%1) non entrano in %2 pagine con al massimo %3 foto per pagina.")
                       .arg(photos)
                       .arg(pages)
                       .arg(maxPerPage);
    if (maxPerPageThatFits)
        text += QStringLiteral(" Entrano con al massimo %1 foto per pagina.").arg(*maxPerPageThatFits);
    else
        text += QStringLiteral(" Servono più pagine.");
    return text;
}

BookLayout layOutBook(const QString &albumName, const QList<BookPhoto> &given, const BookFormat &format)
{
    BookLayout layout;
    Book &book = layout.book;
    book.albumName = albumName;
    book.format = format;
    const int pages = std::max(0, format.pages);
    book.pages.resize(pages);

    QList<BookPhoto> photos;
    for (const BookPhoto &photo : given) {
        if (photo.size.width() > 0 && photo.size.height() > 0)
            photos.push_back(photo);
    }
    const int n = int(photos.size());
    const int most = std::clamp(format.maxPerPage, 1, MaxPhotosPerPageLimit);
    const QSizeF area = book.geometry().safeArea(PageSide::Left).size();

    // The best score of each run of photos that can share a page: groupScore[i * (most + 1) + k]
    // for photos i .. i + k - 1 (runs holding a "Doppia pagina" photo are not scored).
    std::vector<double> groupScore(std::size_t(n) * (most + 1), 0);
    const QList<double> aspects = aspectsOf(photos);
    for (int i = 0; i < n; ++i) {
        for (int k = 1; k <= most && i + k <= n && !photos[i + k - 1].doublePage; ++k)
            groupScore[std::size_t(i) * (most + 1) + k] = bestPageScore(aspects.mid(i, k), area, format.gapMm);
    }

    // best[j][i]: the highest total the pages after the first j can make with the photos from i on.
    constexpr double None = -std::numeric_limits<double>::infinity();
    std::vector<std::vector<double>> best(pages + 2, std::vector<double>(n + 1, None));
    best[pages][n] = 0;
    // Each choice a page offers, with the pages and photos it takes and what it adds.
    struct Choice
    {
        int pages;
        int photos;
        double adds;
    };
    const auto choicesAt = [&](int j, int i) {
        std::vector<Choice> choices;
        const int page = j + 1;
        if (i < n && photos[i].doublePage) {
            if (spreadPhotoMayStandOn(page, pages))
                choices.push_back({2, 1, SpreadPhotoScore});
        } else {
            for (int k = 1; k <= most && i + k <= n && !photos[i + k - 1].doublePage; ++k) {
                // A run whose photos no tree gives room is no choice.
                const double score = groupScore[std::size_t(i) * (most + 1) + k];
                if (score > 0)
                    choices.push_back({1, k, score});
            }
        }
        choices.push_back({1, 0, -EmptyPagePenalty});
        return choices;
    };
    for (int j = pages - 1; j >= 0; --j) {
        for (int i = n; i >= 0; --i) {
            double top = None;
            for (const Choice &c : choicesAt(j, i))
                top = std::max(top, c.adds + best[j + c.pages][i + c.photos]);
            best[j][i] = top;
        }
    }

    if (pages == 0 || best[0][0] == None) {
        TooManyPhotos tooMany{n, pages, most, std::nullopt};
        for (int m = most + 1; m <= MaxPhotosPerPageLimit; ++m) {
            if (photosFit(photos, pages, m)) {
                tooMany.maxPerPageThatFits = m;
                break;
            }
        }
        layout.tooMany = tooMany;
        return layout;
    }

    // The split itself, page after page: the first choice that reaches the best total, so that
    // among equal splits photos come as early as they can and empty pages go to the end.
    int i = 0;
    for (int j = 0; j < pages;) {
        for (const Choice &c : choicesAt(j, i)) {
            if (c.adds + best[j + c.pages][i + c.photos] < best[j][i] - SameTotal)
                continue;
            book.pages[j].photos = photos.mid(i, c.photos);
            i += c.photos;
            j += c.pages;
            break;
        }
    }
    for (int number = 1; number <= pages; ++number)
        arrangeAnew(book, number);
    return layout;
}

void arrangeAnew(Book &book, int number)
{
    BookPage &page = book.page(number);
    // Laid out anew, every photo has a frame of its own shape.
    for (BookPhoto &photo : page.photos)
        photo.frameAspect = 0;
    if (page.photos.isEmpty()) {
        page.tree.clear();
        return;
    }
    if (book.holdsSpreadPhoto(number)) {
        page.tree = QStringLiteral("p");
        return;
    }
    const QList<PageArrangement> best = bestArrangements(aspectsOf(page.photos),
                                                         book.geometry().safeArea(sideOfPage(number)), book.format.gapMm, 1);
    page.tree = best.isEmpty() ? QString() : best.front().tree;
}

QList<PageArrangement> pageArrangements(const Book &book, int number)
{
    const BookPage &page = book.page(number);
    if (page.photos.isEmpty() || book.holdsSpreadPhoto(number))
        return {};
    return bestArrangements(aspectsOf(page.photos), book.geometry().safeArea(sideOfPage(number)), book.format.gapMm);
}

} // namespace confettia
