#pragma once
// The proof sheet: the photos of chosen cards as small pictures on A4 portrait sheets, 5 across
// and 6 down, each over its caption as the contact sheet shows it. The couple's picks ("Sì") are
// framed thick and dark with a check mark in the frame's corner, so that they stand out on a
// black-and-white printer too; the other cards get a thin light frame. Every sheet is headed by
// the album name and "Pagina n di m".
#include "core/output/Report.h"
#include "core/system/Result.h"

#include <vector>

namespace confettia {

inline constexpr int ProofColumns = 5;
inline constexpr int ProofRows = 6;
inline constexpr int ProofCardsPerSheet = ProofColumns * ProofRows;

// The frame and the check mark's corner of a picked card: a deep amber, kin to the "Seleziona
// foto" box of the card editor, that prints as a dark grey (73 of 255) in black and white.
inline const QColor ProofMarkColour = QColor(0x7A, 0x3E, 0x00);
// The thin frame of a card that is not picked, a lighter grey (176) than a pick's.
inline const QColor ProofFrameColour = QColor(0xB0, 0xB0, 0xB0);
// Pictures are printed at no more pixels per inch of their printed size than this: what photo
// paper shows of a 32 mm picture. A printer's own resolution (1,200 dpi) would make each picture
// sixteen times as many pixels, and the print job or PDF file as many times larger.
inline constexpr double ProofPictureMaxPpi = 300;

// One card as the proof sheet shows it.
struct ProofCard
{
    int position = 0;
    QString caption;     // as the contact sheet shows it (cardCaption)
    bool marked = false; // "Seleziona foto" is "Sì"
    QString photoPath;   // the card's file in the photo store; it may be missing or broken
};

// The cards at `positions`, in that order, read with one opening of the album file. Fails with the
// system's text when the file cannot be opened or read, or a position is no longer in the album.
Result<std::vector<ProofCard>> readProofCards(const QString &albumPath, const QString &albumName,
                                              const std::vector<int> &positions);

// Where the card at `index` (from 0, in the order given) is printed: its sheet, row and column,
// all from 0. Cards fill a sheet row by row, left to right.
struct ProofPlace
{
    int sheet = 0;
    int row = 0;
    int column = 0;
    bool operator==(const ProofPlace &) const = default;
};
ProofPlace proofPlaceOf(int index);
// Sheets needed for `cards` cards; none for none.
int proofSheetCount(int cards);
// "Pagina n di m", both from 1.
QString proofPageText(int page, int pages);

// The boxes of a cell, in mm from the top-left corner of the printable area: the frame, the
// picture inside it (clear of the widest frame), the caption under it, and the square at the
// frame's top-right corner that holds a pick's check mark.
QRectF proofFrameRect(int row, int column);
QRectF proofPictureRect(int row, int column);
QRectF proofCaptionRect(int row, int column);
QRectF proofTickRect(int row, int column);

// The proof sheet of `cards`, one report page per sheet. On each: "txtAlbum" and "txtPagina" in
// the header over the rule "shpRiga"; then, for the n-th card of the sheet (from 1), the frame
// "shpCornice<n>", the picture "imgFoto<n>" and the caption "txtDidascalia<n>"; a picked card
// also gets the filled corner "shpSpunta<n>" with the check mark "chkSpunta<n>" in white over it.
// Pictures are decoded only while their sheet is painted. No card gives a report without pages.
Report proofSheetReport(const QString &albumName, const std::vector<ProofCard> &cards);

// A photo-store file as a picture printed `printedMm` large: decoded from the file reduced to the
// size asked, and never to more than ProofPictureMaxPpi of its printed size (never the whole
// picture at full size), upright as its orientation tag says. A missing or broken file gives no
// picture, which leaves its frame empty.
PictureSource proofPhoto(const QString &path, const QSizeF &printedMm);

} // namespace confettia
