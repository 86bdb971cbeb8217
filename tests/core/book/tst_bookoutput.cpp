// What leaves the program of an album book, read back by readers apart from it: the lab's JPEG
// spreads (size, resolution, colour profile, the colour at each photo's place) and the couple's PDF
// (pages, their size, the pictures embedded and their colours, the labels); the lab's folder holds
// one whole book, the album's earlier spreads there replaced, and a cancel or a failure leaves it
// as it was; a photo reshaped since its spread was planned is never drawn stretched.
#include "core/book/BookOutput.h"
#include "core/system/FileSet.h"
#include "core/system/FileSync.h"

#include "OutputReaders.h"
#include "Photos.h"
#include "TestFolder.h"

#include <QColorSpace>
#include <QColorTransform>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <cerrno>
#include <cmath>
#include <optional>

using namespace confettia;
using namespace confettia::test;

namespace {

// Two 30 × 30 cm pages side by side with 3 mm of bleed all round.
const QSizeF SpreadMm(606, 306);
constexpr double MmPerInch = 25.4;
const QString Album = QStringLiteral("Nozze");

QImage plain(const QSize &size, const QColor &colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// Three bands of colours, across (top to bottom) or down (left to right).
QImage bands(const QSize &size, const QList<QColor> &colours, Qt::Orientation across)
{
    QImage image(size, QImage::Format_RGB32);
    QPainter p(&image);
    for (int i = 0; i < 3; ++i) {
        if (across == Qt::Horizontal)
            p.fillRect(QRect(0, size.height() * i / 3, size.width(), size.height() / 3 + 1), colours[i]);
        else
            p.fillRect(QRect(size.width() * i / 3, 0, size.width() / 3 + 1, size.height()), colours[i]);
    }
    return image;
}

// Four colours in the four quarters: top left, top right, bottom left, bottom right.
QImage quadrants(const QSize &size, const QList<QColor> &colours)
{
    QImage image(size, QImage::Format_RGB32);
    QPainter p(&image);
    const int w = size.width() / 2, h = size.height() / 2;
    p.fillRect(QRect(0, 0, w, h), colours[0]);
    p.fillRect(QRect(w, 0, size.width() - w, h), colours[1]);
    p.fillRect(QRect(0, h, w, size.height() - h), colours[2]);
    p.fillRect(QRect(w, h, size.width() - w, size.height() - h), colours[3]);
    return image;
}

// What a photo file of the store holds: the picture as JPEG, with an orientation tag when given.
QByteArray photoFile(const QImage &stored, int orientation = 1)
{
    const QByteArray jpeg = jpegBytes(stored, 95);
    return orientation == 1 ? jpeg : withOrientation(jpeg, orientation);
}

SpreadPlan spread(const QString &label, QList<SpreadPicture> pictures, const QColor &background = Qt::white,
                  const QSizeF &size = SpreadMm)
{
    return SpreadPlan{size, background, std::move(pictures), label};
}

// A small book of `count` spreads with one photo each, quick to write: spreads of 100 × 50 mm.
QList<SpreadPlan> smallBook(const TestFolder &folder, int count)
{
    QList<SpreadPlan> book;
    for (int i = 0; i < count; ++i) {
        const QString photo = folder.write(QStringLiteral("foto_%1.jpg").arg(i),
                                           photoFile(plain(QSize(300, 200), QColor::fromHsv(40 * i, 200, 220))));
        const QString label = i == 0 ? QStringLiteral("Pagina 1") : QStringLiteral("Pagine %1–%2").arg(2 * i).arg(2 * i + 1);
        book << spread(label, {{photo, QRectF(10, 10, 45, 30)}}, Qt::white, QSizeF(100, 50));
    }
    return book;
}

// The part of an upright photo of shape `aspect` that fills a frame of `frame` cropped evenly, as
// a "Doppia pagina" photo is.
QRectF evenCrop(double aspect, const QSizeF &frame)
{
    const double box = frame.width() / frame.height();
    if (aspect > box)
        return QRectF((1 - box / aspect) / 2, 0, box / aspect, 1);
    return QRectF(0, (1 - aspect / box) / 2, 1, aspect / box);
}

// A pixel of a spread at `ppi`, for a point in mm.
QPoint pixelAt(const QPointF &mm, double ppi)
{
    return QPoint(int(mm.x() * ppi / MmPerInch), int(mm.y() * ppi / MmPerInch));
}

QStringList entriesOf(const QString &folder)
{
    QStringList names = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    names.sort();
    return names;
}

// An earlier export of the album into "uscita": `count` spreads "Nozze_01.jpg", ... whose bytes
// say which they are, and a file of the user's beside them. Returns what the folder then holds.
FolderSnapshot earlierExport(const TestFolder &folder, int count)
{
    for (int i = 1; i <= count; ++i)
        folder.write(QStringLiteral("uscita/Nozze_%1.jpg").arg(i, 2, 10, QLatin1Char('0')), "vecchio " + QByteArray::number(i));
    folder.write(QStringLiteral("uscita/note.txt"), "mie note");
    return folderSnapshot(folder.file(QStringLiteral("uscita")));
}

QString colourText(const QColor &c)
{
    return QStringLiteral("(%1, %2, %3)").arg(c.red()).arg(c.green()).arg(c.blue());
}

} // namespace

class TestBookOutput : public QObject
{
    Q_OBJECT
private slots:
    // A spread for the lab, read back by Pillow: its size at 300 ppi, the resolution and the sRGB
    // profile written in it, its background, and the colour at each point of its photo: upright as
    // the photo's orientation tag says, cropped as planned, in sRGB whatever the photo's profile.
    void labSpreadReadBack_data()
    {
        QTest::addColumn<QImage>("stored");
        QTest::addColumn<int>("orientation");
        QTest::addColumn<QRectF>("crop");
        QTest::addColumn<QRectF>("frameMm");
        QTest::addColumn<QColor>("background");
        QTest::addColumn<QList<QPointF>>("points"); // within the frame, 0..1
        QTest::addColumn<QList<QColor>>("colours");

        const QRectF whole(0, 0, 1, 1);
        const QRectF landscape(20, 20, 240, 160);
        const QRectF portrait(330, 20, 180, 270);
        const QList<QPointF> middle = {{0.5, 0.5}};
        // Top right and bottom left: a picture not turned, squeezed into the frame, shows its
        // right half at the first and its left half at the second.
        const QList<QPointF> diagonal = {{0.75, 0.25}, {0.25, 0.75}};
        const QList<QPointF> topToBottom = {{0.5, 0.1}, {0.5, 0.5}, {0.5, 0.9}};
        const QColor c1(200, 30, 40), c2(30, 170, 60), c3(40, 60, 200), c4(240, 200, 20);

        QTest::newRow("landscape photo")
            << plain(QSize(600, 400), c1) << 1 << whole << landscape << QColor(Qt::white) << middle << QList<QColor>{c1};
        QTest::newRow("portrait photo on a black spread")
            << plain(QSize(400, 600), c2) << 1 << whole << portrait << QColor(Qt::black) << middle << QList<QColor>{c2};
        // Tag 6: the stored picture is turned a quarter clockwise, its left half on top.
        QTest::newRow("turned clockwise by its tag")
            << halves(QSize(600, 400), c3, c4) << 6 << whole << portrait << QColor(Qt::white) << diagonal << QList<QColor>{c3, c4};
        // Tag 8: a quarter anticlockwise, its left half at the bottom.
        QTest::newRow("turned anticlockwise by its tag")
            << halves(QSize(600, 400), c3, c4) << 8 << whole << portrait << QColor(Qt::white) << diagonal << QList<QColor>{c4, c3};
        // A spread photo filling the spread with its bleed: only its middle band is printed.
        QTest::newRow("spread photo cropped")
            << bands(QSize(606, 918), {c1, c2, c3}, Qt::Horizontal) << 1 << QRectF(0, 1.0 / 3, 1, 1.0 / 3)
            << QRectF(QPointF(0, 0), SpreadMm) << QColor(Qt::white) << topToBottom << QList<QColor>{c2, c2, c2};
        // Bands down the stored picture are bands across the upright one; the crop is of the upright.
        QTest::newRow("cropped and turned")
            << bands(QSize(900, 600), {c1, c2, c3}, Qt::Vertical) << 6 << QRectF(0, 1.0 / 3, 1, 1.0 / 3)
            << QRectF(20, 20, 276, 138) << QColor(Qt::white) << topToBottom << QList<QColor>{c2, c2, c2};

        // A photo with an Adobe RGB profile: the lab gets its colour as sRGB says it.
        const QColorSpace adobe(QColorSpace::AdobeRgb);
        const QColor inAdobe(20, 180, 70);
        QImage adobePhoto = plain(QSize(600, 400), inAdobe);
        adobePhoto.setColorSpace(adobe);
        const QColor inSrgb = adobe.transformationToColorSpace(QColorSpace(QColorSpace::SRgb)).map(inAdobe);
        QTest::newRow("Adobe RGB photo")
            << adobePhoto << 1 << whole << landscape << QColor(Qt::white) << middle << QList<QColor>{inSrgb};
    }
    void labSpreadReadBack()
    {
        QFETCH(QImage, stored);
        QFETCH(int, orientation);
        QFETCH(QRectF, crop);
        QFETCH(QRectF, frameMm);
        QFETCH(QColor, background);
        QFETCH(QList<QPointF>, points);
        QFETCH(QList<QColor>, colours);
        TestFolder folder;
        const QString photo = folder.write(QStringLiteral("Album_Fotografico/Nozze_1.jpg"), photoFile(stored, orientation));
        const QString out = folder.file(QStringLiteral("laboratorio"));
        QVERIFY(QDir().mkpath(out));

        const std::atomic<bool> cancelled{false};
        const BookOutputResult result = exportForLab({spread(QStringLiteral("Pagine 2–3"), {{photo, frameMm, crop}}, background)},
                                                     40, out, Album, {}, cancelled);
        QVERIFY2(result.ok(), qPrintable(result.failure));
        QCOMPARE(result.written, 1);
        const QString file = QDir(out).filePath(QStringLiteral("Nozze_01.jpg"));
        QCOMPARE(result.files, QStringList{file});

        QList<QPoint> pixels;
        for (const QPointF &p : points)
            pixels << pixelAt(frameMm.topLeft() + QPointF(p.x() * frameMm.width(), p.y() * frameMm.height()), 300);
        // Near the bottom of the trim, away from the photo unless it fills the spread.
        const QPointF corner = frameMm.left() > 300 ? QPointF(20, 300) : QPointF(590, 300);
        QList<QColor> wanted = colours;
        if (!frameMm.contains(corner)) {
            pixels << pixelAt(corner, 300);
            wanted << background;
        }
        const PictureFacts read = readPicture(file, pixels);
        QVERIFY2(read.error.isEmpty(), qPrintable(read.error));
        QCOMPARE(read.format, QStringLiteral("JPEG"));
        QCOMPARE(read.size, QSize(7157, 3614));
        QCOMPARE(read.dpiX, 300.0);
        QCOMPARE(read.dpiY, 300.0);
        QCOMPARE(read.colourProfile, QStringLiteral("sRGB"));
        for (int i = 0; i < wanted.size(); ++i) {
            QVERIFY2(near(read.samples.at(i).rgb(), wanted.at(i), 8),
                     qPrintable(QStringLiteral("point %1: %2, wanted %3").arg(i).arg(colourText(read.samples.at(i)), colourText(wanted.at(i)))));
        }
    }

