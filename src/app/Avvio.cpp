/*
 * Sets up a bare widget under a fixed object name.
 */
#include "app/Avvio.h"

TfrmAvvio::TfrmAvvio(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmAvvio"));
}
