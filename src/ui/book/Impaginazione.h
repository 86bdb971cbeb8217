#pragma once
#include "core/book/Book.h"

#include <QDialog>
#include <QString>

#include <memory>
#include <optional>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QUndoStack;

namespace confettia {
struct BookEdit;
class BookSending;
class BookSession;
class HoverHints;
class SpreadPictures;
class SpreadStrip;
class SpreadView;
} // namespace confettia

// " Impaginazione album": the album's picks laid out as a printed book of spreads. The current
// spread large, a strip of every spread under it, the format at the side; every change is saved at
// once (Impaginazioni/<album>.json) and can be undone and redone. From here the spreads go to the
// lab as JPEG files, and to the couple as a PDF.
class TfrmImpaginazione : public QDialog
{
    Q_OBJECT
public:
    TfrmImpaginazione(QString albumFile, QString albumName, QWidget *parent = nullptr);
    ~TfrmImpaginazione() override;

    // Opens the album's book (the saved one, or the marked photos laid out anew), saying first what
    // there is to say; false, the window not to be shown, when there is no book to show.
    bool load();
    // The entry points' one call: the window for the album, modal, when there is a book to show.
    static void openFor(QWidget *opener, const QString &albumFile, const QString &albumName);

    const confettia::Book &book() const;
    int currentSpread() const { return m_spread; }
    std::optional<confettia::PhotoPlace> chosenPlace() const;
    void showSpread(int spread);
    void choosePhoto(const confettia::PhotoPlace &place);
    // Two photos swapped, as a drop asks.
    void swapPhotos(const confettia::PhotoPlace &dragged, const confettia::PhotoPlace &target);
    // A photo moved to page `page`, as a drop on the strip asks.
    void movePhotoTo(const confettia::PhotoPlace &dragged, int page);
    QUndoStack *undoStack() const;
    confettia::SpreadPictures *pictures() const { return m_pictures; }

    // Format.
    QComboBox *cboFormato = nullptr;
    QSpinBox *spnPagine = nullptr;
    QSpinBox *spnFotoPerPagina = nullptr;
    QDoubleSpinBox *spnAbbondanza = nullptr;
    QDoubleSpinBox *spnMargine = nullptr;
    QDoubleSpinBox *spnSpazio = nullptr;
    QComboBox *cboFondo = nullptr;
    QCheckBox *chkGuide = nullptr;
    // The chosen photo and the book.
    QPushButton *cmdPaginaPrecedente = nullptr;
    QPushButton *cmdPaginaSuccessiva = nullptr;
    QPushButton *cmdDoppiaPagina = nullptr;
    QPushButton *cmdTogli = nullptr;
    QPushButton *cmdAltraDisposizione = nullptr;
    QPushButton *cmdAggiungiFoto = nullptr;
    QPushButton *cmdImpagina = nullptr;
    QPushButton *cmdAnnullaModifica = nullptr;
    QPushButton *cmdRipetiModifica = nullptr;
    // What leaves the program.
    QPushButton *cmdEsporta = nullptr;
    QPushButton *cmdAnteprimaPdf = nullptr;
    QPushButton *cmdChiudi = nullptr;

    confettia::SpreadView *imgDoppiaPagina = nullptr;
    confettia::SpreadStrip *lstDoppiePagine = nullptr;
    QLabel *lblPagine = nullptr;
    QLabel *lblStato = nullptr;

protected:
    // However the window closes, the spread it shows is kept with the book.
    void done(int result) override;

private:
    void buildWindow();
    QWidget *buildFormatPanel();
    QWidget *buildBar();
    // The book as it is after a change, an undo or a redo, shown.
    void bookChanged();
    // The status line: the pages the last change changed, the chosen photo's printed resolution, and
    // whether the book follows the picks; the last also for the check before the book leaves.
    void updateStatus();
    // When the album's marks part from the book as it opens: one question, with the cards, whether
    // the book is to follow them.
    void offerToFollowPicks();
    // The album's marks read again, after the book followed an album rewritten elsewhere.
    void readMarks();
    // The book checked against the album before photos are offered to add, and made to follow it
    // when the album was rewritten elsewhere, saying so. False when the album cannot be read.
    bool followAlbum();
    // Says why an edit was refused; the keyboard back on the spread either way.
    void refusedOrDone(const confettia::BookEdit &edit);
    void formatToControls();
    confettia::BookFormat formatFromControls() const;
    void formatEdited();
    void updateActions();
    // The chosen photo's printed resolution on the status line: "SPOSI_0123: 96 ppi alla stampa".
    void showChosenResolution();
    void updatePictures();
    void focusSpread();
    void stepPhoto(int step);
    // The page "Altra disposizione" works on: the chosen photo's, else the spread's first with photos.
    int workingPage() const;

    void movePhoto(bool next);
    void toggleDoublePage();
    void removePhoto();
    void nextArrangement();
    void addPhotos();
    void layOutAgain();
    // Another copy of the program saved the book since this window read it: the person keeps this
    // book or takes the other.
    void bookSavedElsewhere();

    QString m_albumFile;
    QString m_albumName;
    confettia::BookSession *m_session = nullptr;
    std::unique_ptr<confettia::BookSending> m_sending;
    int m_spread = 0;
    confettia::SpreadPictures *m_pictures = nullptr;
    confettia::HoverHints *m_hints = nullptr;
    QString m_chosenResolution; // what the status line says of the chosen photo; empty when none is chosen
};
