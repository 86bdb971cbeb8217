/*
 * Stands in for the real desktop during a test, so that program code asking for a box, a dialog or
 * a print job gets a scripted reply at once. Each call is first recorded in a public list and
 * then, where a reply is due, takes the oldest entry of its queue. An empty queue adds a line to
 * `unexpected` and gives a harmless default instead of blocking. Confirmed print jobs really run,
 * into a PDF in memory. Tests queue their answers before the code under test runs and check
 * allAnswered() afterwards.
 */
#include "ScriptedDesktop.h"

#include "core/system/PrintDocument.h"

#include <QBuffer>
#include <QPdfWriter>
#include <QTest>

#include <utility>

namespace confettia::test {

ScriptedDesktop::ScriptedDesktop()
{
    Desktop::install(this);
}

ScriptedDesktop::~ScriptedDesktop()
{
    Desktop::install(nullptr);
}

// Drops both the records and the answers still queued, so a test can start a new phase; `printDpi`
// keeps its value.
void ScriptedDesktop::clear()
{
    shown.clear();
    questionDefaults.clear();
    openRequests.clear();
    saveRequests.clear();
    folderRequests.clear();
    opened.clear();
    unexpected.clear();
    m_yesNo.clear();
    m_openFiles.clear();
    m_saveFiles.clear();
    m_folders.clear();
    prints.clear();
    m_prints.clear();
    m_stopDuring = 0;
    m_previews.clear();
}

// Only reports: the test has to check the result itself. An answer left over counts as much as a
// missing one, since it means that an expected question never came.
bool ScriptedDesktop::allAnswered() const
{
    return unexpected.isEmpty() && m_yesNo.isEmpty() && m_openFiles.isEmpty() && m_saveFiles.isEmpty() && m_folders.isEmpty()
           && m_prints.isEmpty() && m_previews.isEmpty();
}

namespace {
ScriptedDesktop::Box boxOf(NoticeKind kind)
{
    using Box = ScriptedDesktop::Box;
    return kind == NoticeKind::Warning ? Box::Warning : kind == NoticeKind::Error ? Box::Error : Box::Information;
}
} // namespace

void ScriptedDesktop::showNotice(NoticeKind kind, const QString &text)
{
    shown << Shown{boxOf(kind), text, {}};
}

void ScriptedDesktop::showListNotice(NoticeKind kind, const QString &text, const QStringList &items)
{
    shown << Shown{boxOf(kind), text, items};
}

bool ScriptedDesktop::askYesNo(const QString &text, DefaultAnswer defaultAnswer)
{
    shown << Shown{Box::Question, text};
    return answerQuestion(text, defaultAnswer);
}

bool ScriptedDesktop::askYesNoOverList(const QString &text, const QStringList &items, const QString &question,
                                       DefaultAnswer defaultAnswer)
{
    shown << Shown{Box::Question, text, items, question};
    return answerQuestion(text, defaultAnswer);
}

// Shared by both kinds of question. `questionDefaults` grows even when no answer is queued, so it
// stays in step with the Question entries of `shown`.
bool ScriptedDesktop::answerQuestion(const QString &text, DefaultAnswer defaultAnswer)
{
    questionDefaults << defaultAnswer;
    if (m_yesNo.isEmpty()) {
        unexpected << QStringLiteral("question: ") + text;
        return false;
    }
    // Taken off the queue before `meanwhile` runs, so a question asked from inside it gets the
    // next answer and not this one again.
    const YesNo answer = m_yesNo.dequeue();
    if (answer.meanwhile)
        answer.meanwhile();
    return answer.yes;
}

void ScriptedDesktop::showPlainMessage(const QString &text)
{
    shown << Shown{Box::Plain, text};
}

QString ScriptedDesktop::openFileName(const FileDialogRequest &request)
{
    openRequests << request;
    if (m_openFiles.isEmpty()) {
        unexpected << QStringLiteral("open dialog: ") + request.title;
        return {};
    }
    return m_openFiles.dequeue();
}

QString ScriptedDesktop::saveFileName(const FileDialogRequest &request)
{
    saveRequests << request;
    if (m_saveFiles.isEmpty()) {
        unexpected << QStringLiteral("save dialog: ") + request.title;
        return {};
    }
    return m_saveFiles.dequeue();
}

QString ScriptedDesktop::folderName(const FileDialogRequest &request)
{
    folderRequests << request;
    if (m_folders.isEmpty()) {
        unexpected << QStringLiteral("folder dialog: ") + request.title;
        return {};
    }
    return m_folders.dequeue();
}

void ScriptedDesktop::openUrl(const QUrl &url)
{
    opened << url;
}

// Fills in what is known before any painting; `sheets` and `pdf` stay empty until print() or
// preview() adds them.
ScriptedDesktop::PrintRequest ScriptedDesktop::request(const PrintDocument &document, bool preview) const
{
    PrintRequest r;
    r.preview = preview;
    r.documentName = document.documentName();
    r.pageCount = document.pageCount();
    for (int i = 0; i < r.pageCount; ++i)
        r.layouts << document.pageLayout(i);
    return r;
}

// Every path appends exactly one entry to `prints`, whether the job is unanswered, cancelled,
// failed or printed.
Result<Desktop::PrintAnswer> ScriptedDesktop::print(const PrintDocument &document)
{
    PrintRequest r = request(document, false);
    if (m_prints.isEmpty()) {
        unexpected << QStringLiteral("print dialog: ") + r.documentName;
        prints << r;
        return PrintAnswer::Cancelled;
    }
    const Result<PrintAnswer> answer = m_prints.dequeue();
    // A failed result holds no value, so it is tested before being dereferenced. Neither a failure
    // nor a cancelled dialog paints anything.
    if (!answer || *answer != PrintAnswer::Printed) {
        prints << r;
        return answer;
    }
    // The dialog confirmed: the job as the program runs it, with "Annulla" where the script says.
    const int stopDuring = std::exchange(m_stopDuring, 0);
    PrintJobSteps steps;
    QList<int> painted;
    // Sheets count from 1 and pages from 0. With a stop during sheet 2, sheets 1 and 2 pass and
    // are noted as pages 0 and 1, then sheet 3 is refused; 0 means no stop.
    steps.beforeSheet = [&painted, stopDuring](int sheet, int) {
        if (stopDuring > 0 && sheet > stopDuring)
            return false;
        painted << sheet - 1;
        return true;
    };
    steps.withdraw = [this] { return m_printerWithdraws; };
    Result<PrintedSheets> job = PrintedSheets();
    {
        // The buffer writes straight into `r.pdf`. The writer is declared after it and so is
        // destroyed first, and both are gone before `r` is copied into `prints`.
        QBuffer buffer(&r.pdf);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter printer(&buffer);
        printer.setResolution(printDpi);
        job = paintSheets(document, printer, {}, steps);
    }
    // Pictures are made only of the pages let through above, so a stopped job shows just the
    // sheets it reached.
    for (int page : painted)
        r.sheets << renderPage(document, page, printDpi);
    if (!job) {
        prints << r;
        return Result<PrintAnswer>::failure(job.error());
    }
    r.withdrawn = job->withdrawn;
    prints << r;
    return tellPrintEnd(*job);
}

// Without a queued answer the preview counts as shown and closed, but no sheets are kept. With
// one, the sheets are rendered even if the queued status is a failure.
Status ScriptedDesktop::preview(const PrintDocument &document)
{
    PrintRequest r = request(document, true);
    if (m_previews.isEmpty()) {
        unexpected << QStringLiteral("preview: ") + r.documentName;
        prints << r;
        return {};
    }
    for (int i = 0; i < r.pageCount; ++i)
        r.sheets << renderPage(document, i, printDpi);
    prints << r;
    return m_previews.dequeue();
}

char *toString(const ScriptedDesktop::Shown &s)
{
    // Indexed by the value of Box, so the order must follow that enumeration.
    static const char *names[] = {"Warning", "Error", "Information", "Question", "Plain"};
    QString text = QStringLiteral("%1: %2").arg(QLatin1String(names[int(s.box)]), s.text);
    if (!s.items.isEmpty())
        text += QStringLiteral(" [%1 items: %2]").arg(s.items.size()).arg(s.items.join(QStringLiteral(" | ")));
    if (!s.question.isEmpty())
        text += QStringLiteral(" ") + s.question;
    return QTest::toString(text);
}

} // namespace confettia::test
