// The start window and the dialogs it opens: help, information and credits.
#include "ui/start/Avvio.h"
#include "ui/widgets/Guida.h"
#include "core/help/HelpTexts.h"
#include "ui/start/Info.h"
#include "core/help/MakerInfo.h"
#include "core/system/Messages.h"
#include "core/system/ProgramFolder.h"
#include "ui/start/Splash.h"
#include "ui/app/Windows.h"
#include "ui/catalogue/ApriAlbum.h"
#include "ui/catalogue/CreaAlbum.h"

#include "ScriptedDesktop.h"
#include "TestFolder.h"

#include <QApplication>
#include <QDir>
#include <QScrollBar>
#include <QTextBlock>
#include <QTimer>
#include <QUrlQuery>
#include <QtTest>

#include <functional>

using namespace confettia;

namespace {

// Same object as frmAvvio() below, seen as a plain QWidget, which is all that showing, closing,
// visibility and parent checks need.
QWidget *startWindow()
{
    return Windows::instance().frmAvvio;
}

// Typed access for tests that reach into the window's own members. The pointer is read from
// Windows on each call because init() creates the windows anew for every test row; one kept across
// rows would dangle.
TfrmAvvio *frmAvvio()
{
    return Windows::instance().frmAvvio;
}

// Runs `drive` on the modal dialog as soon as it is up; `drive` must close it. The modal loop
// of the code under test runs meanwhile.
void whenModal(std::function<void(QWidget *)> drive)
{
    // The counter sits behind a shared pointer because each singleShot takes its own copy of the
    // function, and all copies must count on the same number.
    auto attempts = std::make_shared<int>(0);
    auto poll = std::make_shared<std::function<void()>>();
    *poll = [drive, attempts, poll] {
        QWidget *modal = QApplication::activeModalWidget();
        // Looks once per pass of the event loop. The first 199 looks without a modal window
        // schedule another one; the 200th gives up, and `drive` is then not called, so the values
        // it would have captured keep their initial state and the test's comparisons fail.
        if (!modal && ++*attempts < 200) {
            QTimer::singleShot(0, *poll);
            return;
        }
        if (modal)
            drive(modal);
    };
    // Only schedules the first look and returns at once. It must therefore be called before the
    // click that opens the dialog: that click does not return until the dialog is closed, and the
    // timer fires inside the dialog's own loop.
    QTimer::singleShot(0, *poll);
}

// Presses a dialog's "Chiudi"; a dialog without one is closed anyway so that a failing test never hangs.
void pressChiudi(QWidget *dialog)
{
    if (auto *button = dialog->findChild<QPushButton *>(QStringLiteral("btnChiudi")))
        button->click();
    // Also covers a button that is there but does not close the dialog. done() ends the modal
    // loop, which lets the blocked click in the test return.
    if (dialog->isVisible())
        static_cast<QDialog *>(dialog)->done(QDialog::Rejected);
}

// Centred within a pixel: an odd free width cannot be split evenly.
bool centredIn(const QRect &inner, const QRect &outer)
{
    // Compares the free space left and right only; the vertical position is not looked at. For a
    // content 995 wide in a window 1280 wide, 285 pixels are free: with left at 142, the right
    // edge is 1136 against 1279, so the gaps are 142 and 143 and the difference of 1 passes.
    return qAbs((inner.left() - outer.left()) - (outer.right() - inner.right())) <= 1;
}

// Clicks near the left edge at half height, where left-aligned text begins; the middle of a label
// wider than its text could miss the words.
void clickLink(QWidget *link)
{
    QTest::mouseClick(link, Qt::LeftButton, {}, QPoint(5, link->height() / 2));
}

} // namespace

// Each private slot is a test, run by Qt Test with init() before and cleanup() after it, and once
// per row where a slot of the same name ending in _data supplies rows. Tests click real controls
// of the start window and then look at which window is visible, what the scripted desktop recorded
// as opened or shown, and whether the program counts as ended. Modal dialogs are driven through
// whenModal(), since the opening click blocks until they close.
class TestStartWindows : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void startWindowLooksAsDesigned();
    void pictureButtons_data();
    void pictureButtons();
    void switchesToTheChosenWindow_data();
    void switchesToTheChosenWindow();
    void siteBandOpensTheWebAddress();
    void endsTheProgram_data();
    void endsTheProgram();

    void helpFromTheStartWindow();
    void helpDialogBeforeFilling();
    void helpManualLink_data();
    void helpManualLink();
    void longHelpScrollsInsideTheMemo();

    void informationWindowWritesToTheMaker();
    void creditsWindowOpensTheWebSite();
    void dialogOpenedTwiceStartsAfresh();

