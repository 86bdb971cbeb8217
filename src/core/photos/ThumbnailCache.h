#pragma once
#include "core/editor/PreviewCache.h"
#include "core/photos/Thumbnail.h"

#include <QFile>
#include <QHash>
#include <QMutex>
#include <QString>

#include <memory>
#include <optional>

namespace confettia {

// The thumbnails of one album kept on the disk, beside its photos, so that a copy of the program
// folder carries them. Each is kept with the size and modification time its photo had, and given
// only while the photo still has them. It holds nothing of the user's: a missing, damaged or
// outdated file or entry is made again without a word, and a file that cannot be written only
// means that thumbnails are not kept. Safe to use from several threads at once.
//
// The file is a log that only grows, so that keeping one more thumbnail never rewrites the others:
//   8 bytes "CFPROV01", then entries of a 48-byte header and the thumbnail's JPEG bytes.
//   Header, little-endian: "PRV1"; position (int32); photo size (int64); photo modification time
//   (int64, ms since the epoch); orientation (uint8) and 3 zero bytes; crop x, y, width, height
//   (uint16 each); JPEG length (uint32); CRC-32 of the JPEG bytes; CRC-32 of the header's first 44
//   bytes.
// A later entry for a position replaces the earlier ones. Opening reads the headers only and keeps
// an index of them (under 100 bytes a card); a thumbnail's bytes are read when it is asked for and
// checked against their CRC then. Everything from the first broken header on is cut off. When the
// replaced entries outnumber the others, opening writes the file anew without them.
//
// A pass over many cards (an export) holds the writes: while it does, the entries stored wait in
// memory, are given from there, and go to the file in one write when the last hold ends (or when
// they reach HeldBytes), rather than one write each.
class ThumbnailCache
{
public:
    // Album_Fotografico/Provini/<album name>.cache in the program folder: in a folder of its own,
    // so it can never be taken for a photo or an album.
    static QString pathFor(const QString &albumName);

    // The one cache of the file at `path` in this program: a contact sheet and an export of the
    // same album share it, rather than append to one file each unaware of the other.
    static std::shared_ptr<ThumbnailCache> shared(const QString &path);

    // The most bytes of held entries kept in memory before they are written all the same.
    static constexpr qsizetype HeldBytes = 16 * 1024 * 1024;

    // The file is opened (made, checked, compacted) on first use.
    explicit ThumbnailCache(QString path);
    // Writes the entries still held.
    ~ThumbnailCache();
    ThumbnailCache(const ThumbnailCache &) = delete;
    ThumbnailCache &operator=(const ThumbnailCache &) = delete;

    // The thumbnail kept for card `position`, when it was made from a photo with `photo`'s stamp.
    std::optional<StoredThumbnail> find(int position, const FileStamp &photo);
    // Keeps the thumbnail of card `position` made from a photo with `photo`'s stamp. A failure to
    // write leaves the cache as it was.
    void store(int position, const FileStamp &photo, const StoredThumbnail &thumbnail);

    // Holds the writes until as many releases came (see above). A held entry that cannot be written
    // in the end is not kept, as a single one would not be.
    void holdWrites();
    void releaseWrites();

private:
    struct Slot
    {
        qint64 offset = 0; // of the header, in the file or, while held, in m_held
        bool held = false;
        qint64 photoSize = 0;
        qint64 photoModified = 0;
        quint32 length = 0;
        quint32 checksum = 0;
        int orientation = 1;
        QRect crop;
    };
    void openFile();
    void readIndex();
    bool compact();
    void writeHeld();

    QMutex m_lock;
    QString m_path;
    QFile m_file;
    bool m_opened = false;
    bool m_writable = false;
    qint64 m_end = 0; // where the next entry goes
    QHash<int, Slot> m_index;
    int m_replaced = 0; // entries in the file that no longer count
    int m_holds = 0;
    QByteArray m_held; // entries waiting to be written, as the file will hold them
};

} // namespace confettia