    // The window shows "Pagine 4–5 di 40" while a spread is written and counts the spreads done;
    // the work runs on a thread of its own and the result says what was written.
    void jobTellsEachSpread_data()
    {
        QTest::addColumn<bool>("pdf");
        QTest::addColumn<QStringList>("written");
        QTest::newRow("lab") << false
                             << QStringList{QStringLiteral("Nozze_01.jpg"), QStringLiteral("Nozze_02.jpg"), QStringLiteral("Nozze_03.jpg")};
        QTest::newRow("PDF") << true << QStringList{QStringLiteral("Nozze.pdf")};
    }
    void jobTellsEachSpread()
    {
        QFETCH(bool, pdf);
        QFETCH(QStringList, written);
        TestFolder folder;
        const QList<SpreadPlan> book = smallBook(folder, 3);
        const QString out = folder.file(QStringLiteral("uscita"));
        QVERIFY(QDir().mkpath(out));
        std::unique_ptr<BookOutputJob> job = pdf ? BookOutputJob::previewPdf(book, 6, QDir(out).filePath(QStringLiteral("Nozze.pdf")))
                                                 : BookOutputJob::labExport(book, 6, out, Album);
        QSignalSpy progressed(job.get(), &BookOutputJob::progressed);
        QSignalSpy finished(job.get(), &BookOutputJob::finished);
        QThread *workThread = nullptr;
        connect(job.get(), &BookOutputJob::progressed, job.get(), [&] { workThread = QThread::currentThread(); },
                Qt::DirectConnection);
        job->start();
        QVERIFY(finished.wait(60000));
        QVERIFY(workThread != nullptr && workThread != QThread::currentThread());
        QVERIFY(!job->isRunning());

        QList<QVariantList> wanted;
        const QStringList texts = {QStringLiteral("Pagina 1 di 6"), QStringLiteral("Pagine 2–3 di 6"), QStringLiteral("Pagine 4–5 di 6")};
        for (int i = 0; i < 3; ++i) {
            wanted << QVariantList{i, 3, texts[i]};
            wanted << QVariantList{i + 1, 3, texts[i]};
        }
        QCOMPARE(QList<QVariantList>(progressed.begin(), progressed.end()), wanted);
        const BookOutputResult result = job->result();
        QVERIFY2(result.ok(), qPrintable(result.failure));
        QCOMPARE(result.written, 3);
        QCOMPARE(entriesOf(out), written);
        if (pdf)
            QCOMPARE(readPdf(QDir(out).filePath(written.first())).pageTexts,
                     (QStringList{QStringLiteral("Pagina 1"), QStringLiteral("Pagine 2–3"), QStringLiteral("Pagine 4–5")}));
    }

