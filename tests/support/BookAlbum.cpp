#include "BookAlbum.h"

#include "Photos.h"

#include "core/store/StorePaths.h"

#include <QDir>
#include <QFile>

namespace confettia::test {

void writeBookPhoto(const QString &album, int position, QChar letter)
{
    QByteArray bytes;
    switch (letter.toUpper().unicode()) {
    case 'L': bytes = jpegBytes(halves(QSize(60, 40), Qt::red, Qt::blue)); break;
    case 'P': bytes = jpegBytes(halves(QSize(40, 60), Qt::red, Qt::blue)); break;
    case 'W': bytes = jpegBytes(halves(QSize(64, 36), Qt::red, Qt::blue)); break;
    case 'S': bytes = jpegBytes(halves(QSize(40, 40), Qt::red, Qt::blue)); break;
    case 'R': bytes = withOrientation(jpegBytes(halves(QSize(60, 40), Qt::red, Qt::blue)), 6); break;
    default: bytes = "not a picture"; break;
    }
    QDir().mkpath(ProgramFolder::filePath(PhotoStoreFolder));
    QFile file(PhotoPath(album, position));
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

QString writeBookAlbum(const TestFolder &folder, const QString &album, const QString &cards)
{
    QList<TScheda> written;
    for (int i = 0; i < cards.size(); ++i) {
        const QChar letter = cards[i];
        const int position = i + 1;
        written.push_back(sampleCard(QString::number(position), letter != letter.toLower() || letter == u'-' || letter == u'?'));
        if (letter != u'-')
            writeBookPhoto(album, position, letter);
    }
    return writeAlbum(folder, album, written);
}

} // namespace confettia::test
