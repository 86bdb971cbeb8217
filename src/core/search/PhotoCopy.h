#pragma once
#include "core/search/ListedCards.h"
#include "core/store/Scheda.h"
#include "core/system/Desktop.h"
#include "core/system/Result.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace confettia {

// Copying the photos of listed cards into a folder the user chose (for a print lab, a client):
// each card's stored JPEG, byte for byte, under a name made from its code and title.

// One card's photo to copy.
struct PhotoToCopy
{
    // How the card is named to the user: "<code> - <title>".
    QString caption;
    // "<caption>.jpg", made fit to be a file name on Windows and Linux.
    QString fileName;
    // The card's file in the photo store; it may be missing.
    QString source;
};

// The card's caption as the contact sheet shows it (cardCaption in core/sheet/SheetCards.h).
QString photoCaption(const QString &code, const QString &title, int position);
// The copy's file name for a caption: "<caption>.jpg" with every character that a name cannot
// hold on Windows or Linux (\ / : * ? " < > | and control characters) as "_", dots and blanks at
// the end of the caption (which Windows would drop) as "_", "_" before a caption that Windows
// reads as a device (CON, NUL, COM1...), and the caption cut so that the name takes at most 255
// bytes in UTF-8, the limit of the usual file systems.
QString photoCopyFileName(const QString &caption);
// The photo of card `position` of album `albumName` (the name as the album's photos carry it).
PhotoToCopy photoToCopy(const TScheda &card, const QString &albumName, int position);

// The photos of a list's cards, row by row, read with one opening of the album file, when every
// card is still where the list found it with the line the list shows. None (and success) when the album was
// rewritten since the list was made (another copy of the program, a restored backup): the photos
// at those places may be other cards', and a lab would get photos nobody chose. Fails with the
// system's text when the album cannot be opened or read.
Result<std::optional<std::vector<PhotoToCopy>>> photosOfListedCards(const QString &albumPath, const QString &albumName,
                                                                    const ListedCards &cards);

// A photo whose copy failed: the card's caption and the system's text of why.
struct FailedPhotoCopy
{
    QString caption;
    QString reason;
    bool operator==(const FailedPhotoCopy &) const = default;
};

// What a copy run did.
struct PhotoCopyOutcome
{
    int copied = 0;
    // Photos not copied because a file of their name was there and the user kept it.
    int skipped = 0;
    // Captions of the cards without a photo in the photo store.
    QStringList withoutPhoto;
    QList<FailedPhotoCopy> failed;
};

// Asked when a file named `fileName` is already in the folder; true replaces it.
using ReplaceQuestion = std::function<bool(const QString &fileName)>;
// The question through the desktop; No, which keeps the file, is what Enter answers.
bool askToReplace(const QString &fileName);

// Copies each photo into `folder`, in order. A card without a photo is noted and gets no question.
// A file of the same name (a photo copied earlier, or by an earlier card of this run) is replaced
// only when `mayReplace` says so. Each copy is written through a temporary file that is put on the
// disk and renamed into place, so a failed copy leaves any file that was there as it was.
// `pulse`, when given, is called after each photo, so that a window can keep painting.
PhotoCopyOutcome copyPhotos(const std::vector<PhotoToCopy> &photos, const QString &folder,
                            const ReplaceQuestion &mayReplace = askToReplace, const std::function<void()> &pulse = {});

// The text of the notice at the end of a run: how many photos were copied and how many files were
// kept, then the cards without a photo and the cards whose photo could not be copied, by caption,
// each of the latter with the system's text in brackets.
QString photoCopySummary(const PhotoCopyOutcome &outcome);
// The kind of that notice: information when every photo was copied or kept by the user's choice,
// a warning when a card had no photo to copy or a copy failed.
NoticeKind photoCopyNoticeKind(const PhotoCopyOutcome &outcome);

} // namespace confettia
