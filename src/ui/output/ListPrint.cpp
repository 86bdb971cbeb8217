/*
 * Fills a copy of the stored list template and sends it to the desktop's print dialog. Filling and
 * printing share one Status, so a single notice at the end reports whichever step failed.
 */
#include "ui/output/ListPrint.h"

#include "core/output/ListReport.h"
#include "core/output/PreparedReport.h"
#include "core/system/Desktop.h"
#include "core/system/Messages.h"

namespace confettia {

void printList(const QString &title, const QStringList &lines)
{
    Report report = listReportTemplate();
    Status done = fillListReport(report, title, lines);
    if (done) {
        const Result<Desktop::PrintAnswer> printed = Desktop::instance().print(prepareReport(report));
        if (!printed)
            done = Status::failure(printed.error());
    }
    if (!done)
        ShowNotice(NoticeKind::Error, done.error());
}

} // namespace confettia
