/*
 * Keeps the one installed desktop and supplies the list fallbacks, which fold the items into the
 * text for showNotice() or askYesNo().
 */
#include "core/system/Desktop.h"

#include <QtGlobal>

namespace confettia {

namespace {
Desktop *installed = nullptr;
}

Desktop::~Desktop() = default;

void Desktop::showListNotice(NoticeKind kind, const QString &text, const QStringList &items)
{
    showNotice(kind, noticeWithItems(text, items));
}

bool Desktop::askYesNoOverList(const QString &text, const QStringList &items, const QString &question,
                               DefaultAnswer defaultAnswer)
{
    // Items a and b give text, a, b, an empty line, then the question.
    return askYesNo(noticeWithItems(text, items) + QStringLiteral("\r\n\r\n") + question, defaultAnswer);
}

QString Desktop::noticeWithItems(const QString &text, const QStringList &items)
{
    QString whole = text;
    for (const QString &item : items)
        whole += QStringLiteral("\r\n") + item;
    return whole;
}

Desktop &Desktop::instance()
{
    // install() must come first with a non-null desktop.
    Q_ASSERT_X(installed, "Desktop::instance", "no desktop installed");
    return *installed;
}

void Desktop::install(Desktop *desktop)
{
    // The previous desktop is not deleted; it remains its caller's.
    installed = desktop;
}

} // namespace confettia
