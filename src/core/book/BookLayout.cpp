#include "core/book/BookLayout.h"

#include "core/book/PhotoAspects.h"
#include "core/book/Scenes.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace confettia {

namespace {

// What the distribution adds for a page left empty: a loss as large as a page's best score, so a
// page stays empty only when the photos cannot fill it (fewer photos than pages, or the page before
// a "Doppia pagina" spread that must start on a left page). Between photos, where it breaks the
// story off, a loss larger than any page of photos off the average.
constexpr double EmptyPagePenalty = 1.0;
constexpr double EmptyInsidePenalty = 5.0;
// What a "Doppia pagina" spread adds: both pages covered whole.
constexpr double SpreadPhotoScore = 2.0;
// What a "Pagina intera" page adds: covered whole.
constexpr double FullPageScore = 1.0;
// What the distribution takes off for each rule a page breaks, far above anything a page's score
// can make up, in the order the rules give way when the pages leave no other choice: a page of
// two scenes, a scene's first photo sharing its page, a page of photos (a single photo keeps no
// count) more than one photo off the average.
constexpr double MixedScenesPenalty = 100;
constexpr double KeyPhotoSharedPenalty = 10;
constexpr double UnbalancedPenalty = 3;
// A scene's last page may hold what is left of the scene, but not as a place to put photos the
// other pages could have taken.
constexpr double UnbalancedSceneEndPenalty = 2.0;
// A page whose photos cannot cover the CoverageFloor of its safe area (a lone panorama on a square
// page) is a last resort.
constexpr double UnderFloorPenalty = 1;
// How much a page's photo count off the average of the pages that share costs, per photo squared:
// small beside the pages' scores, it keeps single photos and crowded pages rare.
constexpr double CountWeight = 0.1;
// How much the photos placed so far running ahead of or behind an even spread over the pages
// costs, per page and per page's worth of photos squared: what keeps the front of the book from
// holding more photos per page than its back.
constexpr double DriftWeight = 0.1;
// Totals closer than this are equal: the same pages summed in another order.
constexpr double SameTotal = 1e-9;

// The arrangements of a spread's pages, chosen together: each page's candidates are its
// arrangements scoring within this share of its best.
constexpr double NearBest = 0.15;
// What a spread loses when it repeats the one before it exactly (both pages of the same look), for
// each page whose idea the spread before or after also shows, and when its two pages look alike
// (which would otherwise pay: a spread of twin pages shows its neighbours one look fewer).
constexpr double RepeatedSpreadPenalty = 2.0;
constexpr double NeighbourLookPenalty = 0.25;
constexpr double TwinPagesPenalty = 0.6;
// What a page gains when the inset under or above its large photo stands at the page's outer edge
// rather than by the spine: facing pages then mirror each other.
constexpr double OutwardInsetBonus = 0.01;

// Whether `photos` can be split over `pages` pages with at most `maxPerPage` on each, every photo
// the photographer wants alone on a page of its own.
bool photosFit(const QList<BookPhoto> &photos, int pages, int maxPerPage)
{
    const int n = int(photos.size());
    // reach[i]: the first i photos can be on the pages seen so far.
    std::vector<std::vector<bool>> reach(pages + 2, std::vector<bool>(n + 1, false));
    reach[0][0] = true;
    const auto lone = [&](int i) { return photos[i].roomByHand && photos[i].room != PhotoRoom::Shared; };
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
            for (int k = 1; k <= maxPerPage && i + k <= n && !photos[i + k - 1].doublePage; ++k) {
                if (k > 1 && (lone(i) || lone(i + k - 1)))
                    break;
                reach[j + 1][i + k] = true;
            }
        }
    }
    return reach[pages][n];
}

// What the split of the photos over the pages knows of each photo.
struct PhotoNeeds
{
    int scene = 0;
    bool sceneEnd = false;  // the last photo of its scene
    bool hardAlone = false; // alone by the photographer's choice
    bool keyPhoto = false;  // a scene's first photo, alone by the book's choice
};

