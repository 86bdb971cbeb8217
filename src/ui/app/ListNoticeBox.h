#pragma once
#include <QDialog>
#include <QMessageBox>
#include <QStringList>

#include "core/system/Desktop.h"

class QLabel;
class QListView;
class QPushButton;
class QScreen;

namespace confettia {

// A notice whose list of items is too long for a message box (names not found, files not read):
// the notice's icon and text above the items, in a list that scrolls and whose lines can be
// selected (click, Maiusc+clic, Ctrl+clic, Ctrl+A) and copied (Ctrl+C, the list's menu, or
// "Copia elenco" for all of them), and the notice's OK and Annulla. Made no larger than most of
// the screen's free area, whatever the number of items. As a question about the list, the
// question is below the list and the buttons are Sì and No: accepted for Sì.
class ListNoticeBox : public QDialog
{
    Q_OBJECT
public:
    ListNoticeBox(QMessageBox::Icon icon, const QString &text, const QStringList &items, QWidget *owner = nullptr);
    ListNoticeBox(const QString &text, const QStringList &items, const QString &question, DefaultAnswer defaultAnswer,
                  QWidget *owner = nullptr);

    // Whether the text with the items below it, one a line, fits a message box on `screen`
    // comfortably: in half its free height and half its free width.
    static bool fitsInAMessageBox(const QString &text, const QStringList &items, const QScreen *screen);

    // The lines selected, in the list's order, one a line, as they are copied.
    QString selectedText() const;
    // Puts the selected lines, or all of them, on the clipboard.
    void copySelection();
    void copyAll();

    QLabel *lblTesto = nullptr;
    QListView *lstElementi = nullptr;
    QLabel *lblDomanda = nullptr; // the question, when the box asks one
    QPushButton *btnCopiaElenco = nullptr;

private:
    void build(QMessageBox::Icon icon, const QString &text, const QString &question, DefaultAnswer defaultAnswer);

    QStringList m_items;
};

} // namespace confettia
