#pragma once
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

// Replaces the access password after the current one is given. Opens only from the password
// window and always returns to it, with its password field emptied.
class TfrmCambiaPassword : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmCambiaPassword(QWidget *parent = nullptr);

    QLabel *imgLogo;
    QLabel *lblRigo05;
    QLineEdit *txtPasswordOld;
    QLabel *lblRigo06;
    QLineEdit *txtPasswordNew;
    QLabel *lblRigo07;
    QLineEdit *txtConferma;
    QWidget *effPasswordOld;
    QWidget *effPasswordNew;
    QWidget *effConferma;
    QPushButton *cmdEsci;
    QPushButton *cmdOK;

    // Checks the old password, the confirmation, and stores the new password.
    void cmdOKClick();
    void cmdEsciClick();

protected:
    void showEvent(QShowEvent *event) override;
    // Closing, by "Chiudi" or after a successful change, brings back the password window.
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void updateOK();
};
