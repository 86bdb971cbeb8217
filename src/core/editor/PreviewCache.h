#pragma once
#include "core/editor/CardPhoto.h"
#include "core/editor/PhotoWorker.h"

#include <QFuture>
#include <QSize>
#include <QString>
#include <QStringList>

#include <vector>

namespace confettia {

// A card's photo file as the card editor reads it.
struct CardPhotoFile
{
    enum class State {
        Missing,    // no file: the card has no photo
        Unreadable, // a file that could not be read: it is kept, and never stored over
        Read,       // `photo` holds its bytes and its preview
    };
    State state = State::Missing;
    CardPhoto photo;
};

CardPhotoFile readCardPhotoFile(const QString &path, const QSize &previewFrame);

// What tells a file from the same file replaced since: its size and the time it was last written.
// Taken before the file is read, so that a file written while it is read never matches.
struct FileStamp
{
    bool isFile = false;
    qint64 size = 0;
    qint64 modified = 0; // ms since the epoch
    static FileStamp of(const QString &path);
    bool operator==(const FileStamp &) const = default;
};

// The photo files of the card on screen and of the cards a step leads to, decoded on one worker
// thread so that the step shows its photo at once. Each is held with the stamp its file had when
// it was read, and given only while the file still has that stamp, so a photo that another
// program replaced is read again. At most three are held, whatever the album's size.
class PreviewCache
{
public:
    static constexpr int MostHeld = 3;

    PreviewCache();
    ~PreviewCache();
    PreviewCache(const PreviewCache &) = delete;
    PreviewCache &operator=(const PreviewCache &) = delete;

    // The file at `path` with its preview fitted into `frame`, the same as readCardPhotoFile gives
    // now: the one held when its file is unchanged (waiting only for the rest of its decode when it
    // is under way), otherwise read here. What is read here is held too.
    CardPhotoFile read(const QString &path, const QSize &frame);
    // Begins decoding the files of `neighbours` that are not held, and drops every file but those
    // and `current`.
    void decodeAhead(const QString &current, const QStringList &neighbours, const QSize &frame);
    // Drops the file at `path`: the program has just written it, maybe within the time stamp's
    // resolution (two seconds on some removable drives), so its stamp could not tell.
    void forget(const QString &path);
    // Waits until every file asked for is decoded.
    void waitUntilReady();
    // The paths of the files held or under way.
    QStringList held() const;

private:
    struct Entry
    {
        QString path;
        QSize frame;
        FileStamp stamp;
        QFuture<CardPhotoFile> file;
    };
    std::vector<Entry>::iterator find(const QString &path, const QSize &frame);
    void drop(std::vector<Entry>::iterator at);

    std::vector<Entry> m_entries;
    // Last, so that it is gone, and its decode finished, before the files it was decoding for.
    PhotoWorker m_worker;
};

} // namespace confettia
