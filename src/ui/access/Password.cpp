/*
 * Asks for the access password and lets the user into the program. The button and the Enter key
 * both lead to cmdOKClick, which has the store check the typed text and then switches to the start
 * window, asks again or reports a read error. A second button switches to the window that changes
 * the password. Closing this window by any route passes through closeEvent and ends the program,
 * so moving to another window goes through switchWindow instead.
 */
#include "ui/access/Password.h"

#include "ui/access/CambiaPassword.h"
#include "core/access/PasswordStore.h"
#include "ui/start/Avvio.h"
#include "core/system/Messages.h"
#include "ui/app/Windows.h"
#include "core/store/Scheda.h"
#include "ui/widgets/InterfaceScaler.h"
#include "ui/widgets/Widgets.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

using namespace confettia;

namespace {

const QSize ClientSize(388, 405);
const QSize LogoSize(388, 190);

const QString WrongPassword = QStringLiteral("Attenzione: password errata.");
const QString ReadError = QStringLiteral(
    "Attenzione: si è verificato un errore durante la procedura di lettura della password. "
    "Si consiglia di reinstallare il software.");

} // namespace

TfrmPassword::TfrmPassword(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("frmPassword"));
    setWindowTitle(QStringLiteral("Confettia - Autenticazione"));
    setFixedSize(ClientSize);
    InterfaceScaler::scaleWithInterface(this);
    fillBackground(this, Qt::white);

    // The picture also names the password of the first access, the one the installation ships.
    imgLogo = makePicture(this, QStringLiteral("imgLogo"), QStringLiteral("logo_password"),
                          QRect(QPoint(0, 0), LogoSize));

    lblRigo05 = makeLabel(this, QStringLiteral("lblRigo05"), QStringLiteral("Immetti la password e premi OK."),
                          QRect(0, 218, ClientSize.width(), 24), namedFont(QStringLiteral("Verdana"), 11));
    lblRigo05->setAlignment(Qt::AlignCenter);

    // The edit and its OK button form one row, centred under the label.
    txtPassword = new QLineEdit(this);
    txtPassword->setObjectName(QStringLiteral("txtPassword"));
    txtPassword->setEchoMode(QLineEdit::Password);
    txtPassword->setFont(namedFont(QStringLiteral("Verdana"), 14, true));
    // The field covers 54 to 254 and OK covers 266 to 334, a gap of 12. The margins match: 54 on
    // the left and 388 - 334 = 54 on the right, so moving or widening one means adjusting the
    // other.
    txtPassword->setGeometry(54, 256, 200, 36);
    txtPassword->setAccessibleName(QStringLiteral("Password"));
    effPassword = attachFocusFrame(txtPassword, QStringLiteral("effPassword"));

    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setGeometry(266, 256, 68, 36);
    cmdOK->setAccessibleName(cmdOK->text());
    // Matches the empty field; updateOK opens the button as soon as there is text.
    cmdOK->setEnabled(false);

    cmdEsci = new QPushButton(QStringLiteral("Esci"), this);
    cmdEsci->setObjectName(QStringLiteral("cmdEsci"));
    cmdEsci->setGeometry(20, 352, 120, 34);
    cmdEsci->setAccessibleName(cmdEsci->text());

    btnCambiaPassword = new QPushButton(QStringLiteral("Cambia password"), this);
    btnCambiaPassword->setObjectName(QStringLiteral("btnCambiaPassword"));
    // Starts at 388 - 20 - 150 = 218, which leaves the same 20 pixel margin as the button on the
    // left.
    btnCambiaPassword->setGeometry(ClientSize.width() - 20 - 150, 352, 150, 34);
    btnCambiaPassword->setAccessibleName(btnCambiaPassword->text());

    setTabOrder(txtPassword, cmdOK);
    setTabOrder(cmdOK, cmdEsci);
    setTabOrder(cmdEsci, btnCambiaPassword);

    txtPassword->installEventFilter(this);
    connect(txtPassword, &QLineEdit::textChanged, this, &TfrmPassword::updateOK);
    connect(cmdOK, &QPushButton::clicked, this, &TfrmPassword::cmdOKClick);
    connect(cmdEsci, &QPushButton::clicked, this, &TfrmPassword::cmdEsciClick);
    connect(btnCambiaPassword, &QPushButton::clicked, this, &TfrmPassword::btnCambiaPasswordClick);
}

// Shared by the OK button's state and the Enter key, so both follow one rule: text made only of
// spaces is no password.
bool TfrmPassword::hasPassword() const
{
    return !trimmed(txtPassword->text()).isEmpty();
}

void TfrmPassword::updateOK()
{
    cmdOK->setEnabled(hasPassword());
}

// Reached from the button and directly from eventFilter. The store tells a wrong password from a
// failed check, and the two are handled differently below.
void TfrmPassword::cmdOKClick()
{
    switch (PasswordStore::CheckPassword(txtPassword->text())) {
    case PasswordStore::Check::Match:
        // The typed text stays: this window is not shown again during the run.
        switchWindow(this, Windows::instance().frmAvvio);
        break;
    case PasswordStore::Check::NoMatch:
        ShowPlainMessage(WrongPassword);
        // Clearing fires textChanged, so OK closes again until something is typed.
        txtPassword->clear();
        txtPassword->setFocus();
        break;
    case PasswordStore::Check::Failure:
        // The typed text was not judged, so it stays in the field for another try.
        ShowPlainMessage(ReadError);
        break;
    }
}

void TfrmPassword::cmdEsciClick()
{
    // Runs closeEvent, where the program is ended.
    close();
}

void TfrmPassword::btnCambiaPasswordClick()
{
    // Must not use close() here: closeEvent would end the program.
    switchWindow(this, Windows::instance().frmCambiaPassword);
}

void TfrmPassword::showEvent(QShowEvent *event)
{
    // Centres only when the program shows the window. A show coming from the window system, such
    // as restoring it from minimised, leaves it where the user had put it.
    if (!event->spontaneous()) {
        if (QScreen *s = screen())
            move(s->availableGeometry().center() - rect().center());
    }
    QWidget::showEvent(event);
    // Focus goes to the field on every show, including the return from the password change.
    txtPassword->setFocus();
}

void TfrmPassword::closeEvent(QCloseEvent *event)
{
    event->accept();
    // main turns off quitting on the last closed window, so accepting the event would not end the
    // event loop; the end has to be asked for here.
    endProgram();
}

bool TfrmPassword::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == txtPassword) {
        if (event->type() == QEvent::KeyRelease) {
            updateOK();
        } else if (isEnterKey(event)) {
            // Enter does not pass through the button, so its disabled state gives no protection
            // and the text is tested again. Enter on an empty field is swallowed without a
            // message.
            if (hasPassword())
                cmdOKClick();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
