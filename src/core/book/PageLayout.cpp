#include "core/book/PageLayout.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <vector>

namespace confettia {

namespace {

// How a page's score weighs the evenness of its photos' sizes (the smallest photo's area over the
// largest's) against the share of the safe area they cover:
// score = coverage × (1 − EvenWeight × (1 − evenness)).
// With a wedding's picks (about two thirds landscape) on square pages, 0.35 covers 0.81 to 0.83 of
// the safe areas, no photo under a fifth of the largest on its page; a lighter weight covers more
// (0.86 at 0.3) only by putting photos a fourteenth of the size of their neighbours.
constexpr double EvenWeight = 0.35;
// How a page's score weighs the white bands its photos leave across the area beyond a narrow one:
// score × (1 − BandWeight × (band − FreeBand)) when band > FreeBand. Two stacked 3:2 photos on a
// square page (bands of 36 mm in a safe area of 276) lose 24 %, so that a page prefers a group that
// spans its area when one covers nearly as much, and the split of photos over pages prefers pages
// whose photos fill them.
constexpr double BandWeight = 1.5;
constexpr double FreeBand = 0.1;
// An inset spans at most this share of the area across the cut: beyond it, it is a misplaced part
// of an ordinary cut rather than an inset. And at least this share: a smaller one is a stamp in a
// corner of white.
constexpr double InsetMost = 0.75;
constexpr double InsetLeast = 0.4;

constexpr int MaxNodes = 2 * MaxTreePhotos - 1;

enum class Kind : std::int8_t { Photo, Beside, Above };

// A tree ready to be evaluated: its nodes children first (postfix), the root last.
struct Node
{
    Kind kind = Kind::Photo;
    std::int8_t first = -1;  // for a cut: the node on the left or on top
    std::int8_t second = -1; // the node on the right or below
    std::int8_t photo = -1;  // for a photo: its index in reading order
};

// Which part of an inset root is the inset, and at which end of the cut it stands.
enum class Inset : std::int8_t { None, SecondAtStart, SecondAtEnd, FirstAtStart, FirstAtEnd };

Inset insetOf(QChar mark)
{
    switch (mark.unicode()) {
    case '<': return Inset::SecondAtStart;
    case '>': return Inset::SecondAtEnd;
    case '{': return Inset::FirstAtStart;
    case '}': return Inset::FirstAtEnd;
    default: return Inset::None;
    }
}

constexpr std::array<QChar, 4> InsetMarks{u'<', u'>', u'{', u'}'};

struct CompiledTree
{
    std::array<Node, MaxNodes> nodes{};
    int count = 0;
    int photos = 0;
    Inset inset = Inset::None; // of the root
    QString code;
};

// Reads a tree written in prefix order into postfix nodes; false when it is not one tree of at
// most MaxTreePhotos photos with nothing after it.
bool compile(const QString &code, CompiledTree &tree)
{
    tree = CompiledTree();
    tree.code = code;
    if (code.isEmpty() || code.size() > MaxNodes + 1)
        return false;
    int at = 0;
    bool ok = true;
    // The depth is at most MaxNodes, so plain recursion is safe.
    const auto parse = [&](const auto &self) -> int {
        if (!ok || at >= code.size()) {
            ok = false;
            return -1;
        }
        const QChar c = code.at(at++);
        Node node;
        if (c == QLatin1Char('p')) {
            node.photo = std::int8_t(tree.photos++);
        } else if (c == QLatin1Char('H') || c == QLatin1Char('V')) {
            node.kind = c == QLatin1Char('H') ? Kind::Beside : Kind::Above;
            // Only the root's cut may make an inset.
            if (at == 1 && at < code.size() && insetOf(code.at(at)) != Inset::None)
                tree.inset = insetOf(code.at(at++));
            node.first = std::int8_t(self(self));
            node.second = std::int8_t(self(self));
            if (!ok)
                return -1;
        } else {
            ok = false;
            return -1;
        }
        if (tree.count >= MaxNodes) {
            ok = false;
            return -1;
        }
        tree.nodes[tree.count] = node;
        return tree.count++;
    };
    parse(parse);
    if (!ok || at != code.size() || tree.photos > MaxTreePhotos)
        return false;
    if (tree.inset != Inset::None) {
        // The inset is a single photo.
        const Node &root = tree.nodes[tree.count - 1];
        const bool insetFirst = tree.inset == Inset::FirstAtStart || tree.inset == Inset::FirstAtEnd;
        return tree.nodes[insetFirst ? root.first : root.second].kind == Kind::Photo;
    }
    return true;
}

// Every tree of `photos` photos that places them differently from the others: a run of cuts of
// one kind is always written leaning right ("HpHpp", never "HHppp", which places photos alike),
// so a cut's first part is never a cut of the same kind. `forbidden` is the kind the tree's root
// may not have (Kind::Photo: any).
std::vector<QString> codesOf(int photos, Kind forbidden)
{
    std::vector<QString> codes;
    if (photos == 1) {
        codes.push_back(QStringLiteral("p"));
        return codes;
    }
    for (Kind kind : {Kind::Beside, Kind::Above}) {
        if (kind == forbidden)
            continue;
        const QChar letter = kind == Kind::Beside ? QLatin1Char('H') : QLatin1Char('V');
        for (int first = 1; first < photos; ++first) {
            const std::vector<QString> firsts = codesOf(first, kind);
            const std::vector<QString> seconds = codesOf(photos - first, Kind::Photo);
            for (const QString &f : firsts) {
                for (const QString &s : seconds)
                    codes.push_back(letter + f + s);
            }
        }
    }
    return codes;
}

// Every tree of `photos` photos with an inset at its root: each direction and mark, the inset a
// single photo and the part that spans any tree. Only pages of two photos have them: beside a
// group, or as a group, an inset leaves a hole that reads as a photo missing, not as white space.
std::vector<QString> insetCodesOf(int photos)
{
    std::vector<QString> codes;
    if (photos != 2)
        return codes;
    for (const QChar letter : {QLatin1Char('V'), QLatin1Char('H')}) {
        for (const QChar mark : InsetMarks) {
            const bool insetFirst = insetOf(mark) == Inset::FirstAtStart || insetOf(mark) == Inset::FirstAtEnd;
            for (const QString &span : codesOf(photos - 1, Kind::Photo))
                codes.push_back(QString(letter) + mark + (insetFirst ? QStringLiteral("p") + span : span + QStringLiteral("p")));
        }
    }
    return codes;
}

// The trees of 1..MaxTreePhotos photos, made once: the plain ones first, then those with an inset.
const std::vector<CompiledTree> &treesOf(int photos)
{
    static const std::array<std::vector<CompiledTree>, MaxTreePhotos + 1> all = [] {
        std::array<std::vector<CompiledTree>, MaxTreePhotos + 1> made;
        for (int n = 1; n <= MaxTreePhotos; ++n) {
            std::vector<QString> codes = codesOf(n, Kind::Photo);
            for (const QString &code : insetCodesOf(n))
                codes.push_back(code);
            for (const QString &code : codes) {
                CompiledTree tree;
                compile(code, tree);
                made[n].push_back(tree);
            }
        }
        return made;
    }();
    return all[photos];
}

// The sizes of every node of a tree whose photos have the shapes `aspects`, fitted into W × H.
// Each part's width is an affine function of its height, w = a·h + b: a photo is w = r·h; side by
// side, a = a1 + a2 and b = b1 + b2 + gap; stacked, a = 1 / (1/a1 + 1/a2) and
// b = a·(b1/a1 + b2/a2 − gap). False when some photo gets no room.
struct Sizes
{
    std::array<double, MaxNodes> a{}, b{}, w{}, h{};
};

// The sizes of an inset root's two parts: the one that spans the area across the cut, and the
// inset in what is left along it. False when either gets no room, or the inset would not be one.
bool solveInset(const CompiledTree &tree, double W, double H, double gap, Sizes &s)
{
    const int root = tree.count - 1;
    const Node &n = tree.nodes[root];
    const bool insetFirst = tree.inset == Inset::FirstAtStart || tree.inset == Inset::FirstAtEnd;
    const int span = insetFirst ? n.second : n.first;
    const int inset = insetFirst ? n.first : n.second;
    if (n.kind == Kind::Above) {
        s.w[span] = W;
        s.h[span] = (W - s.b[span]) / s.a[span];
        s.h[inset] = H - s.h[span] - gap;
        s.w[inset] = s.a[inset] * s.h[inset] + s.b[inset];
        if (!(s.w[inset] <= InsetMost * W && s.w[inset] >= InsetLeast * W))
            return false;
    } else {
        s.h[span] = H;
        s.w[span] = s.a[span] * H + s.b[span];
        s.w[inset] = W - s.w[span] - gap;
        s.h[inset] = (s.w[inset] - s.b[inset]) / s.a[inset];
        if (!(s.h[inset] <= InsetMost * H && s.h[inset] >= InsetLeast * H))
            return false;
    }
    s.w[root] = W;
    s.h[root] = H;
    return s.w[span] > 0 && s.h[span] > 0 && s.w[inset] > 0 && s.h[inset] > 0;
}

bool solve(const CompiledTree &tree, const double *aspects, double W, double H, double gap, Sizes &s)
{
    for (int k = 0; k < tree.count; ++k) {
        const Node &n = tree.nodes[k];
        switch (n.kind) {
        case Kind::Photo:
            s.a[k] = aspects[n.photo];
            s.b[k] = 0;
            break;
        case Kind::Beside:
            s.a[k] = s.a[n.first] + s.a[n.second];
            s.b[k] = s.b[n.first] + s.b[n.second] + gap;
            break;
        case Kind::Above:
            s.a[k] = 1 / (1 / s.a[n.first] + 1 / s.a[n.second]);
            s.b[k] = s.a[k] * (s.b[n.first] / s.a[n.first] + s.b[n.second] / s.a[n.second] - gap);
            break;
        }
    }
    const int root = tree.count - 1;
    if (tree.inset != Inset::None) {
        if (!solveInset(tree, W, H, gap, s))
            return false;
    } else {
        double h = H;
        double w = s.a[root] * H + s.b[root];
        if (w > W) {
            w = W;
            h = (W - s.b[root]) / s.a[root];
        }
        if (!(w > 0 && h > 0))
            return false;
        s.w[root] = w;
        s.h[root] = h;
    }
    for (int k = root; k >= 0; --k) {
        const Node &n = tree.nodes[k];
        if (n.kind == Kind::Photo || (k == root && tree.inset != Inset::None))
            continue;
        for (int child : {int(n.first), int(n.second)}) {
            if (n.kind == Kind::Beside) {
                s.h[child] = s.h[k];
                s.w[child] = s.a[child] * s.h[k] + s.b[child];
            } else {
                s.w[child] = s.w[k];
                s.h[child] = (s.w[k] - s.b[child]) / s.a[child];
            }
            if (!(s.w[child] > 0 && s.h[child] > 0))
                return false;
        }
    }
    return true;
}

struct Measure
{
    double coverage = 0;
    double evenness = 0;
    double band = 0;
    double score = 0;
};

Measure measure(const CompiledTree &tree, const Sizes &s, double W, double H)
{
    double total = 0;
    double smallest = 0;
    double largest = 0;
    bool first = true;
    for (int k = 0; k < tree.count; ++k) {
        if (tree.nodes[k].kind != Kind::Photo)
            continue;
        const double area = s.w[k] * s.h[k];
        total += area;
        smallest = first ? area : std::min(smallest, area);
        largest = first ? area : std::max(largest, area);
        first = false;
    }
    Measure m;
    m.coverage = std::clamp(total / (W * H), 0.0, 1.0);
    m.evenness = largest > 0 ? smallest / largest : 0;
    const int root = tree.count - 1;
    m.band = std::max(0.0, std::max(1 - s.w[root] / W, 1 - s.h[root] / H));
    m.score = m.coverage * (1 - EvenWeight * (1 - m.evenness)) * (1 - BandWeight * std::max(0.0, m.band - FreeBand));
    return m;
}

PageArrangement arrangementOf(const CompiledTree &tree, const Sizes &s, const Measure &m, const QRectF &area, double gap)
{
    PageArrangement arrangement;
    arrangement.tree = tree.code;
    arrangement.coverage = m.coverage;
    arrangement.evenness = m.evenness;
    arrangement.band = m.band;
    arrangement.score = m.score;
    arrangement.frames.resize(tree.photos);
    const int root = tree.count - 1;
    std::array<QPointF, MaxNodes> at{};
    at[root] = QPointF(area.left() + (area.width() - s.w[root]) / 2, area.top() + (area.height() - s.h[root]) / 2);
    for (int k = root; k >= 0; --k) {
        const Node &n = tree.nodes[k];
        if (n.kind == Kind::Photo) {
            arrangement.frames[n.photo] = QRectF(at[k], QSizeF(s.w[k], s.h[k]));
            continue;
        }
        at[n.first] = at[k];
        at[n.second] = n.kind == Kind::Beside ? at[k] + QPointF(s.w[n.first] + gap, 0)
                                              : at[k] + QPointF(0, s.h[n.first] + gap);
        if (k != root || tree.inset == Inset::None)
            continue;
        // The inset stands against the end of the cut its mark names; the spanning part after it
        // when it comes first.
        const bool insetFirst = tree.inset == Inset::FirstAtStart || tree.inset == Inset::FirstAtEnd;
        const bool atEnd = tree.inset == Inset::SecondAtEnd || tree.inset == Inset::FirstAtEnd;
        const int inset = insetFirst ? n.first : n.second;
        const QPointF end = n.kind == Kind::Above ? QPointF(s.w[k] - s.w[inset], 0) : QPointF(0, s.h[k] - s.h[inset]);
        if (atEnd)
            at[inset] += end;
    }
    return arrangement;
}

bool usable(const QList<double> &aspects)
{
    return std::all_of(aspects.cbegin(), aspects.cend(), [](double r) { return std::isfinite(r) && r > 0; });
}

} // namespace

bool sameFrames(const QList<QRectF> &a, const QList<QRectF> &b)
{
    if (a.size() != b.size())
        return false;
    constexpr double Tolerance = 1e-6; // mm
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (std::abs(a[i].x() - b[i].x()) > Tolerance || std::abs(a[i].y() - b[i].y()) > Tolerance
            || std::abs(a[i].width() - b[i].width()) > Tolerance || std::abs(a[i].height() - b[i].height()) > Tolerance)
            return false;
    }
    return true;
}

