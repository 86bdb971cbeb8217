#include "ui/sheet/Provini.h"
#include "ui/sheet/ContactSheetView.h"
#include "ui/sheet/SegnaDaElenco.h"
#include "core/store/AlbumFile.h"

#include "EditorFixture.h"
#include "ScriptedDesktop.h"
#include "TestFolder.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

using namespace confettia;
using namespace confettia::test;

namespace {

const QString AlbumName = QStringLiteral("Sposi 2024");
constexpr int CardCount = 24;

// Cards titled as a camera names its files (IMG_0001...); the even ones are marked, so that each
// filter shows enough cards for several lines of the grid.
QList<TScheda> cameraCards()
{
    QList<TScheda> cards;
    for (int i = 1; i <= CardCount; ++i) {
        TScheda card = sampleCard(QString::number(i), i % 2 == 0);
        TextToField(card, CardField::Titolo, QStringLiteral("IMG_%1").arg(i, 4, 10, QLatin1Char('0')));
        cards << card;
    }
    return cards;
}

// Whether a card's mark is set in the album file as it is on the disk.
bool markedOnDisk(const QString &album, int position)
{
    QFile file(album);
    if (!file.open(QIODevice::ReadOnly) || !file.seek(qint64(position - 1) * TScheda::Size))
        return false;
    TScheda card;
    const QByteArray bytes = file.read(TScheda::Size);
    if (bytes.size() != TScheda::Size)
        return false;
    std::copy(bytes.begin(), bytes.end(), reinterpret_cast<char *>(card.bytes.data()));
    return FieldToText(card, CardField::Segnala) == QStringLiteral("Sì");
}

// A key pressed where the keyboard is. A modal dialog the key opened is closed at once and told.
bool keyOpensADialog(Qt::Key key)
{
    bool opened = false;
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [&] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            opened = true;
            if (auto *dialog = qobject_cast<QDialog *>(modal))
                dialog->done(QDialog::Rejected);
        }
    });
    guard.start(0);
    QTest::keyClick(QApplication::focusWidget(), key);
    guard.stop();
    return opened;
}

} // namespace

class TestProviniKeys : public QObject, private EditorFixture
{
    Q_OBJECT

    QString m_album;

    // The "Segna da elenco" dialog, once it is shown, takes `list` and is closed with Segna, or with
    // Annulla when the list is empty.
    static void answerMarkDialog(const QString &list, bool *seen)
    {
        QTimer::singleShot(0, [list, seen] {
            auto *dialog = qobject_cast<TfrmSegnaDaElenco *>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            *seen = true;
            if (list.isEmpty()) {
                QTest::mouseClick(dialog->btnAnnulla, Qt::LeftButton);
                return;
            }
            dialog->txtElenco->setPlainText(list);
            QTest::mouseClick(dialog->btnSegna, Qt::LeftButton);
        });
    }

    // Chooses a filter with the mouse: a click opens the list of choices, a click on one takes it.
    static void chooseWithMouse(QComboBox *box, int choice)
    {
        QTest::mouseClick(box, Qt::LeftButton);
        QAbstractItemView *choices = box->view();
        QTRY_VERIFY(choices->isVisible());
        const QPoint at = choices->visualRect(box->model()->index(choice, 0)).center();
        QTest::mouseMove(choices->viewport(), at);
        QTest::mouseClick(choices->viewport(), Qt::LeftButton, {}, at);
    }

private slots:
    void init()
    {
        setUp();
        m_album = writeAlbum(*folder, AlbumName, cameraCards());
    }
    void cleanup() { tearDown(); }