// The split of the photos over the pages: a dynamic programme over (pages used, photos placed).
class Split
{
public:
    Split(const QList<BookPhoto> &photos, const BookFormat &format, const QSizeF &area)
        : m_photos(photos), m_pages(std::max(0, format.pages)), m_n(int(photos.size())),
          m_most(std::clamp(format.maxPerPage, 1, MaxPhotosPerPageLimit))
    {
        const QList<int> scenes = scenesOf(photos);
        m_needs.resize(m_n);
        QList<int> sceneSizes(scenes.isEmpty() ? 0 : scenes.back() + 1, 0);
        for (int scene : scenes)
            ++sceneSizes[scene];
        int lonePages = 0;
        int spreadPages = 0;
        for (int i = 0; i < m_n; ++i) {
            PhotoNeeds &needs = m_needs[i];
            const BookPhoto &photo = photos[i];
            needs.scene = scenes[i];
            needs.sceneEnd = i + 1 == m_n || scenes[i + 1] != scenes[i];
            const bool first = i == 0 || scenes[i - 1] != scenes[i];
            needs.hardAlone = !photo.doublePage && photo.roomByHand && photo.room != PhotoRoom::Shared;
            needs.keyPhoto = !photo.doublePage && !photo.roomByHand && first && sceneSizes[scenes[i]] >= KeyPhotoSceneSize;
            lonePages += needs.hardAlone || needs.keyPhoto;
            spreadPages += photo.doublePage ? 2 : 0;
        }
        // The book's average, which a page keeps within one photo of, and the average of the pages
        // that share, which their counts lean to.
        m_average = std::max(1.0, double(m_n) / std::max(1, m_pages));
        const int shared = m_n - lonePages - spreadPages / 2;
        const int sharedPages = m_pages - lonePages - spreadPages;
        m_sharedAverage = sharedPages > 0 && shared > 0 ? std::clamp(double(shared) / sharedPages, 1.0, double(m_most))
                                                        : m_average;

        m_groupScore.assign(std::size_t(m_n) * (m_most + 1), 0);
        m_underFloor.assign(std::size_t(m_n) * (m_most + 1), false);
        const QList<double> aspects = aspectsOf(photos);
        for (int i = 0; i < m_n; ++i) {
            for (int k = 1; k <= m_most && i + k <= m_n && !photos[i + k - 1].doublePage; ++k) {
                const std::size_t at = std::size_t(i) * (m_most + 1) + k;
                if (k == 1 && photos[i].room == PhotoRoom::FullPage && m_needs[i].hardAlone) {
                    m_groupScore[at] = FullPageScore;
                    continue;
                }
                double coverage = 0;
                m_groupScore[at] = bestPageScore(aspects.mid(i, k), area, format.gapMm, &coverage);
                m_underFloor[at] = coverage < CoverageFloor;
            }
        }
    }

    // Each choice a page offers, with the pages and photos it takes and what it adds.
    struct Choice
    {
        int pages;
        int photos;
        double adds;
    };

    std::vector<Choice> choicesAt(int j, int i) const
    {
        std::vector<Choice> choices;
        const int page = j + 1;
        if (i < m_n && m_photos[i].doublePage) {
            if (spreadPhotoMayStandOn(page, m_pages))
                choices.push_back({2, 1, SpreadPhotoScore + drift(j + 2, i + 1)});
        } else {
            for (int k = 1; k <= m_most && i + k <= m_n && !m_photos[i + k - 1].doublePage; ++k) {
                const std::size_t at = std::size_t(i) * (m_most + 1) + k;
                // A run that puts a photo the photographer wants alone beside another is no choice,
                // nor is any longer one; nor is a run whose photos no tree gives room.
                if (k > 1 && (m_needs[i].hardAlone || m_needs[i + k - 1].hardAlone))
                    break;
                if (m_groupScore[at] <= 0)
                    continue;
                choices.push_back({1, k, pageValue(i, k) + drift(j + 1, i + k)});
            }
        }
        // A page left empty with photos still to come holds the book's story up: only before a
        // "Doppia pagina" spread that must start on a left page does it cost no more than one at
        // the end.
        const bool inside = i < m_n && !m_photos[i].doublePage;
        choices.push_back({1, 0, -(inside ? EmptyInsidePenalty : EmptyPagePenalty) + drift(j + 1, i)});
        return choices;
    }

