// The card editor's photo and album work: showing a card's photo, stepping to the next card,
// storing an unchanged photo, reading one card, and scanning the whole album.
#include "Bench.h"
#include "BenchDesktop.h"

#include "core/editor/CardPhoto.h"
#include "core/editor/PreviewCache.h"
#include "core/store/AlbumFile.h"
#include "core/store/StorePaths.h"
#include "core/system/ProgramFolder.h"
#include "ui/editor/Album.h"
#include "ui/widgets/PhotoView.h"

#include <QApplication>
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

    // cmdAvanti in the editor, from card k until card k + 1 and its photo are on screen, against
    // decoding that photo at full size. Card k is on screen until the photos of its neighbours are
    // decoded, untimed: a user looks at a card for longer than a decode takes.
    if (fx.photoCards() >= 2) {
        BenchDesktop desktop([](const QString &) { return false; });
        TfrmAlbum editor;
        editor.show();
        QApplication::processEvents();
        editor.lblFile->setText(fx.albumPath());
        editor.lblNome->setText(fx.albumName());
        const int from = std::min(5, fx.photoCards() - 1);
        const double nextInFull = medianMillis(3, [&] { decodeInFull(PhotoPath(fx.albumName(), from + 1)); });
        const double step = medianMillis(
            9,
            [&] {
                editor.NextCard();
                editor.imgFoto->repaint();
            },
            [&] {
                auto album = AlbumFile::OpenAlbumFile(fx.albumPath());
                const Result<TScheda> card = album.value()->ReadCard(from);
                album.value().reset();
                editor.ShowCard(*card, from);
                editor.imgFoto->repaint();
                editor.previews().waitUntilReady();
            });
        if (editor.lblPosizione->text() != QString::number(from + 1) || editor.imgFoto->image() == editor.imgBianco->image())
            qFatal("show_next did not show card %d with its photo", from + 1);
        figures.push_back({QStringLiteral("show_next"), step, nextInFull, 0.1});
    }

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
