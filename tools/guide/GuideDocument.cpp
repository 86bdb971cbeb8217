/*
 * Writes the illustrated manual as an A4 PDF: a painted title page, then the chapters, each
 * starting on a new page. The chapters become one HTML text, which a QTextDocument lays out in
 * pages as high as the printable area less a footer strip. writeGuide() then paints one slice of
 * that layout per PDF page and adds the footer itself. Layout and painting both measure in dots of
 * the PDF writer, so resolution and page layout must be set before anything is measured. Only
 * lengths inside the HTML are in screen pixels.
 */
#include "GuideDocument.h"

#include <QAbstractTextDocumentLayout>
#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextDocument>
#include <QUrl>

namespace confettia::guide {

namespace {

const QString Product = QStringLiteral("Confettia");
const QString Subtitle = QStringLiteral("Guida all'utilizzo del software");
const QColor Gold(0xC9, 0xA2, 0x27);
const QColor SkyBlue(0x42, 0x7A, 0xA8);
const QColor FrameGrey(0x8C, 0x99, 0xA6);
constexpr int Resolution = 300; // dots per inch of the PDF's drawing surface
// The document reads lengths in its HTML as pixels of a 96 dpi screen and scales them to the dots
// of the PDF.
constexpr qreal DotsPerHtmlPixel = Resolution / 96.0;
constexpr int FrameWidth = 1; // HTML pixels: about a quarter of a millimetre

// The address exists only inside the document: writeGuide() stores a picture under it and
// chapterHtml() names it in the img tag. Both must pass the same chapter index, or the picture is
// not found.
QUrl pictureUrl(int chapter)
{
    return QUrl(QStringLiteral("guide-picture:%1").arg(chapter));
}

// A chapter: its title, its picture across `textWidth` (in dots, frame included), its paragraphs.
QString chapterHtml(const GuideChapter &chapter, int index, qreal textWidth)
{
    // The first chapter gets no break, as it already starts at the top of the laid-out text; the
    // title page is not part of that text.
    QString html = index > 0 ? QStringLiteral("<h2 style=\"page-break-before: always;\">") : QStringLiteral("<h2>");
    html += chapter.topic.title.toHtmlEscaped() + QStringLiteral("</h2>");
    if (!chapter.picture.isNull()) {
        // The frame is the border of a one-cell table drawn around the picture.
        const qreal width = textWidth / DotsPerHtmlPixel - 2 * FrameWidth;
        // Keeps the proportions: at width 625.2, a picture of 1000 by 800 becomes about 500 high.
        // Multiplying first keeps the whole calculation in floating point, and a picture that is
        // not null has no zero width to divide by.
        const qreal height = width * chapter.picture.height() / chapter.picture.width();
        html += QStringLiteral("<table style=\"border-collapse: collapse; border: %1px solid %2; margin-bottom: 14pt;\""
                               " cellspacing=\"0\" cellpadding=\"0\">"
                               "<tr><td style=\"border: %1px solid %2;\"><img src=\"%3\" width=\"%4\" height=\"%5\"></td></tr>"
                               "</table>")
                    .arg(FrameWidth)
                    .arg(FrameGrey.name(), pictureUrl(index).toString())
                    .arg(width)
                    .arg(height);
    }
    // Paragraphs are plain text; unescaped, a "<" or "&" in them would be read as markup.
    for (const QString &paragraph : chapter.topic.paragraphs)
        html += QStringLiteral("<p>") + paragraph.toHtmlEscaped() + QStringLiteral("</p>");
    return html;
}

QString manualHtml(const QList<GuideChapter> &chapters, qreal textWidth)
{
    // Only %1 is replaced. The percent sign in "130%" has no digit after it, so arg() leaves it
    // alone.
    QString html = QStringLiteral(
                       "<html><head><style>"
                       "h2 { font-size: 18pt; color: %1; margin-top: 0; margin-bottom: 14pt; }"
                       "p { font-size: 11pt; margin-bottom: 9pt; line-height: 130%; text-align: justify; }"
                       "</style></head><body>")
                       .arg(SkyBlue.name());
    for (int i = 0; i < chapters.size(); ++i)
        html += chapterHtml(chapters.at(i), i, textWidth);
    html += QStringLiteral("</body></html>");
    return html;
}

void drawTitlePage(QPainter &painter, const QRectF &area, const QFont &baseFont)
{
    // The lower edge of the title's box, not its middle. The rule, the subtitle and the note are
    // placed downwards from here, so changing this one factor moves them together; the last line
    // is placed from the bottom of the area.
    const qreal centreY = area.top() + area.height() * 0.38;
    const qreal lineHalf = area.width() * 0.3;

    QFont title = baseFont;
    title.setPointSize(44);
    title.setBold(true);
    painter.setFont(title);
    painter.setPen(Gold);
    // Measured for the PDF device: 44 points are about 183 dots at 300 dpi but only 59 at 96, and
    // a box sized for the screen would be far too low.
    const qreal titleHeight = QFontMetricsF(title, painter.device()).height();
    painter.drawText(QRectF(area.left(), centreY - titleHeight, area.width(), titleHeight), Qt::AlignCenter, Product);

    painter.setPen(QPen(Gold, Resolution / 100.0));
    const qreal lineY = centreY + Resolution / 10.0;
    painter.drawLine(QPointF(area.center().x() - lineHalf, lineY), QPointF(area.center().x() + lineHalf, lineY));

    QFont subtitle = baseFont;
    subtitle.setPointSize(20);
    painter.setFont(subtitle);
    painter.setPen(SkyBlue);
    const qreal subtitleHeight = QFontMetricsF(subtitle, painter.device()).height();
    const qreal subtitleTop = lineY + Resolution / 8.0;
    painter.drawText(QRectF(area.left(), subtitleTop, area.width(), subtitleHeight), Qt::AlignCenter, Subtitle);

    QFont note = baseFont;
    note.setPointSize(12);
    painter.setFont(note);
    painter.setPen(Qt::darkGray);
    const qreal noteHeight = QFontMetricsF(note, painter.device()).height();
    painter.drawText(QRectF(area.left(), subtitleTop + subtitleHeight * 1.6, area.width(), noteHeight), Qt::AlignCenter,
                     QStringLiteral("Raccolte di foto per album di nozze"));

    painter.setFont(note);
    // The box begins two line heights above the bottom and is one high, so one line height stays
    // free beneath it.
    painter.drawText(QRectF(area.left(), area.bottom() - noteHeight * 2, area.width(), noteHeight), Qt::AlignCenter,
                     QStringLiteral("Confettia Software"));
}

} // namespace

// Returns a failure when painting cannot begin or cannot be finished, and a default Status once
// the file is complete.
Status writeGuide(const QString &pdfPath, const QList<GuideChapter> &chapters)
{
    QPdfWriter writer(pdfPath);
    writer.setTitle(Product + QStringLiteral(" - ") + Subtitle);
    writer.setCreator(Product);
    writer.setResolution(Resolution);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(22, 20, 22, 18),
                                     QPageLayout::Millimeter));

    // Painting happens in the printable area (the page less its margins); a footer line with the
    // page number takes the bottom of it.
    const QRect area = writer.pageLayout().paintRectPixels(writer.resolution());
    // Multiplied before dividing, since 10 / 25 in integers is 0: 300 * 10 / 25 = 120 dots, with
    // the inch taken as 25 mm.
    const int footerHeight = Resolution * 10 / 25; // 10 mm
    const QSizeF bodySize(area.width(), area.height() - footerHeight);

    QTextDocument doc;
    // Makes the layout convert point sizes at the writer's resolution, so that they agree with the
    // page size below, which is in dots.
    doc.documentLayout()->setPaintDevice(&writer);
    QFont font;
    font.setFamilies({QStringLiteral("Verdana"), QStringLiteral("DejaVu Sans")});
    font.setPointSize(11);
    doc.setDefaultFont(font);
    // Without the default margin the text takes the full body width, the same width from which
    // chapterHtml() derives the size of the pictures.
    doc.setDocumentMargin(0);
    doc.setPageSize(bodySize);
    for (int i = 0; i < chapters.size(); ++i)
        if (!chapters.at(i).picture.isNull())
            doc.addResource(QTextDocument::ImageResource, pictureUrl(i), chapters.at(i).picture);
    doc.setHtml(manualHtml(chapters, bodySize.width()));

    QPainter painter;
    if (!painter.begin(&writer))
        return Status::failure(QStringLiteral("cannot write %1").arg(pdfPath));
    // The pictures of the windows keep every pixel: JPEG would blur their text and lines.
    painter.setRenderHint(QPainter::LosslessImageRendering);
    QFont footerFont = font;
    footerFont.setPointSize(9);
    drawTitlePage(painter, QRectF(0, 0, area.width(), area.height()), font);
    // The title page counts too: 5 pages of text give 6 in all, and the loop runs from 1 to 5.
    // Painting began on the first PDF page, which holds the title, so each page of text asks for a
    // new one first.
    const int pages = doc.pageCount() + 1;
    for (int page = 1; page < pages; ++page) {
        writer.newPage();
        painter.save();
        // The layout is one tall strip. With a body 2900 dots high, page 3 is the slice from 5800
        // to 8700, moved up by 5800 to the top of the paper. The save and restore around it keep
        // that shift away from the footer, which is placed in page coordinates.
        const QRectF clip(0, (page - 1) * bodySize.height(), bodySize.width(), bodySize.height());
        painter.translate(0, -clip.top());
        doc.drawContents(&painter, clip);
        painter.restore();

        // Footer: a gold rule, the manual's title and the page number.
        const QRectF footer(0, area.height() - footerHeight, area.width(), footerHeight);
        painter.setPen(QPen(Gold, Resolution / 150.0));
        painter.drawLine(footer.topLeft() + QPointF(0, footerHeight / 3.0),
                         footer.topRight() + QPointF(0, footerHeight / 3.0));
        painter.setFont(footerFont);
        painter.setPen(Qt::darkGray);
        // The rule lies 40 dots down the 120-dot strip; both texts share the 80 dots below it, one
        // at each end.
        const QRectF text = footer.adjusted(0, footerHeight / 3.0, 0, 0);
        painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter, Product + QStringLiteral(" - ") + Subtitle);
        // `page` counts from 1 without the title page, hence the + 1: the first page of text in a
        // 6-page file reads "Pagina 2 di 6".
        painter.drawText(text, Qt::AlignRight | Qt::AlignVCenter,
                         QStringLiteral("Pagina %1 di %2").arg(page + 1).arg(pages));
    }
    if (!painter.end())
        return Status::failure(QStringLiteral("cannot finish %1").arg(pdfPath));
    return {};
}

} // namespace confettia::guide
