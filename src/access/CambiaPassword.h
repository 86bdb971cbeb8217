/*
 * Declares a QWidget subclass that adds only its own constructor.
 */
#pragma once
#include <QWidget>

class TfrmCambiaPassword : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmCambiaPassword(QWidget *parent = nullptr);
};
