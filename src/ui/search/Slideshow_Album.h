#pragma once
#include "core/search/SlideshowSequence.h"
#include "ui/widgets/PhotoScreen.h"

#include <QLabel>
#include <QTimer>
#include <QToolButton>

// The album's photos one after the other, full screen, a card every six seconds in album order,
// round and round until a click on the picture. It shows photos only: no card text, number or
// name.
class TfrmSlideshow_Album : public confettia::PhotoScreen
{
    Q_OBJECT
public:
    explicit TfrmSlideshow_Album(QWidget *owner = nullptr);
    ~TfrmSlideshow_Album() override;

    // Set by the opener: the album name and its file.
    QLabel *lblNome = nullptr;
    QLabel *lblFile = nullptr;
    // The card on show; "0" for the interval after the last card; empty before the first.
    QLabel *lblPosizione = nullptr;
    // Holds the start picture, shown before the first photo and for a card whose photo does not load.
    confettia::PhotoView *imgBianco = nullptr;
    // The advance step: a hidden button whose action the timer fires.
    QToolButton *cmdAvanti = nullptr;
    QTimer *Timer = nullptr;

    // How long the pointer rests on the picture before it hides.
    static constexpr int PointerRestMs = 2000;

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void advance(confettia::SlideshowDirection direction);
    void stepAtOnce(confettia::SlideshowDirection direction);
    void showStartPicture();

    confettia::SlideshowSequence *m_sequence = nullptr;
    QTimer *m_pointerRest = nullptr;
};
