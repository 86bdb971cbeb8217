#pragma once
#include "core/system/Result.h"

#include <QString>

namespace confettia {

// Folders of the program folder that hold the cards' photos and the attached files.
inline const QString PhotoStoreFolder = QStringLiteral("Album_Fotografico");
inline const QString AttachmentStoreFolder = QStringLiteral("Documenti_Allegati");

// The photo of card `position` of album `albumName`: Album_Fotografico/<name>_Foto_<position>.jpg.
// The name is used exactly as the album file has it: trimming it would give albums " x" and "x"
// the same photo files, and saving a card of one would replace a photo of the other.
QString PhotoPath(const QString &albumName, int position);
// The card position whose photo PhotoPath names `fileName` (a name in the photo store, without its
// folder) for album `albumName`; 0 when it names none, exactly as PhotoPath writes it.
int photoPositionOf(const QString &albumName, const QString &fileName);
// The stored copy of an attached file. Only the name's last part is used (after any / or \), so a
// name read from an album can never point outside the attachment store; a name that has no file
// part left (empty, or only dots and blanks such as "." and "..") gives an empty path.
QString AttachmentPath(const QString &fileName);
// The file-name part of a path as AttachmentPath keeps it (empty when there is none).
QString attachmentFileName(const QString &fileName);

// Makes sure a folder of the program folder exists, with any missing parent. A failure comes back
// with the system's text.
Status ensureStoreFolder(const QString &folderName);

} // namespace confettia
