#include "ui/sheet/Provini.h"
#include "ui/sheet/ContactSheetDelegate.h"
#include "ui/sheet/ContactSheetView.h"
#include "ui/sheet/SegnaDaElenco.h"
#include "ui/editor/Album.h"
#include "core/photos/ThumbnailQueue.h"
#include "core/store/AlbumFile.h"
#include "core/store/StorePaths.h"
#include "core/system/FileSync.h"

#include "EditorFixture.h"
#include "Photos.h"
#include "ScriptedDesktop.h"
#include "TestFolder.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <cerrno>
#include <functional>

using namespace confettia;
using namespace confettia::test;
using Box = ScriptedDesktop::Box;

namespace {

const QString AlbumName = QStringLiteral("Sposi 2024");
const QString MarkNotSavedText = QStringLiteral("Attenzione: non è stato possibile salvare il segno della scheda (%1).");
const QString CardGone = QStringLiteral("Attenzione: la scheda selezionata non è più presente nell'album.");
const QString AlbumNotReadableText = QStringLiteral("Attenzione: non è stato possibile leggere l'album (%1).");

// Where a card's mark lies in the album, and the mark's bytes, written out here apart from the
// program: "Sì" is 02 53 EC and "No" is 02 4E 6F, at byte 2042 of the card's 3551.
constexpr int CardBytes = 3551;
constexpr int MarkOffset = 2042;
const QByteArray MarkYes("\x02\x53\xEC", 3);
const QByteArray MarkNo("\x02\x4E\x6F", 3);

// `album` with the three bytes of card `position`'s mark replaced by `mark`.
QByteArray withMarkBytes(QByteArray album, int position, const QByteArray &mark)
{
    return album.replace(qsizetype(position - 1) * CardBytes + MarkOffset, 3, mark);
}

// Three cards; the second is marked.
QList<TScheda> threeCards()
{
    return {sampleCard(QStringLiteral("1")), sampleCard(QStringLiteral("2"), true), sampleCard(QStringLiteral("3"))};
}

QByteArray albumBytes(QList<TScheda> cards)
{
    QByteArray bytes;
    for (const TScheda &card : cards)
        bytes.append(reinterpret_cast<const char *>(card.bytes.data()), TScheda::Size);
    return bytes;
}

QList<TScheda> withMarks(QList<TScheda> cards, const QList<bool> &marks)
{
    for (int i = 0; i < cards.size(); ++i)
        setSegnala(cards[i], marks.at(i));
    return cards;
}

// A double click as a person's hand delivers it to a widget: press, release, the second press
// arriving as a double click, release.
void doubleClick(QWidget *widget, const QPoint &at)
{
    QTest::mousePress(widget, Qt::LeftButton, {}, at);
    QTest::mouseRelease(widget, Qt::LeftButton, {}, at);
    QTest::mouseDClick(widget, Qt::LeftButton, {}, at);
    QTest::mouseRelease(widget, Qt::LeftButton, {}, at);
}

} // namespace

class TestProvini : public QObject, private EditorFixture
{
    Q_OBJECT

    QString m_album;

