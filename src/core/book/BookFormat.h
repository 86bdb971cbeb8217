#pragma once
// The format of the album book as the "Formato" panel sets it: page size, page count, photos per
// page, bleed, margin, gap, background, how the first and last pages are bound and whether page 1
// is the title page. Lengths in millimetres.
#include <QColor>
#include <QList>
#include <QSizeF>
#include <QString>

namespace confettia {

// A page size labs print albums in: its name in the "Formato" list and the trimmed page in mm.
struct PageSize
{
    QString name; // "30 × 30 cm"
    QSizeF mm;    // width × height of one page
};

// The six sizes of "Formato", in the list's order: "30 × 30 cm", "25 × 25 cm", "20 × 20 cm",
// "30 × 20 cm orizzontale", "20 × 30 cm verticale", "40 × 30 cm orizzontale".
const QList<PageSize> &pageSizes();
// The index in pageSizes() of the size named `name` exactly; -1 when none is.
int pageSizeIndex(const QString &name);

// "Fondo": what shows where no photo is.
enum class BookBackground { Bianco, Nero };
// "Bianco", "Nero".
QString backgroundName(BookBackground background);
QColor backgroundColour(BookBackground background);

// "Prima e ultima pagina": how the lab binds the book's ends.
enum class BookBinding {
    Singole,      // "Singole (libro)": page 1 alone on the right, the last page alone on the left
    DoppiaPagina, // "In doppia pagina (album a fogli)": every spread two pages, pages 1–2 the first
};
// "Singole (libro)", "In doppia pagina (album a fogli)".
QString bindingName(BookBinding binding);

inline constexpr int MinBookPages = 10;
inline constexpr int MaxBookPages = 100;
inline constexpr int MaxPhotosPerPageLimit = 6;
inline constexpr double MaxBleedMm = 10;
// Margin and gap have no limit of their own in the panel beyond these, which still leave most of
// the smallest page to the photos.
inline constexpr double MaxMarginMm = 30;
inline constexpr double MaxGapMm = 20;

struct BookFormat
{
    int pageSize = 0;      // index in pageSizes()
    int pages = MinBookPages; // "Pagine": even, MinBookPages..MaxBookPages
    int maxPerPage = 4;    // "Foto per pagina, al massimo": 1..MaxPhotosPerPageLimit
    double bleedMm = 3;    // "Abbondanza", 0..MaxBleedMm, around the outside of each spread
    double marginMm = 12;  // "Margine": the safe area's distance from every trim edge
    double gapMm = 4;      // "Spazio tra le foto"
    BookBackground background = BookBackground::Bianco;
    BookBinding binding = BookBinding::Singole;
    // "Pagina del titolo": page 1 holds the album's title and no photo. A book proposed for new
    // picks has it; a format built without saying so, and a saved book that does not, has none.
    bool titlePage = false;

    // The trimmed page; empty for a size index out of range.
    QSizeF pageMm() const;
    // Every value within its limits, the page count even.
    bool isValid() const;
    bool operator==(const BookFormat &) const = default;
};

// "Pagine" as first proposed for a book of `photos` photos: the even number nearest to
// photos ÷ 2.5, at least MinBookPages and at most MaxBookPages.
int proposedPageCount(int photos);

} // namespace confettia
