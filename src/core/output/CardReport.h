#pragma once
// The card page: the card on screen in the card editor on one A4 portrait sheet. From the top: the
// album name and the shooting date on a thin line, the title in white on a royal-blue bar, the
// photo in a 188 x 177 mm box, then ten labelled sections with the card's other fields.
#include "core/output/Report.h"
#include "core/system/Result.h"

namespace confettia {

class CardPhoto;

// The card report as it is stored: every object with its template text.
Report cardReportTemplate();

// What the page shows, read from the card editor as it stands (saved or not). Texts as the
// editor holds them; filling trims them.
struct CardPage
{
    QString titolo;
    QString nome; // the album name
    QString data; // the shooting date as the editor shows it
    QString descrizione;
    QString location;
    QString fotografo;
    QString fotocamera;
    QString fotoritocco;
    QString abiti;
    QString accessori;
    QString trucco;
    QString giudizio;
    QString note;
    PictureSource photo; // empty: the photo box stays blank
};

// Fills the report in this order: the page portrait, the photo, then the title, the album name,
// the date ("Data scatto: " and the date) and the ten section values. Stops at the first object
// that is missing or of another kind.
Status fillCardReport(Report &report, const CardPage &page);

// The card's photo for printing: decoded from its original at the size the print needs, upright.
// When it cannot be decoded, `fallback` is printed instead. A photo that is empty leaves the box
// blank.
PictureSource cardPhotoPicture(const CardPhoto &photo, const QImage &fallback);

} // namespace confettia
