/*
 * Keeps made thumbnails in a file that grows at its end, so that they need not be made again. The
 * first find or store opens it, and readIndex walks the entry headers into m_index, which maps a
 * position to the place and checksum of its newest thumbnail; the JPEG bytes are read only when
 * find asks for them. store appends an entry, or gathers it in m_held between holdWrites and
 * releaseWrites. Replaced entries stay as dead bytes until compact drops them at a later opening.
 * m_lock guards this state; openFile, readIndex, compact and writeHeld rely on their callers
 * holding it.
 */
#include "core/photos/ThumbnailCache.h"

#include "core/store/StorePaths.h"
#include "core/system/FileSync.h"
#include "core/system/ProgramFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QMutexLocker>
#include <QtEndian>

#include <algorithm>
#include <array>
#include <vector>

namespace confettia {

namespace {

// A writable file that does not start with these eight bytes is emptied by readIndex, so changing
// them discards the caches already on disk.
const QByteArray FileMagic("CFPROV01", 8);
const QByteArray EntryMagic("PRV1", 4);
// Entry header, little-endian: magic at 0, position at 4, photo size at 8, photo time at 16,
// orientation at 24, crop as four 16-bit numbers from 28, JPEG length at 36, JPEG checksum at 40,
// header checksum at 44. Bytes 25 to 27 stay zero. store and readIndex must agree on these
// offsets.
constexpr qint64 HeaderSize = 48;
constexpr qint64 SummedHeader = 44;
// No thumbnail is anywhere near this; a larger length is a broken header.
constexpr quint32 LongestThumbnail = 4 * 1024 * 1024;
// Below this many replaced entries the file is never written anew, however few it keeps.
constexpr int FewReplaced = 64;

// The common reflected CRC-32, a byte at a time through a table built on first use: "123456789"
// gives 0xCBF43926. Passing an earlier result as `crc` continues the sum over further bytes.
quint32 crc32(const char *data, qint64 size, quint32 crc = 0)
{
    static const std::array<quint32, 256> table = [] {
        std::array<quint32, 256> t{};
        for (quint32 i = 0; i < 256; ++i) {
            quint32 c = i;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    crc = ~crc;
    for (qint64 i = 0; i < size; ++i)
        crc = table[(crc ^ quint8(data[i])) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

// Fixed byte order, and no alignment needed of `at`, which points into the middle of a byte
// buffer.
template <typename T>
void put(char *at, T value)
{
    qToLittleEndian(value, at);
}

template <typename T>
T get(const char *at)
{
    return qFromLittleEndian<T>(at);
}

} // namespace

QString ThumbnailCache::pathFor(const QString &albumName)
{
    return QDir(ProgramFolder::filePath(PhotoStoreFolder)).filePath(QStringLiteral("Provini/") + albumName + QStringLiteral(".cache"));
}

// One cache per absolute path while anyone uses it, so that its users share one index and one end
// of file. The map holds weak pointers: the cache is destroyed with its last user, and the next
// call makes a new one.
std::shared_ptr<ThumbnailCache> ThumbnailCache::shared(const QString &path)
{
    static QMutex lock;
    static QHash<QString, std::weak_ptr<ThumbnailCache>> open;
    const QString key = QFileInfo(path).absoluteFilePath();
    QMutexLocker locker(&lock);
    std::shared_ptr<ThumbnailCache> cache = open.value(key).lock();
    if (!cache) {
        cache = std::make_shared<ThumbnailCache>(path);
        open.insert(key, cache);
    }
    return cache;
}

ThumbnailCache::ThumbnailCache(QString path) : m_path(std::move(path)) {}

// Entries still held are written even if a holdWrites was never released.
ThumbnailCache::~ThumbnailCache()
{
    QMutexLocker locker(&m_lock);
    writeHeld();
}

// Tried once only, since m_opened is set first. A file that opens only for reading still serves
// find, while store keeps nothing; with no file at all the index stays empty and find misses.
void ThumbnailCache::openFile()
{
    m_opened = true;
    QDir().mkpath(QFileInfo(m_path).path());
    m_file.setFileName(m_path);
    m_writable = m_file.open(QIODevice::ReadWrite);
    if (!m_writable && !m_file.open(QIODevice::ReadOnly))
        return;
    readIndex();
    // Rewritten only when dead entries outnumber live ones: 90 replaced beside 100 live are left
    // alone, 101 are not. The index is read again because compact moves the entries.
    if (m_writable && m_replaced >= FewReplaced && m_replaced > m_index.size() && compact())
        readIndex();
}

void ThumbnailCache::readIndex()
{
    m_index.clear();
    m_replaced = 0;
    m_end = 0;
    const qint64 size = m_file.size();
    if (size < FileMagic.size() || !m_file.seek(0) || m_file.read(FileMagic.size()) != FileMagic) {
        // Not one of our files, or none yet: started anew.
        if (m_writable && (!m_file.resize(0) || m_file.write(FileMagic) != FileMagic.size() || !m_file.flush()))
            m_writable = false;
        m_end = FileMagic.size();
        return;
    }
    // Hops from header to header: a first entry at 8 with a 5000-byte JPEG puts the next at 8 + 48
    // + 5000 = 5056. The JPEG bytes are skipped here and checked by find.
    qint64 at = FileMagic.size();
    char header[HeaderSize];
    while (at + HeaderSize <= size) {
        if (!m_file.seek(at) || m_file.read(header, HeaderSize) != HeaderSize)
            break;
        if (QByteArray::fromRawData(header, 4) != EntryMagic
            || get<quint32>(header + SummedHeader) != crc32(header, SummedHeader))
            break;
        Slot slot;
        slot.offset = at;
        slot.photoSize = get<qint64>(header + 8);
        slot.photoModified = get<qint64>(header + 16);
        slot.orientation = quint8(header[24]);
        slot.crop = QRect(get<quint16>(header + 28), get<quint16>(header + 30), get<quint16>(header + 32),
                          get<quint16>(header + 34));
        slot.length = get<quint32>(header + 36);
        slot.checksum = get<quint32>(header + 40);
        if (slot.length > LongestThumbnail || at + HeaderSize + slot.length > size)
            break;
        const int position = get<qint32>(header + 4);
        if (m_index.contains(position))
            ++m_replaced;
        // Entries lie in the order they were written, so the later one for a position wins.
        m_index.insert(position, slot);
        at += HeaderSize + slot.length;
    }
    // A torn last entry (the program stopped while writing it) or damage: cut off from there, so
    // that entries kept from now on follow the last good one.
    if (at < size && m_writable && !m_file.resize(at))
        m_writable = false;
    m_end = at;
}

// Copies the live entries into a new file. Runs from openFile, before anything can be held, so the
// slots' offsets are all places in the file. They are out of date once this returns true.
bool ThumbnailCache::compact()
{
    std::vector<std::pair<int, Slot>> live;
    live.reserve(size_t(m_index.size()));
    for (auto it = m_index.cbegin(); it != m_index.cend(); ++it)
        live.emplace_back(it.key(), it.value());
    // In card order, so that the cells of one screen lie together in the file.
    std::sort(live.begin(), live.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    // Closed first: a file that is open cannot be replaced on every system.
    m_file.close();
    const Status written = writeFileReplacing(m_path, [&](QIODevice &out) -> Status {
        QFile old(m_path);
        if (!old.open(QIODevice::ReadOnly))
            return Status::failure(old.errorString());
        if (out.write(FileMagic) != FileMagic.size())
            return Status::failure(out.errorString());
        for (const auto &[position, slot] : live) {
            if (!old.seek(slot.offset))
                return Status::failure(old.errorString());
            // Header and JPEG are copied as they are, so both checksums stay valid.
            const QByteArray entry = old.read(HeaderSize + slot.length);
            if (entry.size() != HeaderSize + slot.length)
                return Status::failure(old.errorString());
            if (out.write(entry) != entry.size())
                return Status::failure(out.errorString());
        }
        return {};
    });
    // Opened again whether or not the rewrite worked. If that fails, the index is emptied so that
    // find does not look for entries in a closed file.
    m_writable = m_file.open(QIODevice::ReadWrite);
    if (!m_writable && !m_file.open(QIODevice::ReadOnly)) {
        m_index.clear();
        return false;
    }
    return written.ok();
}

std::optional<StoredThumbnail> ThumbnailCache::find(int position, const FileStamp &photo)
{
    QMutexLocker locker(&m_lock);
    if (!m_opened)
        openFile();
    const auto it = m_index.constFind(position);
    // A photo whose size or modification time has changed is a miss; its old entry stays indexed
    // until store replaces it.
    if (it == m_index.cend() || !photo.isFile || it->photoSize != photo.size || it->photoModified != photo.modified)
        return std::nullopt;
    const Slot slot = *it;
    QByteArray bytes;
    if (slot.held)
        bytes = m_held.mid(slot.offset + HeaderSize, slot.length);
    else if (m_file.seek(slot.offset + HeaderSize))
        bytes = m_file.read(slot.length);
    // A short read or damaged bytes drop the entry from the index, so the caller gets a miss
    // rather than a broken picture, and the dead bytes count towards compacting.
    if (bytes.size() != qsizetype(slot.length) || crc32(bytes.constData(), bytes.size()) != slot.checksum) {
        m_index.remove(position);
        ++m_replaced;
        return std::nullopt;
    }
    return StoredThumbnail{bytes, slot.orientation, slot.crop};
}

void ThumbnailCache::store(int position, const FileStamp &photo, const StoredThumbnail &thumbnail)
{
    QMutexLocker locker(&m_lock);
    if (!m_opened)
        openFile();
    // The length limit must match readIndex, which takes a longer entry for a broken header and
    // cuts the file off there, losing the entries behind it.
    if (!m_writable || !photo.isFile || thumbnail.jpeg.isEmpty() || thumbnail.jpeg.size() > qsizetype(LongestThumbnail))
        return;
    Slot slot;
    slot.offset = m_end;
    slot.photoSize = photo.size;
    slot.photoModified = photo.modified;
    slot.length = quint32(thumbnail.jpeg.size());
    slot.checksum = crc32(thumbnail.jpeg.constData(), thumbnail.jpeg.size());
    slot.orientation = thumbnail.orientation;
    slot.crop = thumbnail.crop;

    QByteArray entry(HeaderSize, '\0');
    char *h = entry.data();
    std::copy(EntryMagic.cbegin(), EntryMagic.cend(), h);
    put<qint32>(h + 4, position);
    put<qint64>(h + 8, slot.photoSize);
    put<qint64>(h + 16, slot.photoModified);
    h[24] = char(quint8(slot.orientation));
    put<quint16>(h + 28, quint16(slot.crop.x()));
    put<quint16>(h + 30, quint16(slot.crop.y()));
    put<quint16>(h + 32, quint16(slot.crop.width()));
    put<quint16>(h + 34, quint16(slot.crop.height()));
    put<quint32>(h + 36, slot.length);
    put<quint32>(h + 40, slot.checksum);
    put<quint32>(h + SummedHeader, crc32(h, SummedHeader));
    entry += thumbnail.jpeg;

    if (m_holds > 0) {
        // While held, the offset counts from the start of m_held; writeHeld turns it into a place
        // in the file.
        slot.offset = m_held.size();
        slot.held = true;
        m_held += entry;
        if (m_index.contains(position))
            ++m_replaced;
        m_index.insert(position, slot);
        // Bounds the memory used: a full buffer is written at once, and holding goes on with an
        // empty one.
        if (m_held.size() >= HeldBytes)
            writeHeld();
        return;
    }

    // After whatever another copy of the program added since.
    m_end = std::max(m_end, m_file.size());
    // Not put on the disk: an entry lost in a power cut is only made again.
    if (!m_file.seek(m_end) || m_file.write(entry) != entry.size() || !m_file.flush()) {
        // A full disk: what was written of the entry is cut off again, or left for the next
        // opening to cut off.
        (void)m_file.resize(m_end);
        return;
    }
    if (m_index.contains(position))
        ++m_replaced;
    m_index.insert(position, slot);
    m_end += entry.size();
}

// Holds nest: after two calls, the first releaseWrites writes nothing and the second writes the
// gathered entries in one go.
void ThumbnailCache::holdWrites()
{
    QMutexLocker locker(&m_lock);
    ++m_holds;
}

void ThumbnailCache::releaseWrites()
{
    QMutexLocker locker(&m_lock);
    if (m_holds > 0 && --m_holds == 0)
        writeHeld();
}

// Appends m_held in one piece, superseded entries included, then moves its slots over to the file:
// with m_end at 20000, a slot at 5000 in the buffer becomes 25000. m_end must therefore grow only
// after the loop.
void ThumbnailCache::writeHeld()
{
    if (m_held.isEmpty())
        return;
    // After whatever another copy of the program added since.
    m_end = std::max(m_end, m_file.size());
    const bool written = m_file.seek(m_end) && m_file.write(m_held) == m_held.size() && m_file.flush();
    if (!written)
        (void)m_file.resize(m_end); // a full disk: cut off again, or left for the next opening to cut off
    for (auto it = m_index.begin(); it != m_index.end();) {
        if (!it->held) {
            ++it;
        } else if (written) {
            it->held = false;
            it->offset += m_end;
            ++it;
        } else {
            // The bytes are about to be dropped with m_held, so the slot goes too and the
            // thumbnail becomes a miss.
            it = m_index.erase(it);
        }
    }
    if (written)
        m_end += m_held.size();
    m_held.clear();
}

} // namespace confettia
