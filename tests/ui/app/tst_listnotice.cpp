// A notice with a list that grows with the data (names not found, files not read) on a laptop's
// 1366 x 768 screen: a few items stay in the usual message box; many go into a list that scrolls
// inside a box that fits the screen, whose lines can be selected and copied.
#include "ui/app/ListNoticeBox.h"
#include "ui/app/RealDesktop.h"

#include "OffscreenScreen.h"

#include <QClipboard>
#include <QDialogButtonBox>
#include <QFile>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QtTest>

using namespace confettia;

namespace {

const QString Summary = QStringLiteral("Foto segnate: 3\r\nGià segnate: 0\r\n\r\nNon trovate nell'album: %1");
// The same as a box shows it.
const QString Shown = QStringLiteral("Foto segnate: 3\nGià segnate: 0\n\nNon trovate nell'album: %1");

QStringList names(int count, int length)
{
    QStringList list;
    for (int i = 1; i <= count; ++i) {
        QString name = QStringLiteral("DSC_%1").arg(i, 5, 10, QLatin1Char('0'));
        list << name + QString(std::max(0, length - int(name.size()) - 4), QLatin1Char('x')) + QStringLiteral(".NEF");
    }
    return list;
}

// Whether `widget` lies wholly inside `box`'s area, as shown.
bool inside(const QWidget *box, const QWidget *widget)
{
    return widget->isVisibleTo(box) && box->rect().contains(QRect(widget->mapTo(box, QPoint(0, 0)), widget->size()));
}

} // namespace

class tst_ListNotice : public QObject
{
    Q_OBJECT

private slots:
    void theBoxFitsTheScreen_data();
    void theBoxFitsTheScreen();
    void linesAreSelectedAndCopied();
    void aQuestionAboutTheList_data();
    void aQuestionAboutTheList();
};

void tst_ListNotice::theBoxFitsTheScreen_data()
{
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<bool>("inAList");
    QTest::addColumn<bool>("scrolls");
    QTest::newRow("three names") << names(3, 12) << false << false;
    QTest::newRow("twenty-five names") << names(25, 12) << true << false;
    QTest::newRow("200 names") << names(200, 12) << true << true;
    QTest::newRow("10,000 names") << names(10000, 12) << true << true;
    QTest::newRow("one name longer than half the screen") << names(1, 400) << true << false;
}

void tst_ListNotice::theBoxFitsTheScreen()
{
    QFETCH(QStringList, items);
    QFETCH(bool, inAList);
    QFETCH(bool, scrolls);
    const QString text = Summary.arg(items.size());
    const auto box = RealDesktop::listNoticeBox(NoticeKind::Warning, text, items);
    box->show();
    QVERIFY(QTest::qWaitForWindowExposed(box.get()));
    if (qEnvironmentVariableIsSet("LISTNOTICE_PICTURES"))
        box->grab().save(QDir(qEnvironmentVariable("LISTNOTICE_PICTURES")).filePath(QString::fromLatin1(QTest::currentDataTag()) + ".png"));

    const QRect free = box->screen()->availableGeometry();
    QVERIFY2(free.contains(box->frameGeometry()), qPrintable(QStringLiteral("%1 x %2").arg(box->width()).arg(box->height())));
    auto *list = qobject_cast<ListNoticeBox *>(box.get());
    QCOMPARE(list != nullptr, inAList);
    if (!list) {
        // The usual box, the names below the text.
        auto *message = qobject_cast<QMessageBox *>(box.get());
        QVERIFY(message);
        QCOMPARE(message->text(), Shown.arg(items.size()) + QLatin1Char('\n') + items.join(QLatin1Char('\n')));
        QVERIFY(inside(box.get(), message->button(QMessageBox::Ok)));
        return;
    }
    QCOMPARE(list->lblTesto->text(), Shown.arg(items.size()));
    const auto *buttons = list->findChild<QDialogButtonBox *>();
    QVERIFY(buttons);
    QVERIFY(inside(box.get(), buttons->button(QDialogButtonBox::Ok)));
    QVERIFY(inside(box.get(), buttons->button(QDialogButtonBox::Cancel)));
    QVERIFY(inside(box.get(), list->btnCopiaElenco));
    QVERIFY(inside(box.get(), list->lstElementi));
    QCOMPARE(list->lstElementi->model()->rowCount(), items.size());
    // Every line can be scrolled to, the last one included, and shows whole.
    list->lstElementi->scrollToBottom();
    const QModelIndex last = list->lstElementi->model()->index(int(items.size()) - 1, 0);
    const QRect lastLine = list->lstElementi->visualRect(last);
    QVERIFY(list->lstElementi->viewport()->rect().intersects(lastLine));
    QVERIFY(lastLine.height() >= list->fontMetrics().height());
    // A list that fits shows every line without scrolling; a longer one takes most of the screen.
    QCOMPARE(list->lstElementi->verticalScrollBar()->maximum() > 0, scrolls);
    if (scrolls)
        QVERIFY2(box->height() >= free.height() / 2, qPrintable(QString::number(box->height())));
}