    std::unique_ptr<TfrmProvini> openSheet()
    {
        auto sheet = std::make_unique<TfrmProvini>(m_album, AlbumName);
        sheet->resize(900, 700);
        if (!sheet->load())
            return nullptr;
        sheet->show();
        return sheet;
    }
    static QRect cellRect(TfrmProvini &sheet, int row)
    {
        return sheet.lstProvini->visualRect(sheet.model()->index(row));
    }
    static QPoint checkPoint(TfrmProvini &sheet, int row)
    {
        return sheet.delegate()->checkRect(cellRect(sheet, row)).center();
    }
    void showFirstCardInEditor()
    {
        editor->lblFile->setText(m_album);
        editor->lblNome->setText(AlbumName);
        QTest::mouseClick(editor->cmdPrimo, Qt::LeftButton);
        QCOMPARE(editor->lblPosizione->text(), QStringLiteral("1"));
        QVERIFY(!editor->chkSegnala->isChecked());
    }
    // The editor opens the sheet with its button; `act` runs on the sheet while it is shown, modal,
    // and closes it.
    void fromEditorsSheet(const std::function<void(TfrmProvini &)> &act)
    {
        bool sawSheet = false;
        QTimer::singleShot(0, [&] {
            auto *sheet = qobject_cast<TfrmProvini *>(QApplication::activeModalWidget());
            if (!sheet)
                return;
            sawSheet = true;
            act(*sheet);
            QTest::mouseClick(sheet->cmdChiudi, Qt::LeftButton);
        });
        QTest::mouseClick(editor->btnProvini, Qt::LeftButton);
        QVERIFY(sawSheet);
    }
    QByteArray onDisk() const
    {
        QFile file(m_album);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private slots:
    void init()
    {
        setUp();
        m_album = writeAlbum(*folder, AlbumName, threeCards());
    }
    void cleanup() { tearDown(); }

    // Each way of marking writes only the marks: the album's bytes are those of the same cards with
    // the new marks, and the count follows.
    void marksWrittenAtOnce_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("current");
        QTest::addColumn<QList<int>>("highlighted");
        QTest::addColumn<QList<bool>>("marks");
        QTest::addColumn<QString>("count");
        QTest::newRow("Space marks the current card") << "space" << 0 << QList<int>{} << QList<bool>{true, true, false} << "3 foto, 2 selezionate";
        QTest::newRow("Space unmarks a marked card") << "space" << 1 << QList<int>{} << QList<bool>{false, false, false} << "3 foto, 0 selezionate";
        QTest::newRow("Space marks every highlighted card") << "space" << 0 << QList<int>{0, 2} << QList<bool>{true, true, true} << "3 foto, 3 selezionate";
        QTest::newRow("highlighted cards take the opposite of the current one") << "space" << 1 << QList<int>{0, 1} << QList<bool>{false, false, false} << "3 foto, 0 selezionate";
        QTest::newRow("current card outside the highlight goes alone") << "space" << 2 << QList<int>{0} << QList<bool>{false, true, true} << "3 foto, 2 selezionate";
        QTest::newRow("click on the check mark") << "click" << 0 << QList<int>{} << QList<bool>{true, true, false} << "3 foto, 2 selezionate";
        QTest::newRow("double click on the check mark toggles once") << "double" << 0 << QList<int>{} << QList<bool>{true, true, false} << "3 foto, 2 selezionate";
    }
    void marksWrittenAtOnce()
    {
        QFETCH(QString, action);
        QFETCH(int, current);
        QFETCH(QList<int>, highlighted);
        QFETCH(QList<bool>, marks);
        QFETCH(QString, count);
        auto sheet = openSheet();
        QVERIFY(sheet);
        QCOMPARE(sheet->lblConteggio->text(), QStringLiteral("3 foto, 1 selezionata"));
        QItemSelectionModel *selection = sheet->lstProvini->selectionModel();
        selection->setCurrentIndex(sheet->model()->index(current), QItemSelectionModel::Clear);
        for (int row : highlighted)
            selection->select(sheet->model()->index(row), QItemSelectionModel::Select);
        const QByteArray before = onDisk();
        QCOMPARE(before.mid(CardBytes + MarkOffset, 3), MarkYes);
        QSignalSpy written(sheet.get(), &TfrmProvini::markWritten);
        if (action == QLatin1String("space")) {
            QTest::keyClick(sheet->lstProvini, Qt::Key_Space);
        } else if (action == QLatin1String("click")) {
            QTest::mouseClick(sheet->lstProvini->viewport(), Qt::LeftButton, {}, checkPoint(*sheet, current));
        } else {
            doubleClick(sheet->lstProvini->viewport(), checkPoint(*sheet, current));
        }
        QByteArray expected = before;
        for (int card = 1; card <= 3; ++card)
            expected = withMarkBytes(expected, card, marks.at(card - 1) ? MarkYes : MarkNo);
        QCOMPARE(onDisk(), expected);
        QCOMPARE(sheet->lblConteggio->text(), count);
        for (int row = 0; row < 3; ++row)
            QCOMPARE(sheet->model()->index(row).data(Qt::CheckStateRole).toInt() == Qt::Checked, marks.at(row));
        // One signal for each card whose mark changed, in album order, naming that card and its mark.
        const QList<bool> was{false, true, false};
        QStringList expectedSignals, signalled;
        for (int card = 1; card <= 3; ++card) {
            if (marks.at(card - 1) != was.at(card - 1))
                expectedSignals << QStringLiteral("%1 Abiti %1/Titolo %1 %2").arg(card).arg(int(marks.at(card - 1)));
        }
        for (const QList<QVariant> &signal : std::as_const(written)) {
            const CardIdentity card = signal.at(2).value<CardIdentity>();
            signalled << QStringLiteral("%1 %2/%3 %4").arg(signal.at(0).toInt()).arg(card.code(), card.title()).arg(int(signal.at(1).toBool()));
        }
        QCOMPARE(signalled, expectedSignals);
        QVERIFY(sheet->isVisible());
        QVERIFY(!sheet->chosenCard());
    }

