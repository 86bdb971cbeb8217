/*
 * Shows an album's photos one by one, by timer or by arrow key. A due step clicks the hidden
 * cmdAvanti, which calls advance(); that asks the sequence for a step, shows its photo and stores
 * the new position in lblPosizione, where the next step starts. The arrow keys reach advance()
 * through stepAtOnce(). The opener must fill lblNome and lblFile before the window is shown, since
 * showEvent() starts the sequence with them.
 */
#include "ui/search/Slideshow_Album.h"

#include "core/system/Messages.h"
#include "ui/widgets/Artwork.h"
#include "ui/widgets/PhotoView.h"
#include "ui/widgets/Widgets.h"

#include <QKeyEvent>
#include <QShowEvent>

using namespace confettia;

namespace {
const QString EmptyAlbumNotice = QStringLiteral("L'archivio non contiene nessuna scheda.");
const QSize StartPictureSize(689, 529);
} // namespace

TfrmSlideshow_Album::TfrmSlideshow_Album(QWidget *owner) : PhotoScreen(owner)
{
    setObjectName(QStringLiteral("frmSlideshow_Album"));
    setWindowTitle(QStringLiteral(" Slide Show Confettia"));

    lblNome = makeHiddenLabel(this, QStringLiteral("lblNome"));
    lblFile = makeHiddenLabel(this, QStringLiteral("lblFile"));
    lblPosizione = makeHiddenLabel(this, QStringLiteral("lblPosizione"));

    imgBianco = new PhotoView(this);
    imgBianco->setObjectName(QStringLiteral("imgBianco"));
    imgBianco->resize(StartPictureSize);
    imgBianco->hide();

    imgFoto->setAccessibleName(QStringLiteral("Slide show"));
    imgFoto->setEnlargeToFit(true);
    // Without tracking, Qt reports moves only while a button is held, and a hidden pointer would
    // not come back when the mouse moves.
    imgFoto->setMouseTracking(true);
    imgFoto->installEventFilter(this);

    cmdAvanti = makePictureButton(this, QStringLiteral("cmdAvanti"), QStringLiteral("cmd_avanti"),
                                  QStringLiteral("Avanti"), QRect(0, 0, 37, 39));
    cmdAvanti->hide();
    connect(cmdAvanti, &QToolButton::clicked, this, [this] { advance(SlideshowDirection::Next); });

    m_sequence = new SlideshowSequence(this);
    // Another name for the sequence's own timer, not a second one.
    Timer = m_sequence->timer();
    // click() works on a hidden button as long as it is enabled, so timed steps and real clicks
    // share one path.
    connect(m_sequence, &SlideshowSequence::stepDue, cmdAvanti, &QToolButton::click);

    m_pointerRest = new QTimer(this);
    m_pointerRest->setObjectName(QStringLiteral("tmrPuntatore"));
    // Single shot and started again by each move, so it fires only after 2000 ms without movement.
    m_pointerRest->setSingleShot(true);
    m_pointerRest->setInterval(PointerRestMs);
    connect(m_pointerRest, &QTimer::timeout, this, [this] { imgFoto->setCursor(Qt::BlankCursor); });
}

TfrmSlideshow_Album::~TfrmSlideshow_Album() = default;

void TfrmSlideshow_Album::showEvent(QShowEvent *event)
{
    // Sizes the panel and the picture area to the screen.
    PhotoScreen::showEvent(event);
    // A return from the minimised state must not start the show afresh.
    if (event->spontaneous())
        return;
    // From logical to device pixels: a 1280 x 720 area at a ratio of 1.5 gives 1920 x 1080. The
    // base class has to size imgFoto first, or this would measure the old area.
    const QSize pixels = (QSizeF(imgFoto->size()) * imgFoto->devicePixelRatioF()).toSize();
    m_sequence->setPhotoFrame(pixels);
    // Drawn at the size it is shown, so that it stays sharp on any screen.
    QImage start = Artwork::image(QStringLiteral("slideshow_avvio"),
                                  PhotoView::fittedSize(StartPictureSize, pixels, true));
    // Kept in the hidden view, so showStartPicture() can put it up again later without drawing it
    // anew.
    imgBianco->setImage(start);
    showStartPicture();
    m_sequence->start({lblNome->text(), lblFile->text()});
}

void TfrmSlideshow_Album::showStartPicture()
{
    imgFoto->setImage(imgBianco->image());
}

void TfrmSlideshow_Album::advance(SlideshowDirection direction)
{
    const SlideshowStep step = m_sequence->step({lblNome->text(), lblFile->text()}, lblPosizione->text(), direction);
    // Stored for every kind of outcome, failures included, so the next step goes on from the
    // position the sequence gave back.
    lblPosizione->setText(step.position);
    switch (step.kind) {
    case SlideshowStep::Kind::Photo:
        // A card with a null photo still takes its turn, with the start picture in its place.
        if (step.photo.isNull())
            showStartPicture();
        else
            imgFoto->setImage(step.photo);
        break;
    case SlideshowStep::Kind::Unchanged:
        break;
    case SlideshowStep::Kind::EmptyAlbum: {
        // The guard lives to the end of this block, so it covers both the notice and the closing
        // of the window.
        const SlideshowSequence::TicksWait wait(*m_sequence);
        ShowNotice(NoticeKind::Information, EmptyAlbumNotice);
        accept();
        break;
    }
    // Unlike an empty album, a failure leaves the show open.
    case SlideshowStep::Kind::Failed: {
        const SlideshowSequence::TicksWait wait(*m_sequence);
        ShowNotice(NoticeKind::Error, ArchiveAccessError);
        break;
    }
    }
}

void TfrmSlideshow_Album::stepAtOnce(SlideshowDirection direction)
{
    advance(direction);
    // Gives a photo reached by key a full interval. Otherwise a key pressed five seconds into the
    // six would be followed by a timed step one second later.
    m_sequence->restartInterval();
}

void TfrmSlideshow_Album::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
        accept();
        return;
    case Qt::Key_Right:
        stepAtOnce(SlideshowDirection::Next);
        return;
    case Qt::Key_Left:
        stepAtOnce(SlideshowDirection::Previous);
        return;
    case Qt::Key_Space:
        // A held space bar repeats its key press and would flip the pause on and off; the repeats
        // are swallowed.
        if (!event->isAutoRepeat())
            m_sequence->setPaused(!m_sequence->isPaused());
        return;
    default:
        PhotoScreen::keyPressEvent(event);
    }
}

bool TfrmSlideshow_Album::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == imgFoto) {
        switch (event->type()) {
        case QEvent::Enter:
        case QEvent::MouseMove:
            imgFoto->setCursor(Qt::PointingHandCursor);
            m_pointerRest->start();
            break;
        case QEvent::Leave:
            // A timer left running would blank the cursor after the pointer had gone, and it would
            // be invisible on its return.
            m_pointerRest->stop();
            imgFoto->setCursor(Qt::PointingHandCursor);
            break;
        default:
            break;
        }
    }
    return PhotoScreen::eventFilter(watched, event);
}
