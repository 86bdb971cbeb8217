/*
 * Reads and writes an album as a plain run of equal-sized card records without a header: card n
 * starts at byte (n - 1) * TScheda::Size, and the number of cards follows from the file's size.
 * Objects come from the two opening functions, which hand one back only once its file is open.
 * Writes reach the disk before returning unless Sync::Later is passed; the caller then ends the
 * series with PutOnDisk.
 */
#include "core/store/AlbumFile.h"

#include "core/system/FileSync.h"

#include <QByteArray>
#include <QFileInfo>

#include <algorithm>
#include <cstring>
#include <memory>

namespace confettia {

AlbumFile::AlbumFile(const QString &path) : m_file(path) {}

Result<std::unique_ptr<AlbumFile>> AlbumFile::OpenAlbumFile(const QString &path)
{
    std::unique_ptr<AlbumFile> album(new AlbumFile(path));
    // ReadWrite makes a missing file, so a mistyped path here yields a new empty album;
    // OpenExisting is the one that refuses it.
    if (path.isEmpty() || !album->m_file.open(QIODevice::ReadWrite))
        return Result<std::unique_ptr<AlbumFile>>::failure(album->m_file.errorString());
    return Result<std::unique_ptr<AlbumFile>>(std::move(album));
}

Result<std::unique_ptr<AlbumFile>> AlbumFile::OpenExisting(const QString &path, Access access)
{
    std::unique_ptr<AlbumFile> album(new AlbumFile(path));
    // ReadOnly already fails on a missing file, but ReadWrite would create it, hence ExistingOnly
    // for writing.
    const QIODevice::OpenMode mode =
        access == Access::Read ? QIODevice::ReadOnly : QIODevice::ReadWrite | QIODevice::ExistingOnly;
    if (path.isEmpty() || !album->m_file.open(mode))
        return Result<std::unique_ptr<AlbumFile>>::failure(album->m_file.errorString());
    return Result<std::unique_ptr<AlbumFile>>(std::move(album));
}

QString AlbumFile::failureText() const
{
    return m_file.errorString();
}

int AlbumFile::CardCount() const
{
    // The division drops an incomplete record at the end: two and a half records count as 2, and
    // AppendCard then writes card 3 over the half.
    return int(m_file.size() / TScheda::Size);
}

int AlbumFile::CardCountOf(const QString &path)
{
    const QFileInfo file(path);
    return file.isFile() ? int(file.size() / TScheda::Size) : 0;
}

Result<TScheda> AlbumFile::ReadCard(int position)
{
    if (position < 1 || position > CardCount())
        return Result<TScheda>::failure(QStringLiteral("la scheda %1 non è nell'album").arg(position));
    TScheda card;
    // Widened to 64 bits before multiplying, so the offset cannot overflow an int in a large
    // album. A short read counts as a failure, so no half-filled card is returned.
    if (!m_file.seek(qint64(position - 1) * TScheda::Size)
        || m_file.read(reinterpret_cast<char *>(card.bytes.data()), TScheda::Size) != TScheda::Size)
        return Result<TScheda>::failure(failureText());
    return card;
}

Status AlbumFile::writeAt(qint64 offset, const TScheda &card, Sync sync)
{
    // The flush hands Qt's buffered bytes to the system, so that a refused write is reported here
    // and not lost until the file closes.
    if (!m_file.seek(offset)
        || m_file.write(reinterpret_cast<const char *>(card.bytes.data()), TScheda::Size) != TScheda::Size
        || !m_file.flush())
        return Status::failure(failureText());
    return sync == Sync::Now ? PutOnDisk() : Status();
}

Status AlbumFile::PutOnDisk()
{
    return syncToDisk(m_file);
}

Status AlbumFile::WriteCard(int position, const TScheda &card)
{
    if (position < 1 || position > CardCount())
        return Status::failure(QStringLiteral("la scheda %1 non è nell'album").arg(position));
    return writeAt(qint64(position - 1) * TScheda::Size, card);
}

Status AlbumFile::WriteMark(int position, bool selected, Sync sync)
{
    if (position < 1 || position > CardCount())
        return Status::failure(QStringLiteral("la scheda %1 non è nell'album").arg(position));
    // A scratch record: setSegnala fills in the mark in its stored form, and only the three bytes
    // at that field's offset go to the file. The card's other fields need not be read first and
    // are not rewritten.
    TScheda marked;
    setSegnala(marked, selected);
    const int at = layoutOf(CardField::Segnala).offset;
    const Status written = writeInPlace(m_file, qint64(position - 1) * TScheda::Size + at,
                                        reinterpret_cast<const char *>(marked.bytes.data()) + at, 3);
    if (!written)
        return written;
    return sync == Sync::Now ? PutOnDisk() : Status();
}

Result<int> AlbumFile::AppendCard(const TScheda &card, Sync sync)
{
    const int position = CardCount() + 1;
    const Status written = writeAt(qint64(position - 1) * TScheda::Size, card, sync);
    if (!written)
        return Result<int>::failure(written.error());
    return position;
}

Status AlbumFile::forEachCard(const std::function<bool(int, const TScheda &)> &visit)
{
    // About 1 MiB per read, straight into one buffer kept for the whole pass: each card is handed
    // over where it was read, never copied. The buffer is left uninitialised, as the file's bytes
    // fill it; a card record is plain bytes, so the cards live in it as soon as they are read.
    static_assert(sizeof(TScheda) == TScheda::Size && alignof(TScheda) == 1);
    constexpr int CardsPerBlock = (1 << 20) / TScheda::Size;
    // Counted once, so cards a visitor appends during the pass are not visited.
    const int count = CardCount();
    const std::unique_ptr<unsigned char[]> storage(new unsigned char[size_t(std::min(CardsPerBlock, count)) * TScheda::Size]);
    const TScheda *block = reinterpret_cast<const TScheda *>(storage.get());
    for (int first = 1; first <= count; first += CardsPerBlock) {
        // The last block may be shorter: with 1000 cards to a block and 2500 in the album, the
        // blocks start at 1, 1001 and 2001 and hold 1000, 1000 and 500.
        const int inBlock = std::min(CardsPerBlock, count - first + 1);
        const qint64 bytes = qint64(inBlock) * TScheda::Size;
        // Positioned for every block: a visitor may have read or written a card in between.
        if (!m_file.seek(qint64(first - 1) * TScheda::Size)
            || m_file.read(reinterpret_cast<char *>(storage.get()), bytes) != bytes)
            return Status::failure(failureText());
        for (int i = 0; i < inBlock; ++i) {
            // A visitor that returns false ends the pass as a success, so a caller that needs to
            // know it stopped early must record it itself. The card it is given lasts only for the
            // call, as the next block overwrites the buffer.
            if (!visit(first + i, block[i]))
                return {};
        }
    }
    return {};
}

} // namespace confettia
