/*
 * Drives the password window and the change-password window with simulated keys and clicks, then
 * checks what the user would see and what the store holds. Before a test, init sets up a folder
 * whose store holds CONFETTIA, a scripted desktop that records message boxes, and the program's
 * windows; cleanup takes them down. A test opens its window through showPassword or openChange,
 * which wait until it is active because the focus checks need that. It then types and presses, and
 * compares the recorded boxes, the widgets, the raw store bytes and the program-ended flag. The
 * _data methods fill the table for the test of the same name, which runs once per row.
 */
#include "ScriptedDesktop.h"
#include "StoreFixtures.h"
#include "TestFolder.h"
#include "ui/access/CambiaPassword.h"
#include "ui/access/Password.h"
#include "core/access/PasswordStore.h"
#include "ui/start/Avvio.h"
#include "core/system/ProgramFolder.h"
#include "ui/app/Windows.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

using namespace confettia;
using namespace confettia::test;
using Box = ScriptedDesktop::Box;
using Shown = ScriptedDesktop::Shown;

namespace {

// Expected texts of the message boxes, passed through plain() and compared with the recorded ones.
// ReadError and ChangeError belong to a store that cannot be read or written; the other refusals
// belong to what the user typed.
const QString WrongPassword = QStringLiteral("Attenzione: password errata.");
const QString ReadError = QStringLiteral(
    "Attenzione: si è verificato un errore durante la procedura di lettura della password. "
    "Si consiglia di reinstallare il software.");
const QString WrongOldPassword = QStringLiteral("Attenzione: vecchia password errata.");
const QString NotConfirmed = QStringLiteral(
    "Attenzione: la nuova password non è stata confermata correttamente. "
    "E' necessario reinserire entrambi i valori.");
const QString Changed = QStringLiteral("Modifica della password completata con successo.");
const QString ChangeError = QStringLiteral(
    "Attenzione: si è verificato un errore durante la procedura di modifica della password. "
    "Si consiglia di reinstallare il software.");

// Builds the expected box list in the order given. An empty list of texts gives an empty list of
// boxes, which asserts that no box appeared; the same text twice asserts two boxes.
QList<Shown> plain(const QStringList &texts)
{
    QList<Shown> boxes;
    for (const QString &t : texts)
        boxes << Shown{Box::Plain, t};
    return boxes;
}

// Records whether `other` was already visible when `watched` was hidden: a move between windows
// must never leave the program without a visible window.
class HideOrder : public QObject
{
public:
    // Both widgets are borrowed and must outlive the use of this object. Create it once the
    // watched window is shown and before the action that hides it.
    HideOrder(QWidget *watched, QWidget *other) : m_other(other) { watched->installEventFilter(this); }
    // Tells a window that was never hidden from one hidden too early, since otherVisibleAtHide is
    // false in both cases.
    bool hidden = false;
    bool otherVisibleAtHide = false;
    bool eventFilter(QObject *, QEvent *event) override
    {
        // The other window is looked at during the hide itself. A look after the click would find
        // it visible even if both windows had been hidden for a moment in between.
        if (event->type() == QEvent::Hide) {
            hidden = true;
            otherVisibleAtHide = m_other->isVisible();
        }
        // False passes the event on, so watching does not change how the window behaves.
        return false;
    }

private:
    QWidget *m_other;
};

} // namespace

// QtTest runs the private slots as tests, apart from init, cleanup and the _data methods. Helpers
// therefore stay outside the slots section, where they would be run as tests themselves.
class TestPasswordWindows : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestFolder> m_folder;
    std::unique_ptr<ScriptedDesktop> m_desktop;
    // Taken from Windows::instance() in init and set to null in cleanup, after Windows::destroy().
    // They are good for one test only.
    TfrmPassword *pw = nullptr;
    TfrmCambiaPassword *cp = nullptr;
    QWidget *avvio = nullptr;

    // The raw bytes, not the parsed password, so a comparison also notices changes around the
    // value. It reads from m_folder even when a test has pointed the program at another folder.
    QByteArray store() const { return m_folder->read(StoreName); }
    // The wait matters because QApplication::focusWidget() is null while no window of the program
    // is active.
    void showPassword()
    {
        pw->show();
        QVERIFY(QTest::qWaitForWindowActive(pw));
    }
    // From the password window to the change window, as the user does.
    void openChange()
    {
        // Goes through the button instead of calling cp->show(), so the password window is hidden
        // by the program itself. Later checks that pw is not visible build on this.
        showPassword();
        QTest::mouseClick(pw->btnCambiaPassword, Qt::LeftButton);
        QVERIFY(QTest::qWaitForWindowActive(cp));
    }
    // The keys go straight to the given edit, so typing does not move the focus. The fields are
    // not cleared first: callers start from empty ones. An empty string sends no key and leaves
    // its field as it was.
    void fillChange(const QString &oldText, const QString &newText, const QString &confirm)
    {
        QTest::keyClicks(cp->txtPasswordOld, oldText);
        QTest::keyClicks(cp->txtPasswordNew, newText);
        QTest::keyClicks(cp->txtConferma, confirm);
    }

