// Copying the listed cards' photos into a folder: the names the copies get, the copy run with its
// questions and failures, and the notice that sums it up.
#include "core/search/PhotoCopy.h"
#include "core/search/ResultLine.h"
#include "core/store/AlbumFile.h"
#include "core/store/StorePaths.h"
#include "core/system/FileSync.h"

#include "Photos.h"
#include "ScriptedDesktop.h"
#include "TestFolder.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QtTest>

#include <cerrno>

using namespace confettia;
using namespace confettia::test;
using Box = ScriptedDesktop::Box;

namespace {

// One name serves both the album file and PhotoPath, which is what ties card n to the photo stored
// for position n.
const QString AlbumName = QStringLiteral("Sposi");

// Sets the two fields a caption is made from: Abiti gives the code and Titolo the title.
TScheda card(const QString &code, const QString &title)
{
    TScheda c;
    TextToField(c, CardField::Abiti, code);
    TextToField(c, CardField::Titolo, title);
    return c;
}

// Three different photos; the tag a decoder would drop shows that the bytes are copied as stored.
QByteArray photo(int n)
{
    // The colour follows n % 3: photo 1 is green, 2 blue, 3 red, and 4 is the same as 1. Tests
    // that tell photos apart by their hash must use numbers that differ modulo 3.
    const QColor colours[] = {Qt::red, Qt::green, Qt::blue};
    return withOrientation(jpegBytes(halves({64, 48}, colours[n % 3], Qt::white)), 6);
}

// Comparing digests keeps a failed check readable: it prints 64 hex digits for each side instead
// of a whole picture.
QByteArray sha256(const QByteArray &bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

// A file that cannot be opened gives "missing", which can't equal a hex digest, so an absent copy
// fails the comparison instead of passing as an empty one.
QByteArray fileHash(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? sha256(f.readAll()) : QByteArray("missing");
}

QString replaceQuestion(const QString &fileName)
{
    return QStringLiteral("Il file \"%1\" esiste già nella cartella scelta.\r\n\r\nSi desidera sostituirlo?").arg(fileName);
}

} // namespace

// A test writes cards and photos with album(), turns positions into photos to copy with photos(),
// and hands these to copyPhotos with the folder `out`. It then checks the outcome, the files on
// disk and the boxes shown. QTest runs init() and cleanup() around each data row, so no row sees
// another's files or answers.
class TestPhotoCopy : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestFolder> folder;
    // Stands in for the user: answers are queued before the copy runs, and the questions shown are
    // recorded for the checks after it.
    std::unique_ptr<ScriptedDesktop> desktop;
    QString out; // the folder the user chose