bool isPageTree(const QString &tree, int photos)
{
    CompiledTree compiled;
    return photos >= 1 && compile(tree, compiled) && compiled.photos == photos;
}

std::optional<PageArrangement> arrangePage(const QList<double> &aspects, const QString &tree, const QRectF &area,
                                           double gap)
{
    CompiledTree compiled;
    if (!usable(aspects) || !compile(tree, compiled) || compiled.photos != aspects.size() || area.isEmpty())
        return std::nullopt;
    Sizes sizes;
    if (!solve(compiled, aspects.constData(), area.width(), area.height(), gap, sizes))
        return std::nullopt;
    return arrangementOf(compiled, sizes, measure(compiled, sizes, area.width(), area.height()), area, gap);
}

QList<PageArrangement> bestArrangements(const QList<double> &aspects, const QRectF &area, double gap, int count)
{
    QList<PageArrangement> best;
    const int n = int(aspects.size());
    if (n < 1 || n > MaxTreePhotos || !usable(aspects) || area.isEmpty() || count < 1)
        return best;
    const std::vector<CompiledTree> &trees = treesOf(n);
    struct Scored
    {
        int tree;
        Sizes sizes;
        Measure measure;
    };
    std::vector<Scored> scored;
    scored.reserve(trees.size());
    for (int t = 0; t < int(trees.size()); ++t) {
        Scored s{t, {}, {}};
        if (!solve(trees[t], aspects.constData(), area.width(), area.height(), gap, s.sizes))
            continue;
        s.measure = measure(trees[t], s.sizes, area.width(), area.height());
        scored.push_back(s);
    }
    // Best first; among equal scores the order the trees are made in, so the same input always
    // gives the same list.
    std::stable_sort(scored.begin(), scored.end(),
                     [](const Scored &x, const Scored &y) { return x.measure.score > y.measure.score; });
    const bool floorReached = std::any_of(scored.cbegin(), scored.cend(),
                                          [](const Scored &s) { return s.measure.coverage >= CoverageFloor; });
    for (const Scored &s : scored) {
        if (floorReached && s.measure.coverage < CoverageFloor)
            continue;
        PageArrangement arrangement = arrangementOf(trees[s.tree], s.sizes, s.measure, area, gap);
        const bool seen = std::any_of(best.cbegin(), best.cend(), [&](const PageArrangement &kept) {
            return sameFrames(kept.frames, arrangement.frames);
        });
        if (seen)
            continue;
        best.push_back(std::move(arrangement));
        if (best.size() == count)
            break;
    }
    return best;
}

double bestPageScore(const QList<double> &aspects, const QSizeF &area, double gap, double *coverage)
{
    const int n = int(aspects.size());
    if (coverage)
        *coverage = 0;
    if (n < 1 || n > MaxTreePhotos || !usable(aspects) || area.isEmpty())
        return 0;
    // The best of those that reach the floor, as bestArrangements() has it, else the best of all.
    Measure best, bestOverFloor;
    Sizes sizes;
    for (const CompiledTree &tree : treesOf(n)) {
        if (!solve(tree, aspects.constData(), area.width(), area.height(), gap, sizes))
            continue;
        const Measure m = measure(tree, sizes, area.width(), area.height());
        if (m.score > best.score)
            best = m;
        if (m.coverage >= CoverageFloor && m.score > bestOverFloor.score)
            bestOverFloor = m;
    }
    if (bestOverFloor.score > 0)
        best = bestOverFloor;
    if (coverage)
        *coverage = best.coverage;
    return best.score;
}

} // namespace confettia