    void editorCheckBoxFollowsSheetMark()
    {
        showFirstCardInEditor();
        editor->txtDescrizione->setText(QStringLiteral("Modifica non ancora salvata"));
        fromEditorsSheet([](TfrmProvini &sheet) {
            QCOMPARE(sheet.windowTitle(), QStringLiteral(" Provini album"));
            QVERIFY(sheet.windowState() & Qt::WindowMaximized);
            sheet.lstProvini->setCurrentIndex(sheet.model()->index(0));
            QTest::keyClick(sheet.lstProvini, Qt::Key_Space);
            // A mark on a card the editor does not show leaves its check box alone.
            sheet.lstProvini->setCurrentIndex(sheet.model()->index(2));
            QTest::keyClick(sheet.lstProvini, Qt::Key_Space);
        });
        QVERIFY(editor->chkSegnala->isChecked());
        QCOMPARE(editor->txtDescrizione->text(), QStringLiteral("Modifica non ancora salvata"));
        QCOMPARE(editor->lblPosizione->text(), QStringLiteral("1"));
        QCOMPARE(onDisk(), albumBytes(withMarks(threeCards(), {true, true, true})));
    }

    // A mark another copy of the program gave the editor's card reaches its check box when the sheet
    // reads the album again; the mark of another card now at that place does not.
    void editorFollowsOnlyItsOwnCardsMark_data()
    {
        QTest::addColumn<bool>("sameCardMarked"); // else another, marked card took its place
        QTest::newRow("its own card marked elsewhere") << true;
        QTest::newRow("another card at its place") << false;
    }
    void editorFollowsOnlyItsOwnCardsMark()
    {
        QFETCH(bool, sameCardMarked);
        const QList<TScheda> cards = threeCards();
        showFirstCardInEditor();
        fromEditorsSheet([&](TfrmProvini &sheet) {
            writeAlbum(*folder, AlbumName, sameCardMarked ? withMarks(cards, {true, true, false}) : QList<TScheda>{cards[1], cards[0], cards[2]});
            if (sameCardMarked)
                desktop->answerPrint(Desktop::PrintAnswer::Printed);
            QTest::mouseClick(sheet.cmdStampaProvini, Qt::LeftButton);
        });
        const QList<ScriptedDesktop::Shown> warned{{Box::Warning, CardGone}};
        QCOMPARE(desktop->shown, sameCardMarked ? QList<ScriptedDesktop::Shown>() : warned);
        desktop->shown.clear();
        QCOMPARE(editor->chkSegnala->isChecked(), sameCardMarked);
    }

    // The editor shows a card read before another copy of the program rewrote the album; the sheet,
    // opened afterwards, shows the album as it now is. A mark reaches the editor's check box only
    // when it is the editor's own card, not another card now at its place.
    void editorTicksOnlyForItsOwnCard_data()
    {
        QTest::addColumn<QList<int>>("albumNow"); // the cards of the album now, by their number
        QTest::addColumn<bool>("ticked");
        QTest::newRow("its own card at its place") << QList<int>{1, 2, 3} << true;
        QTest::newRow("another card at its place") << QList<int>{3, 1, 2} << false;
    }
    void editorTicksOnlyForItsOwnCard()
    {
        QFETCH(QList<int>, albumNow);
        QFETCH(bool, ticked);
        const QList<TScheda> cards = threeCards();
        showFirstCardInEditor();
        QList<TScheda> rewritten;
        for (int n : albumNow)
            rewritten << cards.at(n - 1);
        writeAlbum(*folder, AlbumName, rewritten);
        fromEditorsSheet([](TfrmProvini &sheet) {
            sheet.lstProvini->setCurrentIndex(sheet.model()->index(0));
            QTest::keyClick(sheet.lstProvini, Qt::Key_Space);
        });
        QCOMPARE(editor->chkSegnala->isChecked(), ticked);
        QCOMPARE(editor->txtAbiti->text(), QStringLiteral("Abiti 1"));
        // The mark went to the card the sheet showed first, whichever it is.
        QCOMPARE(onDisk(), withMarkBytes(albumBytes(rewritten), 1, MarkYes));
    }

