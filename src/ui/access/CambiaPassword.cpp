/*
 * Lets the user replace the access password through three masked fields. Typing feeds updateOK,
 * which opens the OK button once the three fields hold text; cmdOKClick then checks the old
 * password, compares the two new entries and stores the new one, stopping with a message at the
 * first step that fails. Both buttons' ways out end in close(), so closeEvent is the one place
 * that hands over to the password window. The same window object can be shown again, which is why
 * showEvent empties the fields.
 */
#include "ui/access/CambiaPassword.h"

#include "ui/access/Password.h"
#include "core/access/PasswordStore.h"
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

const QSize ClientSize(411, 418);
const QSize LogoSize(411, 150);

const QString WrongOldPassword = QStringLiteral("Attenzione: vecchia password errata.");
const QString NotConfirmed = QStringLiteral(
    "Attenzione: la nuova password non è stata confermata correttamente. "
    "E' necessario reinserire entrambi i valori.");
const QString Changed = QStringLiteral("Modifica della password completata con successo.");
const QString ChangeError = QStringLiteral(
    "Attenzione: si è verificato un errore durante la procedura di modifica della password. "
    "Si consiglia di reinstallare il software.");

// Label above, edit below; the rows share one left edge, centred in the window.
constexpr int RowLeft = 70;
// Tied to RowLeft and the window width: 411 - 271 = 140, and half of that is the left edge of 70.
constexpr int RowWidth = 271;
constexpr int EditHeight = 34;

QLineEdit *makePasswordEdit(QWidget *parent, const QString &name, const QString &accessibleName, int top)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setEchoMode(QLineEdit::Password);
    edit->setFont(namedFont(QStringLiteral("Verdana"), 14, true));
    edit->setGeometry(RowLeft, top, RowWidth, EditHeight);
    edit->setAccessibleName(accessibleName);
    return edit;
}

// The label starts 4 pixels left of its field and ends 4 pixels right of it (66 to 345 against 70
// to 341). The buddy must already exist, so the constructor makes the fields before the labels.
QLabel *makeRowLabel(QWidget *parent, const QString &name, const QString &text, int top, QLineEdit *buddy)
{
    QLabel *label = makeLabel(parent, name, text, QRect(RowLeft - 4, top, RowWidth + 8, 20),
                              namedFont(QStringLiteral("Verdana"), 10));
    label->setBuddy(buddy);
    return label;
}

} // namespace

TfrmCambiaPassword::TfrmCambiaPassword(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("frmCambiaPassword"));
    setWindowTitle(QStringLiteral(" Cambia password"));
    setFixedSize(ClientSize);
    InterfaceScaler::scaleWithInterface(this);
    fillBackground(this, Qt::white);

    imgLogo = makePicture(this, QStringLiteral("imgLogo"), QStringLiteral("logo_cambia_password"),
                          QRect(QPoint(0, 0), LogoSize));

    // Rows repeat every 62 pixels: the label at 160 is 20 high and ends at 180, its field runs
    // from 182 to 216, and the next label starts at 222.
    txtPasswordOld = makePasswordEdit(this, QStringLiteral("txtPasswordOld"), QStringLiteral("Vecchia password"), 182);
    txtPasswordNew = makePasswordEdit(this, QStringLiteral("txtPasswordNew"), QStringLiteral("Nuova password"), 244);
    txtConferma = makePasswordEdit(this, QStringLiteral("txtConferma"), QStringLiteral("Conferma nuova password"), 306);
    lblRigo05 = makeRowLabel(this, QStringLiteral("lblRigo05"), QStringLiteral("Vecchia password:"), 160, txtPasswordOld);
    lblRigo06 = makeRowLabel(this, QStringLiteral("lblRigo06"), QStringLiteral("Nuova password:"), 222, txtPasswordNew);
    lblRigo07 = makeRowLabel(this, QStringLiteral("lblRigo07"), QStringLiteral("Conferma nuova password:"), 284,
                             txtConferma);
    effPasswordOld = attachFocusFrame(txtPasswordOld, QStringLiteral("effPasswordOld"));
    effPasswordNew = attachFocusFrame(txtPasswordNew, QStringLiteral("effPasswordNew"));
    effConferma = attachFocusFrame(txtConferma, QStringLiteral("effConferma"));

    cmdEsci = new QPushButton(QStringLiteral("Chiudi"), this);
    cmdEsci->setObjectName(QStringLiteral("cmdEsci"));
    cmdEsci->setGeometry(20, 370, 120, 34);
    cmdEsci->setAccessibleName(cmdEsci->text());

    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    // Mirrors the other button's margin: 411 - 20 - 120 = 271, leaving 20 pixels on the right.
    cmdOK->setGeometry(ClientSize.width() - 20 - 120, 370, 120, 34);
    cmdOK->setAccessibleName(cmdOK->text());
    // The fields start empty, so OK stays closed until updateOK finds text in them.
    cmdOK->setEnabled(false);

    setTabOrder(txtPasswordOld, txtPasswordNew);
    setTabOrder(txtPasswordNew, txtConferma);
    setTabOrder(txtConferma, cmdOK);
    setTabOrder(cmdOK, cmdEsci);

    // Only the fields are filtered; Enter and Space on the buttons keep their usual effect.
    for (QLineEdit *edit : {txtPasswordOld, txtPasswordNew, txtConferma}) {
        edit->installEventFilter(this);
        connect(edit, &QLineEdit::textChanged, this, &TfrmCambiaPassword::updateOK);
    }
    connect(cmdOK, &QPushButton::clicked, this, &TfrmCambiaPassword::cmdOKClick);
    connect(cmdEsci, &QPushButton::clicked, this, &TfrmCambiaPassword::cmdEsciClick);
}

