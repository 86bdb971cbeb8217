// The baselines that several goals time: what the plainest program would do with the same data.
#include "Bench.h"

#include <QFile>
#include <QImage>
#include <QImageReader>

#include <algorithm>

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

void writeInBlocks(const QString &path, qint64 bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    const QByteArray block(Block, 'x');
    for (qint64 left = bytes; left > 0; left -= Block)
        file.write(block.constData(), std::min(left, Block));
}

} // namespace bench
