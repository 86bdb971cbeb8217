#pragma once
#include "ui/widgets/Widgets.h"

#include <QLabel>
#include <QToolButton>

// The start window: leads to album creation and to the album list, offers help, information,
// credits, the maker's web site and the way out of the program. It keeps no state of its own.
class TfrmAvvio : public confettia::GradientWindow
{
    Q_OBJECT
public:
    explicit TfrmAvvio(QWidget *parent = nullptr);

    QToolButton *imgInfo;
    QToolButton *imgGuida;
    QLabel *icoTitolo01;
    QLabel *imgSottotitolo;
    QToolButton *imgCrea;
    QToolButton *btnCrea;
    QToolButton *imgApri;
    QToolButton *btnApri;
    QToolButton *imgSito;
    QToolButton *imgCopyright;
    QToolButton *imgEsci;

protected:
    // Closing the start window in any way ends the program.
    void closeEvent(QCloseEvent *event) override;

private:
    void createAlbum();
    void openAlbumList();
    void showHelp();
    void showInformation();
    void showCredits();
    void openWebSite();
};
