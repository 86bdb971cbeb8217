// An album deleted or renamed meanwhile (by another copy of the program, say) stays missing: no way
// of reading or marking it makes it anew, empty. Each fails with the system's own text for a
// missing file, so that the window can say the album cannot be read and why.
#include "core/output/ExportModel.h"
#include "core/output/ProofSheet.h"
#include "core/output/WorkbookThumbnails.h"
#include "core/photos/FolderImport.h"
#include "core/search/CardListing.h"
#include "core/search/ChosenCard.h"
#include "core/search/ListedCards.h"
#include "core/search/PhotoCopy.h"
#include "core/search/SlideshowSequence.h"
#include "core/sheet/ContactSheetModel.h"
#include "core/sheet/SheetCards.h"
#include "core/store/AlbumFile.h"

#include "Photos.h"
#include "TestFolder.h"

#include <QtTest>

#include <cerrno>

using namespace confettia;
using namespace confettia::test;

namespace {

// Builds an album of two cards, reads from it what a window would hold, deletes the file and then
// goes one way into the store, a different one for each data row. Every row ends on the same two
// checks: the error text is the system's, and the path still does not exist. The reads come before
// the removal because some ways start from the models and lists they filled.
const QString AlbumName = QStringLiteral("Sposi");

} // namespace

class TestMissingAlbum : public QObject
{
    Q_OBJECT
private slots:
    void neverMadeAnew_data()
    {
        QTest::addColumn<QString>("way");
        // Each name picks a branch in the test by exact comparison. A name without a branch would
        // leave the failure text empty and so fail the final comparison, which keeps a new row
        // from passing untested.
        for (const char *way : {"open to read", "open to write", "contact sheet cards", "contact sheet mark",
                                "card near its place", "cards near their places", "search list", "photos of a list",
                                "slideshow step", "proof sheet cards", "export grid", "workbook thumbnails",
                                "folder import"})
            QTest::newRow(way) << QString::fromLatin1(way);
    }
    void neverMadeAnew()
    {
        QFETCH(QString, way);
        TestFolder folder;
        const QString album = writeAlbum(folder, AlbumName, {sampleCard(QStringLiteral("1")), sampleCard(QStringLiteral("2"))});

        // What a window read while the album was there.
        const Result<QList<SheetCard>> sheetCards = readSheetCards(album);
        QVERIFY(sheetCards);
        ContactSheetModel sheet;
        sheet.setAlbum(album, *sheetCards);
        ExportModel grid;
        QVERIFY(grid.fillFromAlbum(album));
        const CardListing listed = listCards(album, [](const TScheda &) { return true; });
        QVERIFY(listed.status);
        // A real picture gives the folder import something to add, so a count of 0 added comes
        // from the missing album and not from an empty folder.
        const QString photos = folder.file(QStringLiteral("Scheda"));
        folder.write(QStringLiteral("Scheda/IMG_0001.jpg"), jpegBytes(halves({64, 48}, Qt::red, Qt::blue)));

        QVERIFY(QFile::remove(album));
        QString failure;
        if (way == u"open to read" || way == u"open to write") {
            const auto opened = AlbumFile::OpenExisting(album, way == u"open to read" ? AlbumFile::Access::Read
                                                                                      : AlbumFile::Access::Write);
            QVERIFY(!opened);
            failure = opened.error();
        } else if (way == u"contact sheet cards") {
            failure = readSheetCards(album).error();
        } else if (way == u"contact sheet mark") {
            // The spy counts only signals sent after it is constructed, so it has to stand before
            // the call. The failure must arrive both as the returned error and as one signal, with
            // no card left marked in memory.
            QSignalSpy failed(&sheet, &ContactSheetModel::markFailed);
            failure = sheet.setMarks({1}, true).error();
            QCOMPARE(failed.size(), 1);
            QCOMPARE(sheet.markedCount(), 0);
        } else if (way == u"card near its place") {
            failure = findCardNear(album, 1, CardIdentity(sampleCard(QStringLiteral("1")))).error();
        } else if (way == u"cards near their places") {
            failure = findCardsNear(album, {{1, CardIdentity(sampleCard(QStringLiteral("1")))}}).error();
        } else if (way == u"search list") {
            failure = listCards(album, [](const TScheda &) { return true; }).status.error();
        } else if (way == u"photos of a list") {
            failure = photosOfListedCards(album, AlbumName, listed.cards).error();
        } else if (way == u"slideshow step") {
            SlideshowSequence slideshow;
            const SlideshowStep step = slideshow.step({AlbumName, album}, QStringLiteral("1"));
            QCOMPARE(step.kind, SlideshowStep::Kind::Failed);
            failure = step.error;
        } else if (way == u"proof sheet cards") {
            failure = readProofCards(album, AlbumName, {1, 2}).error();
        } else if (way == u"export grid") {
            // The grid was already filled once from this album. A failed second fill must leave it
            // without card rows, not with the old ones.
            failure = grid.fillFromAlbum(album).error();
            QCOMPARE(grid.cardRows(), 0);
        } else if (way == u"workbook thumbnails") {
            // The grid keeps its rows from the earlier fill, and the callback returns fixed bytes,
            // so making the picture cannot be what fails.
            failure = thumbnailsOfListedCards(grid, album, [](int) { return QByteArray("jpeg"); }).error();
        } else if (way == u"folder import") {
            Result<FolderImport> import = FolderImport::open(photos, album, AlbumName);
            QVERIFY(import);
            // Opening the import succeeds without the album; the failure shows only in the
            // summary. A failed import must still reach Done, or this loop would not end.
            while (import->phase() != FolderImport::Phase::Done)
                import.value().step();
            QCOMPARE(import->summary().added, 0);
            failure = import->summary().failure;
        }
        // ENOENT is 2, which is also the Windows code for a file not found, so the same call gives
        // the expected text on both systems.
        QCOMPARE(failure, qt_error_string(ENOENT));
        QVERIFY(!QFileInfo::exists(album));
    }
};

QTEST_GUILESS_MAIN(TestMissingAlbum)
#include "tst_missingalbum.moc"