private slots:
    void init();
    void cleanup();

    void passwordWindowLooks();
    void passwordEnableRule_data();
    void passwordEnableRule();
    void enterInPasswordField_data();
    void enterInPasswordField();
    void correctPasswordShowsStartWindow_data();
    void correctPasswordShowsStartWindow();
    void wrongPasswordEmptiesField();
    void unreadableStoreKeepsTypedText();
    void missingStoreRejectsEveryPassword();
    void focusFrameFollowsFocus();
    void esciEndsProgram();
    void closingEndsProgram();

    void changeWindowLooks();
    void changeWindowOpensEmpty();
    void changeEnableRule_data();
    void changeEnableRule();
    void enterWalksTheFields();
    void changePassword_data();
    void changePassword();
    void newPasswordWorksAtOnce();
    void changeFailureKeepsEverything_data();
    void changeFailureKeepsEverything();
    void chiudiReturnsToEmptyPasswordField();
};

void TestPasswordWindows::init()
{
    m_folder = std::make_unique<TestFolder>();
    // Written anew for each test, so a test that stores NUOVA cannot affect the next one.
    m_folder->write(StoreName, storeWith(QStringLiteral("CONFETTIA")));
    m_desktop = std::make_unique<ScriptedDesktop>();
    // The flag outlives the windows. Left set by a test such as esciEndsProgram, it would fail the
    // checks elsewhere that the program has not ended.
    resetProgramEnded();
    Windows::create();
    pw = Windows::instance().frmPassword;
    cp = Windows::instance().frmCambiaPassword;
    avvio = Windows::instance().frmAvvio;
}

void TestPasswordWindows::cleanup()
{
    // Gives every test a final check on its message boxes. It has to come before m_desktop is
    // released, and on failure it prints the unexpected entries one per line.
    QVERIFY2(m_desktop->allAnswered(), qPrintable(m_desktop->unexpected.join(QLatin1Char('\n'))));
    // The windows go first, while the desktop and the folder they worked with still exist: the
    // reverse of the order in init.
    Windows::destroy();
    pw = nullptr;
    cp = nullptr;
    avvio = nullptr;
    m_desktop.reset();
    m_folder.reset();
    resetProgramEnded();
}