    // Annulla stops the output at any point, the last spread written included: the folder holds
    // exactly what it held, an earlier and longer export of the album untouched, no temporary file;
    // a PDF that was there stays as it was.
    void cancelLeavesTheFolderAsItWas_data()
    {
        QTest::addColumn<bool>("pdf");
        QTest::addColumn<int>("cancelWhenDone"); // cancelled when told that many spreads are done
        QTest::newRow("lab, at the first spread") << false << 0;
        QTest::newRow("lab, after the first spread") << false << 1;
        QTest::newRow("lab, after the last spread, before the set is put in place") << false << 3;
        QTest::newRow("PDF, at the first spread") << true << 0;
        QTest::newRow("PDF, after the first spread") << true << 1;
    }
    void cancelLeavesTheFolderAsItWas()
    {
        QFETCH(bool, pdf);
        QFETCH(int, cancelWhenDone);
        TestFolder folder;
        const QList<SpreadPlan> book = smallBook(folder, 3);
        const QString out = folder.file(QStringLiteral("uscita"));
        const QString pdfPath = QDir(out).filePath(QStringLiteral("Nozze.pdf"));
        folder.write(QStringLiteral("uscita/Nozze.pdf"), "anteprima di prima");
        const FolderSnapshot before = earlierExport(folder, 5);

        std::atomic<bool> cancelled{false};
        const SpreadProgress progress = [&](int done, int, const QString &) {
            if (done == cancelWhenDone)
                cancelled = true;
        };
        const BookOutputResult result = pdf ? writePreviewPdf(book, 6, pdfPath, progress, cancelled)
                                            : exportForLab(book, 6, out, Album, progress, cancelled);
        QVERIFY(result.cancelled);
        QVERIFY(result.failure.isEmpty());
        QCOMPARE(result.written, 0);
        QCOMPARE(result.removed, 0);
        QVERIFY(result.files.isEmpty());
        QCOMPARE(folderSnapshot(out), before);
    }

