#include "editor/Album.h"

TfrmAlbum::TfrmAlbum(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmAlbum"));
}
