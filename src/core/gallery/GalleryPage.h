#pragma once
// The couple's gallery as a web page that works opened straight from a folder (file://) as well as
// from any web host, with nothing loaded from elsewhere: index.html, its style and its script (Qt
// resources of the program, the same in every gallery) and dati.js, the photos' list as a script
// (a page opened from file:// can load scripts but cannot fetch a data file).
#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>

namespace confettia {

// What the photographer tells the couple: the page's title and message, how many photos the album
// holds (0: no limit) and where "Scrivi al fotografo" writes to (none when empty).
struct GallerySettings
{
    QString title;
    QString message;
    int toChoose = 60;
    QString email;
};

// A photo of the gallery as the page lays it out before any picture arrives.
struct GalleryPhoto
{
    QString name; // as the couple's list gives it back (see galleryNames)
    QString code;
    QDateTime shotAt; // invalid when unknown
    QString large;    // relative to the gallery's folder, '/' between folders: "foto/00012.jpg"
    QSize largeSize;
    QString small;
    QSize smallSize;
};

// The page's files, written as they are, and the two the program fills in.
inline const QString GalleryIndexFile = QStringLiteral("index.html");
inline const QString GalleryDataFile = QStringLiteral("dati.js");
QStringList galleryStaticFiles(); // "galleria.css", "galleria.js"
QByteArray galleryStaticFile(const QString &name);

// Text for HTML: &, <, >, " and ' as character references.
QString htmlEscaped(const QString &text);

// index.html with the title and the message put in as text.
QByteArray galleryIndex(const GallerySettings &settings);

// dati.js: one assignment of the gallery's data to window.GALLERIA, as JSON in which <, >, &, and
// the line and paragraph separators are written as \u escapes, so that no text of the album can end
// the script or be read as markup wherever the file is put. `id` keeps the couple's choice in the
// browser apart from any other gallery's.
QByteArray galleryData(const GallerySettings &settings, const QString &id, const QList<GalleryPhoto> &photos);

// The id of the gallery whose dati.js this is; empty when it names none.
QString galleryIdOf(const QByteArray &data);

} // namespace confettia