    // A failure on the way (a full disk, a folder in the way, a photo gone, a rename refused while
    // the set is put in place) stops the output with the system's text, and the folder holds exactly
    // what it held: an earlier export of the album whole, nothing new, nothing half written.
    void failureKeepsTheReason_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<bool>("pdf");
        QTest::newRow("lab, disk full at the second spread") << "disk full" << false;
        QTest::newRow("lab, a folder where the second file goes") << "folder in the way" << false;
        QTest::newRow("lab, the second spread's photo gone") << "photo gone" << false;
        QTest::newRow("lab, the folder chosen is a file") << "folder is a file" << false;
        QTest::newRow("lab, a rename refused while the set is put in place") << "rename refused" << false;
        QTest::newRow("PDF, disk full") << "disk full" << true;
        QTest::newRow("PDF, a folder where it goes") << "folder in the way" << true;
        QTest::newRow("PDF, a photo gone") << "photo gone" << true;
    }
    void failureKeepsTheReason()
    {
        QFETCH(QString, fault);
        QFETCH(bool, pdf);
        TestFolder folder;
        QList<SpreadPlan> book = smallBook(folder, 3);
        const std::atomic<bool> cancelled{false};
        QString out = folder.file(QStringLiteral("uscita"));

        // The first spread's file as it is when written whole.
        const QString wholeCopy = folder.file(QStringLiteral("intera"));
        QVERIFY(QDir().mkpath(wholeCopy));
        QVERIFY(exportForLab(book.mid(0, 1), 6, wholeCopy, Album, {}, cancelled).ok());
        const qint64 firstFileSize = folder.read(QStringLiteral("intera/Nozze_01.jpg")).size();
        QVERIFY(firstFileSize > 0);
        earlierExport(folder, 5);

        QString reason;
        std::optional<DiskRoomLimit> room;
        std::optional<FileSetRenameFailure> refusedRename;
        if (fault == QLatin1String("disk full")) {
            room.emplace(pdf ? 1000 : firstFileSize + 1000);
            reason = qt_error_string(ENOSPC);
        } else if (fault == QLatin1String("folder in the way")) {
            const QString name = pdf ? QStringLiteral("Nozze.pdf") : QStringLiteral("Nozze_02.jpg");
            QDir(out).remove(name);
            QVERIFY(QDir(out).mkdir(name));
        } else if (fault == QLatin1String("photo gone")) {
            QVERIFY(QFile::remove(book[1].pictures[0].photoPath));
            reason = QDir::toNativeSeparators(book[1].pictures[0].photoPath) + QLatin1String(": ") + qt_error_string(ENOENT);
        } else if (fault == QLatin1String("folder is a file")) {
            out = folder.write(QStringLiteral("un_file"), "non una cartella");
        } else if (fault == QLatin1String("rename refused")) {
            // The earlier set's five files are moved aside first, then the new three put in place:
            // the seventh rename is the second new file's.
            refusedRename.emplace(7);
            reason = qt_error_string(EACCES);
        }
        const FolderSnapshot before = folderSnapshot(out);
        const QStringList entriesBefore = entriesOf(out);

        const BookOutputResult result = pdf ? writePreviewPdf(book, 6, QDir(out).filePath(QStringLiteral("Nozze.pdf")), {}, cancelled)
                                            : exportForLab(book, 6, out, Album, {}, cancelled);
        room.reset();
        refusedRename.reset();
        QVERIFY(!result.cancelled);
        QVERIFY(!result.ok());
        QVERIFY(!result.failure.isEmpty());
        if (!reason.isEmpty())
            QCOMPARE(result.failure, reason);
        QCOMPARE(result.written, 0);
        QCOMPARE(result.removed, 0);
        if (fault == QLatin1String("folder is a file")) {
            QCOMPARE(folder.read(QStringLiteral("un_file")), QByteArray("non una cartella"));
        } else {
            QCOMPARE(folderSnapshot(out), before);
            QCOMPARE(entriesOf(out), entriesBefore);
        }
    }