private:
    // Both are made by init() and deleted by cleanup(), so no recorded call and no file passes
    // from one row to the next.
    test::ScriptedDesktop *m_desktop = nullptr;
    test::TestFolder *m_folder = nullptr;
};

// The order matters: the program folder and the scripted desktop are in place, and the ended flag
// is cleared, before the windows are created, so that nothing the windows do from their
// construction on meets the previous test's state.
void TestStartWindows::init()
{
    m_folder = new test::TestFolder;
    // A program folder whose path holds blanks, as under "Programmi" on many computers.
    const QString folder = QDir(m_folder->path()).filePath(QStringLiteral("Foto di nozze"));
    QVERIFY(QDir().mkpath(folder));
    ProgramFolder::setPath(folder);
    m_desktop = new test::ScriptedDesktop;
    resetProgramEnded();
    Windows::create();
}

// Takes things down in the reverse order: the windows go first, while the desktop and the folder
// they may use still exist. The ended flag is cleared after that, so nothing recorded during
// destruction reaches the next test.
void TestStartWindows::cleanup()
{
    Windows::destroy();
    resetProgramEnded();
    delete m_desktop;
    m_desktop = nullptr;
    delete m_folder;
    m_folder = nullptr;
}

void TestStartWindows::startWindowLooksAsDesigned()
{
    TfrmAvvio *w = frmAvvio();
    QCOMPARE(w->objectName(), QStringLiteral("frmAvvio"));
    QCOMPARE(w->windowTitle(), QStringLiteral(" Confettia"));
    // Read before show(), so this checks the state the window was built with, not one the desktop
    // gave it.
    QVERIFY(w->windowState() & Qt::WindowMaximized);
    QCOMPARE(w->content()->size(), QSize(995, 692));

    // A size unlike the content's 995 by 692 makes the centring check meaningful; with equal
    // widths it would pass without any centring.
    w->resize(1280, 800);
    w->show();
    QVERIFY(centredIn(w->content()->geometry(), w->rect()));
    // Title and subtitle are pictures only, centred in the panel.
    QVERIFY(!qobject_cast<QAbstractButton *>(w->icoTitolo01));
    QCOMPARE(w->icoTitolo01->objectName(), QStringLiteral("icoTitolo01"));
    QVERIFY(centredIn(w->icoTitolo01->geometry(), w->content()->rect()));
    QVERIFY(centredIn(w->imgSottotitolo->geometry(), w->content()->rect()));
    QVERIFY(centredIn(w->imgSito->geometry(), w->content()->rect()));
    // The two large pictures sit side by side, each above its button.
    QCOMPARE(w->imgCrea->size(), QSize(368, 368));
    // Geometry is relative to the parent, so the pictures and buttons are compared with each other
    // and with the content's rect, not with the window's.
    QCOMPARE(w->imgApri->size(), QSize(368, 368));
    QVERIFY(w->imgCrea->x() < w->imgApri->x());
    // bottom() is the last pixel row inside the picture, so the button may at most share that row.
    QVERIFY(w->btnCrea->y() >= w->imgCrea->geometry().bottom());
    QCOMPARE(w->btnCrea->geometry().center().x(), w->imgCrea->geometry().center().x());
    QCOMPARE(w->btnApri->geometry().center().x(), w->imgApri->geometry().center().x());
    // Corners: information and help on top, credits and exit at the bottom.
    QVERIFY(w->imgInfo->x() < w->imgGuida->x());
    QVERIFY(w->imgCopyright->x() < w->imgEsci->x());
    // The credits icon may begin a little above the lower edge of the site band, by up to nine
    // pixels counted from the band's last row.
    QVERIFY(w->imgCopyright->y() > w->imgSito->geometry().bottom() - 10);
    // findChildren() walks the whole tree, so a control added later is checked too. The message
    // carries its object name, since the loop alone would not tell which one failed.
    for (QWidget *c : w->content()->findChildren<QWidget *>())
        QVERIFY2(w->content()->rect().contains(c->geometry()), qPrintable(c->objectName()));
}

