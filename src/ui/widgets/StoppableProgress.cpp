#include "ui/widgets/StoppableProgress.h"

#include <QApplication>
#include <QProgressDialog>

namespace confettia {

StoppableProgress::StoppableProgress(QWidget *owner, const QString &title, const QString &objectName)
    : m_dialog(std::make_unique<QProgressDialog>(owner))
{
    m_dialog->setObjectName(objectName);
    m_dialog->setWindowTitle(title);
    m_dialog->setCancelButtonText(QStringLiteral("Annulla"));
    // Every window waits: a click in another one must not start more work halfway through this.
    m_dialog->setWindowModality(Qt::ApplicationModal);
    m_dialog->setMinimumDuration(0);
    m_dialog->setAutoClose(false);
    m_dialog->setAutoReset(false);
    m_dialog->setMinimumWidth(360);
    QApplication::setOverrideCursor(Qt::BusyCursor);
    m_dialog->show();
    QCoreApplication::processEvents();
}

StoppableProgress::~StoppableProgress()
{
    m_dialog->hide();
    QApplication::restoreOverrideCursor();
}

bool StoppableProgress::update(const QString &text, int done, int total)
{
    m_dialog->setLabelText(text);
    m_dialog->setRange(0, total);
    m_dialog->setValue(done);
    QCoreApplication::processEvents();
    return !m_dialog->wasCanceled();
}

} // namespace confettia
