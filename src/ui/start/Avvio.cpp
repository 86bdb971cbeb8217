/*
 * Builds the start window on a fixed 995 by 692 panel and turns its clicks into actions. The
 * constructor places the pictures and buttons by hand, then connects each button to a handler. Two
 * handlers switch to the album windows held by Windows::instance(), three show a modal dialog, one
 * opens the maker's web address, and the exit button ends the program by the same call as the
 * close event. Later steps of the constructor read the sizes and accessible names of buttons made
 * earlier, so its order matters.
 */
#include "ui/start/Avvio.h"

#include "ui/widgets/Guida.h"
#include "core/help/HelpTexts.h"
#include "ui/start/Info.h"
#include "core/help/MakerInfo.h"
#include "core/system/OpenURL.h"
#include "ui/start/Splash.h"
#include "ui/app/Windows.h"
#include "ui/catalogue/ApriAlbum.h"
#include "ui/catalogue/CreaAlbum.h"

#include <QCloseEvent>

using namespace confettia;

namespace {
constexpr int PanelWidth = 995;
constexpr int PanelHeight = 692;

// Centres a rectangle across the panel, not across the maximised window. A width of 560 gives a
// left edge of (995 - 560) / 2 = 217, the half pixel being dropped.
QRect centredAt(int y, int width, int height)
{
    return QRect((PanelWidth - width) / 2, y, width, height);
}
} // namespace

TfrmAvvio::TfrmAvvio(QWidget *parent)
    : GradientWindow(QSize(PanelWidth, PanelHeight), Colours::GradientBlue, Qt::white, parent)
{
    setObjectName(QStringLiteral("frmAvvio"));
    setWindowTitle(QStringLiteral(" Confettia"));

    QWidget *panel = content();
    fillBackground(panel, Qt::white);

    imgInfo = makePictureButton(panel, QStringLiteral("imgInfo"), QStringLiteral("icon_info"),
                                QStringLiteral("Informazioni"), QRect(18, 18, 52, 52));
    imgGuida = makePictureButton(panel, QStringLiteral("imgGuida"), QStringLiteral("icon_guida"), QStringLiteral("Guida"),
                                 QRect(PanelWidth - 18 - 52, 18, 52, 52));
    icoTitolo01 = makePicture(panel, QStringLiteral("icoTitolo01"), QStringLiteral("avvio_titolo"), centredAt(16, 560, 70));
    imgSottotitolo = makePicture(panel, QStringLiteral("imgSottotitolo"), QStringLiteral("avvio_sottotitolo"),
                                 centredAt(92, 700, 40));

    // Two large round pictures side by side, each with its captioned button under it.
    const int pictureTop = 146;
    const int leftX = 100;
    // Mirrors the left picture: 995 - 100 - 368 = 527, so the right picture ends at 895 and leaves
    // the same margin of 100. The width 368 is repeated in the rectangles below and must change
    // together with them.
    const int rightX = PanelWidth - leftX - 368;
    const QString createName = QStringLiteral("Crea nuovo album");
    const QString openName = QStringLiteral("Apri album esistente");
    imgCrea = makePictureButton(panel, QStringLiteral("imgCrea"), QStringLiteral("avvio_crea"), createName,
                                QRect(leftX, pictureTop, 368, 368));
    // The button is centred under its picture, since 34 + 300 + 34 = 368, and starts 8 pixels
    // below it. It ends at 146 + 376 + 50 = 572, just above the web site picture at 584.
    btnCrea = makePictureButton(panel, QStringLiteral("btnCrea"), QStringLiteral("btn_crea_album"), createName,
                                QRect(leftX + 34, pictureTop + 376, 300, 50));
    imgApri = makePictureButton(panel, QStringLiteral("imgApri"), QStringLiteral("avvio_apri"), openName,
                                QRect(rightX, pictureTop, 368, 368));
    btnApri = makePictureButton(panel, QStringLiteral("btnApri"), QStringLiteral("btn_apri_album"), openName,
                                QRect(rightX + 34, pictureTop + 376, 300, 50));
    // The artwork fills these four buttons completely. The loop reads their current size, so it
    // has to come after they have been given their rectangles.
    for (QToolButton *button : {imgCrea, btnCrea, imgApri, btnApri})
        button->setIconSize(button->size());

    imgSito = makePictureButton(panel, QStringLiteral("imgSito"), QStringLiteral("avvio_sito"), QStringLiteral("Sito web"),
                                centredAt(584, 904, 48));
    imgCopyright = makePictureButton(panel, QStringLiteral("imgCopyright"), QStringLiteral("icon_copyright"),
                                     QStringLiteral("Crediti"), QRect(18, PanelHeight - 18 - 44, 44, 44));
    imgEsci = makePictureButton(panel, QStringLiteral("imgEsci"), QStringLiteral("icon_esci"), QStringLiteral("Esci"),
                                QRect(PanelWidth - 18 - 44, PanelHeight - 18 - 44, 44, 44));
    // The tooltips reuse the accessible names, so each wording is kept in one place. The web site
    // button differs: it shows the address it will open.
    imgInfo->setToolTip(imgInfo->accessibleName());
    imgGuida->setToolTip(imgGuida->accessibleName());
    imgSito->setToolTip(MakerInfo::webAddress());
    imgCopyright->setToolTip(imgCopyright->accessibleName());
    imgEsci->setToolTip(imgEsci->accessibleName());

    // The picture and the button below it are two controls for one action, so both go to the same
    // handler.
    connect(imgCrea, &QToolButton::clicked, this, &TfrmAvvio::createAlbum);
    connect(btnCrea, &QToolButton::clicked, this, &TfrmAvvio::createAlbum);
    connect(imgApri, &QToolButton::clicked, this, &TfrmAvvio::openAlbumList);
    connect(btnApri, &QToolButton::clicked, this, &TfrmAvvio::openAlbumList);
    connect(imgGuida, &QToolButton::clicked, this, &TfrmAvvio::showHelp);
    addHelpKey(this, imgGuida);
    connect(imgInfo, &QToolButton::clicked, this, &TfrmAvvio::showInformation);
    connect(imgCopyright, &QToolButton::clicked, this, &TfrmAvvio::showCredits);
    connect(imgSito, &QToolButton::clicked, this, &TfrmAvvio::openWebSite);
    connect(imgEsci, &QToolButton::clicked, this, [] { endProgram(); });

    setWindowState(Qt::WindowMaximized);
}

void TfrmAvvio::closeEvent(QCloseEvent *event)
{
    // Accepted first, so that the window does not refuse to close while the program is being
    // ended.
    event->accept();
    endProgram();
}

void TfrmAvvio::createAlbum()
{
    // The target is looked up at the moment of the click; this window holds no pointer to it.
    switchWindow(this, Windows::instance().frmCreaAlbum);
}

void TfrmAvvio::openAlbumList()
{
    switchWindow(this, Windows::instance().frmApriAlbum);
}

void TfrmAvvio::showHelp()
{
    ShowHelp(this, HelpTexts::overview());
}

void TfrmAvvio::showInformation()
{
    // exec() returns only when the dialog has been closed. The explicit delete matters because the
    // dialog is a child of this window: without it, each opening would leave one more hidden
    // dialog until the start window itself is destroyed.
    auto *dialog = new TfrmInfo(this);
    dialog->exec();
    delete dialog;
}

void TfrmAvvio::showCredits()
{
    auto *dialog = new TfrmSplash(this);
    dialog->exec();
    delete dialog;
}

void TfrmAvvio::openWebSite()
{
    TMisc::Open(MakerInfo::webAddress());
}
