// Salva in the card editor writes the card, then its photo into the photo store; a photo that cannot
// be stored is said with the system's own words, and the photo stored before stays whole.
#include "ui/editor/Album.h"
#include "core/store/AlbumFile.h"
#include "core/store/StorePaths.h"
#include "core/system/FileSync.h"

#include "EditorFixture.h"
#include "Photos.h"

#include <QFileInfo>
#include <QTest>

#include <cerrno>

using namespace confettia;
using namespace confettia::test;
using Box = ScriptedDesktop::Box;

namespace {
const QString Album = QStringLiteral("Sposi 2022");
const QString SavedNew = QStringLiteral("La scheda corrente è stata inserita in archivio.");
const QString SavedExisting = QStringLiteral("Le modifiche apportate alla scheda corrente sono state salvate in archivio.");
// %1: the system's text of the failure.
const QString PhotoNotStored = QStringLiteral(
    "Attenzione: non è stato possibile salvare la foto della scheda nell'archivio fotografico (%1).\r\n\r\n"
    "La foto resta visualizzata: premere di nuovo Salva per ripetere il salvataggio.");
} // namespace

class TestPhotoStore : public QObject, private EditorFixture
{
    Q_OBJECT

private slots:
    void init() { setUp(); }
    void cleanup() { tearDown(); }

    void fullDiskIsSaidInTheSystemsWords_data()
    {
        QTest::addColumn<bool>("newCard"); // else card 1, whose photo is stored already
        QTest::addColumn<qint64>("room");
        QTest::newRow("new card, disk already full") << true << qint64(0);
        QTest::newRow("stored card, disk fills up during the photo") << false << qint64(700);
    }
    void fullDiskIsSaidInTheSystemsWords()
    {
        QFETCH(bool, newCard);
        QFETCH(qint64, room);
        const QByteArray stored = jpegBytes(halves({80, 60}, Qt::red, Qt::blue));
        folder->write(PhotoPath(Album, 1), stored);
        writeAlbum(*folder, Album, {sampleCard(QStringLiteral("1"))});
        editor->lblFile->setText(folder->file(Album + QStringLiteral(".alb")));
        editor->lblNome->setText(Album);
        if (newCard) {
            editor->ClearCard();
            editor->txtTitolo->setText(QStringLiteral("Il bacio"));
            editor->txtData->setText(QStringLiteral("12/05/2022"));
            editor->txtAbiti->setText(QStringLiteral("A1"));
        } else {
            editor->cmdPrimo->click();
            editor->btnCancFoto->click(); // the placeholder is what Salva stores
        }
        {
            const DiskRoomLimit limit(room);
            editor->cmdSalva->click();
        }
        QCOMPARE(desktop->shown, (QList<ScriptedDesktop::Shown>{
                                     {Box::Information, newCard ? SavedNew : SavedExisting},
                                     {Box::Warning, PhotoNotStored.arg(qt_error_string(ENOSPC))}}));
        // The card is saved; its photo is not, and what was stored before is whole.
        QCOMPARE(editor->lblPosizione->text(), newCard ? QStringLiteral("2") : QStringLiteral("1"));
        QCOMPARE(AlbumFile::OpenAlbumFile(editor->lblFile->text()).value()->CardCount(), newCard ? 2 : 1);
        QCOMPARE(folder->read(QStringLiteral("Album_Fotografico/Sposi 2022_Foto_1.jpg")), stored);
        QVERIFY(!QFileInfo::exists(PhotoPath(Album, 2)));
    }
};

QTEST_MAIN(TestPhotoStore)
#include "tst_photostore.moc"
