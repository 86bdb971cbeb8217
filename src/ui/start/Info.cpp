/*
 * Lays out the information dialog and opens a prepared mail to the maker. The mail icon is tied to
 * the link, whose activation runs writeToMaker(), and that passes the text built by mailCommand()
 * to TMisc::Open.
 */
#include "ui/start/Info.h"

#include "core/help/MakerInfo.h"
#include "core/system/OpenURL.h"

using namespace confettia;

TfrmInfo::TfrmInfo(QWidget *owner)
    : FixedDialog(owner, QStringLiteral(" Informazioni su Confettia"), QSize(473, 579), Centre::Screen)
{
    setObjectName(QStringLiteral("frmInfo"));
    setGradient(Colours::AliceBlue, Qt::white);

    // The white strip is made before the logo that covers the same rectangle, so the logo is
    // stacked above it.
    makeBox(this, QRect(0, 0, 473, 90), Qt::white, QStringLiteral("bkgLogo"));
    imgLogo = makePicture(this, QStringLiteral("imgLogo"), QStringLiteral("info_logo"), QRect(0, 0, 473, 90));
    imgCorpo = makePicture(this, QStringLiteral("imgCorpo"), QStringLiteral("info_corpo"), QRect(20, 106, 433, 330));

    const QString writeName = QStringLiteral("Scrivi al produttore");
    imgEmail = makePictureButton(this, QStringLiteral("imgEmail"), QStringLiteral("icon_email"), writeName,
                                 QRect(20, 456, 36, 36));
    // Despite its name, this link carries the mail address. It ends at 62 + 391 = 453, the right
    // edge shared by the body picture and the close button.
    lnkWeb = new LinkLabel(this, QStringLiteral("lnkWeb"), MakerInfo::mailAddress(), QRect(62, 458, 391, 32));
    lnkWeb->setAccessibleName(writeName);
    lnkWeb->setToolTip(writeName);
    lnkWeb->tieIcon(imgEmail);
    connect(lnkWeb, &LinkLabel::activated, this, &TfrmInfo::writeToMaker);

    btnChiudi = makeCloseButton(QRect(343, 518, 110, 40));
}

// Needs no window, being static. The double quotes at both ends belong to the result and enclose
// the blanks of subject and body in a single argument.
QString TfrmInfo::mailCommand()
{
    // Subject and body are written as plain text; the desktop seam makes a proper mail address of it.
    return QLatin1Char('"') + QStringLiteral("mailto:") + MakerInfo::mailAddress() + QStringLiteral("?subject=")
           + QStringLiteral("Software Confettia") + QStringLiteral("&body=")
           + QStringLiteral("Salve, desidererei avere le seguenti informazioni sul software in oggetto:")
           + QLatin1Char('"');
}

void TfrmInfo::writeToMaker()
{
    lnkWeb->setPressedLook(false);
    TMisc::Open(mailCommand());
}
