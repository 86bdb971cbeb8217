#pragma once
#include "core/help/HelpTexts.h"
#include "core/system/Result.h"

#include <QImage>
#include <QList>
#include <QString>

namespace confettia::guide {

// One chapter of the manual: a help topic and the picture of the window it speaks about, printed
// at the head of the chapter. A chapter without a picture is printed as text only.
struct GuideChapter
{
    HelpTopic topic;
    QString window; // the window's class, for messages
    QImage picture;
};

// Writes the manual as a PDF: a title page, then each chapter on a new page, its picture across the
// text width with a thin frame, then its paragraphs; a footer with the page number on every page
// after the title. Fails when the file cannot be written.
Status writeGuide(const QString &pdfPath, const QList<GuideChapter> &chapters);

} // namespace confettia::guide
