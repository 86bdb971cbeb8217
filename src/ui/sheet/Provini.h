#pragma once
#include "core/search/ChosenCard.h"
#include "core/sheet/ContactSheetModel.h"

#include <QDialog>

#include <optional>

class QComboBox;
class QLabel;
class QPushButton;

namespace confettia {
class ContactSheetDelegate;
class ContactSheetView;
class HoverHints;
class ThumbnailQueue;
} // namespace confettia

// The contact sheet: every card of the open album as a thumbnail in a grid, for picking the photos
// the couple wants. Marks made here are written at once; Enter or a double click closes the sheet
// and leaves the chosen card for the editor to show.
class TfrmProvini : public QDialog
{
    Q_OBJECT
public:
    TfrmProvini(QString albumFile, QString albumName, QWidget *parent = nullptr);
    ~TfrmProvini() override;

    // Reads the album's cards; false (after saying why) when the album cannot be read.
    bool load();
    // The card to show in the editor once the sheet closed with Enter or a double click.
    const std::optional<confettia::ChosenCard> &chosenCard() const { return m_chosen; }

    QComboBox *cboMostra = nullptr;
    QLabel *lblConteggio = nullptr;
    QPushButton *cmdGalleria = nullptr;
    QPushButton *cmdSegnaDaElenco = nullptr;
    QPushButton *cmdStampaProvini = nullptr;
    QPushButton *cmdImpagina = nullptr;
    QPushButton *cmdChiudi = nullptr;
    confettia::ContactSheetView *lstProvini = nullptr;
    QLabel *lblStato = nullptr;

    confettia::ContactSheetModel *model() const { return m_model; }
    confettia::ContactSheetDelegate *delegate() const { return m_delegate; }

    // Asks for the thumbnails of the cells in sight and of the screen after them.
    void requestVisibleThumbnails();

signals:
    // The album now holds this mark for this card, at this place (the editor's check box follows
    // it when the editor shows that card).
    void markWritten(int position, bool marked, const confettia::CardIdentity &card);

private:
    void toggleMarks();
    void openCard(const QModelIndex &index);
    void zoom(int step);
    void showChosen(int choice);
    void updateCount();
    void markFromList();
    void writeGallery();
    void printSheet();
    void openAlbumBook();
    void markFailed(const QString &reason);
    void keepCurrent(int position);
    void backToGrid();

    QString m_albumFile;
    QString m_albumName;
    confettia::ContactSheetModel *m_model = nullptr;
    confettia::ContactSheetDelegate *m_delegate = nullptr;
    confettia::ThumbnailQueue *m_thumbnails = nullptr;
    confettia::HoverHints *m_hints = nullptr;
    std::optional<confettia::ChosenCard> m_chosen;
};
