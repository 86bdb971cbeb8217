#pragma once
#include "core/photos/PhotoFacts.h"
#include "core/system/Result.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <utility>

namespace confettia {

// Turns the JPEG, Bitmap and RAW files of a folder (not its subfolders) into cards appended to an
// album, one step at a time so that a window can show progress and stop between photos.
//
// First every file's facts are read from its head (nothing is decoded); then the files are put in
// shooting order, then by name, and each becomes a card: title and identification code its base
// name, shooting date and camera from its EXIF tags (the date from the file's time when it has
// none), not selected. Its photo is stored first, byte for byte for a JPEG, converted as the
// editor's save converts for a Bitmap, the embedded preview for a RAW file (see RawPreview), and
// put on the disk; then the card is appended: after every step the album is a valid album whose
// every card has its photo. The cards appended are put on the disk together when the import ends,
// however it ends.
//
// A RAW file is left to the JPEG of the same base name beside it only when the two are one shot
// (see sameShot); a second camera's file of the same name is a photo of its own. A file already in
// the album is skipped: a card titled with its base name whose stored photo has the size this
// file's would have and begins with the same bytes.
class FolderImport
{
public:
    enum class Phase { Reading, Importing, Done };

    struct Summary
    {
        int added = 0;
        int skipped = 0;
        int fromRawPreview = 0;  // cards whose photo is a RAW file's embedded preview
        int rawWithJpegTwin = 0; // RAW files left to the JPEG of the same shot
        QStringList unreadable; // file names, in the order they were met
        int firstAdded = 0;     // position of the first card added; 0 when none
        bool cancelled = false;
        // Why the import stopped early: the album or the photo store could not be written.
        QString failure;
    };

    // The album is given by its file and by its name exactly as its photos are named.
    // Fails when the folder cannot be listed.
    static Result<FolderImport> open(const QString &folder, const QString &albumFile, const QString &albumName);

    // The files found, in the folder's listing order.
    int fileCount() const { return int(m_files.size()); }
    Phase phase() const { return m_phase; }
    // Steps done so far, out of 2 × fileCount(): one to read each file's facts, one to import it.
    int stepsDone() const;
    // The file the next step works on, and its number (from 1) within the phase.
    QString nextFileName() const;
    int nextFileNumber() const;
    // Files the current phase goes through.
    int phaseFileCount() const;

    // Runs one step. Returns the position of the card it added, or 0.
    int step();
    // Stops before the next step; what was added stays.
    void cancel();
    const Summary &summary() const { return m_summary; }

    // Whether a file name is one the import takes: a JPEG, a Bitmap or a RAW file by its extension.
    static bool takesFileName(const QString &fileName);

private:
    struct File
    {
        QString path;
        QString name;
        PhotoFacts facts;
    };

    FolderImport() = default;
    void readNext();
    void leaveRawFilesToTheirJpeg();
    int importNext();
    Status learnAlbum();
    bool alreadyStored(const std::pair<QString, qint64> &key, const std::function<QByteArray(qint64)> &firstBytes) const;
    void finish(QString failure = QString());

    QList<File> m_files;
    QString m_albumFile;
    QString m_albumName;
    Phase m_phase = Phase::Reading;
    // Cards appended and not yet put on the disk.
    bool m_cardsToSync = false;
    qsizetype m_next = 0;      // index in m_files during reading, in m_order during importing
    QList<qsizetype> m_order;  // files to import, in import order
    // Stored title and stored photo size of the album's cards, with their positions: what may
    // already be in the album.
    QHash<std::pair<QString, qint64>, QList<int>> m_known;
    Summary m_summary;
};

} // namespace confettia
