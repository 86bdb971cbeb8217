#pragma once
#include "core/store/CardIdentity.h"
#include "core/store/Scheda.h"
#include "core/system/Result.h"
#include "ui/widgets/Widgets.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QToolButton>

#include <memory>

namespace confettia {
class HoverHints;
class PhotoView;
class CardPhoto;
class PreviewCache;
} // namespace confettia

// The card editor: one card of one album at a time. Its controls are the card being edited;
// lblFile, lblNome and lblPosizione say which album and which card.
class TfrmAlbum : public confettia::GradientWindow
{
    Q_OBJECT
public:
    explicit TfrmAlbum(QWidget *parent = nullptr);
    ~TfrmAlbum() override;

    // Fill the editor from a card of the album (position >= 1), or empty it for a new card.
    void ShowCard(const confettia::TScheda &card, int position);
    void ClearCard();
    void FirstCard();
    void PreviousCard();
    void NextCard();
    void LastCard();
    confettia::TScheda CardFromEditor() const;
    void LoadCardPhoto();
    // Fails, with the system's text, when the photo could not be written to the photo store.
    confettia::Status StoreCardPhoto();

    // The picture on screen and where its bytes came from.
    confettia::CardPhoto &photo();
    void showPlaceholder();
    // The photos of the card on screen and of the cards next to it, decoded ahead.
    confettia::PreviewCache &previews();

    // Hidden state shared with the dialogs.
    QLabel *lblFile = nullptr;
    QLabel *lblNome = nullptr;
    QLabel *lblPosizione = nullptr;
    QLabel *lblFile01 = nullptr;
    QLabel *lblFile02 = nullptr;
    QLabel *lblFile03 = nullptr;
    QLabel *lblDesc01 = nullptr;
    QLabel *lblDesc02 = nullptr;
    QLabel *lblDesc03 = nullptr;
    QLabel *panInfo = nullptr;

    QLineEdit *txtTitolo = nullptr;
    QLineEdit *txtDescrizione = nullptr;
    QLineEdit *txtData = nullptr;
    QLineEdit *txtFotocamera = nullptr;
    QLineEdit *txtLocation = nullptr;
    QLineEdit *txtFotografo = nullptr;
    QLineEdit *txtAccessori = nullptr;
    QLineEdit *txtFotoritocco = nullptr;
    QLineEdit *txtAbiti = nullptr;
    QLineEdit *txtTrucco = nullptr;
    QLineEdit *txtGiudizio = nullptr;
    QLineEdit *txtNote = nullptr;
    QCheckBox *chkSegnala = nullptr;
    QPushButton *btnFocus = nullptr;
    confettia::PhotoView *imgFoto = nullptr;
    confettia::PhotoView *imgBianco = nullptr; // the placeholder picture

    QToolButton *cmdNuovo = nullptr;
    QToolButton *cmdDuplica = nullptr;
    QToolButton *cmdSalva = nullptr;
    QToolButton *cmdTrova = nullptr;
    QToolButton *cmdFile = nullptr;
    QToolButton *cmdAnteprima = nullptr;
    QToolButton *cmdStampa = nullptr;
    QToolButton *cmdSelezionate = nullptr;
    QToolButton *cmdPrimo = nullptr;
    QToolButton *cmdIndietro = nullptr;
    QToolButton *cmdAvanti = nullptr;
    QToolButton *cmdUltimo = nullptr;
    QToolButton *cmdEsporta = nullptr;
    QToolButton *cmdSlideshow = nullptr;
    QToolButton *cmdGuida = nullptr;
    QToolButton *cmdEsci = nullptr;
    QToolButton *btnCaricaFoto = nullptr;
    QToolButton *btnSalvaFoto = nullptr;
    QToolButton *btnCancFoto = nullptr;
    QToolButton *btnZoomFoto = nullptr;
    QToolButton *btnImportaFoto = nullptr;
    QToolButton *btnProvini = nullptr;
    QToolButton *btnImpaginazione = nullptr;

signals:
    // A card was added by importing a folder of photos (its photo stored), at this position.
    void photoImported(int position);

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void save();
    void newCard();
    void duplicate();
    void loadPhotoFromFile();
    void savePhotoToFile();
    void deletePhoto();
    void zoomPhoto();
    void importFolder();
    void openContactSheet();
    void openAlbumBook();
    // A mark written by the contact sheet: the check box follows it when the editor shows that card
    // at that place.
    void markWrittenElsewhere(int position, bool marked, const confettia::CardIdentity &card);
    // Shooting date and camera from the photo's EXIF tags, into those of the two fields that are empty.
    void fillFromPhotoFacts(const QString &path);
    void openAttachments();
    void openDatePicker();
    void openExport();
    void openSlideshow();
    void printCard();
    void previewCard();
    void openSearch();
    void openSelected();
    void showHelp();
    void buildWindow();
    void navigateTo(int command);
    QSize previewSize() const;
    void setPhoto(confettia::CardPhoto photo);

    confettia::HoverHints *m_hints = nullptr;
    QList<QShortcut *> m_shortcuts;
    // The card at lblPosizione as it was read or last saved: saving writes over that card only.
    confettia::TScheda m_shownCard;
    std::unique_ptr<confettia::CardPhoto> m_photo;
    std::unique_ptr<confettia::PreviewCache> m_previews;
};