    // An album of `cards`; card n (1-based) gets photo(n) when listed in `withPhoto`.
    QString album(const QList<TScheda> &cards, const QList<int> &withPhoto)
    {
        // Cards left out of `withPhoto` have no file in the photo store, which is how a test gets
        // a card without a photo.
        for (const int position : withPhoto)
            folder->write(PhotoPath(AlbumName, position), photo(position));
        return writeAlbum(*folder, AlbumName, cards);
    }
    // A list of the cards at `positions`, in that order, as a result list holds them.
    static ListedCards listOf(const QString &albumPath, const std::vector<int> &positions)
    {
        // Each entry pairs a card's result line with its position. The line is what lets a later
        // read notice that another card has taken that place.
        ListedCards listed;
        auto opened = AlbumFile::OpenAlbumFile(albumPath);
        QByteArray line;
        for (const int position : positions) {
            const Result<TScheda> card = opened ? opened.value()->ReadCard(position) : Result<TScheda>::failure({});
            // The buffer is reused, so it is emptied first: otherwise a card that cannot be read
            // would be listed with the line of the card before it. Such a card gets an empty line
            // and keeps its entry, so the list stays as long as `positions`.
            line.clear();
            if (card)
                writeResultLine(*card, line);
            listed.append(line, position);
        }
        return listed;
    }
    // Reads the listed cards back into photos to copy. An unreadable album and a list that no
    // longer matches both give an empty vector here, told apart just by the warning; albumNotRead
    // calls photosOfListedCards itself to check the difference.
    std::vector<PhotoToCopy> photos(const QString &albumPath, const std::vector<int> &positions)
    {
        const auto read = photosOfListedCards(albumPath, AlbumName, listOf(albumPath, positions));
        if (!read)
            qWarning("album not read: %s", qPrintable(read.error()));
        else if (!*read)
            qWarning("the album no longer holds the cards listed");
        // The first star opens the Result, the second the optional inside it; both have to hold a
        // value.
        return read && *read ? **read : std::vector<PhotoToCopy>{};
    }
    // Hidden entries are included so that a temporary file left behind shows up, and sorting by
    // name lets the result be compared with a fixed list.
    QStringList filesIn(const QString &path) const
    {
        return QDir(path).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }

private slots:
    void init()
    {
        folder = std::make_unique<TestFolder>();
        desktop = std::make_unique<ScriptedDesktop>();
        out = folder->file(QStringLiteral("Per la stampa"));
        // The chosen folder has to exist before a copy; failedCopies removes it again for one of
        // its rows.
        QVERIFY(QDir().mkpath(out));
    }
    void cleanup()
    {
        // Both values are taken before the desktop is destroyed. The check itself comes last
        // because QVERIFY2 returns from the function when it fails, which would skip the resets.
        // It fails a test whose questions and queued answers did not pair up.
        const bool answered = desktop->allAnswered();
        const QString unexpected = desktop->unexpected.join(QLatin1Char('\n'));
        desktop.reset();
        folder.reset();
        QVERIFY2(answered, qPrintable(unexpected));
    }

