/*
 * Declares a widget type whose one addition is a constructor.
 */
#pragma once
#include <QWidget>

class TfrmAvvio : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmAvvio(QWidget *parent = nullptr);
};
