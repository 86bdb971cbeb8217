#include "core/book/Book.h"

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

QList<double> aspectsOf(const QList<BookPhoto> &photos)
{
    QList<double> aspects;
    aspects.reserve(photos.size());
    for (const BookPhoto &photo : photos)
        aspects.push_back(photo.aspect());
    return aspects;
}

// The part of an upright photo of shape `aspect` that fills a box of shape `box`, cropped evenly.
QRectF evenCrop(double aspect, double box)
{
    if (aspect > box) {
        const double width = box / aspect;
        return QRectF((1 - width) / 2, 0, width, 1);
    }
    const double height = aspect / box;
    return QRectF(0, (1 - height) / 2, 1, height);
}

// Whether a "Doppia pagina" photo may stand on page `number` of a book of `pages` pages: the left
// page of a two-page spread.
bool spreadPhotoFits(int number, int pages)
{
    return number % 2 == 0 && number + 1 <= pages - 1;
}

std::optional<PageArrangement> arrangementOf(const Book &book, int number)
{
    const BookPage &page = book.page(number);
    return arrangePage(aspectsOf(page.photos), page.tree, book.geometry().safeArea(sideOfPage(number)),
                       book.format.gapMm);
}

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
                if (spreadPhotoFits(page, pages))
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

QList<BookPhoto> Book::photos() const
{
    QList<BookPhoto> all;
    for (const BookPage &p : pages)
        all += p.photos;
    return all;
}

int Book::photoCount() const
{
    int count = 0;
    for (const BookPage &p : pages)
        count += int(p.photos.size());
    return count;
}

std::optional<PhotoPlace> Book::placeOf(const BookPhoto &photo) const
{
    for (int n = 1; n <= pages.size(); ++n) {
        const QList<BookPhoto> &list = page(n).photos;
        for (int i = 0; i < list.size(); ++i) {
            if (list[i].sameCard(photo))
                return PhotoPlace{n, i};
        }
    }
    return std::nullopt;
}

bool Book::holds(const PhotoPlace &place) const
{
    return place.page >= 1 && place.page <= pages.size() && place.index >= 0
           && place.index < page(place.page).photos.size();
}

bool Book::holdsSpreadPhoto(int number) const
{
    if (number < 1 || number > pages.size())
        return false;
    const QList<BookPhoto> &list = page(number).photos;
    return list.size() == 1 && list.front().doublePage;
}

bool Book::isUnderSpreadPhoto(int number) const
{
    return number % 2 == 1 && holdsSpreadPhoto(number - 1);
}

QList<QRectF> Book::pageFrames(int number) const
{
    if (holdsSpreadPhoto(number))
        return {geometry().bleedBox()};
    if (page(number).photos.isEmpty())
        return {};
    const std::optional<PageArrangement> arrangement = arrangementOf(*this, number);
    return arrangement ? arrangement->frames : QList<QRectF>();
}

QList<PlacedPhoto> Book::spreadPhotos(int spread) const
{
    QList<PlacedPhoto> placed;
    const SpreadPages spreadPages = pagesOfSpread(spread, int(pages.size()));
    const QSizeF size = geometry().size();
    for (int number : {spreadPages.left, spreadPages.right}) {
        if (number == 0)
            continue;
        const QList<BookPhoto> &list = page(number).photos;
        const QList<QRectF> frames = pageFrames(number);
        for (int i = 0; i < list.size() && i < frames.size(); ++i) {
            PlacedPhoto p{list[i], PhotoPlace{number, i}, frames[i], QRectF(0, 0, 1, 1)};
            if (holdsSpreadPhoto(number))
                p.crop = evenCrop(list[i].aspect(), size.width() / size.height());
            placed.push_back(p);
        }
    }
    return placed;
}

double Book::pageCoverage(int number) const
{
    if (holdsSpreadPhoto(number) || isUnderSpreadPhoto(number))
        return 1;
    if (page(number).photos.isEmpty())
        return 0;
    const std::optional<PageArrangement> arrangement = arrangementOf(*this, number);
    return arrangement ? arrangement->coverage : 0;
}

std::optional<QString> brokenRule(const Book &book)
{
    const BookFormat &format = book.format;
    if (!format.isValid())
        return QStringLiteral("il formato non è valido");
    if (book.pages.size() != format.pages)
        return QStringLiteral("il libro ha %1 pagine invece di %2").arg(book.pages.size()).arg(format.pages);
    QList<BookPhoto> seen;
    for (int number = 1; number <= book.pages.size(); ++number) {
        const BookPage &page = book.page(number);
        const int count = int(page.photos.size());
        if (count > format.maxPerPage)
            return QStringLiteral("la pagina %1 ha %2 foto, più di %3").arg(number).arg(count).arg(format.maxPerPage);
        for (const BookPhoto &photo : page.photos) {
            if (photo.position < 1 || photo.size.width() < 1 || photo.size.height() < 1)
                return QStringLiteral("la foto %1 della pagina %2 non ha posizione o dimensioni").arg(photo.code).arg(number);
            const bool twice = std::any_of(seen.cbegin(), seen.cend(), [&](const BookPhoto &p) { return p.sameCard(photo); });
            if (twice)
                return QStringLiteral("la foto %1 è nel libro più di una volta").arg(photo.code);
            seen.push_back(photo);
            if (photo.doublePage && (count != 1 || !spreadPhotoFits(number, format.pages)
                                     || !book.page(number + 1).photos.isEmpty() || page.tree != QLatin1String("p")))
                return QStringLiteral("la foto a doppia pagina %1 non è sola su due pagine affiancate").arg(photo.code);
        }
        if (count == 0 && !page.tree.isEmpty())
            return QStringLiteral("la pagina %1 non ha foto ma ha una disposizione").arg(number);
        if (count > 0 && !book.holdsSpreadPhoto(number) && !arrangementOf(book, number))
            return QStringLiteral("la disposizione della pagina %1 non è per le sue foto").arg(number);
    }
    return std::nullopt;
}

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
            if (spreadPhotoFits(page, pages))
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

namespace {
// The coverage of every page that holds photos or lies under a "Doppia pagina" photo.
std::vector<double> coverages(const Book &book)
{
    std::vector<double> all;
    for (int number = 1; number <= book.pages.size(); ++number) {
        if (!book.page(number).photos.isEmpty() || book.isUnderSpreadPhoto(number))
            all.push_back(book.pageCoverage(number));
    }
    return all;
}
} // namespace

double meanCoverage(const Book &book)
{
    const std::vector<double> all = coverages(book);
    double sum = 0;
    for (double c : all)
        sum += c;
    return all.empty() ? 0 : sum / double(all.size());
}

double lowestCoverage(const Book &book)
{
    const std::vector<double> all = coverages(book);
    return all.empty() ? 0 : *std::min_element(all.begin(), all.end());
}

} // namespace confettia
