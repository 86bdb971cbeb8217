#pragma once
#include "core/book/Book.h"
#include "core/book/BookOutput.h"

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

    const confettia::Book &book() const { return m_book; }
    int currentSpread() const { return m_spread; }
    std::optional<confettia::PhotoPlace> chosenPlace() const;
    void showSpread(int spread);
    void choosePhoto(const confettia::PhotoPlace &place);
    // Two photos swapped, as a drop asks.
    void swapPhotos(const confettia::PhotoPlace &dragged, const confettia::PhotoPlace &target);
    QUndoStack *undoStack() const { return m_undo; }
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

private:
    friend class BookChange;

    void buildWindow();
    QWidget *buildFormatPanel();
    QWidget *buildBar();
    // The book as it is after a change, an undo or a redo: shown, and saved.
    void setBookState(const confettia::Book &book, const std::optional<confettia::BookPhoto> &chosen);
    void pushChange(const QString &name, const confettia::Book &changed, const std::optional<confettia::BookPhoto> &chosen);
    void saveBook();
    void formatToControls();
    confettia::BookFormat formatFromControls() const;
    void formatEdited();
    void updateActions();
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
    // Before the spreads leave the program: the book's cards still where it has them. When another
    // copy of the program rewrote the album since, the book is read again and shown as it now is,
    // and nothing is written; false then, or when the album cannot be read.
    bool bookStillFitsAlbum();
    void exportForLab();
    void writePreviewPdf();
    // Runs an output with a progress dialog and its "Annulla"; returns how it ended.
    confettia::BookOutputResult runOutput(std::unique_ptr<confettia::BookOutputJob> job, const QString &title, int total);
    QList<confettia::SpreadPlan> plans() const;

    QString m_albumFile;
    QString m_albumName;
    confettia::Book m_book;
    int m_spread = 0;
    std::optional<confettia::BookPhoto> m_chosen;
    QUndoStack *m_undo = nullptr;
    confettia::SpreadPictures *m_pictures = nullptr;
    confettia::HoverHints *m_hints = nullptr;
};
