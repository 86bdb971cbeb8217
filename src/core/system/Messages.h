#pragma once
#include "core/system/Desktop.h"

namespace confettia {

// The three boxes every message of the program goes through. Texts are passed exactly as the
// windows hold them; the box shows "\r\n\r\n" and "\n\r\n\r" as one empty line.
void ShowNotice(NoticeKind kind, const QString &text);
bool AskYesNo(const QString &text); // false only for No
void ShowPlainMessage(const QString &text);

// Line breaks as a box shows them: CR LF, LF CR and lone CR become LF.
QString normalisedLineBreaks(const QString &text);

// The text shown when an album file cannot be opened, read or written.
extern const QString ArchiveAccessError;

} // namespace confettia
