#pragma once
#include "ui/widgets/PhotoScreen.h"

// The card's photo as large as the screen allows; any click on the photo closes the window.
class TfrmZoom : public confettia::PhotoScreen
{
    Q_OBJECT
public:
    explicit TfrmZoom(QWidget *owner = nullptr);
};
