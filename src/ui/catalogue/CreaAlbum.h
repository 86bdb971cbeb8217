#pragma once
#include "ui/widgets/Widgets.h"

#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

// Album creation: the user types a name and gets a new, empty album file of that name in the
// program folder. Every way of closing the window leads back to the start window.
class TfrmCreaAlbum : public confettia::GradientWindow
{
    Q_OBJECT
public:
    explicit TfrmCreaAlbum(QWidget *parent = nullptr);

    // Characters that cannot be typed into the name: they are not allowed in file names, or were
    // left out on purpose (°, Ç, Ñ, ç, ñ). A pasted name is not filtered.
    static bool isBlockedCharacter(QChar c);

    QLabel *imgIntestazione = nullptr;
    QLineEdit *txtFile = nullptr;
    QToolButton *btnApplica = nullptr;
    QToolButton *btnAnnulla = nullptr;
    QToolButton *imgGuida = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createAlbum();
};
