#pragma once
#include "ui/search/ResultList.h"
#include "ui/widgets/Widgets.h"

#include <QPushButton>

class TfrmAlbum;

// The cards of the album open in the card editor whose selected mark is "Sì", as result lines,
// read from the album file as stored each time the window is shown. "Copia foto" copies their
// photos into a folder the user chooses.
class TfrmSelezionate : public confettia::FixedDialog
{
    Q_OBJECT
public:
    explicit TfrmSelezionate(TfrmAlbum *editor);

    // Reads the album and fills the list; a failure keeps the lines read before it, silently.
    void buildList();
    // "Copia foto": asks for a folder and copies there the photo of every listed card, then tells
    // what was copied.
    void copyPhotos();

    confettia::ResultPanel *panContainer = nullptr;
    QPushButton *btnCopiaFoto = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    TfrmAlbum *m_editor;
};