// A field holding nothing but spaces counts as empty, because the text is trimmed before the test.
void TfrmCambiaPassword::updateOK()
{
    cmdOK->setEnabled(!trimmed(txtPasswordOld->text()).isEmpty() && !trimmed(txtPasswordNew->text()).isEmpty()
                      && !trimmed(txtConferma->text()).isEmpty());
}

// The old password is checked first, so nothing about the new one is reported or stored until the
// old one matches.
void TfrmCambiaPassword::cmdOKClick()
{
    switch (PasswordStore::CheckPassword(txtPasswordOld->text())) {
    case PasswordStore::Check::Failure:
        // The check itself could not be done, so the typed text is left as it is.
        ShowPlainMessage(ChangeError);
        return;
    case PasswordStore::Check::NoMatch:
        ShowPlainMessage(WrongOldPassword);
        // Only the old password has to be typed again; the two new entries stay. Clearing also
        // fires textChanged, which closes OK through updateOK.
        txtPasswordOld->clear();
        txtPasswordOld->setFocus();
        return;
    case PasswordStore::Check::Match:
        break;
    }
    // Letter case counts here, although both spellings would be stored alike.
    if (trimmed(txtPasswordNew->text()) != trimmed(txtConferma->text())) {
        ShowPlainMessage(NotConfirmed);
        // Either entry may be the mistyped one, so both are emptied.
        txtPasswordNew->clear();
        txtConferma->clear();
        txtPasswordNew->setFocus();
        return;
    }
    if (!PasswordStore::StorePassword(txtPasswordNew->text())) {
        // The window stays open with its fields filled, so the user can try again or leave.
        ShowPlainMessage(ChangeError);
        return;
    }
    ShowPlainMessage(Changed);
    close();
}

void TfrmCambiaPassword::cmdEsciClick()
{
    close();
}

void TfrmCambiaPassword::showEvent(QShowEvent *event)
{
    // A spontaneous show comes from the window system, for example when a minimised window is
    // restored: position and typed text are then kept. Otherwise the window is centred and
    // emptied. With a size of 411 x 418 on a free area of 1920 x 1040 it moves to 959 - 205 = 754
    // and 519 - 208 = 311.
    if (!event->spontaneous()) {
        if (QScreen *s = screen())
            move(s->availableGeometry().center() - rect().center());
        txtPasswordOld->clear();
        txtPasswordNew->clear();
        txtConferma->clear();
    }
    QWidget::showEvent(event);
    txtPasswordOld->setFocus();
}

void TfrmCambiaPassword::closeEvent(QCloseEvent *event)
{
    event->accept();
    TfrmPassword *frmPassword = Windows::instance().frmPassword;
    if (!frmPassword)
        return;
    // Emptied before the switch, so the password window does not come back with the earlier text.
    frmPassword->txtPassword->clear();
    switchWindow(this, frmPassword);
    frmPassword->txtPassword->setFocus();
}

// Returning true swallows Enter, so it reaches neither the field nor the window. Other events go
// on to the base class, and a key release only refreshes the OK button.
bool TfrmCambiaPassword::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyRelease) {
        updateOK();
    } else if (isEnterKey(event)) {
        // Enter walks the three fields in a ring; it never presses OK here.
        if (watched == txtPasswordOld)
            txtPasswordNew->setFocus();
        else if (watched == txtPasswordNew)
            txtConferma->setFocus();
        else if (watched == txtConferma)
            txtPasswordOld->setFocus();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
