#pragma once
#include "ui/widgets/Widgets.h"

#include <QLabel>
#include <QPushButton>
#include <QToolButton>

// The credits window, with the way to the maker's web site.
class TfrmSplash : public confettia::FixedDialog
{
    Q_OBJECT
public:
    explicit TfrmSplash(QWidget *owner = nullptr);

    QLabel *imgLogo;
    QToolButton *imgWeb;
    confettia::LinkLabel *lnkWeb;
    QPushButton *btnChiudi;

private:
    void openWebSite();
};
