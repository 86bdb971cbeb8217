// The card editor's photo and album work: showing a card's photo, storing an unchanged photo,
// reading one card, and scanning the whole album.
#include "Bench.h"

#include "core/editor/CardPhoto.h"
#include "core/store/AlbumFile.h"
#include "core/system/ProgramFolder.h"

#include <QFile>
#include <QImageReader>
#include <QImageWriter>

using namespace confettia;

namespace bench {
namespace {

std::vector<Figure> editorGoals(Fixture &fx)
{
    std::vector<Figure> figures;
    const QSize frame(614, 410);
    const QString photo = fx.bigPhoto();

    // Showing a photo in the editor: decoded at the frame's size, against decoding every pixel and
    // reducing the picture to the frame.
    const double fullDecode = medianMillis(3, [&] {
        QImageReader reader(photo);
        reader.setAutoTransform(true);
        const QImage shown = reader.read().scaled(frame, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        keep(shown.constBits());
    });
    const double preview = medianMillis(3, [&] {
        const Result<CardPhoto> loaded = CardPhoto::fromFile(photo, frame);
        keep(&loaded);
    });
    // Decoding at an eighth of the size skips most of the work, but every byte of the file must
    // still be entropy-decoded: for a camera-like 24-megapixel JPEG that alone is about 40 % of the
    // baseline, so 0.5 is what reading the photo file allows. Less would need a stored preview.
    figures.push_back({QStringLiteral("photo_preview"), preview, fullDecode, 0.5});

    // Storing an unchanged photo: its bytes copied, against decoding and encoding it again.
    const Result<CardPhoto> loaded = CardPhoto::fromFile(photo, frame);
    const QString stored = ProgramFolder::filePath(QStringLiteral("stored.jpg"));
    const double reencode = medianMillis(3, [&] {
        QImageWriter writer(stored, "jpeg");
        writer.setQuality(CardPhoto::JpegQuality);
        writer.write(QImage(photo));
    });
    const double copy = medianMillis(3, [&] { (void)loaded->saveTo(stored); });
    figures.push_back({QStringLiteral("photo_store"), copy, reencode, 0.05});

    // One card read from a large album, against reading the whole album file.
    const QString albumPath = fx.albumPath();
    const double wholeAlbum = medianMillis(3, [&] {
        QFile f(albumPath);
        f.open(QIODevice::ReadOnly);
        const QByteArray all = f.readAll();
        keep(all.constData());
    });
    const int position = std::max(1, fx.cards() * 86 / 100);
    const double oneCard = medianMillis(50, [&] {
        auto album = AlbumFile::OpenAlbumFile(albumPath);
        const Result<TScheda> card = album.value()->ReadCard(position);
        keep(&card);
    });
    figures.push_back({QStringLiteral("card_read"), oneCard, wholeAlbum, 0.05});

    // A whole-album pass in large blocks, against reading card by card.
    const double blocks = medianMillis(3, [&] {
        auto album = AlbumFile::OpenAlbumFile(albumPath);
        int selected = 0;
        (void)album.value()->forEachCard([&](int, const TScheda &c) {
            selected += segnalaOf(c) == Segnala::Si;
            return true;
        });
        keep(&selected);
    });
    const double cardByCard = medianMillis(3, [&] {
        auto album = AlbumFile::OpenAlbumFile(albumPath);
        int selected = 0;
        for (int i = 1; i <= album.value()->CardCount(); ++i)
            selected += segnalaOf(*album.value()->ReadCard(i)) == Segnala::Si;
        keep(&selected);
    });
    figures.push_back({QStringLiteral("album_scan"), blocks, cardByCard, 0.5});
    return figures;
}

const Register registered(10, editorGoals);

} // namespace
} // namespace bench
