#include "core/photos/FolderImport.h"

#include "core/editor/CardPhoto.h"
#include "core/photos/RawPreview.h"
#include "core/store/AlbumFile.h"
#include "core/store/StorePaths.h"
#include "core/system/CaseFolding.h"
#include "core/system/FileSync.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMultiHash>

#include <algorithm>
#include <optional>

namespace confettia {

namespace {

// A text as the card stores it (trimmed, in the code page, cut to the field's width), so that it
// compares equal to what is read back from the album.
QString asStored(CardField field, const QString &text)
{
    TScheda card;
    TextToField(card, field, text);
    return FieldToText(card, field);
}

bool startsLikeJpeg(const QByteArray &bytes)
{
    return bytes.size() >= 2 && quint8(bytes[0]) == 0xFF && quint8(bytes[1]) == 0xD8;
}

} // namespace

bool FolderImport::takesFileName(const QString &fileName)
{
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    return suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg") || suffix == QLatin1String("bmp")
           || isRawFileName(fileName);
}

Result<FolderImport> FolderImport::open(const QString &folder, const QString &albumFile, const QString &albumName)
{
    const QDir dir(folder);
    if (!dir.exists())
        return Result<FolderImport>::failure(QStringLiteral("la cartella %1 non esiste").arg(QDir::toNativeSeparators(folder)));
    FolderImport import;
    import.m_albumFile = albumFile;
    import.m_albumName = albumName;
    // Hidden files are left out, as a file manager leaves them: a card used on a Mac holds a hidden
    // "._IMG_0001.JPG" of metadata beside each photo.
    const QFileInfoList entries = dir.entryInfoList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
    QStringList names;
    for (const QFileInfo &entry : entries)
        names << entry.fileName();
    for (const QFileInfo &entry : entries) {
        if (takesFileName(entry.fileName()))
            import.m_files << File{entry.absoluteFilePath(), entry.fileName(), {}};
    }
    if (import.m_files.isEmpty())
        import.m_phase = Phase::Done;
    return import;
}

int FolderImport::stepsDone() const
{
    switch (m_phase) {
    case Phase::Reading: return int(m_next);
    // Files not read, and RAW files left to their JPEG, count as done with the reading.
    case Phase::Importing: return 2 * fileCount() - int(m_order.size()) + int(m_next);
    case Phase::Done: break;
    }
    return 2 * fileCount();
}

QString FolderImport::nextFileName() const
{
    switch (m_phase) {
    case Phase::Reading: return m_files.at(m_next).name;
    case Phase::Importing: return m_files.at(m_order.at(m_next)).name;
    case Phase::Done: break;
    }
    return {};
}

int FolderImport::nextFileNumber() const
{
    return m_phase == Phase::Done ? 0 : int(m_next) + 1;
}

int FolderImport::phaseFileCount() const
{
    switch (m_phase) {
    case Phase::Reading: return fileCount();
    case Phase::Importing: return int(m_order.size());
    case Phase::Done: break;
    }
    return 0;
}

int FolderImport::step()
{
    switch (m_phase) {
    case Phase::Reading:
        readNext();
        return 0;
    case Phase::Importing:
        return importNext();
    case Phase::Done:
        break;
    }
    return 0;
}

void FolderImport::cancel()
{
    if (m_phase == Phase::Done)
        return;
    m_summary.cancelled = true;
    finish();
}

void FolderImport::finish(QString failure)
{
    m_phase = Phase::Done;
    // The cards appended are put on the disk together: one sync of the album for the whole import
    // rather than one per photo. Each card's photo was on the disk before the card was written.
    if (m_cardsToSync) {
        m_cardsToSync = false;
        auto album = AlbumFile::OpenExisting(m_albumFile, AlbumFile::Access::Write);
        const Status synced = album ? album.value()->PutOnDisk() : Status::failure(album.error());
        if (!synced && failure.isEmpty()) {
            failure = synced.error();
            m_summary.cancelled = false;
        }
    }
    m_summary.failure = std::move(failure);
}

void FolderImport::readNext()
{
    File &file = m_files[m_next];
    const Result<PhotoFacts> facts = readPhotoFacts(file.path);
    if (facts) {
        file.facts = *facts;
        m_order << m_next;
    } else {
        m_summary.unreadable << file.name;
    }
    ++m_next;
    if (m_next < m_files.size())
        return;

    leaveRawFilesToTheirJpeg();

    // Shooting order, then by name; the listing's order settles the rest.
    std::stable_sort(m_order.begin(), m_order.end(), [this](qsizetype a, qsizetype b) {
        const File &x = m_files.at(a);
        const File &y = m_files.at(b);
        const QDateTime tx = x.facts.takenAt();
        const QDateTime ty = y.facts.takenAt();
        if (tx != ty)
            return tx < ty;
        return x.name.compare(y.name, Qt::CaseInsensitive) < 0;
    });
    m_next = 0;
    if (m_order.isEmpty()) {
        finish();
        return;
    }
    m_phase = Phase::Importing;
    if (const Status learnt = learnAlbum(); !learnt)
        finish(learnt.error());
}

void FolderImport::leaveRawFilesToTheirJpeg()
{
    QStringList names;
    for (const File &file : std::as_const(m_files))
        names << file.name;
    const QSet<QString> candidates = rawFilesWithJpegTwin(names);
    if (candidates.isEmpty())
        return;
    // The JPEGs read, by folded base name.
    QMultiHash<QString, qsizetype> jpegs;
    for (qsizetype i : std::as_const(m_order)) {
        const QString &name = m_files.at(i).name;
        const QString suffix = foldedLower(QFileInfo(name).suffix());
        if (suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg"))
            jpegs.insert(foldedLower(QFileInfo(name).completeBaseName()), i);
    }
    m_order.removeIf([&](qsizetype i) {
        const File &raw = m_files.at(i);
        if (!candidates.contains(raw.name))
            return false;
        const QList<qsizetype> twins = jpegs.values(foldedLower(QFileInfo(raw.name).completeBaseName()));
        const bool left = std::any_of(twins.begin(), twins.end(),
                                      [&](qsizetype j) { return sameShot(raw.facts, m_files.at(j).facts); });
        m_summary.rawWithJpegTwin += left ? 1 : 0;
        return left;
    });
}

Status FolderImport::learnAlbum()
{
    if (const Status store = ensureStoreFolder(PhotoStoreFolder); !store)
        return store;
    QSet<QString> titles;
    for (qsizetype i : std::as_const(m_order))
        titles.insert(asStored(CardField::Titolo, QFileInfo(m_files.at(i).name).completeBaseName()));
    auto album = AlbumFile::OpenExisting(m_albumFile);
    if (!album)
        return Status::failure(album.error());
    // Only cards titled like a file to import have their stored photo looked at.
    return album.value()->forEachCard([&](int position, const TScheda &card) {
        const QString title = FieldToText(card, CardField::Titolo);
        if (titles.contains(title)) {
            const QFileInfo photo(PhotoPath(m_albumName, position));
            if (photo.isFile())
                m_known[{title, photo.size()}] << position;
        }
        return true;
    });
}

int FolderImport::importNext()
{
    const File &file = m_files.at(m_order.at(m_next));
    ++m_next;
    const bool last = m_next >= m_order.size();
    const auto done = [this, last](int position) {
        if (last && m_phase != Phase::Done)
            finish();
        return position;
    };

    // What the photo store will hold: a JPEG's own bytes, copied from its file, a RAW file's
    // preview, or the picture converted to JPEG.
    bool isJpeg = false;
    qint64 storedSize = 0;
    QByteArray converted;
    std::optional<RawPreview> raw;
    if (isRawFileName(file.name)) {
        if (Result<RawPreview> read = RawPreview::read(file.path)) {
            raw = std::move(read.value());
            storedSize = raw->size();
        }
    } else {
        QFile source(file.path);
        if (source.open(QIODevice::ReadOnly)) {
            isJpeg = startsLikeJpeg(source.peek(2));
            if (isJpeg) {
                storedSize = source.size();
            } else if (const Result<CardPhoto> picture = CardPhoto::fromDevice(source, QSize())) {
                if (const Result<QByteArray> bytes = picture->jpegBytes())
                    converted = *bytes;
                storedSize = converted.size();
            }
        }
    }
    if (storedSize == 0) {
        m_summary.unreadable << file.name;
        return done(0);
    }

    const QString baseName = QFileInfo(file.name).completeBaseName();
    const std::pair<QString, qint64> key{asStored(CardField::Titolo, baseName), storedSize};
    const auto firstBytes = [&](qint64 count) -> QByteArray {
        if (raw) {
            const Result<QByteArray> bytes = raw->firstBytes(count);
            return bytes ? *bytes : QByteArray();
        }
        if (!isJpeg)
            return converted.left(count);
        QFile source(file.path);
        return source.open(QIODevice::ReadOnly) ? source.read(count) : QByteArray();
    };
    if (alreadyStored(key, firstBytes)) {
        ++m_summary.skipped;
        return done(0);
    }

    TScheda card;
    TextToField(card, CardField::Titolo, baseName);
    TextToField(card, CardField::Abiti, baseName);
    TextToField(card, CardField::Data, file.facts.dateText());
    TextToField(card, CardField::Fotocamera, file.facts.camera());
    setSegnala(card, false);

    // The photo goes first, under the position the card will take, then the card: a card is never
    // in the album without its photo. A photo left by a failed append belongs to no card, and the
    // next card saved at that position replaces it.
    // Into the album as it is: one deleted meanwhile is not made anew for the photos.
    auto album = AlbumFile::OpenExisting(m_albumFile, AlbumFile::Access::Write);
    if (!album) {
        finish(album.error());
        return 0;
    }
    const int position = album.value()->CardCount() + 1;
    const QString photoPath = PhotoPath(m_albumName, position);
    bool sourceFailed = false;
    const Status stored = raw      ? raw->store(photoPath, &sourceFailed)
                          : isJpeg ? copyFileReplacing(file.path, photoPath, &sourceFailed)
                                   : writeFileReplacing(photoPath, converted);
    if (!stored) {
        if (sourceFailed) {
            m_summary.unreadable << file.name;
            return done(0);
        }
        finish(stored.error());
        return 0;
    }
    const Result<int> appended = album.value()->AppendCard(card, AlbumFile::Sync::Later);
    m_cardsToSync = m_cardsToSync || appended;
    if (!appended || *appended != position) {
        finish(appended ? QStringLiteral("l'album è stato modificato altrove durante l'importazione") : appended.error());
        return 0;
    }
    ++m_summary.added;
    if (raw)
        ++m_summary.fromRawPreview;
    if (m_summary.firstAdded == 0)
        m_summary.firstAdded = position;
    m_known[key] << position;
    return done(position);
}

bool FolderImport::alreadyStored(const std::pair<QString, qint64> &key, const std::function<QByteArray(qint64)> &firstBytes) const
{
    const auto known = m_known.constFind(key);
    if (known == m_known.cend())
        return false;
    // A camera's photo begins with its EXIF block, which holds its shooting time, and often its
    // thumbnail: two shots that share a name and a size (two cameras' DSC_0001) differ there.
    constexpr qint64 Compared = 64 * 1024;
    const QByteArray mine = firstBytes(Compared);
    if (mine.isEmpty())
        return false;
    for (int position : known.value()) {
        QFile stored(PhotoPath(m_albumName, position));
        if (stored.open(QIODevice::ReadOnly) && stored.read(Compared) == mine)
            return true;
    }
    return false;
}

} // namespace confettia
