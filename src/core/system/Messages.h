#pragma once
#include "core/system/Desktop.h"

namespace confettia {

// The three boxes every message of the program goes through. Texts are passed exactly as the
// windows hold them; the box shows "\r\n\r\n" and "\n\r\n\r" as one empty line.
void ShowNotice(NoticeKind kind, const QString &text);
// False only for No. A question whose Yes destroys something (deleting an album, replacing a file)
// has No as the button that Enter presses.
bool AskYesNo(const QString &text, DefaultAnswer defaultAnswer = DefaultAnswer::Yes);
// A failure no handler expected, shown as the general error handler shows it: an error box with
// the system's text.
void ShowUnexpectedFailure(const QString &systemText);
void ShowPlainMessage(const QString &text);
// A notice with a list of items below its text that may be too long for a box (see Desktop).
void ShowListNotice(NoticeKind kind, const QString &text, const QStringList &items);
// A question about such a list: `text` above it, `question` below (see Desktop).
bool AskYesNoOverList(const QString &text, const QStringList &items, const QString &question,
                      DefaultAnswer defaultAnswer = DefaultAnswer::No);

// Line breaks as a box shows them: CR LF, LF CR and lone CR become LF.
QString normalisedLineBreaks(const QString &text);

// The text shown when an album file cannot be opened, read or written.
extern const QString ArchiveAccessError;
// The text shown when a card chosen in a list or a grid is no longer in the album.
extern const QString CardGoneNotice;
// The text shown when an album cannot be read (deleted or renamed meanwhile, among others); %1: the
// system's text of the failure.
extern const QString AlbumNotReadable;

} // namespace confettia