void tst_ListNotice::linesAreSelectedAndCopied()
{
    const QStringList items = names(200, 12);
    ListNoticeBox box(QMessageBox::Warning, Summary.arg(items.size()), items);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    QListView *list = box.lstElementi;
    QCOMPARE(QApplication::focusWidget(), list);
    QClipboard *clipboard = QGuiApplication::clipboard();

    QTest::keyClick(list, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(list, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(clipboard->text(), items.join(QLatin1Char('\n')));

    // A click, then a click with Maiusc: the lines between, in the list's order.
    const auto clickRow = [&](int row, Qt::KeyboardModifiers modifiers) {
        const QRect at = list->visualRect(list->model()->index(row, 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, modifiers, at.center());
    };
    clickRow(4, Qt::NoModifier);
    clickRow(2, Qt::ShiftModifier);
    QTest::keyClick(list, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(clipboard->text(), (QStringList{items[2], items[3], items[4]}.join(QLatin1Char('\n'))));

    // The list's menu holds the same.
    const QList<QAction *> actions = list->actions();
    QCOMPARE(list->contextMenuPolicy(), Qt::ActionsContextMenu);
    QCOMPARE(actions.size(), 2);
    QCOMPARE(actions[0]->text(), QStringLiteral("Copia"));
    QCOMPARE(actions[1]->text(), QStringLiteral("Seleziona tutto"));

    clipboard->clear();
    box.btnCopiaElenco->click();
    QCOMPARE(clipboard->text(), items.join(QLatin1Char('\n')));
    QVERIFY(box.isVisible());

    // Enter in the list presses OK.
    QTest::keyClick(list, Qt::Key_Return);
    QVERIFY(!box.isVisible());
    QCOMPARE(box.result(), int(QDialog::Accepted));
}

void tst_ListNotice::aQuestionAboutTheList_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("inAList");
    QTest::newRow("three lines: the usual question box") << 3 << false;
    QTest::newRow("200 lines: the list, the question under it") << 200 << true;
}

// A question about a list: the text, the list, then the question; Sì and No, with No where Enter
// goes when the question says so.
void tst_ListNotice::aQuestionAboutTheList()
{
    QFETCH(int, count);
    QFETCH(bool, inAList);
    const QStringList items = names(count, 12);
    const QString question = QStringLiteral("Esportare comunque?");
    const auto box = RealDesktop::listQuestionBox(Summary.arg(count), items, question, DefaultAnswer::No);
    box->show();
    QVERIFY(QTest::qWaitForWindowExposed(box.get()));
    QVERIFY(box->screen()->availableGeometry().contains(box->frameGeometry()));
    auto *list = qobject_cast<ListNoticeBox *>(box.get());
    QCOMPARE(list != nullptr, inAList);
    if (!list) {
        auto *message = qobject_cast<QMessageBox *>(box.get());
        QVERIFY(message);
        QCOMPARE(message->text(), Shown.arg(count) + QLatin1Char('\n') + items.join(QLatin1Char('\n')) + QStringLiteral("\n\n") + question);
        QCOMPARE(message->defaultButton(), message->button(QMessageBox::No));
        return;
    }
    QCOMPARE(list->lblTesto->text(), Shown.arg(count));
    QVERIFY(list->lblDomanda);
    QCOMPARE(list->lblDomanda->text(), question);
    QVERIFY(inside(box.get(), list->lblDomanda));
    // The question is read after the list.
    QVERIFY(list->lblDomanda->mapTo(box.get(), QPoint(0, 0)).y() > list->lstElementi->mapTo(box.get(), QPoint(0, 0)).y());
    const auto *buttons = list->findChild<QDialogButtonBox *>();
    QVERIFY(buttons);
    QVERIFY(!buttons->button(QDialogButtonBox::Ok));
    QPushButton *yes = buttons->button(QDialogButtonBox::Yes);
    QPushButton *no = buttons->button(QDialogButtonBox::No);
    QVERIFY(yes && no && inside(box.get(), yes) && inside(box.get(), no));
    QVERIFY(no->isDefault());
    QVERIFY(!yes->isDefault());
    // Enter in the list answers No.
    QTest::keyClick(list->lstElementi, Qt::Key_Return);
    QVERIFY(!box->isVisible());
    QCOMPARE(box->result(), int(QDialog::Rejected));
    box->show();
    yes->click();
    QCOMPARE(box->result(), int(QDialog::Accepted));
}

int main(int argc, char *argv[])
{
    // An offscreen screen as the laptop's, at 100 %.
    return confettia::test::execOnOffscreenScreen<tst_ListNotice>(1366, 768, argc, argv);
}

#include "tst_listnotice.moc"