void TestPasswordWindows::passwordWindowLooks()
{
    QCOMPARE(pw->objectName(), QStringLiteral("frmPassword"));
    QCOMPARE(pw->windowTitle(), QStringLiteral("Confettia - Autenticazione"));
    // Equal minimum and maximum sizes mean that the window cannot be resized, so the fixed
    // positions checked below hold for good.
    QCOMPARE(pw->minimumSize(), QSize(388, 405));
    QCOMPARE(pw->maximumSize(), QSize(388, 405));
    const Qt::WindowFlags flags = pw->windowFlags();
    QVERIFY(flags & Qt::CustomizeWindowHint);
    // The three hints are joined, so a single one of them being set is enough to fail. The user is
    // meant to leave through Esci.
    QVERIFY(!(flags & (Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    QCOMPARE(pw->imgLogo->geometry(), QRect(0, 0, 388, 190));
    QVERIFY(!pw->imgLogo->pixmap().isNull());
    QCOMPARE(pw->lblRigo05->text(), QStringLiteral("Immetti la password e premi OK."));
    QCOMPARE(pw->txtPassword->echoMode(), QLineEdit::Password);
    QCOMPARE(pw->txtPassword->font().family(), QStringLiteral("Verdana"));
    QCOMPARE(pw->txtPassword->font().pointSize(), 14);
    QVERIFY(pw->txtPassword->font().bold());
    QCOMPARE(pw->txtPassword->accessibleName(), QStringLiteral("Password"));
    QCOMPARE(pw->cmdOK->text(), QStringLiteral("OK"));
    QCOMPARE(pw->cmdEsci->text(), QStringLiteral("Esci"));
    QCOMPARE(pw->btnCambiaPassword->text(), QStringLiteral("Cambia password"));
    for (QPushButton *b : {pw->cmdOK, pw->cmdEsci, pw->btnCambiaPassword})
        QCOMPARE(b->accessibleName(), b->text());
    QVERIFY(!pw->cmdOK->isEnabled());
    // The window has not been shown yet. isVisible() would be false for any child at this point
    // and prove nothing, whereas isHidden() tells whether the frame itself was hidden.
    QVERIFY(pw->effPassword->isHidden());
    QCOMPARE(pw->effPassword->objectName(), QStringLiteral("effPassword"));

    // OK beside the edit; Esci bottom left, Cambia password bottom right, all inside the window.
    const QRect edit = pw->txtPassword->geometry();
    QCOMPARE(pw->cmdOK->geometry().center().y(), edit.center().y());
    QVERIFY(pw->cmdOK->geometry().left() > edit.right());
    QVERIFY(pw->cmdEsci->geometry().top() > edit.bottom());
    QCOMPARE(pw->cmdEsci->geometry().top(), pw->btnCambiaPassword->geometry().top());
    QVERIFY(pw->cmdEsci->geometry().right() < pw->btnCambiaPassword->geometry().left());
    // The casts give the list a single element type; with both line edits and buttons in it the
    // compiler could not deduce one.
    for (QWidget *w : {static_cast<QWidget *>(pw->txtPassword), static_cast<QWidget *>(pw->cmdOK),
                       static_cast<QWidget *>(pw->cmdEsci), static_cast<QWidget *>(pw->btnCambiaPassword)})
        QVERIFY2(pw->rect().contains(w->geometry()), qPrintable(w->objectName()));

    // Shown only at the end, because the frame check above needs a window without focus, while the
    // focus can be checked only in an active one.
    showPassword();
    QCOMPARE(QApplication::focusWidget(), pw->txtPassword);
}

// OK needs at least one character that is not white space. Blanks around a letter do no harm, so "
// a  " enables it while "   " does not.
void TestPasswordWindows::passwordEnableRule_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("empty") << QString() << false;
    QTest::newRow("blanks only") << QStringLiteral("   ") << false;
    QTest::newRow("tab only") << QStringLiteral("\t") << false;
    QTest::newRow("one letter") << QStringLiteral("a") << true;
    QTest::newRow("letter between blanks") << QStringLiteral("  a  ") << true;
}

void TestPasswordWindows::passwordEnableRule()
{
    QFETCH(QString, text);
    QFETCH(bool, enabled);
    showPassword();
    QTest::keyClicks(pw->txtPassword, text);
    QCOMPARE(pw->cmdOK->isEnabled(), enabled);
    // A change made by the program counts as well.
    pw->txtPassword->setText(QStringLiteral("x"));
    QVERIFY(pw->cmdOK->isEnabled());
    // Sets the row's text directly, after "x" had enabled OK, so a false result here is a real
    // change of state. It also puts a tab into the field, which typing does not do, since the Tab
    // key moves the focus.
    pw->txtPassword->setText(text);
    QCOMPARE(pw->cmdOK->isEnabled(), enabled);
    // Deleting the last character with the keyboard disables OK again.
    pw->txtPassword->setText(QStringLiteral("z"));
    // Backspace deletes what stands before the cursor, so the cursor must be behind the "z". False
    // moves it without selecting.
    pw->txtPassword->end(false);
    QTest::keyClick(pw->txtPassword, Qt::Key_Backspace);
    QVERIFY(!pw->cmdOK->isEnabled());
}

// Enter follows the same rule as the OK button: with an empty or blank field it does nothing, not
// even show the wrong-password box. The key travels as an int and is cast back in the test. Return
// and keypad Enter have different codes, hence a row for each.
void TestPasswordWindows::enterInPasswordField_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("key");
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<bool>("startWindow");
    QTest::newRow("empty") << QString() << int(Qt::Key_Return) << QStringList() << false;
    QTest::newRow("blanks only") << QStringLiteral("  ") << int(Qt::Key_Return) << QStringList() << false;
    QTest::newRow("wrong password") << QStringLiteral("altro") << int(Qt::Key_Return) << QStringList{WrongPassword}
                                    << false;
    QTest::newRow("correct password") << QStringLiteral("confettia") << int(Qt::Key_Return) << QStringList() << true;
    QTest::newRow("keypad Enter") << QStringLiteral("confettia") << int(Qt::Key_Enter) << QStringList() << true;
}

void TestPasswordWindows::enterInPasswordField()
{
    QFETCH(QString, text);
    QFETCH(int, key);
    QFETCH(QStringList, boxes);
    QFETCH(bool, startWindow);
    showPassword();
    QTest::keyClicks(pw->txtPassword, text);
    QTest::keyClick(pw->txtPassword, Qt::Key(key));
    QCOMPARE(m_desktop->shown, plain(boxes));
    // One window gives way to the other: after Enter either the start window is visible or the
    // password window still is, not both and not neither.
    QCOMPARE(avvio->isVisible(), startWindow);
    QCOMPARE(pw->isVisible(), !startWindow);
    QVERIFY(!programEnded());
}

// Letter case and outer blanks do not count: all three rows must match the stored CONFETTIA.
void TestPasswordWindows::correctPasswordShowsStartWindow_data()
{
    QTest::addColumn<QString>("typed");
    QTest::newRow("lower case") << QStringLiteral("confettia");
    QTest::newRow("capitals with blanks") << QStringLiteral("  CONFETTIA ");
    QTest::newRow("mixed") << QStringLiteral("ConFettia");
}

void TestPasswordWindows::correctPasswordShowsStartWindow()
{
    QFETCH(QString, typed);
    showPassword();
    HideOrder order(pw, avvio);
    QTest::keyClicks(pw->txtPassword, typed);
    QTest::mouseClick(pw->cmdOK, Qt::LeftButton);
    QVERIFY(m_desktop->shown.isEmpty());
    QVERIFY(avvio->isVisible());
    QVERIFY(!pw->isVisible());
    QVERIFY(order.hidden);
    QVERIFY(order.otherVisibleAtHide);
    // A correct password stays in the field, unlike a wrong one, which wrongPasswordEmptiesField
    // expects to be removed.
    QCOMPARE(pw->txtPassword->text(), typed);
    QVERIFY(!programEnded());
}

void TestPasswordWindows::wrongPasswordEmptiesField()
{
    showPassword();
    // One letter short of the right word, so a mere beginning of the password must be refused too.
    QTest::keyClicks(pw->txtPassword, QStringLiteral("confetti"));
    QTest::mouseClick(pw->cmdOK, Qt::LeftButton);
    QCOMPARE(m_desktop->shown, plain({WrongPassword}));
    QVERIFY(pw->isVisible());
    QVERIFY(!avvio->isVisible());
    QCOMPARE(pw->txtPassword->text(), QString());
    QVERIFY(!pw->cmdOK->isEnabled());
    QCOMPARE(QApplication::focusWidget(), pw->txtPassword);

    // The next try is checked afresh.
    QTest::keyClicks(pw->txtPassword, QStringLiteral("confettia"));
    QTest::keyClick(pw->txtPassword, Qt::Key_Return);
    // The list keeps the box from the first try, so a count still at 1 means that the second try
    // showed none.
    QCOMPARE(m_desktop->shown.size(), 1);
    QVERIFY(avvio->isVisible());
}

void TestPasswordWindows::unreadableStoreKeepsTypedText()
{
    // The final G is not a hexadecimal digit, so the value cannot be read. That must give the read
    // error, not the wrong-password box, even though the typed word would be right for a good
    // store.
    const QByteArray broken = storeWithValue("79B1AEC34A5455238G");
    m_folder->write(StoreName, broken);
    showPassword();
    QTest::keyClicks(pw->txtPassword, QStringLiteral("confettia"));
    QTest::mouseClick(pw->cmdOK, Qt::LeftButton);
    QCOMPARE(m_desktop->shown, plain({ReadError}));
    // The typed text was not at fault, so it stays and OK remains enabled for another try.
    QCOMPARE(pw->txtPassword->text(), QStringLiteral("confettia"));
    QVERIFY(pw->cmdOK->isEnabled());
    QVERIFY(pw->isVisible());
    QVERIFY(!avvio->isVisible());
    // Checking a password must not repair or rewrite the store.
    QCOMPARE(store(), broken);
}

void TestPasswordWindows::missingStoreRejectsEveryPassword()
{
    // init has written the store, so it has to be removed first. A failed removal would leave the
    // ordinary case under test.
    QVERIFY(QFile::remove(m_folder->file(StoreName)));
    showPassword();
    // The second word relies on the first refusal having emptied the field; otherwise the two
    // would run together as "confettiax".
    for (const QString &typed : {QStringLiteral("confettia"), QStringLiteral("x")}) {
        QTest::keyClicks(pw->txtPassword, typed);
        QTest::keyClick(pw->txtPassword, Qt::Key_Return);
    }
    // A missing store counts as no match, not as a read error, so even the usual password is
    // refused.
    QCOMPARE(m_desktop->shown, plain({WrongPassword, WrongPassword}));
    QVERIFY(!avvio->isVisible());
    // The check must not create the file either.
    QVERIFY(!QFile::exists(m_folder->file(StoreName)));
}

// effPassword is visible just while txtPassword has the focus, and its rectangle encloses the
// edit. Moving the focus to a button and back tests both directions.
void TestPasswordWindows::focusFrameFollowsFocus()
{
    showPassword();
    QVERIFY(pw->effPassword->isVisible());
    QVERIFY(pw->effPassword->geometry().contains(pw->txtPassword->geometry()));
    pw->btnCambiaPassword->setFocus();
    QVERIFY(!pw->effPassword->isVisible());
    pw->txtPassword->setFocus();
    QVERIFY(pw->effPassword->isVisible());
}

void TestPasswordWindows::esciEndsProgram()
{
    showPassword();
    // The right password is in the field on purpose: Esci must end the program without checking
    // it, so neither a box nor the start window may appear.
    QTest::keyClicks(pw->txtPassword, QStringLiteral("confettia"));
    QTest::mouseClick(pw->cmdEsci, Qt::LeftButton);
    QVERIFY(programEnded());
    QVERIFY(!pw->isVisible());
    QVERIFY(!avvio->isVisible());
    QVERIFY(m_desktop->shown.isEmpty());
}

void TestPasswordWindows::closingEndsProgram()
{
    showPassword();
    // The title bar offers no close button, but the window system can still ask a window to close.
    // That must end the program just as Esci does.
    QVERIFY(pw->close());
    QVERIFY(programEnded());
}

void TestPasswordWindows::changeWindowLooks()
{
    QCOMPARE(cp->objectName(), QStringLiteral("frmCambiaPassword"));
    // The leading blank is part of the expected title.
    QCOMPARE(cp->windowTitle(), QStringLiteral(" Cambia password"));
    QCOMPARE(cp->minimumSize(), QSize(411, 418));
    QCOMPARE(cp->maximumSize(), QSize(411, 418));
    QVERIFY(!(cp->windowFlags() & (Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    QCOMPARE(cp->imgLogo->geometry(), QRect(0, 0, 411, 150));
    QVERIFY(!cp->imgLogo->pixmap().isNull());
    QCOMPARE(cp->lblRigo05->text(), QStringLiteral("Vecchia password:"));
    QCOMPARE(cp->lblRigo06->text(), QStringLiteral("Nuova password:"));
    QCOMPARE(cp->lblRigo07->text(), QStringLiteral("Conferma nuova password:"));
    const QList<QPair<QLineEdit *, QString>> edits{{cp->txtPasswordOld, QStringLiteral("Vecchia password")},
                                                  {cp->txtPasswordNew, QStringLiteral("Nuova password")},
                                                  {cp->txtConferma, QStringLiteral("Conferma nuova password")}};
    // Holds the bottom edge of the widget above, starting with the logo. QRect's bottom is top +
    // height - 1, here 0 + 150 - 1 = 149, so the first edit must begin at 150 or lower. Each edit
    // then passes its own bottom on to the next.
    int previousTop = cp->imgLogo->geometry().bottom();
    for (const auto &[edit, name] : edits) {
        QCOMPARE(edit->echoMode(), QLineEdit::Password);
        QCOMPARE(edit->font().family(), QStringLiteral("Verdana"));
        QCOMPARE(edit->font().pointSize(), 14);
        QVERIFY(edit->font().bold());
        QCOMPARE(edit->accessibleName(), name);
        QVERIFY2(edit->geometry().top() > previousTop, qPrintable(name));
        previousTop = edit->geometry().bottom();
    }
    // A label's buddy is the field that its shortcut key focuses, so each label must point to the
    // edit it describes.
    QCOMPARE(cp->lblRigo05->buddy(), cp->txtPasswordOld);
    QCOMPARE(cp->lblRigo06->buddy(), cp->txtPasswordNew);
    QCOMPARE(cp->lblRigo07->buddy(), cp->txtConferma);
    for (QWidget *frame : {cp->effPasswordOld, cp->effPasswordNew, cp->effConferma})
        QVERIFY(frame->isHidden());
    QCOMPARE(cp->effPasswordOld->objectName(), QStringLiteral("effPasswordOld"));
    QCOMPARE(cp->effPasswordNew->objectName(), QStringLiteral("effPasswordNew"));
    QCOMPARE(cp->effConferma->objectName(), QStringLiteral("effConferma"));
    QCOMPARE(cp->cmdEsci->text(), QStringLiteral("Chiudi"));
    QCOMPARE(cp->cmdOK->text(), QStringLiteral("OK"));
    QVERIFY(!cp->cmdOK->isEnabled());
    // After the loop previousTop is the bottom of txtConferma, so the buttons must lie below the
    // last field.
    QVERIFY(cp->cmdEsci->geometry().top() > previousTop);
    QVERIFY(cp->cmdEsci->geometry().right() < cp->cmdOK->geometry().left());
    QVERIFY(cp->rect().contains(cp->cmdOK->geometry()));
}

void TestPasswordWindows::changeWindowOpensEmpty()
{
    showPassword();
    HideOrder order(pw, cp);
    QTest::mouseClick(pw->btnCambiaPassword, Qt::LeftButton);
    QVERIFY(cp->isVisible());
    QVERIFY(!pw->isVisible());
    QVERIFY(order.otherVisibleAtHide);
    QVERIFY(QTest::qWaitForWindowActive(cp));
    QCOMPARE(QApplication::focusWidget(), cp->txtPasswordOld);
    QVERIFY(cp->effPasswordOld->isVisible());

    // Whatever was left in the fields is gone at the next showing.
    fillChange(QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"));
    QVERIFY(cp->cmdOK->isEnabled());
    cp->hide();
    cp->show();
    for (QLineEdit *edit : {cp->txtPasswordOld, cp->txtPasswordNew, cp->txtConferma})
        QCOMPARE(edit->text(), QString());
    QVERIFY(!cp->cmdOK->isEnabled());
    // Asks the window for its own focus child, which does not depend on the window being active.
    // No wait is needed after show().
    QCOMPARE(cp->focusWidget(), cp->txtPasswordOld);
    QVERIFY(m_desktop->shown.isEmpty());
}

void TestPasswordWindows::changeEnableRule_data()
{
    QTest::addColumn<QString>("oldText");
    QTest::addColumn<QString>("newText");
    QTest::addColumn<QString>("confirm");
    QTest::addColumn<bool>("enabled");
    // Three different texts still enable OK. The button only asks that no field is blank; whether
    // the passwords fit is decided when it is pressed.
    QTest::newRow("all three") << "a" << "b" << "c" << true;
    QTest::newRow("all three with blanks") << " a" << "b " << " c " << true;
    QTest::newRow("old missing") << "" << "b" << "c" << false;
    QTest::newRow("new missing") << "a" << "" << "c" << false;
    QTest::newRow("confirmation missing") << "a" << "b" << "" << false;
    QTest::newRow("old blanks only") << "  " << "b" << "c" << false;
    QTest::newRow("new blanks only") << "a" << " " << "c" << false;
    QTest::newRow("confirmation blanks only") << "a" << "b" << "\t" << false;
}

void TestPasswordWindows::changeEnableRule()
{
    QFETCH(QString, oldText);
    QFETCH(QString, newText);
    QFETCH(QString, confirm);
    QFETCH(bool, enabled);
    openChange();
    fillChange(oldText, newText, confirm);
    QCOMPARE(cp->cmdOK->isEnabled(), enabled);
    // Emptying any field by the program disables OK again.
    for (QLineEdit *edit : {cp->txtPasswordOld, cp->txtPasswordNew, cp->txtConferma}) {
        // All three fields are refilled in each round, so the one just cleared is the only
        // possible reason for OK going off.
        cp->txtPasswordOld->setText(QStringLiteral("a"));
        cp->txtPasswordNew->setText(QStringLiteral("b"));
        cp->txtConferma->setText(QStringLiteral("c"));
        QVERIFY(cp->cmdOK->isEnabled());
        edit->clear();
        QVERIFY2(!cp->cmdOK->isEnabled(), qPrintable(edit->objectName()));
    }
}

void TestPasswordWindows::enterWalksTheFields()
{
    openChange();
    // A change that would succeed if OK were pressed. Only with such values do the checks on boxes
    // and store at the end prove that Enter did not press it.
    fillChange(QStringLiteral("confettia"), QStringLiteral("nuova"), QStringLiteral("nuova"));
    QVERIFY(cp->cmdOK->isEnabled());
    cp->txtPasswordOld->setFocus();
    // Each key goes to whichever widget has the focus, so a wrong step shows up at once. The walk
    // is old, new, confirmation and back to old, whereas Enter in the password window acts like
    // OK.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), cp->txtPasswordNew);
    QVERIFY(cp->effPasswordNew->isVisible());
    QVERIFY(!cp->effPasswordOld->isVisible());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter);
    QCOMPARE(QApplication::focusWidget(), cp->txtConferma);
    QVERIFY(cp->effConferma->isVisible());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), cp->txtPasswordOld);
    QVERIFY(cp->effPasswordOld->isVisible());
    QVERIFY(!cp->effConferma->isVisible());

    // Enter never pressed OK: nothing shown, nothing stored, the window still open.
    QVERIFY(m_desktop->shown.isEmpty());
    QCOMPARE(store(), storeWith(QStringLiteral("CONFETTIA")));
    QVERIFY(cp->isVisible());
    QCOMPARE(cp->txtPasswordNew->text(), QStringLiteral("nuova"));
}

void TestPasswordWindows::changePassword_data()
{
    QTest::addColumn<QString>("oldText");
    QTest::addColumn<QString>("newText");
    QTest::addColumn<QString>("confirm");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("stored");     // the password the store holds afterwards
    QTest::addColumn<QStringList>("fields"); // the three fields afterwards, when the window stays
    QTest::addColumn<QString>("focus");      // the field with the focus, when the window stays

    // Outer blanks are cut and letters turned to capitals before storing, so "  nuova  " becomes
    // NUOVA. Empty fields and focus mark a row where the window closes.
    QTest::newRow("success") << "confettia" << "  nuova  " << "  nuova  " << Changed << "NUOVA" << QStringList()
                             << QString();
    QTest::newRow("success, old typed with blanks and capitals")
        << " CONFETTIA " << "Sposi2021" << "Sposi2021" << Changed << "SPOSI2021" << QStringList() << QString();
    // The blanks are cut before comparing: "nuova " and "  nuova" both become "nuova" and agree.
    QTest::newRow("confirmation with other blanks") << "confettia" << "nuova " << "  nuova" << Changed << "NUOVA"
                                                    << QStringList() << QString();
    // Only the old password is emptied, so the new one need not be typed again.
    QTest::newRow("wrong old password")
        << "sbagliata" << "nuova" << "nuova" << WrongOldPassword << "CONFETTIA"
        << QStringList{"", "nuova", "nuova"} << "txtPasswordOld";
    // The old password was right and stays. Both new fields are emptied, because either of them
    // may hold the slip.
    QTest::newRow("not confirmed") << "confettia" << "nuova" << "nuove" << NotConfirmed << "CONFETTIA"
                                   << QStringList{"confettia", "", ""} << "txtPasswordNew";
    // Both would be stored alike, yet the confirmation compares letter case.
    QTest::newRow("confirmation in capitals") << "confettia" << "nuova" << "NUOVA" << NotConfirmed << "CONFETTIA"
                                              << QStringList{"confettia", "", ""} << "txtPasswordNew";
    // Both mistakes at once give a single box, the one for the old password, and the differing new
    // texts stay in place.
    QTest::newRow("wrong old password is checked first")
        << "sbagliata" << "nuova" << "diversa" << WrongOldPassword << "CONFETTIA"
        << QStringList{"", "nuova", "diversa"} << "txtPasswordOld";
}

void TestPasswordWindows::changePassword()
{
    QFETCH(QString, oldText);
    QFETCH(QString, newText);
    QFETCH(QString, confirm);
    QFETCH(QString, message);
    QFETCH(QString, stored);
    QFETCH(QStringList, fields);
    QFETCH(QString, focus);

    openChange();
    fillChange(oldText, newText, confirm);
    QTest::mouseClick(cp->cmdOK, Qt::LeftButton);
    QCOMPARE(m_desktop->shown, plain({message}));
    // Compares the whole file, so a refused change must leave every byte as it was.
    QCOMPARE(store(), storeWith(stored));

    if (fields.isEmpty()) {
        // Success closes the window and brings back the password window, empty and focused.
        QVERIFY(!cp->isVisible());
        QVERIFY(pw->isVisible());
        QCOMPARE(pw->txtPassword->text(), QString());
        QVERIFY(!pw->cmdOK->isEnabled());
        QCOMPARE(pw->focusWidget(), pw->txtPassword);
        QVERIFY(!programEnded());
        return;
    }
    QVERIFY(cp->isVisible());
    QVERIFY(!pw->isVisible());
    QCOMPARE(cp->txtPasswordOld->text(), fields.at(0));
    QCOMPARE(cp->txtPasswordNew->text(), fields.at(1));
    QCOMPARE(cp->txtConferma->text(), fields.at(2));
    // Each refusal empties at least one field, which disables OK.
    QVERIFY(!cp->cmdOK->isEnabled());
    // The field is given by object name because QtTest fills the table before init has created the
    // windows, when there is no pointer to put in a row.
    QCOMPARE(QApplication::focusWidget()->objectName(), focus);
}

void TestPasswordWindows::newPasswordWorksAtOnce()
{
    openChange();
    fillChange(QStringLiteral("confettia"), QStringLiteral(" nuova "), QStringLiteral(" nuova "));
    QTest::mouseClick(cp->cmdOK, Qt::LeftButton);
    QCOMPARE(m_desktop->shown, plain({Changed}));
    // The same windows go on being used, with no restart in between, so the new password has to
    // count for the very next check.
    QVERIFY(QTest::qWaitForWindowActive(pw));

    // The old password must now fail. The refusal also empties the field for the word typed next.
    QTest::keyClicks(pw->txtPassword, QStringLiteral("confettia"));
    QTest::keyClick(pw->txtPassword, Qt::Key_Return);
    QCOMPARE(m_desktop->shown, plain({Changed, WrongPassword}));
    QTest::keyClicks(pw->txtPassword, QStringLiteral("nuova"));
    QTest::keyClick(pw->txtPassword, Qt::Key_Return);
    // Still the two boxes from before, so the new password was accepted without one.
    QCOMPARE(m_desktop->shown.size(), 2);
    QVERIFY(avvio->isVisible());
    QVERIFY(!pw->isVisible());
}

void TestPasswordWindows::changeFailureKeepsEverything_data()
{
    QTest::addColumn<bool>("unreadable"); // else: readable but cannot be written
    QTest::newRow("stored value is not hexadecimal") << true;
    QTest::newRow("store cannot be written") << false;
}

void TestPasswordWindows::changeFailureKeepsEverything()
{
    QFETCH(bool, unreadable);
    QByteArray before;
    QString storePath;
    if (unreadable) {
        // The extra first line lets the final comparison show that text outside the stored value
        // survives a failed change as well.
        before = "; copia\r\n" + storeWithValue("79B1AEC34A5455238G");
        storePath = m_folder->write(StoreName, before);
    } else {
        before = "; copia\r\n" + storeWith(QStringLiteral("CONFETTIA"));
        const QString deep = unwritableStoreFolder(m_folder->path(), before);
        // An empty result means that no such folder could be made here, so the row is skipped
        // instead of failing.
        if (deep.isEmpty())
            QSKIP("this system's path limit cannot make a store that is readable but not writable");
        // The windows already exist, so this row also relies on the store path being looked up
        // when OK is pressed. With a path kept from init, the change would succeed.
        ProgramFolder::setPath(deep);
        storePath = PasswordStore::storePath();
    }

    openChange();
    fillChange(QStringLiteral("confettia"), QStringLiteral("nuova"), QStringLiteral("nuova"));
    QTest::mouseClick(cp->cmdOK, Qt::LeftButton);
    QCOMPARE(m_desktop->shown, plain({ChangeError}));
    QVERIFY(cp->isVisible());
    QVERIFY(!pw->isVisible());
    // All three texts stay and OK remains enabled, since nothing typed was wrong.
    QCOMPARE(cp->txtPasswordOld->text(), QStringLiteral("confettia"));
    QCOMPARE(cp->txtPasswordNew->text(), QStringLiteral("nuova"));
    QCOMPARE(cp->txtConferma->text(), QStringLiteral("nuova"));
    QVERIFY(cp->cmdOK->isEnabled());

    // Opened by path because the unwritable store lies outside the place that store() reads.
    QFile file(storePath);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), before);
    // Only a readable store can be asked which password it holds: the old one must still match and
    // the new one must not.
    if (!unreadable) {
        QCOMPARE(PasswordStore::CheckPassword(QStringLiteral("confettia")), PasswordStore::Check::Match);
        QCOMPARE(PasswordStore::CheckPassword(QStringLiteral("nuova")), PasswordStore::Check::NoMatch);
    }
}

