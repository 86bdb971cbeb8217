#pragma once
// Readers written apart from the program, for files it hands to others: a picture read by Pillow
// (as a lab's software reads it), a PDF read by poppler's tools (as a PDF viewer reads it).
#include <QColor>
#include <QHash>
#include <QImage>
#include <QList>
#include <QPoint>
#include <QSize>
#include <QSizeF>
#include <QString>
#include <QStringList>

namespace confettia::test {

struct PictureFacts
{
    QString format; // "JPEG"
    QSize size;
    double dpiX = 0; // 0 when the file says none
    double dpiY = 0;
    QString colourProfile; // the description of its ICC profile; empty when none
    QList<QColor> samples; // at the points asked for
    // What the file holds beside its pixels: its JPEG segments before the picture ("APP0 JFIF",
    // "APP1 Exif", "APP2 ICC_PROFILE", "COM", ...) and the names of the EXIF tags of each
    // directory ("ifd0", "exif", "gps", "ifd1"), with DateTimeOriginal as text.
    QStringList segments;
    QHash<QString, QStringList> exifTags;
    QString dateTimeOriginal;
    QString error; // why the file could not be read; empty when it was
};
PictureFacts readPicture(const QString &path, const QList<QPoint> &points = {});

struct PdfFacts
{
    QList<QSizeF> pageSizesMm;     // one per page
    QList<QList<QSize>> pageImages; // the pixel size of each picture embedded, page by page
    QStringList pageTexts;          // the text of each page
    QString error;                  // why the file could not be read; empty when it was
};
PdfFacts readPdf(const QString &path);

// Page `page` (from 1) of a PDF as poppler draws it at `dpi`; a null picture, with `error` set,
// when it could not be drawn.
QImage renderPdfPage(const QString &path, int page, int dpi, QString &error);

} // namespace confettia::test