    // Each row gives the caption shown to the user and the file name made from it. The caption
    // keeps forbidden characters as typed; the file name replaces them.
    void names_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("fileName");
        QTest::newRow("code and title") << "A12" << "Taglio della torta" << 3 << "A12 - Taglio della torta"
                                        << "A12 - Taglio della torta.jpg";
        QTest::newRow("blanks around are trimmed") << "  A12\t" << " Torta  " << 3 << "A12 - Torta" << "A12 - Torta.jpg";
        QTest::newRow("accents and inner dots kept, colon replaced") << "B.7" << "Però è così: sì" << 3 << "B.7 - Però è così: sì"
                                                     << "B.7 - Però è così_ sì.jpg";
        QTest::newRow("every forbidden character")
            << "a\\b/c:d*e?f\"g<h>i|j" << "Torta" << 3 << "a\\b/c:d*e?f\"g<h>i|j - Torta" << "a_b_c_d_e_f_g_h_i_j - Torta.jpg";
        // Four control characters (tab, 0x01, 0x7F and U+0081) each become one underscore. The
        // literal is split after \x01 because the "c" of "chiesa" is a hex digit and would be read
        // as part of the escape.
        QTest::newRow("control characters inside") << "A1" << QString::fromUtf8("Sposi\tin\x01" "chiesa\x7f\u0081!")
                                                   << 3 << QString::fromUtf8("A1 - Sposi\tin\x01" "chiesa\x7f\u0081!")
                                                   << "A1 - Sposi_in_chiesa__!.jpg";
        // The slashes become underscores and the dots before them stay, so the result is one plain
        // name inside the chosen folder and not a way out of it.
        QTest::newRow("a path is not followed") << "../../Windows" << "x" << 3 << "../../Windows - x"
                                                << ".._.._Windows - x.jpg";
        QTest::newRow("trailing dot") << "A1" << "Fine." << 3 << "A1 - Fine." << "A1 - Fine_.jpg";
        // Each character of the trailing run is replaced, not the run as a whole: blank, dot,
        // blank, dot give four underscores.
        QTest::newRow("trailing dots and blanks") << "A1" << "Fine . ." << 3 << "A1 - Fine . ." << "A1 - Fine____.jpg";
        QTest::newRow("empty code") << "" << "Torta" << 3 << "Torta" << "Torta.jpg";
        QTest::newRow("blank code") << "   " << "Torta" << 3 << "Torta" << "Torta.jpg";
        QTest::newRow("empty title") << "A12" << "" << 3 << "A12" << "A12.jpg";
        // With no code and no title, the position is what is left to tell the card by.
        QTest::newRow("neither") << "" << " " << 7 << "Scheda 7" << "Scheda 7.jpg";
        // Windows reserves CON as a device name, even with an extension, so "CON.jpg" would not be
        // an ordinary file there. The underscore in front makes it one.
        QTest::newRow("device name") << "CON" << "" << 3 << "CON" << "_CON.jpg";
        // The device name is looked for before the first dot and in any case: "nul" in "nul.2 - x"
        // is enough for the underscore.
        QTest::newRow("device name in small letters, then a dot") << "nul.2" << "x" << 3 << "nul.2 - x" << "_nul.2 - x.jpg";
        QTest::newRow("numbered device") << "" << "com7" << 3 << "com7" << "_com7.jpg";
        QTest::newRow("not a device") << "CONTO" << "" << 3 << "CONTO" << "CONTO.jpg";
        QTest::newRow("COM0 is not a device") << "COM0" << "" << 3 << "COM0" << "COM0.jpg";
        // 250 + 3 + 120 characters: cut to 251 bytes, which ends in a blank, then ".jpg".
        QTest::newRow("longest fields") << QString(250, QLatin1Char('a')) << QString(120, QLatin1Char('b')) << 3
                                        << QString(250, QLatin1Char('a')) + " - " + QString(120, QLatin1Char('b'))
                                        << QString(250, QLatin1Char('a')) + "_.jpg";
        // è takes two bytes: 23 + 114 × 2 = 251.
        QTest::newRow("cut on whole characters") << QString(20, QLatin1Char('A')) << QString(120, QChar(0xE8)) << 3
                                                 << QString(20, QLatin1Char('A')) + " - " + QString(120, QChar(0xE8))
                                                 << QString(20, QLatin1Char('A')) + " - " + QString(114, QChar(0xE8)) + ".jpg";
    }
    void names()
    {
        QFETCH(QString, code);
        QFETCH(QString, title);
        QFETCH(int, position);
        QFETCH(QString, caption);
        QFETCH(QString, fileName);
        QCOMPARE(photoCaption(code, title, position), caption);
        QCOMPARE(photoCopyFileName(caption), fileName);
        // The limit is in UTF-8 bytes, not characters: 251 for the name and 4 for ".jpg" make 255,
        // the longest file name common file systems take.
        QVERIFY(fileName.toUtf8().size() <= 255);

        // The same from a stored card, and the file really can be made under that name.
        const PhotoToCopy fromCard = photoToCopy(card(code, title), AlbumName, position);
        // The texts now pass through the card's stored fields, so this also shows that nothing the
        // names need is lost there.
        QCOMPARE(fromCard.caption, caption);
        QCOMPARE(fromCard.fileName, fileName);
        QCOMPARE(fromCard.source, PhotoPath(AlbumName, position));
        QFile made(QDir(out).filePath(fileName));
        QVERIFY2(made.open(QIODevice::WriteOnly), qPrintable(made.errorString()));
        made.close();
        // Listing the folder proves that the name was taken as it is: a separator left in it would
        // have made the open fail or put the file elsewhere.
        QCOMPARE(filesIn(out), QStringList{fileName});
    }

    // Each listed card's photo, in list order, byte for byte under its name; a card without a
    // photo is named in the notice and nothing is asked about it.
    void copiesEveryPhoto()
    {
        const QString path = album({card("B2", "Il bacio"), card("C3", "Gli anelli"), card("A1", "Torta"), card("D4", "Altro")},
                                   {1, 3, 4});
        // The list is neither in album order nor complete: card 2 is in it without a photo, and
        // card 4 has a photo but is not listed.
        const std::vector<PhotoToCopy> listed = photos(path, {3, 1, 2});
        // A card without a photo stays in the list; its photo is found to be missing during the
        // copy.
        QCOMPARE(listed.size(), size_t(3));
        int pulses = 0;
        const PhotoCopyOutcome outcome = copyPhotos(listed, out, askToReplace, [&] { ++pulses; });
        QCOMPARE(outcome.copied, 2);
        QCOMPARE(outcome.skipped, 0);
        QCOMPARE(outcome.withoutPhoto, QStringList{"C3 - Gli anelli"});
        QVERIFY(outcome.failed.isEmpty());
        // One pulse for each listed card, the one without a photo included.
        QCOMPARE(pulses, 3);
        // Only the copies: no temporary file left, card 4 (not listed) not copied.
        QCOMPARE(filesIn(out), (QStringList{"A1 - Torta.jpg", "B2 - Il bacio.jpg"}));
        // Card 3 was listed first and card 1 second; the hashes show that each name got its own
        // card's photo.
        QCOMPARE(fileHash(QDir(out).filePath("A1 - Torta.jpg")), sha256(photo(3)));
        QCOMPARE(fileHash(QDir(out).filePath("B2 - Il bacio.jpg")), sha256(photo(1)));
        // The photo store is left as it was.
        QCOMPARE(fileHash(PhotoPath(AlbumName, 3)), sha256(photo(3)));
        QVERIFY(desktop->shown.isEmpty());
    }

    // A name already in the folder, left there by an earlier copy or made by an earlier card of the
    // same run, is asked about: Sì replaces it, No keeps the file as it was.
    void existingName_data()
    {
        QTest::addColumn<bool>("earlierCard"); // the name comes from card 1 of the run, else from a file there
        QTest::addColumn<bool>("replace");
        QTest::newRow("file there, Sì") << false << true;
        QTest::newRow("file there, No") << false << false;
        QTest::newRow("same name twice, Sì") << true << true;
        QTest::newRow("same name twice, No") << true << false;
    }
    void existingName()
    {
        QFETCH(bool, earlierCard);
        QFETCH(bool, replace);
        // Equal code and title give both cards the same file name, while photos 1 and 2 differ, so
        // the hash of the target tells which one is there.
        const QString path = album({card("A1", "Torta"), card("A1", "Torta")}, {1, 2});
        const QString target = QDir(out).filePath("A1 - Torta.jpg");
        // What the target holds when the question comes: card 1's photo copied in this run, or a
        // file put there beforehand. Answering No must leave exactly this.
        const QByteArray before = earlierCard ? photo(1) : QByteArray("copia precedente");
        if (!earlierCard)
            folder->write(QStringLiteral("Per la stampa/A1 - Torta.jpg"), before);
        // Queued before the copy starts, since the question comes up in the middle of it.
        desktop->answerYesNo(replace);
        const PhotoCopyOutcome outcome =
            copyPhotos(photos(path, earlierCard ? std::vector<int>{1, 2} : std::vector<int>{2}), out);

        // Exactly one question: when card 1 makes the file, its own copy finds the name free and
        // asks nothing.
        QCOMPARE(desktop->shown, (QList<ScriptedDesktop::Shown>{{Box::Question, replaceQuestion("A1 - Torta.jpg")}}));
        // The preselected answer is the one that loses nothing.
        QCOMPARE(desktop->questionDefaults, QList<DefaultAnswer>{DefaultAnswer::No});
        QCOMPARE(fileHash(target), replace ? sha256(photo(2)) : sha256(before));
        // A replacement counts as a copy. Same name twice with Sì gives 1 + 1 = 2 copied although
        // one file remains; a file already there with No gives 0.
        QCOMPARE(outcome.copied, (earlierCard ? 1 : 0) + (replace ? 1 : 0));
        QCOMPARE(outcome.skipped, replace ? 0 : 1);
        QVERIFY(outcome.withoutPhoto.isEmpty());
        QVERIFY(outcome.failed.isEmpty());
        QCOMPARE(filesIn(out), QStringList{"A1 - Torta.jpg"});
    }

    // A copy that cannot be written is reported by its card with the system's text, never counted
    // as copied, leaves what was there and no temporary file, and the run goes on with the next card.
    void failedCopies_data()
    {
        QTest::addColumn<QString>("obstacle");
        QTest::newRow("a folder where the copy would go") << "folder in the way";
        QTest::newRow("the chosen folder is a file") << "folder is a file";
        QTest::newRow("the disk fills up after the first photo") << "disk full";
    }
    void failedCopies()
    {
        QFETCH(QString, obstacle);
        const QString path = album({card("A1", "Torta"), card("B2", "Il bacio")}, {1, 2});
        if (obstacle == QLatin1String("folder is a file")) {
            // The folder has to go before a file can take its name.
            QVERIFY(QDir(out).removeRecursively());
            folder->write(QStringLiteral("Per la stampa"), "non una cartella");
        } else if (obstacle == QLatin1String("folder in the way")) {
            // The folder takes the very name of card 1's copy. The file inside shows afterwards
            // whether the copy emptied or replaced it.
            QVERIFY(QDir(out).mkdir("A1 - Torta.jpg"));
            folder->write(QStringLiteral("Per la stampa/A1 - Torta.jpg/dentro.txt"), "resta");
        }
        PhotoCopyOutcome outcome;
        {
            // For "disk full" the room is exactly the size of photo 1, so the first copy fits and
            // the second finds none left. The other rows get 2^40 bytes, far more than two small
            // photos need. The block ends the limit before the checks below.
            const DiskRoomLimit room(obstacle == QLatin1String("disk full") ? photo(1).size() : qint64(1) << 40);
            outcome = copyPhotos(photos(path, {1, 2}), out);
        }

        QVERIFY(desktop->shown.isEmpty()); // a folder is not a file to replace: no question
        QStringList failedCaptions;
        for (const FailedPhotoCopy &failure : std::as_const(outcome.failed)) {
            failedCaptions << failure.caption;
            QVERIFY(!failure.reason.isEmpty());
            // "Unknown error" is what Qt returns for a device on which no error was set, so it
            // would mean that the real reason was lost on the way.
            QVERIFY(failure.reason != QStringLiteral("Unknown error"));
        }
        if (obstacle == QLatin1String("folder is a file")) {
            // With no folder to write to, each card fails on its own and the run still reaches the
            // last one.
            QCOMPARE(outcome.copied, 0);
            QCOMPARE(failedCaptions, (QStringList{"A1 - Torta", "B2 - Il bacio"}));
            QCOMPARE(folder->read(QStringLiteral("Per la stampa")), QByteArray("non una cartella"));
        } else if (obstacle == QLatin1String("folder in the way")) {
            // Card 1 is blocked, yet card 2 is copied: a failure does not end the run.
            QCOMPARE(outcome.copied, 1);
            QCOMPARE(failedCaptions, QStringList{"A1 - Torta"});
            QCOMPARE(filesIn(out), (QStringList{"A1 - Torta.jpg", "B2 - Il bacio.jpg"}));
            QCOMPARE(filesIn(QDir(out).filePath("A1 - Torta.jpg")), QStringList{"dentro.txt"});
            QCOMPARE(fileHash(QDir(out).filePath("B2 - Il bacio.jpg")), sha256(photo(2)));
        } else {
            QCOMPARE(outcome.copied, 1);
            // Here the reason is known exactly, so the whole entry is compared: the caption of
            // card 2 and the system's text for a full disk.
            QCOMPARE(outcome.failed, (QList<FailedPhotoCopy>{{"B2 - Il bacio", qt_error_string(ENOSPC)}}));
            QCOMPARE(filesIn(out), QStringList{"A1 - Torta.jpg"});
            QCOMPARE(fileHash(QDir(out).filePath("A1 - Torta.jpg")), sha256(photo(1)));
        }
        // A failed copy is neither skipped nor without a photo; each card is counted under one
        // heading.
        QCOMPARE(outcome.skipped, 0);
        QVERIFY(outcome.withoutPhoto.isEmpty());
        // Looks one level up as well: beside the photo store, the chosen folder and the album, no
        // temporary file may remain.
        QCOMPARE(filesIn(folder->path()), (QStringList{"Album_Fotografico", "Per la stampa", "Sposi.alb"}));
    }

    // The album is read once for the whole list. A list that no longer matches the album gives
    // nothing to copy, told apart from an album that cannot be read, which fails with the reason.
    void albumNotRead_data()
    {
        QTest::addColumn<QString>("meanwhile");
        QTest::addColumn<bool>("fails");
        QTest::newRow("position past the last card") << "shortened" << false;
        QTest::newRow("another card at a listed place") << "rewritten" << false;
        QTest::newRow("album cannot be opened") << "folder" << true;
    }
    void albumNotRead()
    {
        QFETCH(QString, meanwhile);
        QFETCH(bool, fails);
        const QString path = album({card("A1", "Torta"), card("B2", "Bacio")}, {1, 2});
        // Taken before the album changes, as a result list on screen would be; the changes below
        // make it out of date.
        const ListedCards listed = listOf(path, {2, 1});
        // Shows that the same positions do give two photos while the album is unchanged, so an
        // empty result later comes from the change.
        QCOMPARE(photos(path, {2, 1}).size(), size_t(2));
        if (meanwhile == QLatin1String("folder")) {
            QVERIFY(QFile::remove(path));
            QVERIFY(QDir().mkpath(path));
        } else if (meanwhile == QLatin1String("shortened")) {
            // One card is left, so listed position 2 lies past the end.
            writeAlbum(*folder, AlbumName, {card("A1", "Torta")});
        } else {
            // The album still has two cards, but the second has another title: the position exists
            // and its line no longer matches the list.
            writeAlbum(*folder, AlbumName, {card("A1", "Torta"), card("B2", "Brindisi")});
        }
        const auto read = photosOfListedCards(path, AlbumName, listed);
        // Two levels to tell apart: a failed Result means that the album could not be read, a good
        // one without a value that the list is out of date.
        QCOMPARE(!read, fails);
        if (read)
            QVERIFY(!read->has_value());
        else
            QVERIFY(!read.error().isEmpty());
    }

    void summary_data()
    {
        QTest::addColumn<int>("copied");
        QTest::addColumn<int>("skipped");
        QTest::addColumn<QStringList>("withoutPhoto");
        QTest::addColumn<QStringList>("failed");
        QTest::addColumn<QStringList>("reasons"); // one for each failed card
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("warns"); // else it only informs
        // The rows cover the Italian agreement: one and several have their own sentence for
        // copies, kept files and cards, and zero copies has a third. Lines are joined by CR LF,
        // with an empty line before each list of cards.
        QTest::newRow("all copied") << 3 << 0 << QStringList{} << QStringList{} << QStringList{}
                                    << "Sono state copiate 3 foto nella cartella scelta." << false;
        QTest::newRow("one copied") << 1 << 0 << QStringList{} << QStringList{} << QStringList{}
                                    << "È stata copiata 1 foto nella cartella scelta." << false;
        // A file kept at the user's wish is no trouble: the notice stays informative even though
        // nothing was copied. The rows that warn have a card without a photo or a failed copy.
        QTest::newRow("none copied, one kept") << 0 << 1 << QStringList{} << QStringList{} << QStringList{}
                                               << "Nessuna foto è stata copiata nella cartella scelta.\r\n"
                                                  "Non è stato sostituito 1 file già presente nella cartella." << false;
        QTest::newRow("two kept") << 2 << 2 << QStringList{} << QStringList{} << QStringList{}
                                  << "Sono state copiate 2 foto nella cartella scelta.\r\n"
                                     "Non sono stati sostituiti 2 file già presenti nella cartella." << false;
        QTest::newRow("one without photo") << 1 << 0 << QStringList{"C3 - Gli anelli"} << QStringList{} << QStringList{}
                                           << "È stata copiata 1 foto nella cartella scelta.\r\n\r\n"
                                              "La scheda seguente non ha una foto nell'archivio fotografico:\r\n"
                                              "C3 - Gli anelli" << true;
        // All parts together fix their order: copied, kept, without photo, failed. A failed card
        // carries its reason in brackets.
        QTest::newRow("everything") << 2 << 1 << QStringList{"C3 - Gli anelli", "D4 - Brindisi"}
                                    << QStringList{"A1 - Torta"} << QStringList{"No space left on device"}
                                    << "Sono state copiate 2 foto nella cartella scelta.\r\n"
                                       "Non è stato sostituito 1 file già presente nella cartella.\r\n\r\n"
                                       "Le schede seguenti non hanno una foto nell'archivio fotografico:\r\n"
                                       "C3 - Gli anelli\r\nD4 - Brindisi\r\n\r\n"
                                       "Attenzione: non è stato possibile copiare la foto della scheda seguente:\r\n"
                                       "A1 - Torta (No space left on device)" << true;
        QTest::newRow("two failed") << 0 << 0 << QStringList{} << QStringList{"A1 - Torta", "B2 - Il bacio"}
                                    << QStringList{"Permission denied", "Is a directory"}
                                    << "Nessuna foto è stata copiata nella cartella scelta.\r\n\r\n"
                                       "Attenzione: non è stato possibile copiare le foto delle schede seguenti:\r\n"
                                       "A1 - Torta (Permission denied)\r\nB2 - Il bacio (Is a directory)" << true;
        // Lists are cut after 20 cards. 22 cards show 20 and "altre 2 schede"; the next row's 21
        // leave one over, which needs the singular wording.
        QStringList many;
        for (int i = 1; i <= 22; ++i)
            many << QStringLiteral("A%1 - Torta").arg(i);
        QTest::newRow("long list cut") << 0 << 0 << many << QStringList{} << QStringList{}
                                       << "Nessuna foto è stata copiata nella cartella scelta.\r\n\r\n"
                                          "Le schede seguenti non hanno una foto nell'archivio fotografico:\r\n"
                                              + many.mid(0, 20).join("\r\n") + "\r\ne altre 2 schede." << true;
        QTest::newRow("one past the cut") << 0 << 0 << many.mid(0, 21) << QStringList{} << QStringList{}
                                          << "Nessuna foto è stata copiata nella cartella scelta.\r\n\r\n"
                                             "Le schede seguenti non hanno una foto nell'archivio fotografico:\r\n"
                                                 + many.mid(0, 20).join("\r\n") + "\r\ne un'altra scheda." << true;
    }
    void summary()
    {
        QFETCH(int, copied);
        QFETCH(int, skipped);
        QFETCH(QStringList, withoutPhoto);
        QFETCH(QStringList, failed);
        QFETCH(QStringList, reasons);
        QFETCH(QString, text);
        QFETCH(bool, warns);
        PhotoCopyOutcome outcome;
        outcome.copied = copied;
        outcome.skipped = skipped;
        outcome.withoutPhoto = withoutPhoto;
        // Captions and reasons are paired by index, so a row must give as many reasons as failed
        // cards.
        for (qsizetype i = 0; i < failed.size(); ++i)
            outcome.failed << FailedPhotoCopy{failed.at(i), reasons.at(i)};
        QCOMPARE(photoCopySummary(outcome), text);
        // The kind of notice is worked out from the outcome apart from the text, so each row
        // checks that the two agree.
        QCOMPARE(photoCopyNoticeKind(outcome), warns ? NoticeKind::Warning : NoticeKind::Information);
    }
};

QTEST_GUILESS_MAIN(TestPhotoCopy)
#include "tst_photocopy.moc"
