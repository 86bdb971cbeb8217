/*
 * Shows help topics in a modal dialog that also opens the PDF manual. Both ShowHelp() functions
 * end in the one that creates the dialog, fills it through setTopic() and destroys it after
 * closing. The window itself knows no topics; it displays the title and text it is given.
 */
#include "ui/widgets/Guida.h"

#include "core/help/HelpTexts.h"
#include "core/system/Messages.h"
#include "core/system/OpenURL.h"
#include "core/system/ProgramFolder.h"

namespace confettia {

void ShowHelp(QWidget *opener, const QString &title, const QString &text)
{
    auto *dialog = new TfrmGuida(opener);
    // The topic must be set before exec(), which does not return until the user closes the window.
    dialog->setTopic(title, text);
    dialog->exec();
    delete dialog;
}

void ShowHelp(QWidget *opener, const HelpTopic &topic)
{
    // The topic's text is produced by a call at this moment, then shown like any other title and
    // text.
    ShowHelp(opener, topic.title, topic.text());
}

} // namespace confettia

using namespace confettia;

TfrmGuida::TfrmGuida(QWidget *owner)
    : FixedDialog(owner, QStringLiteral(" Guida all'utilizzo del software"), QSize(670, 572), Centre::Screen)
{
    setObjectName(QStringLiteral("frmGuida"));
    setGradient(Colours::AliceBlue, Qt::white);

    makeBox(this, QRect(0, 0, 670, 90), Qt::white, QStringLiteral("bkgLogo"));
    imgLogo = makePicture(this, QStringLiteral("imgLogo"), QStringLiteral("guida_logo"), QRect(0, 0, 670, 90));

    // This wording is only a placeholder until setTopic() replaces it.
    lblTitolo = makeLabel(this, QStringLiteral("lblTitolo"), QStringLiteral("Argomento della guida."),
                          QRect(22, 102, 625, 30), namedFont(QStringLiteral("Arial"), 16, true));
    // palette() gives read access only, so the colour is changed in a copy, which is then set on
    // the label.
    QPalette titlePalette = lblTitolo->palette();
    titlePalette.setColor(QPalette::WindowText, QColor(0xDC, 0x14, 0x3C)); // crimson
    lblTitolo->setPalette(titlePalette);

    txtGuida = new QPlainTextEdit(this);
    txtGuida->setObjectName(QStringLiteral("txtGuida"));
    txtGuida->setGeometry(22, 140, 625, 350);
    txtGuida->setFont(namedFont(QStringLiteral("Verdana"), 12, true));
    txtGuida->setReadOnly(true);
    // Lines wrap between words at the width of the box, which is why the horizontal scroll bar can
    // be switched off below; longer texts scroll vertically.
    txtGuida->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    txtGuida->setWordWrapMode(QTextOption::WordWrap);
    txtGuida->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    txtGuida->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    txtGuida->document()->setDocumentMargin(8);
    txtGuida->setAccessibleName(QStringLiteral("Testo della guida"));
    txtGuida->setStyleSheet(QStringLiteral("QPlainTextEdit { background: white; border: 1px solid #87CEEB; }"));

    imgPDF = makePictureButton(this, QStringLiteral("imgPDF"), QStringLiteral("icon_pdf"),
                               QStringLiteral("Visualizza guida in formato PDF"), QRect(22, 514, 36, 36));
    lnkWeb = new LinkLabel(this, QStringLiteral("lnkWeb"), QStringLiteral("Visualizza guida in formato PDF"),
                           QRect(64, 516, 330, 32));
    // Ties the PDF icon to the link, whose activated signal is the one connected to openManual().
    lnkWeb->tieIcon(imgPDF);
    connect(lnkWeb, &LinkLabel::activated, this, &TfrmGuida::openManual);

    // Ends at 537 + 110 = 647, level with the right edge of the title and the text box.
    btnChiudi = makeCloseButton(QRect(537, 510, 110, 40));
}

void TfrmGuida::setTopic(const QString &title, const QString &text)
{
    lblTitolo->setText(title);
    // Line breaks are normalised first, and the text is set as plain text, so any markup in it
    // would appear literally.
    txtGuida->setPlainText(normalisedLineBreaks(text));
}

void TfrmGuida::openManual()
{
    // Quoted, so that a program folder whose path holds blanks still names one file.
    lnkWeb->setPressedLook(false);
    TMisc::Open(QLatin1Char('"') + ProgramFolder::filePath(QStringLiteral("Guida.pdf")) + QLatin1Char('"'));
}
