// Marks: one mark saved as it is made, against the plainest durable write of its three bytes; and a
// list of the couple's file names marked in one pass, against reading the album file.
#include "Bench.h"

#include "core/sheet/MarkList.h"
#include "core/store/AlbumFile.h"
#include "core/system/FileSync.h"
#include "core/system/ProgramFolder.h"

#include <QFile>

#include <algorithm>
#include <vector>

using namespace confettia;

namespace bench {
namespace {

constexpr int Names = 200;
constexpr int Missing = 20;

qint64 markOffset(int position)
{
    return qint64(position - 1) * TScheda::Size + layoutOf(CardField::Segnala).offset;
}

std::vector<Figure> markGoals(Fixture &fx)
{
    // The goals change marks, and other goals read the fixture's album: they work on a copy.
    const QString album = ProgramFolder::filePath(QStringLiteral("Segnate.alb"));
    QFile::remove(album);
    if (!QFile::copy(fx.albumPath(), album))
        qFatal("cannot copy %s", qPrintable(fx.albumPath()));

    // ---- one mark, made and saved ----
    const int position = (fx.cards() + 1) / 2;
    bool selected = true;
    const auto plainWrite = [&] {
        QFile file(album);
        const char bytes[3] = {0x02, selected ? char(0x53) : char(0x4E), selected ? char(0xEC) : char(0x6F)};
        if (!file.open(QIODevice::ReadWrite) || !file.seek(markOffset(position)) || file.write(bytes, 3) != 3
            || !file.flush() || !syncToDisk(file))
            qFatal("cannot write %s", qPrintable(album));
        selected = !selected;
    };
    const auto markWrite = [&] {
        auto opened = AlbumFile::OpenAlbumFile(album);
        if (!opened || !opened.value()->WriteMark(position, selected))
            qFatal("cannot mark card %d of %s", position, qPrintable(album));
        selected = !selected;
    };
    // A sync's time drifts with what else the disk is doing: the two are timed by turns, and the
    // median of each one's rounds is kept.
    std::vector<double> plainRounds, markRounds;
    for (int round = 0; round < 5; ++round) {
        plainRounds.push_back(medianMillis(3, plainWrite));
        markRounds.push_back(medianMillis(3, markWrite));
    }
    std::nth_element(plainRounds.begin(), plainRounds.begin() + 2, plainRounds.end());
    std::nth_element(markRounds.begin(), markRounds.begin() + 2, markRounds.end());
    const double plain = plainRounds[2];
    const double toggle = markRounds[2];

    // ---- a list of names ----
    // Some cards get a camera's file name as their "Codice identificativo", spread over the album;
    // the list names them as a couple would send them back (any case, with or without the folder
    // and the extension), and a few names the album does not have.
    const int found = std::min(Names - Missing, fx.cards());
    QList<int> named;
    QStringList names;
    {
        QFile file(album);
        if (!file.open(QIODevice::ReadWrite))
            qFatal("cannot open %s", qPrintable(album));
        for (int i = 0; i < found; ++i) {
            const int at = 1 + int(qint64(i) * fx.cards() / found);
            const QString code = QStringLiteral("DSC_%1").arg(at, 6, 10, QLatin1Char('0'));
            TScheda card;
            TextToField(card, CardField::Abiti, code);
            const FieldLayout abiti = layoutOf(CardField::Abiti);
            file.seek(qint64(at - 1) * TScheda::Size + abiti.offset);
            file.write(reinterpret_cast<const char *>(card.bytes.data()) + abiti.offset, abiti.width + 1);
            named << at;
            switch (i % 3) {
            case 0: names << code + QStringLiteral(".NEF"); break;
            case 1: names << code.toLower() + QStringLiteral(".jpg"); break;
            default: names << QStringLiteral("Scelte\\") + code + QStringLiteral(".JPG"); break;
            }
        }
        if (!syncToDisk(file))
            qFatal("cannot write %s", qPrintable(album));
    }
    for (int i = 0; i < Missing; ++i)
        names << QStringLiteral("IMG_9%1.jpg").arg(i, 3, 10, QLatin1Char('0'));

    const double read = medianMillis(5, [&] { readInBlocks(album); });
    MarkOutcome outcome;
    const double fromList = medianMillis(
        5, [&] { outcome = markFromList(album, names, OtherCards::Keep); },
        [&] {
            // Every run finds the named cards unmarked, so that each writes its marks.
            auto opened = AlbumFile::OpenAlbumFile(album);
            for (int at : std::as_const(named))
                (void)opened.value()->WriteMark(at, false, AlbumFile::Sync::Later);
            (void)opened.value()->PutOnDisk();
        });
    if (!outcome.readFailure.isEmpty() || !outcome.writeFailure.isEmpty() || outcome.newlyMarked != found
        || outcome.notFound.size() != Missing)
        qFatal("marking from the list marked %d of %d cards and missed %d of %d names", outcome.newlyMarked, found,
               int(outcome.notFound.size()), Missing);

    QFile::remove(album);
    return {
        {QStringLiteral("mark_toggle"), toggle, plain, 2.0},
        {QStringLiteral("mark_from_list"), fromList, read, 2.0},
    };
}

const Register registered(70, markGoals);

} // namespace
} // namespace bench
