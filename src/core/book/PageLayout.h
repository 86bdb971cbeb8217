#pragma once
// The layout of one page: photos placed whole, each at its own aspect ratio, by a binary tree of
// cuts that fills the page's safe area as far as the photos' shapes allow.
//
// A tree is written as text in prefix order: "p" is a photo; "H" two parts side by side (the first
// on the left) with a vertical cut between them; "V" two parts one above the other (the first on
// top) with a horizontal cut. The photos are the tree's leaves in reading order, left to right and
// top to bottom: "HpVpp" is a photo on the left and two stacked on its right. Neighbouring photos
// are exactly the gap apart; the whole arrangement is as large as fits the area, and centred in it.
#include <QList>
#include <QRectF>
#include <QString>

#include <optional>

namespace confettia {

// How many distinct arrangements of a page are kept for "Altra disposizione".
inline constexpr int KeptArrangements = 8;
// Photos a page's tree can hold: every tree shape with every cut is tried up to this.
inline constexpr int MaxTreePhotos = 6;

struct PageArrangement
{
    QString tree;
    QList<QRectF> frames;  // one per photo, in the order the photos were given
    double coverage = 0;   // the share of the area covered by photos, 0..1
    double evenness = 0;   // 1 when every photo has the same area, lower as their sizes part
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
// (different trees may place photos alike). Empty for no photo, for more than MaxTreePhotos, or
// when no tree leaves every photo room. The same input gives the same list.
QList<PageArrangement> bestArrangements(const QList<double> &aspects, const QRectF &area, double gap,
                                        int count = KeptArrangements);

// The score of the best arrangement alone, without its frames: what the distribution of photos
// over pages compares. 0 for no photo or no arrangement.
double bestPageScore(const QList<double> &aspects, const QSizeF &area, double gap);

} // namespace confettia
