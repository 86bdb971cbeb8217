/*
 * Declares a plain QWidget subclass that adds only a constructor.
 */
#pragma once
#include <QWidget>

class TfrmApriAlbum : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmApriAlbum(QWidget *parent = nullptr);
};
