#pragma once
#include "core/search/FindInList.h"
#include "core/search/ListOrder.h"
#include "core/search/ListedCards.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <vector>

class TfrmAlbum;

namespace confettia {

class ResultListModel;

// The white sheet, 833 x 529, that the search and selected-photos windows lay their controls on.
class Sheet : public QWidget
{
public:
    Sheet(QWidget *parent, const QString &objectName);
    static constexpr QSize Size{833, 529};

protected:
    void paintEvent(QPaintEvent *event) override;
};

// The result panel both list windows share (panContainer): a header picture, the find field with
// "Trova", the list of result lines (lstRecords), the double-click hint, "Chiudi" and "Stampa".
// The window that holds it puts its own instructions in instructionsArea() and, if it has one,
// its summary in summaryArea().
//
// A double click on a line reads that line's own card (by its position) into the card editor and
// closes the window; any failure closes the window silently.
class ResultPanel : public Sheet
{
    Q_OBJECT
public:
    ResultPanel(QWidget *parent, TfrmAlbum *editor, const QString &headerArt, const QString &reportTitle);

    static constexpr QRect instructionsArea() { return {16, 58, 801, 52}; }
    static constexpr QRect summaryArea() { return {16, 460, 801, 22}; }

    // Fills the list as a whole, in the order given; no line is selected.
    void setCards(ListedCards cards);
    void clear();
    int count() const;
    // The lines in the order shown, and the title of their printed list.
    QStringList lines() const;
    QString reportTitle() const { return m_reportTitle; }
    // The card position of a row's line, 0 for none.
    int positionAt(int row) const;
    // The card positions of all the lines, in the order shown.
    std::vector<int> positions() const;
    // The lines with their card positions, in the order shown.
    const ListedCards &cards() const;
    // The row selected, -1 for none.
    int selectedRow() const;
    void selectRow(int row);

    // Empties the find field and forgets the previous find, as every showing of a window does.
    void resetFind();
    // "Trova".
    void findInList();
    // "Stampa": prints lines() under reportTitle().
    void printList();
    // A double click: opens the card of `row` (or of the selected line when `row` is -1).
    void openChosenCard(int row = -1);
    // Whether a chosen card may go into the editor; by default always.
    void setLoadCondition(std::function<bool()> condition) { m_mayLoad = std::move(condition); }

    QLineEdit *txtTrova = nullptr;
    QPushButton *btnTrova = nullptr;
    QListView *lstRecords = nullptr;
    QPushButton *btnChiudi = nullptr;
    QPushButton *btnStampa = nullptr;

signals:
    // "Chiudi", or a card chosen.
    void closeRequested();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    TfrmAlbum *m_editor;
    QString m_reportTitle;
    ResultListModel *m_model;
    FindInList m_finder;
    std::function<bool()> m_mayLoad;
};

// Keeps a window painting and shows the wait cursor while a long read (or a copy of photos) runs
// on the user-interface thread: pulse() lets paint and timer events through every tenth of a
// second; the user's own input waits until the work is over.
class BusyWhileReading
{
public:
    BusyWhileReading();
    ~BusyWhileReading();
    BusyWhileReading(const BusyWhileReading &) = delete;
    BusyWhileReading &operator=(const BusyWhileReading &) = delete;

    std::function<void()> pulse();

private:
    QElapsedTimer m_sincePaint;
};

} // namespace confettia