    // An export into a folder that holds an earlier one of the album: the new spreads take their
    // names, the earlier files they do not replace go (a longer book, or names of three digits),
    // and everything else stays: another album's, the user's copies, the PDF.
    void exportReplacesTheEarlierSet()
    {
        TestFolder folder;
        const QList<SpreadPlan> book = smallBook(folder, 3);
        const QString out = folder.file(QStringLiteral("uscita"));
        earlierExport(folder, 5);
        const QStringList others = {QStringLiteral("Le Nozze_01.jpg"), QStringLiteral("Nozze_01 copia.jpg"), QStringLiteral("Nozze.pdf"),
                                    QStringLiteral("Nozze_1.jpg"), QStringLiteral("Nozze_0001.jpg"), QStringLiteral("Nozze_01.jpeg")};
        for (const QString &name : others)
            folder.write(QStringLiteral("uscita/") + name, "dell'utente");
        folder.write(QStringLiteral("uscita/Nozze_001.jpg"), "vecchio a tre cifre");

        const std::atomic<bool> cancelled{false};
        const BookOutputResult result = exportForLab(book, 6, out, Album, {}, cancelled);
        QVERIFY2(result.ok(), qPrintable(result.failure));
        QCOMPARE(result.written, 3);
        QCOMPARE(result.removed, 3);
        const QStringList spreads = {QStringLiteral("Nozze_01.jpg"), QStringLiteral("Nozze_02.jpg"), QStringLiteral("Nozze_03.jpg")};
        QStringList files;
        for (const QString &name : spreads)
            files << QDir(out).filePath(name);
        QCOMPARE(result.files, files);
        QStringList wanted = others + spreads + QStringList{QStringLiteral("note.txt")};
        wanted.sort();
        QCOMPARE(entriesOf(out), wanted);
        for (const QString &name : others)
            QCOMPARE(folder.read(QStringLiteral("uscita/") + name), QByteArray("dell'utente"));
        for (const QString &name : spreads)
            QCOMPARE(readPicture(QDir(out).filePath(name)).size, QSize(1181, 591));
    }

