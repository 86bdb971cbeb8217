#pragma once
#include "ui/widgets/Widgets.h"

#include <QLabel>
#include <QPushButton>
#include <QToolButton>

// The information window: what the program is, and a way to write to its maker.
class TfrmInfo : public confettia::FixedDialog
{
    Q_OBJECT
public:
    explicit TfrmInfo(QWidget *owner = nullptr);

    // The mail link handed to the desktop: a new mail to the maker with subject and body filled in.
    static QString mailCommand();

    QLabel *imgLogo;
    QLabel *imgCorpo;
    QToolButton *imgEmail;
    confettia::LinkLabel *lnkWeb;
    QPushButton *btnChiudi;

private:
    void writeToMaker();
};