void TestPasswordWindows::chiudiReturnsToEmptyPasswordField()
{
    showPassword();
    // Text left behind in the password field must be gone on return, so something has to be there
    // first.
    QTest::keyClicks(pw->txtPassword, QStringLiteral("scritto prima"));
    QVERIFY(pw->cmdOK->isEnabled());
    QTest::mouseClick(pw->btnCambiaPassword, Qt::LeftButton);
    QVERIFY(QTest::qWaitForWindowActive(cp));
    // A valid change, typed but not confirmed with OK. Chiudi must drop it, which the store
    // comparison below proves.
    fillChange(QStringLiteral("confettia"), QStringLiteral("nuova"), QStringLiteral("nuova"));

    // The roles are swapped against changeWindowOpensEmpty: here the change window is watched and
    // the password window must already be visible.
    HideOrder order(cp, pw);
    QTest::mouseClick(cp->cmdEsci, Qt::LeftButton);
    QVERIFY(!cp->isVisible());
    QVERIFY(pw->isVisible());
    QVERIFY(order.otherVisibleAtHide);
    QCOMPARE(pw->txtPassword->text(), QString());
    QVERIFY(!pw->cmdOK->isEnabled());
    QCOMPARE(pw->focusWidget(), pw->txtPassword);
    QVERIFY(m_desktop->shown.isEmpty());
    QCOMPARE(store(), storeWith(QStringLiteral("CONFETTIA")));
    QVERIFY(!programEnded());
}

// Generates main() with a QApplication, which the widgets need. The moc file is included below
// because a class with Q_OBJECT is defined in this .cpp and not in a header.
QTEST_MAIN(TestPasswordWindows)
#include "tst_passwordwindows.moc"
