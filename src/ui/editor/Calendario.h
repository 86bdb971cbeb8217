#pragma once
#include "ui/widgets/Widgets.h"

#include <QCalendarWidget>
#include <QLabel>
#include <QPushButton>

class TfrmAlbum;

// The date picker of the card editor's shooting date. It opens on today's date and writes the
// picked day as dd/MM/yyyy into the editor's txtData.
class TfrmCalendario : public confettia::FixedDialog
{
    Q_OBJECT
public:
    explicit TfrmCalendario(TfrmAlbum *editor);

    // The text a date takes in txtData: two-digit day and month, four-digit year.

    void importDate();
    void cancel();

    QLabel *lblMemory = nullptr;
    QCalendarWidget *calAppuntamenti = nullptr;
    QPushButton *btnAnnulla = nullptr;
    QPushButton *btnImportaData = nullptr;

private:
    TfrmAlbum *m_editor;
};
