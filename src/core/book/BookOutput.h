#pragma once
// What leaves the program of an album book: the spreads as JPEG files for the lab ("Esporta per il
// laboratorio") and one PDF for the couple ("Anteprima PDF"). Both run off the window's thread,
// tell their progress spread by spread and stop when asked; a cancel or a failure leaves the
// folder as it was: the lab's spreads reach it as one whole set, the PDF as one whole file.
#include "core/book/SpreadPlan.h"
#include "core/system/BackgroundJob.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <memory>


namespace confettia {

// The lab's files: the whole spread with its bleed, at this resolution, as JPEG of this quality.
inline constexpr double LabPpi = 300;
inline constexpr int LabJpegQuality = 95;
// The preview's pictures: sharp on a screen and on a home printer, a small file to send.
inline constexpr double PreviewPpi = 150;

// "<album>_01.jpg" for the first of `spreadCount` spreads (`spread` from 0): two digits at least,
// more when the book has more spreads.
QString labFileName(const QString &albumName, int spread, int spreadCount);
// The names of every spread of a book of `spreadCount` spreads, in spread order.
QStringList labFileNames(const QString &albumName, int spreadCount);
// The lab's set of album `albumName` already in `folder`, whatever book of it was exported there:
// every file named as labFileName names them, "<album>_" and two or three digits, ".jpg"; not
// another album's whose name ends the same way, not a copy of the user's ("<album>_01 copia.jpg"),
// not a folder. Sorted by name.
QStringList labSetFiles(const QString &folder, const QString &albumName);

// The progress line of a spread: its label and the book's pages ("Pagine 4–5 di 40").
QString spreadProgressText(const SpreadPlan &spread, int pageCount);

// Told at the start of each spread and when it is done: spreads done, spreads in all, and the
// spread at work. Called on a worker thread.
using SpreadProgress = JobProgress;

// How an output ended.
struct BookOutputResult
{
    int total = 0;      // spreads of the book
    int written = 0;    // spreads written: files for the lab, pages of the PDF (all or none)
    QStringList files;  // the files written, complete, in place
    int removed = 0;    // the lab's files of an earlier export taken away, the new set not replacing them
    bool cancelled = false;
    QString failure;    // the system's text of the failure that stopped it; empty when none
    bool ok() const { return failure.isEmpty() && !cancelled; }
};

// Writes `spreads` as `<album>_01.jpg`, … into `folder`: the whole spread with its bleed at LabPpi,
// sRGB, JPEG quality LabJpegQuality, the resolution written in the file. Photos are decoded on both
// cores while the spreads are painted and encoded. The spreads are written under temporary names;
// once all of them are, they take their names and the album's earlier set there (labSetFiles) goes,
// so that the folder then holds this book's spreads and no other of the album's. Stops at the first
// failure or when `cancelled` is set, and the folder holds what it held: the earlier set whole, no
// temporary file. A folder where a spread's file goes is a failure before anything is painted.
BookOutputResult exportForLab(const QList<SpreadPlan> &spreads, int pageCount, const QString &folder,
                              const QString &albumName, const SpreadProgress &progress,
                              const std::atomic<bool> &cancelled);

// Writes `spreads` as one PDF at `path`: a page per spread, as wide as the spread and a band taller,
// the spread with its bleed, its photos embedded at PreviewPpi, its label in the band under it.
// A failure or a cancel leaves what `path` held.
BookOutputResult writePreviewPdf(const QList<SpreadPlan> &spreads, int pageCount, const QString &path,
                                 const SpreadProgress &progress, const std::atomic<bool> &cancelled);

// One of the outputs above run on a thread of its own, for a window's progress dialog (see
// BackgroundJob); its result once finished() was sent.
class BookOutputJob : public OutcomeJob<BookOutputResult>
{
public:
    using OutcomeJob::OutcomeJob;

    static std::unique_ptr<BookOutputJob> labExport(QList<SpreadPlan> spreads, int pageCount, QString folder,
                                                   QString albumName);
    static std::unique_ptr<BookOutputJob> previewPdf(QList<SpreadPlan> spreads, int pageCount, QString path);

    // How it ended; valid once finished() was sent.
    BookOutputResult result() const { return outcome(); }
};

} // namespace confettia
