#pragma once
#include "ui/output/CardOutputDialog.h"

// The card preview: shows the card on screen in the editor on its A4 page in the print preview,
// from which the user may print it.
class TfrmAnteprimaAlbum : public confettia::CardOutputDialog
{
public:
    explicit TfrmAnteprimaAlbum(TfrmAlbum *editor);

protected:
    confettia::Status output(const confettia::PrintDocument &document) override;
};
