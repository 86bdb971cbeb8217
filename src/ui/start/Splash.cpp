/*
 * Lays out the credits dialog and opens the maker's web site from it. The icon is tied to the
 * link, and the link's activation runs openWebSite(), which reads the address from MakerInfo
 * again, not from the link's text.
 */
#include "ui/start/Splash.h"

#include "core/help/MakerInfo.h"
#include "core/system/OpenURL.h"

using namespace confettia;

TfrmSplash::TfrmSplash(QWidget *owner)
    : FixedDialog(owner, QStringLiteral("Confettia - Crediti di Confettia Software"), QSize(661, 467), Centre::Owner)
{
    setObjectName(QStringLiteral("frmSplash"));
    setGradient(Colours::AliceBlue, Qt::white);

    imgLogo = makePicture(this, QStringLiteral("imgLogo"), QStringLiteral("splash_logo"), QRect(18, 14, 625, 380));

    const QString webName = QStringLiteral("Sito web");
    imgWeb = makePictureButton(this, QStringLiteral("imgWeb"), QStringLiteral("icon_web"), webName,
                               QRect(18, 412, 36, 36));
    lnkWeb = new LinkLabel(this, QStringLiteral("lnkWeb"), MakerInfo::webAddress(), QRect(60, 414, 400, 32));
    lnkWeb->setAccessibleName(webName);
    lnkWeb->setToolTip(webName);
    lnkWeb->tieIcon(imgWeb);
    connect(lnkWeb, &LinkLabel::activated, this, &TfrmSplash::openWebSite);

    // Ends at 533 + 110 = 643, the right edge of the logo, leaving the same margin of 18 as on the
    // left.
    btnChiudi = makeCloseButton(QRect(533, 410, 110, 40));
}

void TfrmSplash::openWebSite()
{
    lnkWeb->setPressedLook(false);
    TMisc::Open(MakerInfo::webAddress());
}
