/*
 * Puts files and albums into a test's program folder and reads them back as raw bytes, so that
 * tests can check what the program left on disk. Albums are plain runs of fixed-size card records,
 * which writeAlbum() joins and fieldOfCards() splits again.
 */
#include "TestFolder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace confettia::test {

// Replaces a file already there. The path is returned even if the file could not be opened.
QString TestFolder::write(const QString &name, const QByteArray &content) const
{
    const QString path = file(name);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(content);
    return path;
}

QByteArray TestFolder::read(const QString &name) const
{
    QFile f(file(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

FolderSnapshot folderSnapshot(const QString &folder)
{
    FolderSnapshot files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        // Relative keys let snapshots of two different folders be compared directly.
        files.insert(QDir(folder).relativeFilePath(path), file.readAll());
    }
    return files;
}

qint64 folderBytes(const QString &folder)
{
    qint64 bytes = 0;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        // fileInfo() describes the entry last stepped to, so next() has to come first.
        it.next();
        bytes += it.fileInfo().size();
    }
    return bytes;
}

QStringList fieldOfCards(const QString &path, CardField field)
{
    QFile f(path);
    const QByteArray bytes = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    QStringList texts;
    // Stops at the last whole record: a file of two cards and a few bytes more gives two texts.
    for (qsizetype at = 0; at + TScheda::Size <= bytes.size(); at += TScheda::Size) {
        TScheda card;
        std::copy_n(bytes.constData() + at, TScheda::Size, card.bytes.begin());
        texts << FieldToText(card, field);
    }
    return texts;
}

bool setModified(const QString &path, const QDateTime &time)
{
    QFile f(path);
    // ReadWrite opens the file without emptying it, as WriteOnly would.
    return f.open(QIODevice::ReadWrite) && f.setFileTime(time, QFileDevice::FileModificationTime);
}

TScheda sampleCard(const QString &tag, bool selected)
{
    static const char *names[] = {"Titolo", "Descrizione", "Data", "Location", "Fotografo", "Fotocamera",
                                  "Fotoritocco", "Abiti", "Accessori", "Trucco", "Giudizio", "Note"};
    TScheda card;
    for (int i = 0; i < CardTextFieldCount; ++i)
        TextToField(card, CardField(i), QString::fromLatin1(names[i]) + QLatin1Char(' ') + tag);
    // Overwrites what the loop put in Data with the bare tag, cut to ten characters: "Prova
    // 12345678" becomes "Prova 1234".
    TextToField(card, CardField::Data, tag.left(10));
    setSegnala(card, selected);
    return card;
}

QString writeAlbum(const TestFolder &folder, const QString &name, const QList<TScheda> &cards)
{
    QByteArray bytes;
    for (const TScheda &card : cards)
        bytes.append(reinterpret_cast<const char *>(card.bytes.data()), TScheda::Size);
    return folder.write(name + QStringLiteral(".alb"), bytes);
}

} // namespace confettia::test
