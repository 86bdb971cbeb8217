#pragma once
#include "core/editor/CardPhoto.h"
#include "core/output/Report.h"
#include "core/system/Result.h"
#include "ui/widgets/Widgets.h"

#include <QLabel>
#include <QPushButton>

class TfrmAlbum;

namespace confettia {

class PrintDocument;

// What tells the card print dialog and the card preview dialog apart.
struct CardOutputLook
{
    const char *objectName;
    const char *caption;
    const char *headingArt;  // icoInf01: the dialog's title and what it does
    QSize headingSize;
    const char *headingText; // the same in words, for screen readers
    const char *printerArt;  // imgSezione04
    QSize printerSize;
    const char *instructionArt; // icoInf02: which button to press
    QRect instructionAt;
    const char *instructionText;
    bool gradientSeparator;  // shpSepara: steel blue to white, or plain
    const char *actionCaption; // btnStampa
    const char *failure;     // the warning when the page cannot be printed or shown
};

// The card print and card preview dialogs: a small window over the card editor that puts the card
// on screen on an A4 page (its fields as they stand, saved or not, the album name and the photo)
// and prints or previews it. Each opening starts from the card report as it is stored.
class CardOutputDialog : public FixedDialog
{
public:
    CardOutputDialog(TfrmAlbum *editor, const CardOutputLook &look);
    ~CardOutputDialog() override;

    // Takes the editor's photo; done when the dialog is shown.
    void FormShow();
    void btnAnnullaClick();
    // Fills the report from the editor, prints or previews it, reports a failure, and closes.
    void btnStampaClick();

    QWidget *shpSfondo = nullptr;
    QLabel *icoInf01 = nullptr;
    QLabel *imgLogo01 = nullptr;
    QWidget *shpSepara = nullptr;
    QLabel *imgSezione04 = nullptr;
    QLabel *icoInf02 = nullptr;
    QPushButton *btnAnnulla = nullptr;
    QPushButton *btnStampa = nullptr;
    Report repDocumento;

protected:
    void showEvent(QShowEvent *event) override;
    // Hands the prepared page to the print dialog or to the preview.
    virtual Status output(const PrintDocument &document) = 0;

private:
    TfrmAlbum *m_editor;
    QString m_failure;
    bool m_photoTaken = false;
    CardPhoto m_photo;  // the editor's photo, original bytes included
    QImage m_fallback;  // printed when the photo cannot be decoded
};

} // namespace confettia
