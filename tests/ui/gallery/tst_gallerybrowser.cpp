// The couple's gallery in a real browser: headless Chromium, driven through WebDriver, opens the
// gallery from its folder (file://, a folder name with blanks, an accent, a semicolon and a comma),
// chooses three photos by a click, by H in the grid and by H in the viewer (one more than the
// album holds, which the bar warns of), leaves notes, finds the choice again in the same browser
// and, in a fresh profile, from the page's address; sends the list, which "Segna da elenco" reads
// to mark exactly those cards and offer their notes. A card titled as markup shows as text;
// nothing is asked of anything outside the gallery's folder; on a phone nothing scrolls sideways,
// every heart is a finger's size and a swipe moves the viewer on; a thousand photos open with only
// the small pictures near the screen asked for (on a web host on this computer, where the browser
// times every picture asked for). Chromium missing is a failure, not a skip.
#include "GalleryAlbum.h"
#include "GalleryBrowser.h"
#include "ModalDialogs.h"
#include "Photos.h"
#include "ScriptedDesktop.h"
#include "TestFolder.h"

#include "core/gallery/GalleryList.h"
#include "core/gallery/GalleryWriter.h"
#include "core/sheet/MarkList.h"
#include "core/store/AlbumFile.h"
#include "core/store/StorePaths.h"
#include "ui/sheet/SegnaDaElenco.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QJsonArray>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QUrl>
#include <QUrlQuery>
#include <QtTest>

using namespace confettia;
using namespace confettia::test;
using Box = ScriptedDesktop::Box;

namespace {

const QString Hostile = QStringLiteral("</script><img src=x onerror=alert(1)>");
const QString Title = QStringLiteral("Anna & Marco <b>evviva</b>");

QStringList strings(const QJsonValue &value)
{
    QStringList list;
    for (const QJsonValue &item : value.toArray())
        list << item.toString();
    return list;
}

GalleryOutcome writeFor(const QString &albumPath, const QString &albumName, const QString &folder, int toChoose)
{
    GalleryRequest request;
    request.albumPath = albumPath;
    request.albumName = albumName;
    request.settings = {Title, QStringLiteral("Scegliete le vostre foto."), toChoose, QStringLiteral("studio@foto.it")};
    request.folder = folder;
    const std::atomic<bool> cancelled{false};
    return writeGallery(request, {}, cancelled);
}

} // namespace

class TestGalleryBrowser : public QObject
{
    Q_OBJECT

private slots:
    void aCoupleChoosesAndThePhotographerMarksTheirChoice();
};

