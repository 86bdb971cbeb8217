// Times the work a user waits for, each against a baseline measured in the same run:
// showing a card's 24-megapixel photo (decoded at the frame's size vs. decoded in full and scaled),
// storing an unchanged photo (bytes copied vs. decoded and encoded again), and reading a card of
// a large album (one card read vs. reading the whole album).
#include "core/system/ProgramFolder.h"
#include "core/editor/CardPhoto.h"
#include "core/store/AlbumFile.h"
#include "core/store/Scheda.h"

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>

using namespace confettia;

namespace {
// Gives the mean milliseconds of one round. The clock runs once around all rounds, so a slow first
// round counts in the mean, and rounds must be above zero because the total is divided by it: 6 ms
// over 3 rounds gives 2 ms.
double millis(int rounds, const std::function<void()> &work)
{
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < rounds; ++i)
        work();
    return double(timer.nsecsElapsed()) / 1e6 / rounds;
}

// The ratio is baseline over ours, so a figure above 1 means ours is faster: 300 ms against 60 ms
// prints 5.0x.
void report(const char *what, double baseline, double ours)
{
    std::printf("%-44s baseline %9.2f ms  ours %9.2f ms  ratio %6.1fx\n", what, baseline, ours, baseline / ours);
}
} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    QTemporaryDir dir;
    ProgramFolder::setPath(dir.path());
    CardPhoto::raiseDecodeLimit();

    // A 24-megapixel photo with some detail, as a camera would write it.
    QImage source(6000, 4000, QImage::Format_RGB32);
    {
        // The inner block ends the painter before the image is handed to the writer.
        QPainter p(&source);
        QLinearGradient g(0, 0, 6000, 4000);
        g.setColorAt(0, Qt::darkBlue);
        g.setColorAt(1, Qt::yellow);
        p.fillRect(source.rect(), g);
        // The multipliers scatter the squares but give the same picture on every run, so runs can
        // be compared. The remainders keep each 200-pixel square inside 6000 x 4000: i = 1 lands
        // at x 2119, y 2129.
        for (int i = 0; i < 400; ++i)
            p.fillRect((i * 7919) % 5800, (i * 104729) % 3800, 200, 200, QColor::fromHsv((i * 37) % 360, 200, 200));
    }
    const QString photo = QDir(dir.path()).filePath(QStringLiteral("foto.jpg"));
    {
        // The writer lives in its own block so that the file is closed before the timings below
        // read it.
        QImageWriter writer(photo, "jpeg");
        writer.setQuality(92);
        writer.write(source);
    }
    const QSize frame(614, 410);

    // The baseline decodes all 24 million pixels before scaling. Keeping the aspect ratio, 6000 x
    // 4000 in a 614 x 410 frame becomes 614 x 409. The volatile write keeps the result in use.
    const double fullDecode = millis(3, [&] {
        QImageReader reader(photo);
        reader.setAutoTransform(true);
        const QImage full = reader.read();
        volatile int w = full.scaled(frame, Qt::KeepAspectRatio, Qt::SmoothTransformation).width();
        (void)w;
    });
    const double preview = millis(3, [&] {
        volatile bool ok = CardPhoto::fromFile(photo, frame).ok();
        (void)ok;
    });
    report("show a 24 MP photo in the editor", fullDecode, preview);

    // Loaded outside the timed work, so that the copy below is charged for saveTo alone.
    const Result<CardPhoto> loaded = CardPhoto::fromFile(photo, frame);
    const QString stored = QDir(dir.path()).filePath(QStringLiteral("stored.jpg"));
    // Each round decodes the photo again as well as encoding it. Both this and the copy write to
    // the same path.
    const double reencode = millis(3, [&] {
        QImageWriter writer(stored, "jpeg");
        writer.setQuality(CardPhoto::JpegQuality);
        writer.write(QImage(photo));
    });
    const double copy = millis(3, [&] { (void)loaded->saveTo(stored); });
    report("store an unchanged 24 MP photo", reencode, copy);

    // An album of 5000 cards.
    const QString albumPath = QDir(dir.path()).filePath(QStringLiteral("Grande.alb"));
    {
        QFile f(albumPath);
        f.open(QIODevice::WriteOnly);
        TScheda card;
        // One card object serves for all records and only its title changes. The records lie back
        // to back with no header, each TScheda::Size bytes long.
        for (int i = 0; i < 5000; ++i) {
            TextToField(card, CardField::Titolo, QStringLiteral("Scheda %1").arg(i + 1));
            f.write(reinterpret_cast<const char *>(card.bytes.data()), TScheda::Size);
        }
    }
    const double wholeAlbum = millis(5, [&] {
        QFile f(albumPath);
        f.open(QIODevice::ReadOnly);
        volatile qsizetype n = f.readAll().size();
        (void)n;
    });
    // Opening the album is part of every round, so the figure covers the whole path to one card. A
    // single read is short, and the mean over 200 rounds steadies it.
    const double oneCard = millis(200, [&] {
        auto album = AlbumFile::OpenAlbumFile(albumPath);
        volatile bool ok = album.value()->ReadCard(4321).ok();
        (void)ok;
    });
    report("read card 4321 of 5000 (vs. whole file)", wholeAlbum, oneCard);
    const double scan = millis(5, [&] {
        auto album = AlbumFile::OpenAlbumFile(albumPath);
        int selected = 0;
        (void)album.value()->forEachCard([&](int, const TScheda &c) {
            selected += segnalaOf(c) == Segnala::Si;
            return true;
        });
    });
    // Card numbers start at 1, so the loop runs up to and including CardCount(). One round already
    // makes 5000 separate reads.
    const double cardByCard = millis(1, [&] {
        auto album = AlbumFile::OpenAlbumFile(albumPath);
        int selected = 0;
        for (int i = 1; i <= album.value()->CardCount(); ++i)
            selected += segnalaOf(*album.value()->ReadCard(i)) == Segnala::Si;
    });
    // Here the card-by-card loop is the baseline, so the ratio tells how many times faster the
    // block scan is.
    report("scan 5000 cards in blocks (vs. card by card)", cardByCard, scan);
    return 0;
}