void TestStartWindows::pictureButtons_data()
{
    // Column names must match the variables in QFETCH, which looks them up by name at run time.
    // The picture and the button of one action share an accessible name, as both do the same
    // thing.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("accessibleName");
    QTest::newRow("imgInfo") << "imgInfo" << "Informazioni";
    QTest::newRow("imgGuida") << "imgGuida" << "Guida";
    QTest::newRow("imgCrea") << "imgCrea" << "Crea nuovo album";
    QTest::newRow("btnCrea") << "btnCrea" << "Crea nuovo album";
    QTest::newRow("imgApri") << "imgApri" << "Apri album esistente";
    QTest::newRow("btnApri") << "btnApri" << "Apri album esistente";
    QTest::newRow("imgSito") << "imgSito" << "Sito web";
    QTest::newRow("imgCopyright") << "imgCopyright" << "Crediti";
    QTest::newRow("imgEsci") << "imgEsci" << "Esci";
}

void TestStartWindows::pictureButtons()
{
    QFETCH(QString, name);
    QFETCH(QString, accessibleName);
    // Finds the control by type as well as by name, so a picture that is not a tool button gives
    // null and fails on the next line instead of being dereferenced.
    auto *button = frmAvvio()->findChild<QToolButton *>(name);
    QVERIFY(button);
    QCOMPARE(button->accessibleName(), accessibleName);
    QCOMPARE(button->cursor().shape(), Qt::PointingHandCursor);
    // TabFocus is one bit of the policy, so a button that also takes focus by click passes.
    QVERIFY(button->focusPolicy() & Qt::TabFocus);
    QVERIFY(!button->icon().isNull());
}

void TestStartWindows::switchesToTheChosenWindow_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<bool>("toCreation");
    QTest::newRow("imgCrea") << "imgCrea" << true;
    QTest::newRow("btnCrea") << "btnCrea" << true;
    QTest::newRow("imgApri") << "imgApri" << false;
    QTest::newRow("btnApri") << "btnApri" << false;
}

void TestStartWindows::switchesToTheChosenWindow()
{
    QFETCH(QString, control);
    QFETCH(bool, toCreation);
    const Windows &windows = Windows::instance();
    QWidget *creation = windows.frmCreaAlbum;
    QWidget *list = windows.frmApriAlbum;
    // The row names only the window to open; the other one is derived so that the test also proves
    // that it stays hidden.
    QWidget *target = toCreation ? creation : list;
    QWidget *other = toCreation ? list : creation;
    // Shown first, so that its being hidden at the end is the work of the click and not its
    // initial state.
    startWindow()->show();
    frmAvvio()->findChild<QToolButton *>(control)->click();
    QVERIFY(target->isVisible());
    QVERIFY(!other->isVisible());
    QVERIFY(!startWindow()->isVisible());
    // Hiding the start window is not closing it.
    QVERIFY(!programEnded());
}

void TestStartWindows::siteBandOpensTheWebAddress()
{
    frmAvvio()->imgSito->click();
    // Comparing the whole list checks the number of calls as well: a second opening would fail as
    // much as a wrong address.
    QCOMPARE(m_desktop->opened, QList<QUrl>{QUrl(MakerInfo::webAddress())});
    QCOMPARE(m_desktop->opened.first().scheme(), QStringLiteral("https"));
    QVERIFY(m_desktop->shown.isEmpty());
    QVERIFY(!programEnded());
}

void TestStartWindows::endsTheProgram_data()
{
    QTest::addColumn<bool>("byExitIcon");
    QTest::newRow("exit icon") << true;
    QTest::newRow("title-bar close") << false;
}

void TestStartWindows::endsTheProgram()
{
    QFETCH(bool, byExitIcon);
    startWindow()->show();
    // Proves that showing the window does not set the flag; without this the final check could
    // pass before anything was clicked.
    QVERIFY(!programEnded());
    if (byExitIcon)
        frmAvvio()->imgEsci->click();
    else
        startWindow()->close();
    QVERIFY(programEnded());
    QVERIFY(m_desktop->shown.isEmpty());
}

