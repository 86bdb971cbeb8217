/*
 * Offers two ways to show progress with a cancel button. runWithProgress() waits in a local event
 * loop while a job reports by signals; StoppableProgress serves work done in the caller's own
 * loop, which must call update() regularly and stop when it returns false.
 */
#include "ui/widgets/StoppableProgress.h"

#include "core/system/BackgroundJob.h"

#include <QApplication>
#include <QEventLoop>
#include <QProgressDialog>

namespace confettia {

void setUpProgressDialog(QProgressDialog &dialog, const QString &title, const QString &objectName,
                         Qt::WindowModality modality)
{
    dialog.setObjectName(objectName);
    dialog.setWindowTitle(title);
    dialog.setCancelButtonText(QStringLiteral("Annulla"));
    dialog.setWindowModality(modality);
    dialog.setMinimumDuration(0);
    // Reaching the maximum must neither hide nor reset the dialog, as the work may not be over
    // yet.
    dialog.setAutoClose(false);
    dialog.setAutoReset(false);
    dialog.setMinimumWidth(420);
}

void runWithProgress(QWidget *owner, BackgroundJob &job, const QString &title, int total)
{
    QProgressDialog progress(owner);
    setUpProgressDialog(progress, title, QStringLiteral("dlgAvanzamento"));
    progress.setRange(0, total);
    progress.setValue(0);
    QEventLoop loop;
    QObject::connect(&job, &BackgroundJob::progressed, &progress, [&progress](int done, int, const QString &text) {
        progress.setValue(done);
        progress.setLabelText(text);
    });
    QObject::connect(&progress, &QProgressDialog::canceled, &job, &BackgroundJob::cancel);
    QObject::connect(&job, &BackgroundJob::finished, &loop, &QEventLoop::quit);
    job.start();
    // Quitting a loop that is not yet running has no effect, so entering it after the job has
    // already finished could wait forever.
    if (job.isRunning())
        loop.exec();
    job.wait();
}

StoppableProgress::StoppableProgress(QWidget *owner, const QString &title, const QString &objectName)
    : m_dialog(std::make_unique<QProgressDialog>(owner))
{
    // Every window waits: a click in another one must not start more work halfway through this.
    setUpProgressDialog(*m_dialog, title, objectName, Qt::ApplicationModal);
    QApplication::setOverrideCursor(Qt::BusyCursor);
    m_dialog->show();
    // The caller's work holds up the event loop, so the dialog is painted only when events are
    // processed here and in update().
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
    // The range comes first, since a value outside the current one is ignored.
    m_dialog->setRange(0, total);
    m_dialog->setValue(done);
    QCoreApplication::processEvents();
    return !m_dialog->wasCanceled();
}

} // namespace confettia