    // The pages' photo counts, page after page ("Doppia pagina" spreads as 1 and 0); none when the
    // photos do not fit.
    std::optional<std::vector<int>> run()
    {
        constexpr double None = -std::numeric_limits<double>::infinity();
        // best[j][i]: the highest total the pages after the first j can make with the photos from i on.
        m_best.assign(m_pages + 2, std::vector<double>(m_n + 1, None));
        m_best[m_pages][m_n] = 0;
        for (int j = m_pages - 1; j >= 0; --j) {
            for (int i = m_n; i >= 0; --i) {
                double top = None;
                for (const Choice &c : choicesAt(j, i))
                    top = std::max(top, c.adds + m_best[j + c.pages][i + c.photos]);
                m_best[j][i] = top;
            }
        }
        if (m_pages == 0 || m_best[0][0] == None)
            return std::nullopt;
        // The split itself, page after page: the first choice that reaches the best total, so that
        // among equal splits photos come as early as they can and empty pages go to the end.
        std::vector<int> counts;
        int i = 0;
        for (int j = 0; j < m_pages;) {
            for (const Choice &c : choicesAt(j, i)) {
                if (c.adds + m_best[j + c.pages][i + c.photos] < m_best[j][i] - SameTotal)
                    continue;
                counts.push_back(c.photos);
                if (c.pages == 2)
                    counts.push_back(0);
                i += c.photos;
                j += c.pages;
                break;
            }
        }
        return counts;
    }

    const PhotoNeeds &needs(int i) const { return m_needs[i]; }

private:
    // What a page of photos i .. i + k - 1 adds.
    double pageValue(int i, int k) const
    {
        const std::size_t at = std::size_t(i) * (m_most + 1) + k;
        double value = m_groupScore[at];
        if (m_needs[i].scene != m_needs[i + k - 1].scene)
            value -= MixedScenesPenalty;
        for (int p = i; p < i + k && k > 1; ++p) {
            if (m_needs[p].keyPhoto)
                value -= KeyPhotoSharedPenalty;
        }
        if (m_underFloor[at])
            value -= UnderFloorPenalty;
        // A single photo keeps no count; one the book or the photographer wants alone does not
        // lean to the average either.
        if (k > 1 && std::abs(k - m_average) > 1 + SameTotal)
            value -= m_needs[i + k - 1].sceneEnd ? UnbalancedSceneEndPenalty : UnbalancedPenalty;
        if (!(k == 1 && (m_needs[i].keyPhoto || m_needs[i].hardAlone)))
            value -= CountWeight * (k - m_sharedAverage) * (k - m_sharedAverage);
        return value;
    }

    // What having placed `placed` photos on the first `pages` pages costs: their distance from an
    // even spread of the photos over the pages (one a page, when there are fewer photos than pages).
    double drift(int pages, int placed) const
    {
        const double even = std::min(double(m_n), m_average * pages);
        const double off = (placed - even) / m_average;
        return -DriftWeight * off * off;
    }

    const QList<BookPhoto> &m_photos;
    int m_pages;
    int m_n;
    int m_most;
    double m_average = 1;
    double m_sharedAverage = 1;
    std::vector<PhotoNeeds> m_needs;
    std::vector<double> m_groupScore;
    std::vector<bool> m_underFloor;
    std::vector<std::vector<double>> m_best;
};

// One way to arrange a page, as the choice of a spread's arrangements sees it.
struct Candidate
{
    QString tree;
    // What a reader leafing through the book sees of it: its tree, the same for pages composed
    // alike whatever their photos' shapes; empty for a page without photos.
    QString look;
    double score = 0;
    // Its look with an inset's place left out: a large photo with a small one under its left or
    // its right end is the same idea on the next spread, though facing each other on one spread
    // they mirror each other.
    QString idea;
};