void TestStartWindows::helpFromTheStartWindow()
{
    const HelpTopic overview = HelpTexts::overview();
    // The dialog lives only while the click below is blocked, so its values are copied into these
    // locals and compared afterwards. A failing QCOMPARE returns from the function it stands in;
    // inside the lambda that would leave the dialog open and the click waiting.
    QString caption, title, text, pdfName;
    QObject *owner = nullptr;
    QSize size;
    bool readOnly = false;
    int blocks = 0;
    QString secondBlock;
    QList<QUrl> openedWhileUp;
    bool stillOpenAfterPdf = false;

    startWindow()->show();
    whenModal([&](QWidget *modal) {
        auto *dialog = qobject_cast<TfrmGuida *>(modal);
        // Another kind of dialog is closed without reading anything. The locals stay empty and the
        // comparisons below fail, instead of the test hanging.
        if (!dialog) {
            pressChiudi(modal);
            return;
        }
        caption = dialog->windowTitle();
        owner = dialog->parent();
        size = dialog->size();
        title = dialog->lblTitolo->text();
        text = dialog->txtGuida->toPlainText();
        readOnly = dialog->txtGuida->isReadOnly();
        blocks = dialog->txtGuida->document()->blockCount();
        secondBlock = dialog->txtGuida->document()->findBlockByNumber(1).text();
        pdfName = dialog->imgPDF->accessibleName();
        dialog->imgPDF->click();
        // Copied before the dialog is closed, which shows that the manual opens at the click and
        // not on closing.
        openedWhileUp = m_desktop->opened;
        stillOpenAfterPdf = dialog->isVisible();
        pressChiudi(dialog);
    });
    frmAvvio()->imgGuida->click();

    QCOMPARE(caption, QStringLiteral(" Guida all'utilizzo del software"));
    QCOMPARE(owner, startWindow());
    QCOMPARE(size, QSize(670, 572));
    QCOMPARE(title, QStringLiteral("Uno sguardo ad Confettia."));
    // toPlainText() separates lines with a bare line feed, so the expected text goes through
    // normalisedLineBreaks() before it is compared.
    QCOMPARE(text, normalisedLineBreaks(overview.text()));
    QVERIFY(readOnly);
    // One empty line between paragraphs, no more.
    QCOMPARE(blocks, 2 * int(overview.paragraphs.size()) - 1);
    QVERIFY(secondBlock.isEmpty());
    QCOMPARE(pdfName, QStringLiteral("Visualizza guida in formato PDF"));
    QVERIFY(stillOpenAfterPdf);
    // The manual in a program folder whose path holds blanks.
    const QString manual = ProgramFolder::path() + QStringLiteral("Guida.pdf");
    QVERIFY(manual.contains(QLatin1Char(' ')));
    QCOMPARE(openedWhileUp, QList<QUrl>{QUrl::fromLocalFile(manual)});
    // The dialog is gone once closed.
    QVERIFY(!QApplication::activeModalWidget());
    // The dialog had the start window as parent, so finding no such child means that it was
    // deleted and not merely hidden.
    QVERIFY(startWindow()->findChildren<TfrmGuida *>().isEmpty());
}

void TestStartWindows::helpDialogBeforeFilling()
{
    // Never shown: the texts, sizes and positions checked here are those the constructor sets
    // before setTopic() is called.
    TfrmGuida dialog;
    QCOMPARE(dialog.objectName(), QStringLiteral("frmGuida"));
    QCOMPARE(dialog.lblTitolo->text(), QStringLiteral("Argomento della guida."));
    QCOMPARE(dialog.lblTitolo->objectName(), QStringLiteral("lblTitolo"));
    QCOMPARE(dialog.txtGuida->objectName(), QStringLiteral("txtGuida"));
    QCOMPARE(dialog.txtGuida->size(), QSize(625, 350));
    QCOMPARE(dialog.txtGuida->font().bold(), true);
    QCOMPARE(dialog.lnkWeb->text(), QStringLiteral("Visualizza guida in formato PDF"));
    QCOMPARE(dialog.btnChiudi->text(), QStringLiteral("Chiudi"));
    QCOMPARE(dialog.imgLogo->objectName(), QStringLiteral("imgLogo"));
    // Pictures and link at the bottom left, the close button at the bottom right.
    QVERIFY(dialog.imgPDF->x() < dialog.lnkWeb->x());
    QVERIFY(dialog.lnkWeb->geometry().right() < dialog.btnChiudi->x());
    QVERIFY(dialog.btnChiudi->geometry().bottom() < 572);
}

void TestStartWindows::helpManualLink_data()
{
    QTest::addColumn<bool>("byIcon");
    QTest::newRow("PDF icon") << true;
    QTest::newRow("link text") << false;
}

