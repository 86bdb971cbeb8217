/*
 * Stands in as the program's desktop from construction to destruction. Yes/no questions go to the
 * goal's rule and save dialogs get the stored path; the other calls print a line through one
 * helper and return at once, so the run goes on.
 */
#include "BenchDesktop.h"

#include <cstdio>

using namespace confettia;

namespace bench {
namespace {
void unexpected(const char *what, const QString &text)
{
    std::fprintf(stderr, "benchmark: unexpected %s: %s\n", what, qPrintable(text));
}
} // namespace

BenchDesktop::BenchDesktop(std::function<bool(const QString &)> answer) : m_answer(std::move(answer))
{
    // Windows may call this object from here on, so declare it before them, as the editor goals
    // do, and it is destroyed after them.
    Desktop::install(this);
}

BenchDesktop::~BenchDesktop()
{
    // Leaves no desktop installed rather than the previous one, so lifetimes of two instances must
    // not overlap.
    Desktop::install(nullptr);
}

void BenchDesktop::showNotice(NoticeKind, const QString &text)
{
    unexpected("message", text);
}

bool BenchDesktop::askYesNo(const QString &text, DefaultAnswer)
{
    // The rule must be callable: an empty std::function throws here.
    return m_answer(text);
}

void BenchDesktop::showPlainMessage(const QString &text)
{
    unexpected("message", text);
}

QString BenchDesktop::openFileName(const FileDialogRequest &request)
{
    unexpected("open dialog", request.title);
    return {};
}

QString BenchDesktop::saveFileName(const FileDialogRequest &request)
{
    // With no path set, the dialog is reported and the empty path still returned.
    if (m_saveFile.isEmpty())
        unexpected("save dialog", request.title);
    return m_saveFile;
}

QString BenchDesktop::folderName(const FileDialogRequest &request)
{
    unexpected("folder dialog", request.title);
    return {};
}

void BenchDesktop::openUrl(const QUrl &url)
{
    unexpected("shell open", url.toString());
}

Result<Desktop::PrintAnswer> BenchDesktop::print(const PrintDocument &)
{
    unexpected("print dialog", QString());
    return PrintAnswer::Cancelled;
}

Status BenchDesktop::preview(const PrintDocument &)
{
    unexpected("print preview", QString());
    return {};
}

} // namespace bench
