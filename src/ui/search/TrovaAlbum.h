#pragma once
#include "ui/search/ResultList.h"
#include "ui/widgets/ClickThroughGuard.h"
#include "ui/widgets/Widgets.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

class TfrmAlbum;

// The card search of the album open in the card editor. It opens on the filter panel (panAvvio):
// ten filters, each tied to one card field. "Cerca" reads the album once and switches for good to
// the result panel (panContainer) with the cards that meet every filled-in filter, sorted.
class TfrmTrovaAlbum : public confettia::FixedDialog
{
    Q_OBJECT
public:
    explicit TfrmTrovaAlbum(TfrmAlbum *editor);

    // "Cerca".
    void search();

    // The opener's tag: a chosen card goes into the editor only when it reads "album".
    QLabel *lblMemory = nullptr;
    // How many filters took part in the last search, as decimal text.
    QLabel *lblConta = nullptr;

    QWidget *panAvvio = nullptr;
    QLineEdit *txtTitolo = nullptr;
    QLineEdit *txtDescrizione = nullptr;
    QLineEdit *txtData = nullptr;
    QLineEdit *txtLocation = nullptr;
    QLineEdit *txtFotografo = nullptr;
    QLineEdit *txtFotocamera = nullptr;
    QLineEdit *txtAbiti = nullptr;
    QLineEdit *txtTrucco = nullptr;
    QLineEdit *txtGiudizio = nullptr;
    QLineEdit *txtNote = nullptr;
    QWidget *effCampo01 = nullptr;
    QWidget *effCampo02 = nullptr;
    QWidget *effCampo03 = nullptr;
    QWidget *effCampo04 = nullptr;
    QWidget *effCampo05 = nullptr;
    QWidget *effCampo06 = nullptr;
    QWidget *effCampo07 = nullptr;
    QWidget *effCampo08 = nullptr;
    QWidget *effCampo09 = nullptr;
    QWidget *effCampo10 = nullptr;
    QPushButton *btnAnnulla = nullptr;
    QPushButton *btnCerca = nullptr;
    QLabel *lblAttendere = nullptr;

    confettia::ResultPanel *panContainer = nullptr;
    QLabel *lblTrovate = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildFilterPanel();
    QList<QLineEdit *> filterEdits() const;

    TfrmAlbum *m_editor;
    // The result panel's "Stampa" sits where "Cerca" was: a double click on "Cerca" must not print.
    confettia::ClickThroughGuard *m_resultGuard = nullptr;
};