    // A photo replaced in the store by one of another shape after its spreads were planned (the
    // book's window open, say) is never drawn stretched into the frame laid out for the old one:
    // the output stops and names the photo, and the folder stays as it was. A photo saved again
    // at its own shape is drawn.
    void photoReshapedMeanwhile_data()
    {
        QTest::addColumn<bool>("pdf");
        QTest::addColumn<bool>("spreadPhoto"); // across the spread, cropped for its old shape
        QTest::addColumn<QSize>("now");
        QTest::addColumn<bool>("drawn");
        QTest::newRow("lab, landscape now portrait") << false << false << QSize(200, 300) << false;
        QTest::newRow("lab, now wider") << false << false << QSize(320, 180) << false;
        QTest::newRow("lab, saved larger at its shape") << false << false << QSize(600, 400) << true;
        QTest::newRow("lab, a spread photo now square") << false << true << QSize(600, 600) << false;
        QTest::newRow("PDF, landscape now portrait") << true << false << QSize(200, 300) << false;
        QTest::newRow("PDF, saved larger at its shape") << true << false << QSize(600, 400) << true;
    }
    void photoReshapedMeanwhile()
    {
        QFETCH(bool, pdf);
        QFETCH(bool, spreadPhoto);
        QFETCH(QSize, now);
        QFETCH(bool, drawn);
        TestFolder folder;
        QList<SpreadPlan> book = smallBook(folder, 3);
        if (spreadPhoto)
            book[1].pictures[0] = {book[1].pictures[0].photoPath, QRectF(QPointF(0, 0), book[1].sizeMm), evenCrop(1.5, book[1].sizeMm)};
        const QString changed = book[1].pictures[0].photoPath;
        QVERIFY(QFile::remove(changed));
        folder.write(QDir(folder.path()).relativeFilePath(changed), photoFile(plain(now, Qt::green)));
        const QString out = folder.file(QStringLiteral("uscita"));
        const FolderSnapshot before = earlierExport(folder, 5);

        const std::atomic<bool> cancelled{false};
        const BookOutputResult result = pdf ? writePreviewPdf(book, 6, QDir(out).filePath(QStringLiteral("Nozze.pdf")), {}, cancelled)
                                            : exportForLab(book, 6, out, Album, {}, cancelled);
        if (drawn) {
            QVERIFY2(result.ok(), qPrintable(result.failure));
            return;
        }
        QVERIFY(!result.ok());
        QVERIFY2(result.failure.startsWith(QDir::toNativeSeparators(changed) + QStringLiteral(": la foto è cambiata dopo l'impaginazione")),
                 qPrintable(result.failure));
        QCOMPARE(folderSnapshot(out), before);
    }

