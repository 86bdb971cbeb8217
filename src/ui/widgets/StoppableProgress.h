#pragma once
#include <QString>
#include <Qt>

#include <memory>

class QProgressDialog;
class QWidget;

namespace confettia {

class BackgroundJob;

// Sets up a progress dialog as every long job of the program shows it: `title`, "Annulla", shown at
// once and left open at its end until its owner closes it. Work on one window's album makes only
// that window wait (Qt::WindowModal); printing makes every window wait.
void setUpProgressDialog(QProgressDialog &dialog, const QString &title, const QString &objectName,
                         Qt::WindowModality modality = Qt::WindowModal);

// Runs `job` on its thread while a progress dialog over `owner`, set up as above with `title`, shows
// how far it is (steps of `total`, the line the job gives) and its "Annulla" cancels it. The
// window keeps painting meanwhile. Returns once the job has ended, however it ended.
void runWithProgress(QWidget *owner, BackgroundJob &job, const QString &title, int total);

// Long work that the person may stop: a small dialog over every window of the program, with a line
// saying how far the work is, a bar and "Annulla". It shows at once and stays until it is
// destroyed. Each update paints it and the windows under it and takes the person's clicks, so a
// press of "Annulla" (or Escape, or closing the dialog) is seen at the next update; the work itself
// decides what stopping means. The busy cursor shows while it lives.
class StoppableProgress
{
public:
    StoppableProgress(QWidget *owner, const QString &title, const QString &objectName);
    ~StoppableProgress();
    StoppableProgress(const StoppableProgress &) = delete;
    StoppableProgress &operator=(const StoppableProgress &) = delete;

    // Shows `text` and `done` of `total`; false once the person has asked to stop.
    bool update(const QString &text, int done, int total);

private:
    std::unique_ptr<QProgressDialog> m_dialog;
};

} // namespace confettia
