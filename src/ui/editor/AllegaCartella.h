#pragma once
#include "ui/widgets/Widgets.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

class TfrmAlbum;

// The three files attached to the card on screen. Each slot names a copy kept in the attachment
// store (Documenti_Allegati) and a free description; "Applica e chiudi" hands the slots back to the
// card editor's hidden labels, where the next save of the card picks them up.
class TfrmAllegaCartella : public confettia::FixedDialog
{
    Q_OBJECT
public:
    explicit TfrmAllegaCartella(TfrmAlbum *editor);

    // Fills the window from the editor as it is opened: the caller tag and the six slot texts.
    void loadFromEditor();

    // Slot handlers, index 0 to 2.
    void browse(int slot);
    void openStored(int slot);
    void removeName(int slot);
    void apply();
    void cancel();

    QLabel *lblMemory = nullptr;
    QLineEdit *txtFile01 = nullptr;
    QLineEdit *txtFile02 = nullptr;
    QLineEdit *txtFile03 = nullptr;
    QLineEdit *txtDesc01 = nullptr;
    QLineEdit *txtDesc02 = nullptr;
    QLineEdit *txtDesc03 = nullptr;
    QToolButton *imgCancella01 = nullptr;
    QToolButton *imgCancella02 = nullptr;
    QToolButton *imgCancella03 = nullptr;
    QPushButton *btnSfoglia01 = nullptr;
    QPushButton *btnSfoglia02 = nullptr;
    QPushButton *btnSfoglia03 = nullptr;
    QPushButton *btnApri01 = nullptr;
    QPushButton *btnApri02 = nullptr;
    QPushButton *btnApri03 = nullptr;
    QPushButton *btnAnnulla = nullptr;
    QPushButton *btnApplica = nullptr;

private:
    struct Slot
    {
        QLineEdit *name;
        QLineEdit *description;
        QPushButton *open;
    };
    void buildSlot(int slot, int top);
    Slot slotAt(int slot) const;

    TfrmAlbum *m_editor;
};
