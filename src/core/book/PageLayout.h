#pragma once
// The layout of one page: photos placed whole, each at its own aspect ratio, by a binary tree of
// cuts that fills the page's safe area as far as the photos' shapes allow.
//
// A tree is written as text in prefix order: "p" is a photo; "H" two parts side by side (the first
// on the left) with a vertical cut between them; "V" two parts one above the other (the first on
// top) with a horizontal cut. The photos are the tree's leaves in reading order, left to right and
// top to bottom: "HpVpp" is a photo on the left and two stacked on its right. Neighbouring photos
// are exactly the gap apart; the whole arrangement is as large as fits the area, and centred in it.
//
// The cut at the root may instead make one part an inset, which a tree of plain cuts cannot: one
// part spans the whole area across the cut (the whole width for "V", the whole height for "H") and
// the other, one photo or a group, takes what is left along it at its own shape, against one end of
// the cut with white space beside it. A mark after the root's letter says which: "<" the second part
// is the inset, at the start (left for "V", top for "H"); ">" the second, at the end (right,
// bottom); "{" and "}" the first part, at the start or the end. "V>pp" is a large photo across the
// top and a small one under its right end; "H{pp" a small photo at the top left and a large one
// filling the page's height on its right. The inset is always a single photo; the arrangements
// tried for a page (bestArrangements) have insets only on pages of two photos.
#include <QList>
#include <QRectF>
#include <QString>

#include <optional>

namespace confettia {

// How many distinct arrangements of a page are kept for "Altra disposizione".
inline constexpr int KeptArrangements = 8;
// Photos a page's tree can hold: every tree shape with every cut is tried up to this.
inline constexpr int MaxTreePhotos = 6;
// The least share of its safe area that a page's photos cover, where the photos' shapes allow it:
// one 3:2 photo on a square page covers two thirds, and no page should look emptier than that.
inline constexpr double CoverageFloor = 0.55;

struct PageArrangement
{
    QString tree;
    QList<QRectF> frames;  // one per photo, in the order the photos were given
    double coverage = 0;   // the share of the area covered by photos, 0..1
    double evenness = 0;   // 1 when every photo has the same area, lower as their sizes part
    // The white space the photos leave across the area, as a share of its side: 0 when they span
    // it both ways; two stacked 3:2 photos on a square page leave 0.26 (half of it on each side).
    double band = 0;
    double score = 0;      // what arrangements and pages are compared by: higher is better
};

// Whether two lists of frames are the same frames, in the same order, to a millionth of a mm.
bool sameFrames(const QList<QRectF> &a, const QList<QRectF> &b);

// Whether `tree` is a well-formed tree of exactly `photos` photos.
bool isPageTree(const QString &tree, int photos);

// The photos of `aspects` (width ÷ height, upright) arranged by `tree` in `area`, `gap` apart.
// None when the tree is not one of as many photos, or leaves a photo no room (a gap too large for
// the area).
std::optional<PageArrangement> arrangePage(const QList<double> &aspects, const QString &tree,
                                           const QRectF &area, double gap);

// The best arrangements of the photos, best first, at most `count`, no two with the same frames
// (different trees may place photos alike), none under the CoverageFloor when some arrangement
// reaches it. Empty for no photo, for more than MaxTreePhotos, or when no tree leaves every photo
// room. The same input gives the same list.
QList<PageArrangement> bestArrangements(const QList<double> &aspects, const QRectF &area, double gap,
                                        int count = KeptArrangements);

// The score of the best arrangement alone, without its frames: what the distribution of photos
// over pages compares. 0 for no photo or no arrangement. `coverage`, when given, gets the best
// arrangement's coverage.
double bestPageScore(const QList<double> &aspects, const QSizeF &area, double gap, double *coverage = nullptr);


} // namespace confettia