    // After a bar button or a filter change has done its work, however it ended, the keyboard is
    // back on the grid, on the card it was on (or the one that took its place in the filter): Space
    // marks that card instead of pressing the button again, Down moves to the line below instead of
    // changing the filter.
    void keyboardGoesBackToTheGrid_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("filter");   // the filter shown once the action is done
        QTest::addColumn<int>("position"); // the card the cursor is on then
        QTest::newRow("Segna da elenco, Annulla") << "list cancelled" << 0 << 7;
        QTest::newRow("Segna da elenco, Segna") << "list marked" << 0 << 7;
        QTest::newRow("Stampa provini, printed") << "printed" << 0 << 7;
        QTest::newRow("Stampa provini, cancelled") << "print cancelled" << 0 << 7;
        QTest::newRow("Stampa provini, failed") << "print failed" << 0 << 7;
        QTest::newRow("Mostra chosen with the mouse") << "filter by mouse" << 2 << 7;
        QTest::newRow("Mostra changed with the keyboard") << "filter by keys" << 1 << 8;
    }
    void keyboardGoesBackToTheGrid()
    {
        QFETCH(QString, action);
        QFETCH(int, filter);
        QFETCH(int, position);
        TfrmProvini sheet(m_album, AlbumName);
        sheet.resize(700, 700);
        QVERIFY(sheet.load());
        sheet.show();
        sheet.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&sheet));
        sheet.lstProvini->setCurrentIndex(sheet.model()->index(6)); // card 7
        const auto press = [&](QWidget *control) {
            control->setFocus(Qt::TabFocusReason);
            QCOMPARE(QApplication::focusWidget(), control);
            QTest::keyClick(control, Qt::Key_Space);
        };

        bool sawDialog = false;
        if (action == QLatin1String("list cancelled") || action == QLatin1String("list marked")) {
            const bool marks = action == QLatin1String("list marked");
            answerMarkDialog(marks ? QStringLiteral("IMG_0003") : QString(), &sawDialog);
            press(sheet.cmdSegnaDaElenco);
            QVERIFY(sawDialog);
            QCOMPARE(markedOnDisk(m_album, 3), marks);
            desktop->shown.clear();
        } else if (action == QLatin1String("printed") || action == QLatin1String("print cancelled")) {
            desktop->answerPrint(action == QLatin1String("printed") ? Desktop::PrintAnswer::Printed : Desktop::PrintAnswer::Cancelled);
            press(sheet.cmdStampaProvini);
            QCOMPARE(desktop->prints.size(), 1);
        } else if (action == QLatin1String("print failed")) {
            desktop->failPrint(QStringLiteral("Stampante non in linea"));
            press(sheet.cmdStampaProvini);
            QCOMPARE(desktop->shown.size(), 1);
            desktop->shown.clear();
        } else if (action == QLatin1String("filter by mouse")) {
            chooseWithMouse(sheet.cboMostra, filter);
        } else {
            sheet.cboMostra->setFocus(Qt::TabFocusReason);
            QTest::keyClick(sheet.cboMostra, Qt::Key_Down);
        }
        QCOMPARE(sheet.cboMostra->currentIndex(), filter);
        // A window left active again, as the desktop does once a dialog over it closed.
        sheet.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&sheet));

        QCOMPARE(QApplication::focusWidget(), sheet.lstProvini);
        const SheetCard *current = sheet.model()->cardAt(sheet.lstProvini->currentIndex().row());
        QVERIFY(current);
        QCOMPARE(current->position, position);

        const qsizetype prints = desktop->prints.size();
        const bool wasMarked = markedOnDisk(m_album, position);
        QVERIFY(!keyOpensADialog(Qt::Key_Space));
        QCOMPARE(markedOnDisk(m_album, position), !wasMarked);
        QCOMPARE(desktop->prints.size(), prints);

        // The line of the current cell in the whole grid, wherever the grid is scrolled to.
        const auto currentLine = [&] {
            return sheet.lstProvini->visualRect(sheet.lstProvini->currentIndex()).top()
                   + sheet.lstProvini->verticalScrollBar()->value();
        };
        const int line = currentLine();
        QVERIFY(!keyOpensADialog(Qt::Key_Down));
        QCOMPARE(sheet.cboMostra->currentIndex(), filter);
        QVERIFY(currentLine() > line);
    }
};

QTEST_MAIN(TestProviniKeys)
#include "tst_provinikeys.moc"
