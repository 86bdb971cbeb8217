/*
 * Builds an empty widget and gives it an object name.
 */
#include "store/CreaAlbum.h"

TfrmCreaAlbum::TfrmCreaAlbum(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmCreaAlbum"));
}