    // The lab's set of the album in a folder, as the question before the export counts it: the
    // files of this program's names for the album, of any earlier book, and nothing else.
    void labSetInAFolder_data()
    {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QStringList>("folders");
        QTest::addColumn<QStringList>("listed");
        QTest::newRow("none of the album's") << QStringList{QStringLiteral("Altro_01.jpg"), QStringLiteral("Nozze.pdf")} << QStringList()
                                             << QStringList();
        QTest::newRow("a longer book's, a folder among them")
            << QStringList{QStringLiteral("Nozze_03.jpg"), QStringLiteral("Nozze_24.jpg"), QStringLiteral("Altro_02.jpg")}
            << QStringList{QStringLiteral("Nozze_01.jpg")} << QStringList{QStringLiteral("Nozze_03.jpg"), QStringLiteral("Nozze_24.jpg")};
        QTest::newRow("two and three digits, no other count")
            << QStringList{QStringLiteral("Nozze_01.jpg"), QStringLiteral("Nozze_001.jpg"), QStringLiteral("Nozze_120.jpg"),
                           QStringLiteral("Nozze_1.jpg"), QStringLiteral("Nozze_0001.jpg"), QStringLiteral("Nozze_ab.jpg")}
            << QStringList() << QStringList{QStringLiteral("Nozze_001.jpg"), QStringLiteral("Nozze_01.jpg"), QStringLiteral("Nozze_120.jpg")};
        QTest::newRow("another album ending alike, the user's copies")
            << QStringList{QStringLiteral("Le Nozze_01.jpg"), QStringLiteral("Nozze_01 copia.jpg"), QStringLiteral("Nozze_01.jpg.bak"),
                           QStringLiteral("Nozze_01.jpeg"), QStringLiteral("Nozze_02.jpg")}
            << QStringList() << QStringList{QStringLiteral("Nozze_02.jpg")};
    }
    void labSetInAFolder()
    {
        QFETCH(QStringList, files);
        QFETCH(QStringList, folders);
        QFETCH(QStringList, listed);
        TestFolder folder;
        for (const QString &name : files)
            folder.write(name, "x");
        for (const QString &name : folders)
            QVERIFY(QDir(folder.path()).mkdir(name));
        QCOMPARE(labSetFiles(folder.path(), Album), listed);
    }

    // An album whose name holds a pattern's signs finds its own set, and only its own.
    void labSetOfAnAlbumWithSigns()
    {
        TestFolder folder;
        for (const QString &name : {QStringLiteral("Nozze [1]_01.jpg"), QStringLiteral("Nozze 1_01.jpg"), QStringLiteral("Nozze.+_02.jpg")})
            folder.write(name, "x");
        QCOMPARE(labSetFiles(folder.path(), QStringLiteral("Nozze [1]")), QStringList{QStringLiteral("Nozze [1]_01.jpg")});
        QCOMPARE(labSetFiles(folder.path(), QStringLiteral("Nozze.+")), QStringList{QStringLiteral("Nozze.+_02.jpg")});
    }