void TestStartWindows::helpManualLink()
{
    QFETCH(bool, byIcon);
    // Opened with show(), which does not block, so the test can click and compare directly without
    // whenModal().
    TfrmGuida dialog(startWindow());
    dialog.setTopic(QStringLiteral("App Creazione album."), HelpTexts::albumCreation().text());
    dialog.show();
    if (byIcon)
        dialog.imgPDF->click();
    else
        clickLink(dialog.lnkWeb);
    QCOMPARE(m_desktop->opened, QList<QUrl>{QUrl::fromLocalFile(ProgramFolder::filePath(QStringLiteral("Guida.pdf")))});
    QVERIFY(dialog.isVisible());
    // A click is a press and a release, so the link must be back in its resting colour afterwards.
    // In the icon row the colour should simply not have changed.
    QCOMPARE(dialog.lnkWeb->palette().color(QPalette::WindowText), Colours::DarkBlue);
}

void TestStartWindows::longHelpScrollsInsideTheMemo()
{
    TfrmGuida dialog;
    QStringList many;
    for (int i = 0; i < 40; ++i)
        many << QStringLiteral("Paragrafo %1 della guida, abbastanza lungo da andare a capo più di una volta "
                               "nella casella del testo.").arg(i + 1);
    // Joined by empty lines, 40 paragraphs make 79 blocks. Even if none wrapped, they would need
    // lines under 5 pixels high to fit in the memo's 350, so a vertical scroll range is certain.
    dialog.setTopic(QStringLiteral("Prova."), many.join(QStringLiteral("\r\n\r\n")));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(dialog.size(), QSize(670, 572));
    QCOMPARE(dialog.txtGuida->size(), QSize(625, 350));
    QVERIFY(dialog.txtGuida->verticalScrollBar()->maximum() > 0);
    // A maximum of 0 means nothing to scroll sideways: the long lines wrap inside the memo.
    QCOMPARE(dialog.txtGuida->horizontalScrollBar()->maximum(), 0);
}

void TestStartWindows::informationWindowWritesToTheMaker()
{
    QString caption, linkText, linkName, iconName;
    QObject *owner = nullptr;
    QSize size;
    bool stillOpen = false;
    startWindow()->show();
    whenModal([&](QWidget *modal) {
        auto *dialog = qobject_cast<TfrmInfo *>(modal);
        if (!dialog) {
            pressChiudi(modal);
            return;
        }
        caption = dialog->windowTitle();
        owner = dialog->parent();
        size = dialog->size();
        linkText = dialog->lnkWeb->text();
        linkName = dialog->lnkWeb->accessibleName();
        iconName = dialog->imgEmail->accessibleName();
        // Icon and link are both used in one opening, so `opened` receives two entries in click
        // order. A dialog that closed on the first click would show up in stillOpen.
        dialog->imgEmail->click();
        clickLink(dialog->lnkWeb);
        stillOpen = dialog->isVisible();
        pressChiudi(dialog);
    });
    frmAvvio()->imgInfo->click();

    QCOMPARE(caption, QStringLiteral(" Informazioni su Confettia"));
    QCOMPARE(owner, startWindow());
    QCOMPARE(size, QSize(473, 579));
    QCOMPARE(linkText, MakerInfo::mailAddress());
    QCOMPARE(linkName, QStringLiteral("Scrivi al produttore"));
    QCOMPARE(iconName, QStringLiteral("Scrivi al produttore"));
    QVERIFY(stillOpen);
    // Icon and link write the same mail.
    QCOMPARE(m_desktop->opened.size(), 2);
    QCOMPARE(m_desktop->opened.at(0), m_desktop->opened.at(1));
    const QUrl mail = m_desktop->opened.at(0);
    QCOMPARE(mail.scheme(), QStringLiteral("mailto"));
    QCOMPARE(mail.path(), MakerInfo::mailAddress());
    const QUrlQuery query(mail);
    // FullyDecoded turns percent codes back into characters, so the comparison holds the readable
    // text, whatever form the blanks have in the address.
    QCOMPARE(query.queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded), QStringLiteral("Software Confettia"));
    QCOMPARE(query.queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded),
             QStringLiteral("Salve, desidererei avere le seguenti informazioni sul software in oggetto:"));
    QVERIFY(startWindow()->findChildren<TfrmInfo *>().isEmpty());

    // Called without a dialog, as it is static. Unlike the address opened above, this string is
    // enclosed in quotation marks and keeps its blanks as they are.
    QCOMPARE(TfrmInfo::mailCommand(),
             QStringLiteral("\"mailto:") + MakerInfo::mailAddress()
                 + QStringLiteral("?subject=Software Confettia&body=Salve, desidererei avere le seguenti informazioni "
                                  "sul software in oggetto:\""));
}

