#include "core/editor/PreviewCache.h"

#include <QFileInfo>

#include <algorithm>

namespace confettia {

CardPhotoFile readCardPhotoFile(const QString &path, const QSize &previewFrame)
{
    CardPhotoFile file;
    Result<CardPhoto> photo = CardPhoto::fromFile(path, previewFrame);
    if (photo) {
        file.state = CardPhotoFile::State::Read;
        file.photo = std::move(photo.value());
    } else if (QFileInfo(path).isFile()) {
        // Still there but not readable: a passing error on a shared folder, a format the program
        // cannot decode, a file still being copied. Whatever it holds is kept.
        file.state = CardPhotoFile::State::Unreadable;
    }
    return file;
}

FileStamp FileStamp::of(const QString &path)
{
    const QFileInfo info(path);
    if (!info.isFile())
        return {};
    return {true, info.size(), info.lastModified().toMSecsSinceEpoch()};
}

PreviewCache::PreviewCache() = default;

PreviewCache::~PreviewCache()
{
    for (Entry &e : m_entries)
        e.file.cancel(); // skipped if its decode has not begun yet
}

std::vector<PreviewCache::Entry>::iterator PreviewCache::find(const QString &path, const QSize &frame)
{
    return std::find_if(m_entries.begin(), m_entries.end(),
                        [&](const Entry &e) { return e.path == path && e.frame == frame; });
}

void PreviewCache::drop(std::vector<Entry>::iterator at)
{
    at->file.cancel(); // skipped if its decode has not begun yet; a decode under way runs out
    m_entries.erase(at);
}

CardPhotoFile PreviewCache::read(const QString &path, const QSize &frame)
{
    const FileStamp now = FileStamp::of(path);
    if (auto at = find(path, frame); at != m_entries.end()) {
        // A decode still queued waits behind another one: reading here is quicker.
        if (at->stamp == now && at->file.isStarted()) {
            at->file.waitForFinished();
            if (at->file.resultCount() > 0)
                return at->file.result();
        }
        drop(at);
    }
    CardPhotoFile file = readCardPhotoFile(path, frame);
    if (m_entries.size() >= size_t(MostHeld))
        drop(m_entries.begin());
    m_entries.push_back({path, frame, now, QtFuture::makeReadyFuture(file)});
    return file;
}

void PreviewCache::decodeAhead(const QString &current, const QStringList &neighbours, const QSize &frame)
{
    for (auto at = m_entries.begin(); at != m_entries.end();) {
        const bool kept = at->frame == frame && (at->path == current || neighbours.contains(at->path))
                          && at->stamp == FileStamp::of(at->path);
        if (kept) {
            ++at;
        } else {
            at->file.cancel();
            at = m_entries.erase(at);
        }
    }
    for (const QString &path : neighbours) {
        if (path == current || find(path, frame) != m_entries.end() || m_entries.size() >= size_t(MostHeld))
            continue;
        m_entries.push_back({path, frame, FileStamp::of(path),
                             m_worker.run<CardPhotoFile>([path, frame] { return readCardPhotoFile(path, frame); })});
    }
}

void PreviewCache::forget(const QString &path)
{
    for (auto at = m_entries.begin(); at != m_entries.end();) {
        if (at->path == path) {
            at->file.cancel();
            at = m_entries.erase(at);
        } else {
            ++at;
        }
    }
}

void PreviewCache::waitUntilReady()
{
    for (Entry &e : m_entries)
        e.file.waitForFinished();
}

QStringList PreviewCache::held() const
{
    QStringList paths;
    for (const Entry &e : m_entries)
        paths << e.path;
    return paths;
}

} // namespace confettia