    // The couple's preview, read back by poppler: a page per spread as wide as the spread, the
    // label under it, and each photo embedded at 150 ppi of its frame, enlarged or reduced to it.
    void previewPdfReadBack()
    {
        TestFolder folder;
        const QString small = folder.write(QStringLiteral("piccola.jpg"), photoFile(plain(QSize(600, 400), Qt::red)));
        const QString large = folder.write(QStringLiteral("grande.jpg"), photoFile(plain(QSize(3000, 2000), Qt::blue)));
        // Four colours in the corners of the stored picture; tag 6 turns it a quarter clockwise, so
        // that upright its bottom left corner is on top at the left: a picture left sideways, turned
        // the other way or mirrored shows another colour in at least two corners.
        const QColor topLeft(200, 30, 40), topRight(30, 170, 60), bottomLeft(40, 60, 200), bottomRight(240, 200, 20);
        const QString turned = folder.write(QStringLiteral("girata.jpg"),
                                            photoFile(quadrants(QSize(1800, 1200), {topLeft, topRight, bottomLeft, bottomRight}), 6));
        const QRectF turnedFrame(330, 20, 120, 180);
        const QList<SpreadPlan> book = {
            spread(QStringLiteral("Pagina 1"), {{small, QRectF(330, 20, 240, 160)}}),
            spread(QStringLiteral("Pagine 2–3"), {{large, QRectF(20, 20, 100, 66.6)}, {turned, turnedFrame}},
                   Qt::black),
            spread(QStringLiteral("Pagine 4–5"), {{large, QRectF(QPointF(0, 0), SpreadMm), evenCrop(1.5, SpreadMm)}}),
        };
        const QString path = folder.file(QStringLiteral("Nozze.pdf"));
        const std::atomic<bool> cancelled{false};
        const BookOutputResult result = writePreviewPdf(book, 6, path, {}, cancelled);
        QVERIFY2(result.ok(), qPrintable(result.failure));
        QCOMPARE(result.written, 3);
        QCOMPARE(result.files, QStringList{path});

        const PdfFacts read = readPdf(path);
        QVERIFY2(read.error.isEmpty(), qPrintable(read.error));
        QCOMPARE(read.pageSizesMm.size(), 3);
        for (const QSizeF &page : read.pageSizesMm) {
            QVERIFY2(std::abs(page.width() - 606) < 0.5 && page.height() > 306 && page.height() < 330,
                     qPrintable(QStringLiteral("%1 × %2 mm").arg(page.width()).arg(page.height())));
        }
        // 150 ppi of each frame: 240 × 160 mm is 1417 × 945 pixels.
        const QList<QList<QSize>> images = {{QSize(1417, 945)}, {QSize(591, 393), QSize(708, 1063)}, {QSize(3579, 1807)}};
        for (int page = 0; page < 3; ++page) {
            QCOMPARE(read.pageImages.at(page).size(), images.at(page).size());
            for (int i = 0; i < images.at(page).size(); ++i) {
                const QSize seen = read.pageImages.at(page).at(i), wanted = images.at(page).at(i);
                QVERIFY2(std::abs(seen.width() - wanted.width()) <= 1 && std::abs(seen.height() - wanted.height()) <= 1,
                         qPrintable(QStringLiteral("page %1 picture %2: %3 × %4").arg(page + 1).arg(i).arg(seen.width()).arg(seen.height())));
            }
        }
        QCOMPARE(read.pageTexts, (QStringList{QStringLiteral("Pagina 1"), QStringLiteral("Pagine 2–3"), QStringLiteral("Pagine 4–5")}));

        // The turned photo as a viewer draws the page: upright, its corners where its tag puts them.
        constexpr int Dpi = 40;
        QString error;
        const QImage page = renderPdfPage(path, 2, Dpi, error);
        QVERIFY2(!page.isNull(), qPrintable(error));
        const QList<std::pair<QPointF, QColor>> corners = {
            {{0.25, 0.25}, bottomLeft}, {{0.75, 0.25}, topLeft}, {{0.25, 0.75}, bottomRight}, {{0.75, 0.75}, topRight}};
        for (const auto &[at, wanted] : corners) {
            const QPoint pixel = pixelAt(turnedFrame.topLeft() + QPointF(at.x() * turnedFrame.width(), at.y() * turnedFrame.height()), Dpi);
            const QColor seen = page.pixelColor(pixel);
            QVERIFY2(near(seen.rgb(), wanted, 12),
                     qPrintable(QStringLiteral("at (%1, %2): %3, wanted %4").arg(at.x()).arg(at.y()).arg(colourText(seen), colourText(wanted))));
        }
    }
};

// The PDF's labels need fonts, which a GUI application provides.
int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    TestBookOutput test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_bookoutput.moc"