void TestStartWindows::creditsWindowOpensTheWebSite()
{
    QString caption, linkText, linkName, iconName;
    QObject *owner = nullptr;
    QSize size, logoSize;
    bool iconShown = false;
    startWindow()->show();
    whenModal([&](QWidget *modal) {
        auto *dialog = qobject_cast<TfrmSplash *>(modal);
        if (!dialog) {
            pressChiudi(modal);
            return;
        }
        caption = dialog->windowTitle();
        owner = dialog->parent();
        size = dialog->size();
        logoSize = dialog->imgLogo->size();
        linkText = dialog->lnkWeb->text();
        linkName = dialog->lnkWeb->accessibleName();
        iconName = dialog->imgWeb->accessibleName();
        // isVisible() is true only while the dialog around the icon is up, so it has to be asked
        // here and not after the click returns.
        iconShown = dialog->imgWeb->isVisible() && !dialog->imgWeb->icon().isNull();
        clickLink(dialog->lnkWeb);
        dialog->imgWeb->click();
        pressChiudi(dialog);
    });
    frmAvvio()->imgCopyright->click();

    QCOMPARE(caption, QStringLiteral("Confettia - Crediti di Confettia Software"));
    QCOMPARE(owner, startWindow());
    QCOMPARE(size, QSize(661, 467));
    QCOMPARE(logoSize, QSize(625, 380));
    QCOMPARE(linkText, MakerInfo::webAddress());
    QCOMPARE(linkName, QStringLiteral("Sito web"));
    QCOMPARE(iconName, QStringLiteral("Sito web"));
    QVERIFY(iconShown);
    const QUrl site(MakerInfo::webAddress());
    // The extra parentheses keep the comma between the braces from splitting the macro's argument
    // in two.
    QCOMPARE(m_desktop->opened, (QList<QUrl>{site, site}));
    QVERIFY(startWindow()->findChildren<TfrmSplash *>().isEmpty());
}

// Nothing of a closed dialog comes back: the next opening is a new window in its designed state.
void TestStartWindows::dialogOpenedTwiceStartsAfresh()
{
    // -1 is no valid scroll position, so a dialog that never appeared cannot be taken for one
    // scrolled to the top.
    int firstScroll = -1, secondScroll = -1;
    QColor secondLink;
    QString secondTitle;
    startWindow()->show();

    whenModal([&](QWidget *modal) {
        if (auto *dialog = qobject_cast<TfrmGuida *>(modal)) {
            QScrollBar *bar = dialog->txtGuida->verticalScrollBar();
            // Changes three things that a reused dialog would carry over: the scroll position, the
            // title and the link's pressed look.
            bar->setValue(bar->maximum());
            firstScroll = bar->value();
            dialog->lblTitolo->setText(QStringLiteral("cambiato"));
            dialog->lnkWeb->setPressedLook(true);
        }
        pressChiudi(modal);
    });
    frmAvvio()->imgGuida->click();

    // Set up only after the first click has returned; queued earlier, it could catch the first
    // dialog instead of the second.
    whenModal([&](QWidget *modal) {
        if (auto *dialog = qobject_cast<TfrmGuida *>(modal)) {
            secondScroll = dialog->txtGuida->verticalScrollBar()->value();
            secondTitle = dialog->lblTitolo->text();
            secondLink = dialog->lnkWeb->palette().color(QPalette::WindowText);
        }
        pressChiudi(modal);
    });
    frmAvvio()->imgGuida->click();

    // Guards the next check: if the first dialog could not scroll, a position of 0 in the second
    // would prove nothing.
    QVERIFY(firstScroll > 0);
    QCOMPARE(secondScroll, 0);
    QCOMPARE(secondTitle, QStringLiteral("Uno sguardo ad Confettia."));
    QCOMPARE(secondLink, Colours::DarkBlue);
    QVERIFY(startWindow()->findChildren<TfrmGuida *>().isEmpty());
}

QTEST_MAIN(TestStartWindows)
#include "tst_startwindows.moc"
