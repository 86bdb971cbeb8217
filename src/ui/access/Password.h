#pragma once
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

// The access password window: the program's main window and the first one shown. Only the
// correct password leads on to the start window; from here the password can also be changed.
class TfrmPassword : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmPassword(QWidget *parent = nullptr);

    QLabel *imgLogo;
    QLabel *lblRigo05;
    QLineEdit *txtPassword;
    QWidget *effPassword;
    QPushButton *cmdOK;
    QPushButton *cmdEsci;
    QPushButton *btnCambiaPassword;

    // Checks the typed password against the store: what "OK" and Enter do.
    void cmdOKClick();
    void cmdEsciClick();
    void btnCambiaPasswordClick();

protected:
    void showEvent(QShowEvent *event) override;
    // However the window is closed, the program ends.
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool hasPassword() const;
    void updateOK();
};
