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

struct CompiledTree
{
    std::array<Node, MaxNodes> nodes{};
    int count = 0;
    int photos = 0;
    QString code;
};

// Reads a tree written in prefix order into postfix nodes; false when it is not one tree of at
// most MaxTreePhotos photos with nothing after it.
bool compile(const QString &code, CompiledTree &tree)
{
    tree = CompiledTree();
    tree.code = code;
    if (code.isEmpty() || code.size() > MaxNodes)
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
    return ok && at == code.size() && tree.photos <= MaxTreePhotos;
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

// The trees of 1..MaxTreePhotos photos, made once.
const std::vector<CompiledTree> &treesOf(int photos)
{
    static const std::array<std::vector<CompiledTree>, MaxTreePhotos + 1> all = [] {
        std::array<std::vector<CompiledTree>, MaxTreePhotos + 1> made;
        for (int n = 1; n <= MaxTreePhotos; ++n) {
            for (const QString &code : codesOf(n, Kind::Photo)) {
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
    for (int k = root; k >= 0; --k) {
        const Node &n = tree.nodes[k];
        if (n.kind == Kind::Photo)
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
    m.score = m.coverage * (1 - EvenWeight * (1 - m.evenness));
    return m;
}

PageArrangement arrangementOf(const CompiledTree &tree, const Sizes &s, const Measure &m, const QRectF &area, double gap)
{
    PageArrangement arrangement;
    arrangement.tree = tree.code;
    arrangement.coverage = m.coverage;
    arrangement.evenness = m.evenness;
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
    for (const Scored &s : scored) {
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

double bestPageScore(const QList<double> &aspects, const QSizeF &area, double gap)
{
    const int n = int(aspects.size());
    if (n < 1 || n > MaxTreePhotos || !usable(aspects) || area.isEmpty())
        return 0;
    double best = 0;
    Sizes sizes;
    for (const CompiledTree &tree : treesOf(n)) {
        if (solve(tree, aspects.constData(), area.width(), area.height(), gap, sizes))
            best = std::max(best, measure(tree, sizes, area.width(), area.height()).score);
    }
    return best;
}

} // namespace confettia