Candidate candidate(const QString &tree, double score)
{
    Candidate c{tree, tree, score, tree};
    for (QChar &ch : c.idea) {
        if (ch == u'<' || ch == u'>' || ch == u'{' || ch == u'}')
            ch = u'*';
    }
    return c;
}

// Whether `tree` sets its inset against the page's outer edge: the left end of a stacked root on a
// left page, its right end on a right page.
bool insetOutward(const QString &tree, PageSide side)
{
    if (tree.size() < 2 || tree[0] != u'V')
        return false;
    const QChar mark = tree[1];
    return side == PageSide::Left ? (mark == u'<' || mark == u'{') : (mark == u'>' || mark == u'}');
}

// The arrangements page `number` may take in the whole book's choice: its near-best ones, or the
// only one it has.
QList<Candidate> candidatesOf(const Book &book, int number)
{
    const BookPage &page = book.page(number);
    switch (book.pageKind(number)) {
    case PageKind::Empty:
    case PageKind::UnderSpreadPhoto:
        return {Candidate{}};
    case PageKind::SpreadPhoto:
        return {Candidate{QStringLiteral("p"), QStringLiteral("spread"), 0, QStringLiteral("spread")}};
    case PageKind::FullPage:
        return {Candidate{QStringLiteral("p"), QStringLiteral("full"), 0, QStringLiteral("full")}};
    case PageKind::Single:
    case PageKind::Photos:
        break;
    }
    QList<Candidate> candidates;
    for (const PageArrangement &a : pageArrangements(book, number)) {
        if (!candidates.isEmpty() && a.score < candidates.front().score * (1 - NearBest))
            break;
        candidates.push_back(candidate(a.tree, a.score + (insetOutward(a.tree, sideOfPage(number)) ? OutwardInsetBonus : 0)));
    }
    if (candidates.isEmpty())
        candidates.push_back(candidate(page.tree, 0));
    return candidates;
}

// How many pages of one spread show an idea the other spread also shows.
int sharedIdeas(const Candidate &a, const Candidate &b, const Candidate &c, const Candidate &d)
{
    int shared = 0;
    for (const Candidate *x : {&a, &b}) {
        for (const Candidate *y : {&c, &d}) {
            if (!x->look.isEmpty() && x->idea == y->idea)
                ++shared;
        }
    }
    return shared;
}

