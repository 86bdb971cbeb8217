#include "ScriptedDesktop.h"

#include <QTest>

namespace confettia::test {

ScriptedDesktop::ScriptedDesktop()
{
    Desktop::install(this);
}

ScriptedDesktop::~ScriptedDesktop()
{
    Desktop::install(nullptr);
}

void ScriptedDesktop::clear()
{
    shown.clear();
    questionDefaults.clear();
    openRequests.clear();
    saveRequests.clear();
    opened.clear();
    unexpected.clear();
    m_yesNo.clear();
    m_openFiles.clear();
    m_saveFiles.clear();
}

bool ScriptedDesktop::allAnswered() const
{
    return unexpected.isEmpty() && m_yesNo.isEmpty() && m_openFiles.isEmpty() && m_saveFiles.isEmpty();
}

void ScriptedDesktop::showNotice(NoticeKind kind, const QString &text)
{
    shown << Shown{kind == NoticeKind::Warning ? Box::Warning : kind == NoticeKind::Error ? Box::Error : Box::Information, text};
}

bool ScriptedDesktop::askYesNo(const QString &text, DefaultAnswer defaultAnswer)
{
    shown << Shown{Box::Question, text};
    questionDefaults << defaultAnswer;
    if (m_yesNo.isEmpty()) {
        unexpected << QStringLiteral("question: ") + text;
        return false;
    }
    return m_yesNo.dequeue();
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

void ScriptedDesktop::openUrl(const QUrl &url)
{
    opened << url;
}

char *toString(const ScriptedDesktop::Shown &s)
{
    static const char *names[] = {"Warning", "Error", "Information", "Question", "Plain"};
    return QTest::toString(QStringLiteral("%1: %2").arg(QLatin1String(names[int(s.box)]), s.text));
}

} // namespace confettia::test
