/*
 * Builds an empty widget whose only setup is its object name.
 */
#include "store/ApriAlbum.h"

TfrmApriAlbum::TfrmApriAlbum(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmApriAlbum"));
}