    // Enter opens the card under the cursor; when the album was rewritten meanwhile, the card with
    // that code and title; when no card has them any longer, nothing, with a warning.
    void enterOpensTheCard_data()
    {
        QTest::addColumn<QList<TScheda>>("albumNow");
        QTest::addColumn<int>("position");
        const QList<TScheda> cards = threeCards();
        QTest::newRow("card where it was") << cards << 2;
        QTest::newRow("card moved further on") << QList<TScheda>{cards[0], cards[2], sampleCard(QStringLiteral("4")), cards[1]} << 4;
        QTest::newRow("card no longer in the album") << QList<TScheda>{cards[0], cards[2]} << 0;
    }
    void enterOpensTheCard()
    {
        QFETCH(QList<TScheda>, albumNow);
        QFETCH(int, position);
        auto sheet = openSheet();
        QVERIFY(sheet);
        writeAlbum(*folder, AlbumName, albumNow);
        sheet->lstProvini->setCurrentIndex(sheet->model()->index(1));
        QTest::keyClick(sheet->lstProvini, Qt::Key_Return);
        if (position == 0) {
            QCOMPARE(desktop->shown, (QList<ScriptedDesktop::Shown>{{Box::Warning, CardGone}}));
            QVERIFY(sheet->isVisible());
            QVERIFY(!sheet->chosenCard());
            desktop->shown.clear();
            return;
        }
        QCOMPARE(sheet->result(), int(QDialog::Accepted));
        QVERIFY(sheet->chosenCard());
        QCOMPARE(sheet->chosenCard()->position, position);
        QCOMPARE(FieldToText(sheet->chosenCard()->card, CardField::Abiti), QStringLiteral("Abiti 2"));
    }

