// The baselines that several goals time: what the plainest program would do with the same data.
#include "Bench.h"

// Only for its call that puts a file on the disk: the one place that may call the system directly.
#include "core/system/FileSync.h"

#include <QFile>
#include <QImage>
#include <QImageReader>

#include <algorithm>
#include <filesystem>

namespace bench {

namespace {
constexpr qint64 Block = 1 << 20;
}

void readInBlocks(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    QByteArray block(Block, Qt::Uninitialized);
    qint64 total = 0;
    for (qint64 n; (n = file.read(block.data(), Block)) > 0;)
        total += n;
    keep(&total);
}

void decodeInFull(const QString &photo)
{
    QImageReader reader(photo);
    reader.setAutoTransform(true);
    const QImage full = reader.read();
    keep(full.constBits());
}

namespace {

void writeBlocks(QFile &file, qint64 bytes)
{
    const QByteArray block(Block, 'x');
    for (qint64 left = bytes; left > 0; left -= Block)
        file.write(block.constData(), std::min(left, Block));
}

std::filesystem::path nativePath(const QString &path)
{
    return std::filesystem::path(path.toStdU16String());
}

} // namespace

void writeInBlocks(const QString &path, qint64 bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    writeBlocks(file, bytes);
}

void writeDurably(const QString &path, qint64 bytes)
{
    const QString temporary = path + QStringLiteral(".part");
    {
        QFile file(temporary);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            qFatal("cannot write %s", qPrintable(temporary));
        writeBlocks(file, bytes);
        if (!confettia::syncToDisk(file))
            qFatal("cannot put %s on the disk", qPrintable(temporary));
    }
    // std::filesystem::rename replaces an existing file on every system; QFile::rename refuses to.
    std::error_code error;
    std::filesystem::rename(nativePath(temporary), nativePath(path), error);
    if (error)
        qFatal("cannot rename %s: %s", qPrintable(temporary), error.message().c_str());
}

void copyDurably(const QString &from, const QString &to)
{
    if (!QFile::copy(from, to))
        qFatal("cannot copy %s", qPrintable(from));
    QFile copy(to);
    if (!copy.open(QIODevice::ReadWrite) || !confettia::syncToDisk(copy))
        qFatal("cannot put %s on the disk", qPrintable(to));
}

} // namespace bench
