/*
 * Declares a bare QWidget subclass with just a constructor.
 */
#pragma once
#include <QWidget>

class TfrmAlbum : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmAlbum(QWidget *parent = nullptr);
};
