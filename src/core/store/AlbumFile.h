#pragma once
#include "core/system/Result.h"
#include "core/store/Scheda.h"

#include <QFile>

#include <functional>
#include <memory>

namespace confettia {

// An album file opened for one operation: a flat sequence of 3551-byte cards with no header.
// Card positions are 1-based. The file closes when the object goes, whether the operation
// succeeded or not.
class AlbumFile
{
public:
    // Opens the file for reading and writing, creating it empty when it does not exist: for saving
    // a card from the editor, which may make the album.
    static Result<std::unique_ptr<AlbumFile>> OpenAlbumFile(const QString &path);
    // Opens an album that is there, never making one: a window that reads or marks an album deleted
    // or renamed meanwhile (by another copy of the program) says it cannot be read, rather than
    // showing it anew, empty. `Read` is enough to read cards; `Write` writes them too. A missing
    // album fails with the system's text for a missing file, as any album that cannot be opened.
    enum class Access { Read, Write };
    static Result<std::unique_ptr<AlbumFile>> OpenExisting(const QString &path, Access access = Access::Read);

    // Whole records only: a trailing fragment is not a card.
    int CardCount() const;
    // The same for the file at `path`, from its size alone, without opening it (0 when there is none).
    static int CardCountOf(const QString &path);
    Result<TScheda> ReadCard(int position);
    // Overwrites card `position` and puts it on the disk before returning.
    Status WriteCard(int position, const TScheda &card);
    // When a written card is put on the disk: before the write returns, or by a later PutOnDisk()
    // (many cards written in a row pay for one sync instead of one each).
    enum class Sync { Now, Later };
    // Writes at CardCount() + 1, over any trailing fragment, puts it on the disk as `sync` says and
    // returns the position.
    Result<int> AppendCard(const TScheda &card, Sync sync = Sync::Now);
    // Writes the mark "Seleziona foto" of card `position` ("Sì" when `selected`, else "No"): the
    // three bytes of its Segnala field and nothing else of the card or the file, put on the disk as
    // `sync` says.
    Status WriteMark(int position, bool selected, Sync sync = Sync::Now);
    // Puts every card written so far on the disk.
    Status PutOnDisk();

    // Reads cards 1..CardCount in order in large blocks; the visitor returns false to stop.
    Status forEachCard(const std::function<bool(int position, const TScheda &card)> &visit);

private:
    explicit AlbumFile(const QString &path);
    Status writeAt(qint64 offset, const TScheda &card, Sync sync = Sync::Now);
    QString failureText() const;
    QFile m_file;
};

} // namespace confettia
