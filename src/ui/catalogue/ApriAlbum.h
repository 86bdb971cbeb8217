#pragma once
#include "ui/widgets/Widgets.h"

#include <QLabel>
#include <QListView>
#include <QToolButton>

class QStringListModel;

// The album list: every album file of the program folder, to open one in the card editor or to
// delete one. lblMemory says where closing the window leads: "avvio" (start window) or "album"
// (the card editor with the selected album).
class TfrmApriAlbum : public confettia::GradientWindow
{
    Q_OBJECT
public:
    explicit TfrmApriAlbum(QWidget *parent = nullptr);

    // Rebuilds the list from the program folder and updates the album count.
    void fillAlbumList();
    // The selected list line, or an empty text when no line is selected.
    QString selectedLine() const;
    QStringListModel *albumLines() const { return m_lines; }

    QLabel *imgIntestazione = nullptr;
    QListView *lstFiles = nullptr;
    QLabel *lblCreati = nullptr;
    QToolButton *btnApri = nullptr;
    QToolButton *btnElimina = nullptr;
    QToolButton *btnAnnulla = nullptr;
    QToolButton *imgGuida = nullptr;
    QLabel *lblMemory = nullptr;
    QLabel *lblFile = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void openAlbum();
    void deleteAlbum();

    QStringListModel *m_lines = nullptr;
};