void TestGalleryBrowser::aCoupleChoosesAndThePhotographerMarksTheirChoice()
{
    TestFolder folder;
    // Two cards of one frame, a RAW and another camera's JPEG: the gallery names them by code.
    const QString album = writeGalleryAlbum(folder, QStringLiteral("Sposi"),
                                            {{QStringLiteral("DSC_0001"), QStringLiteral("A-1")},
                                             {QStringLiteral("Primo ballo"), QStringLiteral("A-2")},
                                             {Hostile, QStringLiteral("A-3")},
                                             {QStringLiteral("DSC_0100.NEF"), QStringLiteral("S1-0100")},
                                             {QStringLiteral("DSC_0100.JPG"), QStringLiteral("S2-0100"), false, QSize(3000, 2000), 6},
                                             {QStringLiteral("DSC_0101"), QStringLiteral("A-6")}});
    const QString gallery = folder.file(QStringLiteral("Galleria; Anna e Marcò, prova"));
    // An album of two photos: the third chosen goes past it.
    QVERIFY(writeFor(album, QStringLiteral("Sposi"), gallery, 2).written());

    // A thousand small photos.
    QList<TScheda> thousand;
    const QByteArray small = jpegBytes(halves(QSize(60, 40), Qt::darkGreen, Qt::darkCyan));
    for (int i = 1; i <= 1000; ++i) {
        TScheda card = sampleCard(QString::number(i));
        TextToField(card, CardField::Titolo, QStringLiteral("IMG_%1").arg(i, 4, 10, QLatin1Char('0')));
        thousand << card;
        folder.write(QStringLiteral("%1/Mille_Foto_%2.jpg").arg(PhotoStoreFolder).arg(i), small);
    }
    const QString large = folder.file(QStringLiteral("Mille"));
    QCOMPARE(writeFor(writeAlbum(folder, QStringLiteral("Mille"), thousand), QStringLiteral("Mille"), large, 0).photos, 1000);

    QTemporaryDir downloads;
    const QJsonObject settings{
        {"gallery", gallery},
        {"large", large},
        {"downloads", downloads.path()},
        {"choose", QJsonObject{{"click", 1}, {"gridKey", 2}, {"viewerFrom", 3}}},
        {"notes", QJsonObject{{"1", "più luce, per favore"}, {"4", "in copertina"}}},
    };
    QString error;
    const QJsonObject found = runGalleryInBrowser(settings, &error);
    QVERIFY2(!found.isEmpty(), qPrintable(error));
    QVERIFY2(!found.contains("failure"), qPrintable(found.value("failure").toString()));

    // The grid holds every photo; the title is text.
    QCOMPARE(found.value("tiles").toInt(), 6);
    QCOMPARE(found.value("title").toArray(), (QJsonArray{Title, 0}));
    const QStringList chosen{QStringLiteral("Primo ballo.jpg"), Hostile + QStringLiteral(".jpg"), QStringLiteral("S2-0100")};
    const QJsonObject viewer = found.value("viewer").toObject();
    QCOMPARE(viewer.value("first").toString(), QStringLiteral("S1-0100"));
    QCOMPARE(viewer.value("next").toString(), QStringLiteral("S2-0100"));
    QCOMPARE(viewer.value("heart").toString(), QStringLiteral("true"));
    QCOMPARE(viewer.value("largeSize").toArray(), (QJsonArray{1365, 2048}));
    QVERIFY(viewer.value("heartSize").toArray().at(0).toDouble() >= 44);
    QVERIFY(viewer.value("closed").toBool());
    QCOMPARE(viewer.value("focusBack").toString(), QStringLiteral("apri"));
    QCOMPARE(found.value("countAfterOne").toString(), QStringLiteral("Scelte: 1 di 2"));
    QCOMPARE(found.value("count").toString(), QStringLiteral("Avete scelto 3 foto: l'album ne prevede 2"));
    QVERIFY(found.value("countWarns").toBool());
    QCOMPARE(strings(found.value("chosen")), chosen);

    // Kept in the browser, and in the address for a fresh profile.
    QCOMPARE(strings(found.value("keptInBrowser")), chosen);
    QCOMPARE(found.value("noteSigns").toInt(), 2);
    QVERIFY2(found.value("address").toString().contains(QStringLiteral("#scelte=")), qPrintable(found.value("address").toString()));
    QCOMPARE(strings(found.value("fromAddress")), chosen);
    QCOMPARE(found.value("shownWhenOnlyChosen").toInt(), 3);

    // The list, as shown, downloaded and written into the mail to the photographer.
    const QString list = QStringLiteral("Galleria: %1, 3 foto scelte\nPrimo ballo.jpg\tpiù luce, per favore\n%2.jpg\n"
                                        "S2-0100\tin copertina\n").arg(Title, Hostile);
    QCOMPARE(found.value("list").toString(), list);
    const QJsonObject download = found.value("download").toObject();
    QCOMPARE(download.value("name").toString(), QStringLiteral("scelta-Anna & Marco b evviva b.txt"));
    QString crlf = list;
    crlf.replace(u'\n', QStringLiteral("\r\n"));
    QCOMPARE(download.value("text").toString(), crlf);
    const QUrl mail(found.value("mail").toString());
    QCOMPARE(mail.scheme(), QStringLiteral("mailto"));
    QCOMPARE(mail.path(), QStringLiteral("studio@foto.it"));
    const QUrlQuery mailQuery(mail);
    QCOMPARE(mailQuery.queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded), crlf);
    QCOMPARE(mailQuery.queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded), QStringLiteral("Le foto scelte: ") + Title);
    QVERIFY2(found.value("copied").toString().startsWith(QStringLiteral("Elenco copiato")), qPrintable(found.value("copied").toString()));

    // Markup in a title is text and runs nothing.
    QVERIFY(!found.value("alert").toBool());
    QCOMPARE(found.value("injected").toInt(), 0);
    QCOMPARE(strings(found.value("labels")).at(2), QStringLiteral("Apri la foto %1.jpg").arg(Hostile));

    // Nothing asked of anything outside the gallery's folder, and nothing refused by the page's policy.
    const QString inside = found.value("folder").toString();
    const QStringList requests = strings(found.value("requests"));
    QVERIFY2(requests.size() >= 6, qPrintable(requests.join(u' ')));
    for (const QString &request : requests)
        QVERIFY2(request.startsWith(inside), qPrintable(request + QStringLiteral(" outside ") + inside));
    for (const char *file : {"index.html", "galleria.css", "galleria.js", "dati.js", "miniature/", "foto/"})
        QVERIFY2(!requests.filter(inside + QLatin1String(file)).isEmpty(), file);
    QCOMPARE(strings(found.value("errors")), QStringList());
    QCOMPARE(strings(found.value("phoneErrors")), QStringList());
    QCOMPARE(strings(found.value("largeErrors")), QStringList());

    // A phone: no sideways scrolling, hearts and the viewer's controls at least 44 × 44.
    const QJsonObject phone = found.value("phone").toObject();
    QVERIFY(phone.value("scrollWidth").toInt() <= phone.value("width").toInt());
    QVERIFY(phone.value("viewerScrollWidth").toInt() <= phone.value("width").toInt());
    QCOMPARE(phone.value("hearts").toArray().size(), 6);
    for (const QJsonValue &heart : phone.value("hearts").toArray())
        QVERIFY(heart.toArray().at(0).toDouble() >= 44 && heart.toArray().at(1).toDouble() >= 44);
    QCOMPARE(strings(phone.value("swipes")), (QStringList{"DSC_0001.jpg", "Primo ballo.jpg", "DSC_0001.jpg"}));
    for (const QJsonValue &control : phone.value("viewer").toArray()) {
        const QJsonArray c = control.toArray();
        QVERIFY2(c.at(1).toDouble() >= 44 && c.at(2).toDouble() >= 44, qPrintable(c.at(0).toString()));
        QVERIFY2(c.at(3).toDouble() <= phone.value("width").toInt(), qPrintable(c.at(0).toString()));
    }

    // A thousand photos: the first screen asks for the small pictures near it, no large one.
    const QJsonObject thousandShown = found.value("large").toObject();
    QCOMPARE(thousandShown.value("tiles").toInt(), 1000);
    QVERIFY(thousandShown.value("small").toInt() > 0);
    QVERIFY2(thousandShown.value("small").toInt() <= 100, qPrintable(QString::number(thousandShown.value("small").toInt())));
    QCOMPARE(thousandShown.value("large").toInt(), 0);
    QCOMPARE(strings(thousandShown.value("outside")), QStringList());
    // No limit: the count alone. A long list is not put in the mail, which asks for the file.
    QCOMPARE(thousandShown.value("count").toString(), QStringLiteral("Scelte: 0"));
    QCOMPARE(thousandShown.value("count150").toString(), QStringLiteral("Scelte: 150"));
    const QString body = QUrlQuery(QUrl(thousandShown.value("mail").toString())).queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded);
    QCOMPARE(body, QStringLiteral("Vi mandiamo in allegato il file scelta-Anna & Marco b evviva b.txt con le 150 foto che "
                                  "abbiamo scelto nella galleria \"%1\".").arg(Title));

    // The photographer pastes the list: exactly the three cards are marked, the notes are offered.
    ScriptedDesktop desktop;
    TfrmSegnaDaElenco dialog(nullptr, album);
    dialog.txtElenco->setPlainText(found.value("list").toString());
    desktop.answerYesNo(true);
    QVERIFY(closedBy(dialog, [&] { dialog.btnSegna->click(); }));
    QCOMPARE(desktop.shown.first(), (ScriptedDesktop::Shown{Box::Question, QStringLiteral(
        "Le note degli sposi: 2. Aggiungerle al campo Note delle schede?")}));
    QCOMPARE(desktop.shown.last().box, Box::Information);
    QStringList marks;
    for (const QString &mark : fieldOfCards(album, CardField::Segnala))
        marks << (mark == QStringLiteral("Sì") ? QStringLiteral("S") : QStringLiteral("N"));
    QCOMPARE(marks.join(QString()), QStringLiteral("NSSNSN"));
    const QStringList notes = fieldOfCards(album, CardField::Note);
    QCOMPARE(notes.at(1), QStringLiteral("Note 2 – Sposi: più luce, per favore"));
    QCOMPARE(notes.at(4), QStringLiteral("Note 5 – Sposi: in copertina"));
    QCOMPARE(notes.at(3), QStringLiteral("Note 4"));
    // The file downloaded reads as the same list.
    const Result<QString> file = readNameListFile(QDir(downloads.path()).filePath(download.value("name").toString()));
    QVERIFY(file.ok());
    QCOMPARE(readGalleryChoice(*file)->names, chosen);
}

QTEST_MAIN(TestGalleryBrowser)
#include "tst_gallerybrowser.moc"