    // Another copy of the program rewrote the album under the open sheet: the mark is not written
    // at the old place, the sheet says so and shows the album as it now is.
    void markGoesOnlyToTheCardShown()
    {
        auto sheet = openSheet();
        QVERIFY(sheet);
        const QList<TScheda> cards = threeCards();
        const QList<TScheda> rewritten{cards[1], cards[0], cards[2]};
        writeAlbum(*folder, AlbumName, rewritten);
        sheet->lstProvini->setCurrentIndex(sheet->model()->index(0));
        QTest::keyClick(sheet->lstProvini, Qt::Key_Space);
        QCOMPARE(desktop->shown, (QList<ScriptedDesktop::Shown>{{Box::Warning, CardGone}}));
        desktop->shown.clear();
        QCOMPARE(onDisk(), albumBytes(rewritten));
        QCOMPARE(sheet->model()->index(0).data().toString(), QStringLiteral("Abiti 2 - Titolo 2"));
        QCOMPARE(sheet->model()->index(0).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
        QCOMPARE(sheet->lblConteggio->text(), QStringLiteral("3 foto, 1 selezionata"));
    }

    // "Stampa provini" prints what the sheet shows, as the album now holds it: marks changed by
    // another copy of the program are taken in and printed; cards moved or gone are shown, with
    // the warning, and nothing is printed until the user has looked.
    void printReadsTheAlbumFirst_data()
    {
        QTest::addColumn<QString>("meanwhile");
        QTest::addColumn<bool>("printed");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("album unchanged") << "nothing" << true << QStringList{"Abiti 2 - Titolo 2"};
        QTest::newRow("marks changed elsewhere") << "marks" << true << QStringList{"Abiti 1 - Titolo 1", "Abiti 3 - Titolo 3"};
        QTest::newRow("cards rewritten elsewhere") << "cards" << false << QStringList{"Abiti 3 - Titolo 3"};
    }
    void printReadsTheAlbumFirst()
    {
        QFETCH(QString, meanwhile);
        QFETCH(bool, printed);
        QFETCH(QStringList, shown);
        auto sheet = openSheet();
        QVERIFY(sheet);
        sheet->cboMostra->setCurrentIndex(1); // only the marked cards
        const QList<TScheda> cards = threeCards();
        if (meanwhile == QLatin1String("marks"))
            writeAlbum(*folder, AlbumName, withMarks(cards, {true, false, true}));
        else if (meanwhile == QLatin1String("cards"))
            writeAlbum(*folder, AlbumName, withMarks({cards[2], cards[0]}, {true, false}));
        if (printed)
            desktop->answerPrint(Desktop::PrintAnswer::Printed);
        sheet->cmdStampaProvini->click();
        QCOMPARE(desktop->prints.size(), printed ? 1 : 0);
        const QList<ScriptedDesktop::Shown> warned{{Box::Warning, CardGone}};
        QCOMPARE(desktop->shown, printed ? QList<ScriptedDesktop::Shown>() : warned);
        desktop->shown.clear();
        QStringList captions;
        for (int row = 0; row < sheet->model()->rowCount(); ++row)
            captions << sheet->model()->index(row).data().toString();
        QCOMPARE(captions, shown);
    }

    // Once the album was found rewritten, a cell shows the photo of the card now at its place,
    // never the thumbnail of the card that was there before.
    void rewrittenAlbumBringsItsOwnThumbnails()
    {
        const QString first = QDir(PhotoStoreFolder).filePath(AlbumName + QStringLiteral("_Foto_1.jpg"));
        const QString second = QDir(PhotoStoreFolder).filePath(AlbumName + QStringLiteral("_Foto_2.jpg"));
        const QByteArray red = jpegBytes(halves(QSize(400, 300), Qt::red, Qt::red));
        const QByteArray blue = jpegBytes(halves(QSize(300, 400), Qt::blue, Qt::blue));
        folder->write(first, red);
        folder->write(second, blue);
        auto sheet = openSheet();
        QVERIFY(sheet);
        const auto colourOf = [&](int row) {
            const QImage thumbnail = sheet->model()->index(row).data(Qt::DecorationRole).value<QImage>();
            return thumbnail.isNull() ? QRgb(0) : thumbnail.pixel(thumbnail.width() / 2, thumbnail.height() / 2);
        };
        QTRY_VERIFY(near(colourOf(0), Qt::red));
        QTRY_VERIFY(near(colourOf(1), Qt::blue));
        // Another copy of the program swapped the first two cards, their photos with them.
        const QList<TScheda> cards = threeCards();
        writeAlbum(*folder, AlbumName, {cards[1], cards[0], cards[2]});
        folder->write(first, blue);
        folder->write(second, red);
        sheet->lstProvini->setCurrentIndex(sheet->model()->index(0));
        QTest::keyClick(sheet->lstProvini, Qt::Key_Space);
        QCOMPARE(desktop->shown, (QList<ScriptedDesktop::Shown>{{Box::Warning, CardGone}}));
        desktop->shown.clear();
        QCOMPARE(sheet->model()->index(0).data().toString(), QStringLiteral("Abiti 2 - Titolo 2"));
        QTRY_VERIFY(near(colourOf(0), Qt::blue));
        QTRY_VERIFY(near(colourOf(1), Qt::red));
    }

    // A thumbnail asked for before the sheet found the album rewritten comes back late: it was made
    // for the card that was at that place, and is not shown on the card now there.
    void lateThumbnailNotShownOnAnotherCard()
    {
        const QString first = QDir(PhotoStoreFolder).filePath(AlbumName + QStringLiteral("_Foto_1.jpg"));
        const QString second = QDir(PhotoStoreFolder).filePath(AlbumName + QStringLiteral("_Foto_2.jpg"));
        folder->write(first, jpegBytes(halves(QSize(400, 300), Qt::red, Qt::red)));
        folder->write(second, jpegBytes(halves(QSize(300, 400), Qt::blue, Qt::blue)));
        auto sheet = openSheet();
        QVERIFY(sheet);
        const auto colourOf = [&](int row) {
            const QImage thumbnail = sheet->model()->index(row).data(Qt::DecorationRole).value<QImage>();
            return thumbnail.isNull() ? QRgb(0) : thumbnail.pixel(thumbnail.width() / 2, thumbnail.height() / 2);
        };
        QTRY_VERIFY(near(colourOf(0), Qt::red));
        const CardIdentity firstCard = sheet->model()->cardAt(0)->identity();
        const QImage redThumbnail = sheet->model()->index(0).data(Qt::DecorationRole).value<QImage>();

        // Another copy of the program swapped the first two cards, their photos with them; a mark
        // makes the sheet read the album anew.
        const QList<TScheda> cards = threeCards();
        writeAlbum(*folder, AlbumName, {cards[1], cards[0], cards[2]});
        folder->write(first, jpegBytes(halves(QSize(300, 400), Qt::blue, Qt::blue)));
        folder->write(second, jpegBytes(halves(QSize(400, 300), Qt::red, Qt::red)));
        sheet->lstProvini->setCurrentIndex(sheet->model()->index(0));
        QTest::keyClick(sheet->lstProvini, Qt::Key_Space);
        QCOMPARE(desktop->shown, (QList<ScriptedDesktop::Shown>{{Box::Warning, CardGone}}));
        desktop->shown.clear();

        // The red thumbnail made for the first card's place before the swap arrives only now.
        auto *producer = sheet->findChild<ThumbnailQueue *>();
        QVERIFY(producer);
        emit producer->thumbnailReady(1, redThumbnail, sheet->delegate()->thumbnailSide(), firstCard);
        QVERIFY(!near(colourOf(0), Qt::red));
        QTRY_VERIFY(near(colourOf(0), Qt::blue));
        QTRY_VERIFY(near(colourOf(1), Qt::red));
    }

    void doubleClickOnCellOpensItsCard()
    {
        auto sheet = openSheet();
        QVERIFY(sheet);
        const QRect cell = cellRect(*sheet, 2);
        doubleClick(sheet->lstProvini->viewport(), QPoint(cell.center().x(), cell.bottom() - 4));
        QVERIFY(sheet->chosenCard());
        QCOMPARE(sheet->chosenCard()->position, 3);
        // Opening is not marking.
        QCOMPARE(onDisk(), albumBytes(threeCards()));
    }

    // The marks a list made show in the sheet at once, and are told on as marks written here.
    void marksFromListReachTheSheet()
    {
        // Titled as a camera names its files.
        QList<TScheda> cards = threeCards();
        for (int i = 0; i < cards.size(); ++i)
            TextToField(cards[i], CardField::Titolo, QStringLiteral("IMG_000%1").arg(i + 1));
        writeAlbum(*folder, AlbumName, cards);
        auto sheet = openSheet();
        QVERIFY(sheet);
        sheet->lstProvini->setCurrentIndex(sheet->model()->index(2));
        QSignalSpy written(sheet.get(), &TfrmProvini::markWritten);
        bool sawDialog = false;
        QTimer::singleShot(0, [&] {
            auto *dialog = qobject_cast<TfrmSegnaDaElenco *>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            sawDialog = true;
            dialog->txtElenco->setPlainText(QStringLiteral("img_0003.JPG, IMG_0002"));
            QTest::mouseClick(dialog->btnSegna, Qt::LeftButton);
        });
        QTest::mouseClick(sheet->cmdSegnaDaElenco, Qt::LeftButton);
        QVERIFY(sawDialog);
        QCOMPARE(desktop->shown, (QList<ScriptedDesktop::Shown>{
                                     {Box::Information, QStringLiteral("Foto segnate: 1\r\nGià segnate: 1\r\n\r\nNon trovate nell'album: 0")}}));
        desktop->shown.clear();
        QCOMPARE(sheet->model()->index(2).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
        QCOMPARE(sheet->lblConteggio->text(), QStringLiteral("3 foto, 2 selezionate"));
        QCOMPARE(written.size(), 1);
        QCOMPARE(written.at(0).at(0).toInt(), 3);
        QCOMPARE(written.at(0).at(1).toBool(), true);
        QCOMPARE(written.at(0).at(2).value<CardIdentity>(), CardIdentity(QStringLiteral("Abiti 3"), QStringLiteral("IMG_0003")));
        // The cursor stays on the card it was on.
        QCOMPARE(sheet->lstProvini->currentIndex().row(), 2);
        QCOMPARE(onDisk(), albumBytes(withMarks(cards, {false, true, true})));
    }

    void showChoosesTheCards()
    {
        auto sheet = openSheet();
        QVERIFY(sheet);
        const auto shownCodes = [&] {
            QStringList codes;
            for (int row = 0; row < sheet->model()->rowCount(); ++row)
                codes << sheet->model()->index(row).data().toString();
            return codes;
        };
        QCOMPARE(sheet->cboMostra->count(), 3);
        QCOMPARE(sheet->cboMostra->itemText(0), QStringLiteral("Tutte le foto"));
        QCOMPARE(shownCodes(), (QStringList{"Abiti 1 - Titolo 1", "Abiti 2 - Titolo 2", "Abiti 3 - Titolo 3"}));
        sheet->cboMostra->setCurrentIndex(1);
        QCOMPARE(sheet->cboMostra->currentText(), QStringLiteral("Solo selezionate"));
        QCOMPARE(shownCodes(), (QStringList{"Abiti 2 - Titolo 2"}));
        QCOMPARE(sheet->lblConteggio->text(), QStringLiteral("3 foto, 1 selezionata"));
        // Unmarked here, the card leaves the cards shown; the count follows.
        sheet->lstProvini->setCurrentIndex(sheet->model()->index(0));
        QTest::keyClick(sheet->lstProvini, Qt::Key_Space);
        QCOMPARE(shownCodes(), QStringList());
        QCOMPARE(sheet->lblConteggio->text(), QStringLiteral("3 foto, 0 selezionate"));
        sheet->cboMostra->setCurrentIndex(2);
        QCOMPARE(sheet->cboMostra->currentText(), QStringLiteral("Non selezionate"));
        QCOMPARE(shownCodes().size(), 3);
    }

    void failedWriteSaysWhyAndShowsTheDisk()
    {
        auto sheet = openSheet();
        QVERIFY(sheet);
        // The album can no longer be opened for writing: a folder stands where its file was.
        QVERIFY(QFile::remove(m_album));
        QVERIFY(QDir().mkdir(m_album));
        QFile probe(m_album);
        QVERIFY(!probe.open(QIODevice::ReadWrite));
        const QString reason = probe.errorString();
        QVERIFY(!reason.isEmpty());
        sheet->lstProvini->setCurrentIndex(sheet->model()->index(0));
        QTest::keyClick(sheet->lstProvini, Qt::Key_Space);
        QCOMPARE(desktop->shown, (QList<ScriptedDesktop::Shown>{{Box::Warning, MarkNotSavedText.arg(reason)}}));
        desktop->shown.clear();
        QCOMPARE(sheet->model()->index(0).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
        QCOMPARE(sheet->lblConteggio->text(), QStringLiteral("3 foto, 1 selezionata"));
    }

    // The disk refuses a mark's bytes at the card's own place (full, with room for `room` bytes):
    // the marks written before it stay, on the disk and in the cells; the card whose write failed
    // shows what the album now holds there, and the reason is the system's.
    void writeFailingAtTheCardsPlace_data()
    {
        QTest::addColumn<int>("room");
        QTest::addColumn<QByteArray>("thirdCardsMark"); // on the disk afterwards
        QTest::newRow("no room for the third card's mark") << 3 << MarkNo;
        // Two of its three bytes written: "So", neither Sì nor No, shows unmarked.
        QTest::newRow("the third card's mark cut short") << 5 << QByteArray("\x02\x53\x6F", 3);
    }
    void writeFailingAtTheCardsPlace()
    {
        QFETCH(int, room);
        QFETCH(QByteArray, thirdCardsMark);
        auto sheet = openSheet();
        QVERIFY(sheet);
        const QByteArray before = onDisk();
        QItemSelectionModel *selection = sheet->lstProvini->selectionModel();
        selection->setCurrentIndex(sheet->model()->index(0), QItemSelectionModel::ClearAndSelect);
        selection->select(sheet->model()->index(2), QItemSelectionModel::Select);
        QSignalSpy written(sheet.get(), &TfrmProvini::markWritten);
        {
            DiskRoomLimit full(room);
            QTest::keyClick(sheet->lstProvini, Qt::Key_Space);
        }
        QCOMPARE(desktop->shown, (QList<ScriptedDesktop::Shown>{{Box::Warning, MarkNotSavedText.arg(qt_error_string(ENOSPC))}}));
        desktop->shown.clear();
        QCOMPARE(onDisk(), withMarkBytes(withMarkBytes(before, 1, MarkYes), 3, thirdCardsMark));
        QCOMPARE(written.size(), 1);
        QCOMPARE(written.at(0).at(0).toInt(), 1);
        QCOMPARE(written.at(0).at(1).toBool(), true);
        QCOMPARE(sheet->model()->index(0).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
        QCOMPARE(sheet->model()->index(2).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
        QCOMPARE(sheet->model()->markedCount(), 2);
    }

    // Another copy of the program deleted (or renamed) the album under the open sheet: no action
    // makes it anew, empty; each says why, with the system's text.
    void deletedAlbumStaysDeleted_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("box");
        QTest::addColumn<QString>("text");
        const QString missing = qt_error_string(ENOENT);
        QTest::newRow("Stampa provini") << "print" << int(Box::Error) << AlbumNotReadableText.arg(missing);
        QTest::newRow("a mark") << "space" << int(Box::Warning) << MarkNotSavedText.arg(missing);
        QTest::newRow("opening a card") << "enter" << int(Box::Error) << AlbumNotReadableText.arg(missing);
    }
    void deletedAlbumStaysDeleted()
    {
        QFETCH(QString, action);
        QFETCH(int, box);
        QFETCH(QString, text);
        auto sheet = openSheet();
        QVERIFY(sheet);
        QVERIFY(QFile::remove(m_album));
        sheet->lstProvini->setCurrentIndex(sheet->model()->index(1));
        if (action == QLatin1String("print"))
            sheet->cmdStampaProvini->click();
        else
            QTest::keyClick(sheet->lstProvini, action == QLatin1String("space") ? Qt::Key_Space : Qt::Key_Return);
        QCOMPARE(desktop->shown, (QList<ScriptedDesktop::Shown>{{Box(box), text}}));
        desktop->shown.clear();
        QVERIFY(desktop->prints.isEmpty());
        QVERIFY(!QFileInfo::exists(m_album));
        QVERIFY(sheet->isVisible());
        QVERIFY(!sheet->chosenCard());
        QCOMPARE(sheet->model()->markedCount(), 1);
    }

    void thumbnailSizeFollowsKeysAndWheel()
    {
        auto sheet = openSheet();
        QVERIFY(sheet);
        ContactSheetDelegate *cells = sheet->delegate();
        const int start = cells->thumbnailSide();
        QTest::keyClick(sheet->lstProvini, Qt::Key_Plus, Qt::ControlModifier);
        QCOMPARE(cells->thumbnailSide(), start + 32);
        QTRY_VERIFY(cellRect(*sheet, 0).width() >= start + 32);
        for (int i = 0; i < 10; ++i)
            QTest::keyClick(sheet->lstProvini, Qt::Key_Plus, Qt::ControlModifier);
        QCOMPARE(cells->thumbnailSide(), 320);
        for (int i = 0; i < 10; ++i)
            QTest::keyClick(sheet->lstProvini, Qt::Key_Minus, Qt::ControlModifier);
        QCOMPARE(cells->thumbnailSide(), 96);
        QWheelEvent wheel(QPointF(50, 50), sheet->lstProvini->viewport()->mapToGlobal(QPointF(50, 50)), QPoint(),
                          QPoint(0, 120), Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(sheet->lstProvini->viewport(), &wheel);
        QCOMPARE(cells->thumbnailSide(), 128);
    }

    // The camera's small thumbnail fills the usual cells; cells made larger get a sharper one from
    // the photo, not the small one enlarged.
    void largerCellsGetSharperThumbnails()
    {
        const QImage picture = halves(QSize(1200, 900), Qt::red, Qt::blue);
        folder->write(QDir(PhotoStoreFolder).filePath(AlbumName + QStringLiteral("_Foto_1.jpg")),
                      withExif(jpegBytes(picture), {}, CameraExif{0, cameraThumbnail(picture)}));
        auto sheet = openSheet();
        QVERIFY(sheet);
        const auto thumbnailSize = [&] { return sheet->model()->index(0).data(Qt::DecorationRole).value<QImage>().size(); };
        QTRY_COMPARE(thumbnailSize(), QSize(160, 120));
        for (int step = 0; step < 5; ++step)
            QTest::keyClick(sheet->lstProvini, Qt::Key_Plus, Qt::ControlModifier);
        QCOMPARE(sheet->delegate()->thumbnailSide(), 320);
        QTRY_COMPARE(thumbnailSize(), QSize(320, 240));
    }

    void thumbnailsReachTheCells()
    {
        // Card 1 has a photo, card 2 none.
        const QImage picture = halves(QSize(400, 300), Qt::red, Qt::blue);
        folder->write(QDir(PhotoStoreFolder).filePath(AlbumName + QStringLiteral("_Foto_1.jpg")), jpegBytes(picture));
        auto sheet = openSheet();
        QVERIFY(sheet);
        QTRY_VERIFY(!sheet->model()->index(0).data(Qt::DecorationRole).value<QImage>().isNull());
        const QImage thumbnail = sheet->model()->index(0).data(Qt::DecorationRole).value<QImage>();
        QVERIFY(near(thumbnail.pixel(2, thumbnail.height() / 2), Qt::red));
        QVERIFY(near(thumbnail.pixel(thumbnail.width() - 3, thumbnail.height() / 2), Qt::blue));
        QTRY_VERIFY(sheet->model()->index(1).data(ContactSheetModel::NoPhotoRole).toBool());
    }

    // The count over the grid agrees with the number of marks: one is singular, none and many plural.
    void countAgreesWithTheMarks_data()
    {
        QTest::addColumn<QList<bool>>("marks");
        QTest::addColumn<QString>("count");
        QTest::newRow("one card, not marked") << QList<bool>{false} << "1 foto, 0 selezionate";
        QTest::newRow("one card, marked") << QList<bool>{true} << "1 foto, 1 selezionata";
        QTest::newRow("one of three marked") << QList<bool>{false, false, true} << "3 foto, 1 selezionata";
        QTest::newRow("two of three marked") << QList<bool>{true, false, true} << "3 foto, 2 selezionate";
        QTest::newRow("all three marked") << QList<bool>{true, true, true} << "3 foto, 3 selezionate";
    }
    void countAgreesWithTheMarks()
    {
        QFETCH(QList<bool>, marks);
        QFETCH(QString, count);
        writeAlbum(*folder, AlbumName, withMarks(threeCards().mid(0, marks.size()), marks));
        auto sheet = openSheet();
        QVERIFY(sheet);
        QCOMPARE(sheet->lblConteggio->text(), count);
    }
};

QTEST_MAIN(TestProvini)
#include "tst_provini.moc"
