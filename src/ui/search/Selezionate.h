#pragma once
#include "ui/search/ResultList.h"
#include "ui/widgets/Widgets.h"

class TfrmAlbum;

// The cards of the album open in the card editor whose selected mark is "Sì", as result lines,
// read from the album file as stored each time the window is shown.
class TfrmSelezionate : public confettia::FixedDialog
{
    Q_OBJECT
public:
    explicit TfrmSelezionate(TfrmAlbum *editor);

    // Reads the album and fills the list; a failure keeps the lines read before it, silently.
    void buildList();

    confettia::ResultPanel *panContainer = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    TfrmAlbum *m_editor;
};
