#pragma once
#include "ui/output/CardOutputDialog.h"

// The card print: prints the card on screen in the editor on an A4 page, through the print
// dialog (the system's default printer preselected). Cancelling that dialog prints nothing and
// says nothing.
class TfrmStampaAlbum : public confettia::CardOutputDialog
{
public:
    explicit TfrmStampaAlbum(TfrmAlbum *editor);

protected:
    confettia::Status output(const confettia::PrintDocument &document) override;
};
