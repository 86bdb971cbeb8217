// The slideshow: one advance step showing a large photo, and memory over many rounds of an album.
#include "Bench.h"

#include "core/search/SlideshowSequence.h"
#include "ui/search/Slideshow_Album.h"
#include "ui/widgets/PhotoView.h"

#include <QApplication>

using namespace confettia;

namespace bench {
namespace {

// A slideshow window on an album, shown offscreen, whose steps the benchmark runs itself.
struct Slideshow
{
    Slideshow(const QString &albumName, const QString &albumFile)
    {
        window.lblNome->setText(albumName);
        window.lblFile->setText(albumFile);
        window.show();
        QApplication::processEvents();
        window.Timer->stop();
        sequence = window.findChild<SlideshowSequence *>();
    }
    // What a tick does, up to the photo drawn on the screen.
    void tick()
    {
        window.cmdAvanti->click();
        window.imgFoto->repaint();
    }
    TfrmSlideshow_Album window;
    SlideshowSequence *sequence = nullptr;
};

std::vector<Figure> slideshowGoals(Fixture &fx)
{
    std::vector<Figure> figures;

    // A tick that shows card 1's photo, after the tick that left the last card of the large album on
    // screen: the photo was decoded ahead during that interval, as it is when the slideshow runs.
    // Against decoding that photo's JPEG at full size.
    const QString photo = fx.storedPhotos().first();
    const double fullDecode = medianMillis(3, [&] { decodeInFull(photo); });
    {
        Slideshow show(fx.albumName(), fx.albumPath());
        const double step = medianMillis(
            9, [&] { show.tick(); },
            [&] {
                show.window.lblPosizione->setText(QString::number(fx.cards()));
                show.tick();
                show.sequence->waitForPrefetch();
            });
        figures.push_back({QStringLiteral("slideshow_step"), step, fullDecode, 0.3});
    }

    // Resident memory after 500 ticks over an album whose cards all have large photos, against
    // before them: it must not grow with the number of rounds. Measured from the second round on,
    // when the photo on screen, the one decoded ahead and the decoder's buffers are all in place.
    {
        const int cards = 6;
        const QString name = QStringLiteral("Presentazione");
        const QString file = fx.makeAlbum(name, cards, cards);
        Slideshow show(name, file);
        for (int i = 0; i < cards + 1; ++i)
            show.tick();
        const qint64 before = residentBytes();
        for (int i = 0; i < 500; ++i)
            show.tick();
        const qint64 after = residentBytes();
        figures.push_back({QStringLiteral("slideshow_memory"), double(after - before), 10e6, 1, Unit::Bytes});
    }
    return figures;
}

const Register registered(30, slideshowGoals);

} // namespace
} // namespace bench
