/*
 * Constructs an empty widget that carries a fixed object name.
 */
#include "access/Password.h"

TfrmPassword::TfrmPassword(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmPassword"));
}
