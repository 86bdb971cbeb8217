/*
 * Declares a plain QWidget subclass that adds only a constructor.
 */
#pragma once
#include <QWidget>

class TfrmCreaAlbum : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmCreaAlbum(QWidget *parent = nullptr);
};