// Every page's arrangement, chosen spread by spread for the whole book at once (a Viterbi pass over
// the spreads, each spread's state the pair of its pages' candidates): the arrangements' scores,
// less what repeating the spread before costs.
void chooseArrangements(Book &book)
{
    const int pages = int(book.pages.size());
    const int spreads = book.spreadCount();
    struct SpreadChoice
    {
        int left = 0;  // page number, 0 for none
        int right = 0;
        QList<Candidate> lefts;
        QList<Candidate> rights;
        int states() const { return int(lefts.size() * rights.size()); }
        const Candidate &leftOf(int state) const { return lefts[state / rights.size()]; }
        const Candidate &rightOf(int state) const { return rights[state % rights.size()]; }
    };
    std::vector<SpreadChoice> choice(spreads);
    for (int s = 0; s < spreads; ++s) {
        const SpreadPages sp = pagesOfSpread(s, pages);
        choice[s].left = sp.left;
        choice[s].right = sp.right;
        choice[s].lefts = sp.left ? candidatesOf(book, sp.left) : QList<Candidate>{Candidate{}};
        choice[s].rights = sp.right ? candidatesOf(book, sp.right) : QList<Candidate>{Candidate{}};
    }
    const auto own = [](const SpreadChoice &c, int state) {
        const Candidate &l = c.leftOf(state);
        const Candidate &r = c.rightOf(state);
        double value = l.score + r.score;
        if (!l.look.isEmpty() && l.look == r.look)
            value -= TwinPagesPenalty;
        return value;
    };
    const auto between = [](const SpreadChoice &a, int x, const SpreadChoice &b, int y) {
        const Candidate &al = a.leftOf(x), &ar = a.rightOf(x), &bl = b.leftOf(y), &br = b.rightOf(y);
        double value = -NeighbourLookPenalty * sharedIdeas(al, ar, bl, br);
        const bool blank = al.look.isEmpty() && ar.look.isEmpty();
        if (!blank && al.look == bl.look && ar.look == br.look)
            value -= RepeatedSpreadPenalty;
        return value;
    };
    // total[s][state]: the best the spreads up to s can make with spread s in `state`.
    std::vector<std::vector<double>> total(spreads);
    std::vector<std::vector<int>> from(spreads);
    for (int s = 0; s < spreads; ++s) {
        const SpreadChoice &c = choice[s];
        total[s].assign(c.states(), 0);
        from[s].assign(c.states(), 0);
        for (int state = 0; state < c.states(); ++state) {
            double best = 0;
            int bestFrom = 0;
            if (s > 0) {
                best = -std::numeric_limits<double>::infinity();
                for (int before = 0; before < choice[s - 1].states(); ++before) {
                    const double value = total[s - 1][before] + between(choice[s - 1], before, c, state);
                    if (value > best + SameTotal) {
                        best = value;
                        bestFrom = before;
                    }
                }
            }
            total[s][state] = best + own(c, state);
            from[s][state] = bestFrom;
        }
    }
    if (spreads == 0)
        return;
    int state = int(std::max_element(total[spreads - 1].begin(), total[spreads - 1].end(),
                                     [](double a, double b) { return a < b - SameTotal; })
                    - total[spreads - 1].begin());
    for (int s = spreads - 1; s >= 0; --s) {
        const SpreadChoice &c = choice[s];
        if (c.left)
            book.page(c.left).tree = c.leftOf(state).tree;
        if (c.right)
            book.page(c.right).tree = c.rightOf(state).tree;
        state = from[s][state];
    }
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
    for (BookPhoto photo : given) {
        if (photo.size.width() <= 0 || photo.size.height() <= 0)
            continue;
        // The book's own choices are made anew; the photographer's stay.
        if (!photo.roomByHand)
            photo.room = PhotoRoom::Shared;
        photos.push_back(photo);
    }
    const int n = int(photos.size());
    const int most = std::clamp(format.maxPerPage, 1, MaxPhotosPerPageLimit);

    Split split(photos, format, book.geometry().safeArea(PageSide::Left).size());
    const std::optional<std::vector<int>> counts = split.run();
    if (!counts) {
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
    int i = 0;
    for (int j = 0; j < pages; ++j) {
        const int count = (*counts)[j];
        if (count == 1 && split.needs(i).keyPhoto)
            photos[i].room = PhotoRoom::Alone;
        book.pages[j].photos = photos.mid(i, count);
        i += count;
    }
    for (int number = 1; number <= pages; ++number)
        arrangeAnew(book, number);
    chooseArrangements(book);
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
    if (page.photos.size() > 1) {
        for (BookPhoto &photo : page.photos) {
            if (!photo.roomByHand)
                photo.room = PhotoRoom::Shared;
        }
    }
    if (book.holdsSpreadPhoto(number) || book.pageKind(number) == PageKind::FullPage) {
        page.tree = QStringLiteral("p");
        return;
    }
    const QList<PageArrangement> best = bestArrangements(aspectsOf(page.photos),
                                                         book.geometry().safeArea(sideOfPage(number)), book.format.gapMm, 1);
    page.tree = best.isEmpty() ? QString() : best.front().tree;
}

QList<PageArrangement> pageArrangements(const Book &book, int number)
{
    const PageKind kind = book.pageKind(number);
    if (kind != PageKind::Photos && kind != PageKind::Single)
        return {};
    return bestArrangements(aspectsOf(book.page(number).photos), book.geometry().safeArea(sideOfPage(number)),
                            book.format.gapMm);
}

} // namespace confettia
