// The search and selected-photos windows, opened from the card editor and driven as a user would.
#include "core/store/AlbumFile.h"
#include "core/store/StorePaths.h"
#include "core/system/FileSync.h"
#include "ui/editor/Album.h"
#include "ui/search/Selezionate.h"
#include "ui/search/TrovaAlbum.h"
#include "ui/widgets/ClickThroughGuard.h"
#include "ui/widgets/PhotoView.h"

#include "Photos.h"
#include "EditorFixture.h"
#include "ScriptedDesktop.h"
#include "TestFolder.h"

#include <QAccessible>
#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QScrollBar>
#include <QTimer>
#include <QtTest>

#include <cerrno>
#include <memory>

using namespace confettia;
using namespace confettia::test;
using Box = ScriptedDesktop::Box;

using Filters = QMap<QString, QString>; // filter edit name -> text typed

namespace {

// The boxes are compared character by character, so the unusual order of the breaks counts: \n\r
// here, against \r\n in the notices of the photo copy further down.
const QString ArchiveError = QStringLiteral(
    "Attenzione: il sistema non permette di accedere all'archivio.\n\r\n\r"
    "Accertarsi di possedere i privilegi di scrittura nella cartella di installazione del programma.");
// Trova shows this when the list has no line at all. A text that is simply not found in a filled
// list brings no box, as findInTheList checks.
const QString EmptyListNotice = QStringLiteral("Ricerca non applicabile: la lista non contiene nessuna voce.");
// The name serves three uses that must agree: the album file (with .alb added), the editor's
// lblNome, and the name PhotoPath takes to place the photos.
const QString AlbumName = QStringLiteral("Sposi");

// The photographer goes into the card but not into the text line() builds, so two cards that
// differ in it alone give the same result line and can still be told apart once opened in the
// editor. Text fields without a parameter here, the notes among them, are not filled.
TScheda card(const QString &code, const QString &title, const QString &location, const QString &photographer,
             bool selected)
{
    TScheda c;
    TextToField(c, CardField::Abiti, code);
    TextToField(c, CardField::Titolo, title);
    TextToField(c, CardField::Location, location);
    TextToField(c, CardField::Fotografo, photographer);
    TextToField(c, CardField::Data, u"12/05/2019");
    setSegnala(c, selected);
    return c;
}

// Cards 1, 3 and 4 give the same result line; only 1 and 3 are selected.
QList<TScheda> twinsAlbum()
{
    // Positions in the album count from 1 and follow this order, while the search list is sorted:
    // its row 0 is A1 (card 2) and rows 1 to 3 are the B2 cards 1, 3 and 4. The tests rely on both
    // numberings, so a card added or moved here changes the rows and positions they expect.
    return {card("B2", "Taglio della torta", "Roma", "Marco Rossi", true),
            card("A1", "Il bacio", "Firenze", "Luca Grossi", false),
            card("B2", "Taglio della torta", "Roma", "Anna Bianchi", true),
            card("B2", "Taglio della torta", "Roma", "Carlo Verdi", false)};
}

// The result line expected for a card without notes, in fixed columns: the code starts after the
// five characters of "Cod. " and is padded to 25, so "B2" is followed by 23 blanks. leftJustified
// pads but does not cut, so a longer text would push the columns after it to the right.
QString line(const QString &code, const QString &title, const QString &location)
{
    return QStringLiteral("Cod. ") + code.leftJustified(25) + title.leftJustified(50) + QStringLiteral("  Location: ")
           + location.leftJustified(30) + QStringLiteral("  Note:  ");
}

// Opens a modal window with `open` and runs `act` on it from inside its loop. A window still open
// afterwards (a check in `act` failed) is closed, so that a test never hangs.
template <typename Window>
bool whileModal(const std::function<void()> &open, const std::function<void(Window *)> &act)
{
    // Stays false when the window that opens is not a Window, or when none opens. The checks in
    // `act` have then not run, which is why callers verify the returned value.
    bool found = false;
    // Queued before open(), because open() comes back only when the modal window has closed. The
    // window's own event loop is what fires the timer, with the window already active.
    QTimer::singleShot(0, [&] {
        auto *modal = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (auto *window = qobject_cast<Window *>(modal)) {
            found = true;
            act(window);
        }
        // A failed QVERIFY in `act` returns from that lambda alone, so control still gets here and
        // the loop is ended. A modal window of another type is closed here as well. When `act` has
        // closed the window itself, it is no longer visible and is left alone.
        if (modal && modal->isVisible())
            modal->done(QDialog::Rejected);
    });
    open();
    return found;
}

// The user reaches the list of a search later than a double click's interval after "Cerca": what
// the timer of the panel's guard runs when that interval is over.
void afterDoubleClickInterval(ResultPanel *panel)
{
    // Releases the guard at once instead of waiting, so the tests do not depend on the system's
    // double-click time. A panel that holds no guard is left as it is.
    if (auto *guard = panel->findChild<ClickThroughGuard *>())
        guard->release();
}

// The row is counted in the list as shown, not in the album. The scroll comes first because
// visualRect gives coordinates relative to the viewport: for a row scrolled out of sight the
// centre would fall outside it and the click would miss the item.
void doubleClickRow(QListView *list, int row)
{
    const QModelIndex index = list->model()->index(row, 0);
    list->scrollTo(index);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(index).center());
}

} // namespace

// Each test drives real windows built on the fixture's editor, reading albums written into the
// fixture's folder; the boxes and dialogs they raise are answered and recorded by `desktop`.
// Answers are therefore queued before the click that needs them, and the record is compared
// afterwards. Functions ending in _data supply the rows for the test of the same name.
class TestSearchWindows : public QObject, private EditorFixture
{
    Q_OBJECT


    void openAlbum(const QList<TScheda> &cards)
    {
        // Points the editor at the album without loading a card, so lblPosizione stays empty.
        // Tests use that: an empty position at the end proves that no card was opened.
        writeAlbum(*folder, AlbumName, cards);
        // The path is set with blanks around it, so a test going through this helper also needs
        // the windows to find the album in spite of them. The tests on missing or unreadable
        // albums set the bare path instead.
        editor->lblFile->setText(QStringLiteral("  ") + folder->file(AlbumName + QStringLiteral(".alb")) + QStringLiteral(" "));
        editor->lblNome->setText(AlbumName);
    }
    // True while the editor's photo is the same image as the one imgBianco holds.
    // searchFromTheEditor needs it false, as proof that the found card's photo came along with its
    // texts.
    bool showsPlaceholder() const { return editor->imgFoto->image() == editor->imgBianco->image(); }

    // A search window as the editor opens it, shown (not modally), searched with `filters`.
    std::unique_ptr<TfrmTrovaAlbum> searched(const Filters &filters = {})
    {
        // Shown with show() rather than run modally, so control comes straight back to the test.
        // The "album" mark is set by hand because the editor sets it when it opens the window;
        // without it a double click loads no card, as nothingToOpen shows with "avvio".
        auto window = std::make_unique<TfrmTrovaAlbum>(editor.get());
        window->lblMemory->setText(QStringLiteral("album"));
        window->show();
        // Each key must be the object name of a line edit in this window, since the pointer found
        // is used directly.
        for (auto it = filters.begin(); it != filters.end(); ++it)
            window->findChild<QLineEdit *>(it.key())->setText(it.value());
        window->btnCerca->click();
        // Straight after a search the panel still holds clicks back. Without this call the double
        // clicks that the tests make next on the list would have no effect.
        afterDoubleClickInterval(window->panContainer);
        return window;
    }
    std::unique_ptr<TfrmSelezionate> selectedList()
    {
        // No search is needed here: the list is filled by the time the window is shown. An album
        // written later does not reach it on its own, which the tests on rewritten albums depend
        // on.
        auto window = std::make_unique<TfrmSelezionate>(editor.get());
        window->show();
        return window;
    }

    // The selected-photos list, or the search's result list after a search with `filters`; `panel`
    // is its result panel.
    std::unique_ptr<QDialog> resultWindow(bool selectedWindow, ResultPanel *&panel, const Filters &filters = {})
    {
        // Lets one test body run on both windows. `panel` points into the window returned, so
        // callers keep that window alive while they use it. The filters have no meaning for the
        // selected photos and are ignored there.
        if (selectedWindow) {
            auto w = selectedList();
            panel = w->panContainer;
            return w;
        }
        auto w = searched(filters);
        panel = w->panContainer;
        return w;
    }

private slots:
    // Qt Test calls init and cleanup around each test function and, for those with a data table,
    // around each row, so no row sees the album, boxes or answers of another.
    void init() { setUp(); }
    void cleanup() { tearDown(); }

    // The whole path through the editor's Trova button: a fresh modal window on its filters,
    // a search, and the chosen card with its photo in the editor.
    void searchFromTheEditor()
    {
        openAlbum(twinsAlbum());
        // Card 3 is the one card with a photo, so a picture in the editor at the end can have come
        // from no other.
        folder->write(PhotoPath(AlbumName, 3), jpegBytes(halves({120, 80}, Qt::red, Qt::blue)));
        const bool ran = whileModal<TfrmTrovaAlbum>([&] { editor->cmdTrova->click(); }, [&](TfrmTrovaAlbum *window) {
            QVERIFY(QTest::qWaitForWindowActive(window));
            QCOMPARE(window->objectName(), QStringLiteral("frmTrovaAlbum"));
            QCOMPARE(window->windowTitle(), QStringLiteral(" Trova foto in album"));
            QCOMPARE(window->size(), QSize(862, 560));
            QCOMPARE(window->lblMemory->text(), QStringLiteral("album"));
            QCOMPARE(window->lblConta->text(), QStringLiteral("0"));
            QVERIFY(window->panAvvio->isVisible());
            QVERIFY(!window->panContainer->isVisible());
            QVERIFY(!window->lblAttendere->isVisible());
            // Before a search the caption says "elenco", after it "riepilogo". Both texts are
            // expected to the letter, the plural "schede" after 1 included.
            QCOMPARE(window->lblTrovate->text(), QStringLiteral("Il presente elenco contiene 0 schede."));
            QCOMPARE(window->focusWidget(), window->txtTitolo);
            QVERIFY(window->effCampo01->isVisible());

            // In capitals, while the card holds "Anna Bianchi": the filters ignore case.
            window->txtFotografo->setText(QStringLiteral("BIANCHI"));
            // Press and release are sent apart because the waiting notice must already be up on
            // the press. The search runs on the release, and a single mouseClick would leave no
            // moment to look at the label in between.
            QTest::mousePress(window->btnCerca, Qt::LeftButton);
            QCOMPARE(window->lblAttendere->text(), QStringLiteral("Ricerca schede in corso. Attendere..."));
            QVERIFY(window->lblAttendere->isVisible());
            QTest::mouseRelease(window->btnCerca, Qt::LeftButton);

            QVERIFY(!window->panAvvio->isVisible());
            QVERIFY(window->panContainer->isVisible());
            // Counts the filters that took part, not the cards found. Here both happen to be 1;
            // the table of searchResults tells them apart.
            QCOMPARE(window->lblConta->text(), QStringLiteral("1"));
            QCOMPARE(window->lblTrovate->text(), QStringLiteral("Il presente riepilogo contiene 1 schede."));
            QCOMPARE(window->panContainer->lines(), QStringList{line("B2", "Taglio della torta", "Roma")});
            QCOMPARE(window->focusWidget(), window->panContainer->txtTrova);
            afterDoubleClickInterval(window->panContainer);
            // Row 0 of a list of one line is card 3 of the album, so the position checked below
            // also shows that the window keeps the card's place and not its row.
            doubleClickRow(window->panContainer->lstRecords, 0);
            QVERIFY(!window->isVisible());
        });
        QVERIFY(ran);
        QCOMPARE(editor->lblPosizione->text(), QStringLiteral("3"));
        QCOMPARE(editor->txtFotografo->text(), QStringLiteral("Anna Bianchi"));
        QVERIFY(editor->chkSegnala->isChecked());
        QVERIFY(!showsPlaceholder());
        QVERIFY(desktop->shown.isEmpty());
    }

    // Each filter looks in its own field only: card n holds the word in text field n alone.
    void eachFilterSearchesItsField_data()
    {
        // The position is the field's index plus one, because the test writes one card for each
        // text field in CardField order. The jumps from 6 to 8 and from 8 to 10 are fields that
        // have no filter in this table.
        QTest::addColumn<QString>("edit");
        QTest::addColumn<int>("position");
        QTest::newRow("Titolo") << "txtTitolo" << 1;
        QTest::newRow("Descrizione") << "txtDescrizione" << 2;
        QTest::newRow("Data") << "txtData" << 3;
        QTest::newRow("Location") << "txtLocation" << 4;
        QTest::newRow("Fotografo") << "txtFotografo" << 5;
        QTest::newRow("Fotocamera") << "txtFotocamera" << 6;
        QTest::newRow("Codice identificativo") << "txtAbiti" << 8;
        QTest::newRow("Pubblicazioni") << "txtTrucco" << 10;
        QTest::newRow("Giudizio") << "txtGiudizio" << 11;
        QTest::newRow("Note") << "txtNote" << 12;
    }
    void eachFilterSearchesItsField()
    {
        // Card f + 1 holds the word in field f and nothing elsewhere: for f = 7 that is card 8,
        // which txtAbiti must find. A filter looking in a wrong field would open another position,
        // and one looking in several fields would list more than one card.
        QFETCH(QString, edit);
        QFETCH(int, position);
        QList<TScheda> cards;
        for (int f = 0; f < CardTextFieldCount; ++f) {
            TScheda c;
            TextToField(c, CardField(f), u"x/05/x");
            cards << c;
        }
        openAlbum(cards);
        // The text typed is a middle part of "x/05/x", so the match has to work inside a field,
        // the date included, and not just on whole values.
        auto window = searched({{edit, QStringLiteral("/05/")}});
        QCOMPARE(window->panContainer->count(), 1);
        doubleClickRow(window->panContainer->lstRecords, 0);
        QCOMPARE(editor->lblPosizione->text(), QString::number(position));
    }

    void searchResults_data()
    {
        QTest::addColumn<Filters>("filters");
        QTest::addColumn<QStringList>("codes"); // of the listed cards, in list order
        // The number expected in lblConta, which is that of the filters filled in: two filters
        // that leave one card give "2", and a single filter that finds nothing still gives "1".
        QTest::addColumn<QString>("count");
        // The album starts with a B2 card, so A1 in first place shows that the list is sorted by
        // its line and not in album order.
        QTest::newRow("no filter lists every card, sorted") << Filters{}
                                                            << QStringList{"A1", "B2", "B2", "B2"} << "0";
        // A filter of blanks is neither searched for nor counted, hence all four cards and "0".
        // Taken literally, three blanks would match no title here.
        QTest::newRow("blank filters take no part")
            << Filters{{"txtTitolo", "   "}, {"txtNote", " "}} << QStringList{"A1", "B2", "B2", "B2"} << "0";
        // Found at the start of "Rossi" and inside "Grossi", whatever the case. Anna Bianchi and
        // Carlo Verdi drop out, which leaves one of the three B2 cards.
        QTest::newRow("ross finds Rossi and Grossi") << Filters{{"txtFotografo", "ross"}}
                                                     << QStringList{"A1", "B2"} << "1";
        // "ross" alone gives Marco Rossi in Roma and Luca Grossi in Firenze; "roma" then removes
        // the second. A card must satisfy every filter filled in.
        QTest::newRow("two filters, each in its own field")
            << Filters{{"txtFotografo", "ross"}, {"txtLocation", "roma"}} << QStringList{"B2"} << "2";
        QTest::newRow("nothing found") << Filters{{"txtTitolo", "matrimonio"}} << QStringList{} << "1";
    }
    void searchResults()
    {
        QFETCH(Filters, filters);
        QFETCH(QStringList, codes);
        QFETCH(QString, count);
        openAlbum(twinsAlbum());
        auto window = searched(filters);
        QStringList shown;
        // Cuts the code column out of each line: it begins at 5, after "Cod. ", and is 25 wide, as
        // line() builds it.
        for (const QString &l : window->panContainer->lines())
            shown << l.mid(5, 25).trimmed();
        QCOMPARE(shown, codes);
        QCOMPARE(window->lblConta->text(), count);
        QCOMPARE(window->lblTrovate->text(), QStringLiteral("Il presente riepilogo contiene %1 schede.").arg(codes.size()));
        // A new list has no row selected, and the panel is shown even when the search found
        // nothing, unlike after an album that cannot be reached.
        QCOMPARE(window->panContainer->selectedRow(), -1);
        QVERIFY(window->panContainer->isVisible());
    }

    // An album deleted or renamed meanwhile (by another copy of the program) is not made anew,
    // empty, by a search: the search says the album cannot be reached and lists nothing.
    void albumThatNoLongerExistsIsNotMadeAnew()
    {
        // The file is not written at any point. The last check is the one that matters: opening an
        // album in a mode that creates it would leave an empty Nuovo.alb behind.
        const QString path = folder->file(QStringLiteral("Nuovo.alb"));
        editor->lblFile->setText(path);
        auto window = searched();
        QCOMPARE(desktop->shown, (QList<ScriptedDesktop::Shown>{{Box::Plain, ArchiveError}}));
        desktop->shown.clear();
        QVERIFY(window->panAvvio->isVisible());
        QVERIFY(!window->panContainer->isVisible());
        QVERIFY(!QFileInfo::exists(path));
    }

    // A folder bearing the album's name stands in for an unreadable album: it cannot be opened as
    // a file, whatever rights the account running the tests has. The window must go back to its
    // state before the search, waiting notice hidden, so that the user can try again.
    void albumThatCannotBeOpened()
    {
        editor->lblFile->setText(folder->file(QStringLiteral("Cartella.alb")));
        QVERIFY(QDir().mkpath(editor->lblFile->text()));
        auto window = searched({{"txtTitolo", "torta"}});
        QCOMPARE(desktop->shown, (QList<ScriptedDesktop::Shown>{{Box::Plain, ArchiveError}}));
        QVERIFY(window->panAvvio->isVisible());
        QVERIFY(!window->panContainer->isVisible());
        QVERIFY(!window->lblAttendere->isVisible());
        QVERIFY(window->isVisible());

        // The user may try again once the album can be read.
        QVERIFY(QDir().rmdir(editor->lblFile->text()));
        // Written at the very path the folder held. The filter "torta" is still in the window, so
        // the second click finds the three B2 cards and not all four.
        writeAlbum(*folder, QStringLiteral("Cartella"), twinsAlbum());
        window->btnCerca->click();
        QCOMPARE(window->panContainer->count(), 3);
        QVERIFY(window->panContainer->isVisible());
    }

    // The line double-clicked opens its own card, also when other cards give the same line, and
    // the selected list never opens a card that is not selected.
    void theClickedTwinOpens_data()
    {
        // Rows are those of the list, positions those of the album. The sorted search list maps
        // rows 0, 1, 2, 3 to cards 2, 1, 3, 4; the selected list maps rows 0 and 1 to cards 1 and
        // 3. Lines with equal text keep the album's order in both.
        QTest::addColumn<bool>("selectedWindow");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("photographer");
        QTest::newRow("search, first twin") << false << 1 << 1 << "Marco Rossi";
        QTest::newRow("search, second twin") << false << 2 << 3 << "Anna Bianchi";
        QTest::newRow("search, last twin") << false << 3 << 4 << "Carlo Verdi";
        QTest::newRow("search, unique line") << false << 0 << 2 << "Luca Grossi";
        QTest::newRow("selected, first twin") << true << 0 << 1 << "Marco Rossi";
        QTest::newRow("selected, second twin") << true << 1 << 3 << "Anna Bianchi";
    }
    void theClickedTwinOpens()
    {
        QFETCH(bool, selectedWindow);
        QFETCH(int, row);
        QFETCH(int, position);
        QFETCH(QString, photographer);
        openAlbum(twinsAlbum());
        ResultPanel *panel = nullptr;
        const std::unique_ptr<QDialog> window = resultWindow(selectedWindow, panel);
        // Looking the card up by its text alone could not pass all rows, since three cards give
        // the same line: the window has to remember which card each row came from.
        doubleClickRow(panel->lstRecords, row);
        QVERIFY(!window->isVisible());
        QCOMPARE(editor->lblPosizione->text(), QString::number(position));
        QCOMPARE(editor->txtFotografo->text(), photographer);
        // The code is A1 just for the first row of the search, the unique line. Row 0 of the
        // selected list is already a B2 card, because card 2 is not selected.
        QCOMPARE(editor->txtAbiti->text(), row == 0 && !selectedWindow ? QStringLiteral("A1") : QStringLiteral("B2"));
        QVERIFY(desktop->shown.isEmpty());
    }

    // Two reasons for a double click to load nothing: the list has no line under the mouse, or the
    // window does not carry the "album" mark. In both cases the window closes all the same.
    void nothingToOpen_data()
    {
        QTest::addColumn<bool>("selectedWindow");
        QTest::addColumn<QString>("memory");
        QTest::addColumn<bool>("emptyAlbum");
        QTest::newRow("search, empty list") << false << "album" << true;
        QTest::newRow("selected, empty list") << true << "" << true;
        QTest::newRow("search opened by another window") << false << "avvio" << false;
    }
    void nothingToOpen()
    {
        QFETCH(bool, selectedWindow);
        QFETCH(QString, memory);
        QFETCH(bool, emptyAlbum);
        // The "empty" case is an empty list rather than an empty album: the one card is not
        // selected and has no "torta" in its title, so neither window lists it.
        openAlbum(emptyAlbum ? QList<TScheda>{card("Z9", "Altro", "Bari", "Nessuno", false)} : twinsAlbum());
        // Typed and not saved. If a card were loaded it would overwrite this text, so finding it
        // unchanged at the end proves the editor was not touched.
        editor->txtTitolo->setText(QStringLiteral("scheda non salvata"));
        std::unique_ptr<QDialog> window;
        QListView *list = nullptr;
        if (selectedWindow) {
            auto w = selectedList();
            list = w->panContainer->lstRecords;
            window = std::move(w);
        } else {
            auto w = searched({{"txtTitolo", emptyAlbum ? "torta" : ""}});
            // Changed after the search, as searched() has set it to "album". What counts is the
            // mark standing there at the double click.
            w->lblMemory->setText(memory);
            list = w->panContainer->lstRecords;
            window = std::move(w);
        }
        if (emptyAlbum) {
            QCOMPARE(list->model()->rowCount(), 0);
            // With no row to aim at, the click goes to a fixed point in the blank viewport.
            QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, QPoint(20, 20));
        } else {
            doubleClickRow(list, 1);
        }
        QVERIFY(!window->isVisible());
        QCOMPARE(editor->txtTitolo->text(), QStringLiteral("scheda non salvata"));
        QCOMPARE(editor->lblPosizione->text(), QString());
    }

    // The album was rewritten between the search and the double click (another copy of the
    // program, a restored backup): the card now at the line's old place is not the one clicked.
    // The card that still gives the clicked line opens, the last of several; with none, a warning
    // says so and the editor stays as it was.
    void staleListOpensTheClickedCard_data()
    {
        // Rows refer to the list made from twinsAlbum, positions to the album written afterwards.
        // The photographer is no part of a line, so a row made from one twin may rightly open
        // another with the same line.
        QTest::addColumn<QList<TScheda>>("rewritten");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("position"); // 0: nothing opens
        QTest::addColumn<QString>("photographer");
        const TScheda bacio = card("A1", "Il bacio", "Firenze", "Luca Grossi", false);
        const TScheda ballo = card("C3", "Primo ballo", "Napoli", "Sara Neri", false);
        const TScheda tortaAnna = card("B2", "Taglio della torta", "Roma", "Anna Bianchi", true);
        const TScheda tortaMarco = card("B2", "Taglio della torta", "Roma", "Marco Rossi", true);
        // Rows: 0 is A1 (card 2), 1 to 3 are the B2 twins (cards 1, 3, 4).
        QTest::newRow("card moved further on") << QList<TScheda>{tortaAnna, ballo, bacio} << 0 << 3 << "Luca Grossi";
        // Row 3 was card 4, but the album now has three. The line is looked for among them, and
        // card 1 gives it, though the photographer has changed from Carlo Verdi to Anna Bianchi.
        QTest::newRow("old place past the end") << QList<TScheda>{tortaAnna, ballo, bacio} << 3 << 1 << "Anna Bianchi";
        // Row 1 was card 1, where "Primo ballo" now stands. Cards 2 and 3 both give the clicked
        // line, and the later one is expected.
        QTest::newRow("two cards give the line: the later")
            << QList<TScheda>{ballo, tortaAnna, tortaMarco} << 1 << 3 << "Marco Rossi";
        // The A1 line is in neither card. Position 1 holds a different card and must not be opened
        // in its place.
        QTest::newRow("no card gives the line") << QList<TScheda>{ballo, tortaAnna} << 0 << 0 << "";
        QTest::newRow("album emptied") << QList<TScheda>{} << 3 << 0 << "";
    }
    void staleListOpensTheClickedCard()
    {
        QFETCH(QList<TScheda>, rewritten);
        QFETCH(int, row);
        QFETCH(int, position);
        QFETCH(QString, photographer);
        openAlbum(twinsAlbum());
        auto window = searched();
        editor->txtTitolo->setText(QStringLiteral("in corso"));
        // Rewritten once the list is on screen, with no new search, so the window still holds the
        // old lines and places.
        writeAlbum(*folder, AlbumName, rewritten);
        doubleClickRow(window->panContainer->lstRecords, row);
        // The window closes whether or not a card was found; what differs is the warning and
        // whether the editor changes.
        QVERIFY(!window->isVisible());
        if (position == 0) {
            QCOMPARE(desktop->shown,
                     (QList<ScriptedDesktop::Shown>{
                         {Box::Warning, QStringLiteral("Attenzione: la scheda selezionata non è più presente nell'album.")}}));
            QCOMPARE(editor->txtTitolo->text(), QStringLiteral("in corso"));
            QCOMPARE(editor->lblPosizione->text(), QString());
        } else {
            QVERIFY(desktop->shown.isEmpty());
            QCOMPARE(editor->lblPosizione->text(), QString::number(position));
            QCOMPARE(editor->txtFotografo->text(), photographer);
        }
    }

    // A double click on "Cerca": the first click shows the result panel, whose "Stampa" sits under
    // the mouse; the second click must not print. A click after the double-click interval does.
    void doubleClickOnCercaDoesNotPrint()
    {
        openAlbum(twinsAlbum());
        auto window = std::make_unique<TfrmTrovaAlbum>(editor.get());
        window->lblMemory->setText(QStringLiteral("album"));
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        // Taken in window coordinates before the click, because the click changes what lies at
        // that point. childAt then finds the widget now under the mouse, which must be "Stampa"
        // for the rest of the test to mean anything.
        const QPoint at = window->btnCerca->mapTo(window.get(), window->btnCerca->rect().center());
        QTest::mouseClick(window->btnCerca, Qt::LeftButton);
        ResultPanel *panel = window->panContainer;
        QVERIFY(panel->isVisible());
        QWidget *under = window->childAt(at);
        QCOMPARE(under, panel->btnStampa);
        // The rest of the user's double click, followed by one more impatient click, both at the
        // same spot. No print answer is queued yet, as neither may reach the print dialog.
        QTest::mouseDClick(under, Qt::LeftButton, {}, under->mapFrom(window.get(), at));
        QTest::mouseClick(under, Qt::LeftButton, {}, under->mapFrom(window.get(), at));
        QVERIFY(desktop->prints.isEmpty());
        QVERIFY(desktop->allAnswered());

        // The interval is over: a single click prints as usual.
        auto *guard = panel->findChild<ClickThroughGuard *>();
        // The clicks held back must not have ended the interval: the guard stays armed until its
        // release.
        QVERIFY(guard && guard->isArmed());
        afterDoubleClickInterval(panel);
        desktop->answerPrint(ScriptedDesktop::PrintAnswer::Printed);
        QTest::mouseClick(under, Qt::LeftButton, {}, under->mapFrom(window.get(), at));
        QCOMPARE(desktop->prints.size(), 1);
        QVERIFY(window->isVisible());
    }

    // Each press goes on from the selected row and wraps at the end. Row 0 is "Il bacio", so four
    // presses on "torta" give 1, 2, 3 and then 1 again, passing over row 0.
    void findInTheList()
    {
        openAlbum(twinsAlbum());
        auto window = searched();
        ResultPanel *panel = window->panContainer;
        panel->txtTrova->setText(QStringLiteral("torta"));
        QList<int> rows;
        for (int i = 0; i < 4; ++i) {
            panel->btnTrova->click();
            rows << panel->selectedRow();
        }
        QCOMPARE(rows, (QList<int>{1, 2, 3, 1}));
        // A changed text does not restart from the top: with row 1 selected the next match is row
        // 2. Case is ignored here too.
        panel->txtTrova->setText(QStringLiteral("TORTA"));
        panel->btnTrova->click();
        QCOMPARE(panel->selectedRow(), 2);
        // When nothing matches, the selection stays where it was and no box appears.
        panel->txtTrova->setText(QStringLiteral("matrimonio"));
        panel->btnTrova->click();
        QCOMPARE(panel->selectedRow(), 2);
        QVERIFY(desktop->shown.isEmpty());
    }

    // Stampa prints the list as shown, and the window stays open for more finds and prints.
    void printsTheList_data()
    {
        QTest::addColumn<bool>("selectedWindow");
        QTest::addColumn<int>("pages");
        // 60 cards, none selected: 60 lines take two sheets, no line one.
        QTest::newRow("search, every card") << false << 2;
        QTest::newRow("selected, none") << true << 1;
    }
    void printsTheList()
    {
        QFETCH(bool, selectedWindow);
        QFETCH(int, pages);
        QList<TScheda> cards;
        // No card is selected, so the same album fills the search list with 60 lines and leaves
        // the selected list empty. The empty list still prints one sheet.
        for (int i = 1; i <= 60; ++i)
            cards << card(QStringLiteral("A%1").arg(i), "Il bacio", "Firenze", "Luca Grossi", false);
        openAlbum(cards);
        ResultPanel *panel = nullptr;
        const std::unique_ptr<QDialog> window = resultWindow(selectedWindow, panel);
        desktop->answerPrint(ScriptedDesktop::PrintAnswer::Printed);
        panel->btnStampa->click();
        QCOMPARE(desktop->prints.size(), 1);
        QCOMPARE(desktop->prints.constFirst().documentName, QStringLiteral("Riepilogo dati"));
        QCOMPARE(desktop->prints.constFirst().pageCount, pages);
        QVERIFY(desktop->shown.isEmpty());
        QVERIFY(window->isVisible());
    }

    void findInAnEmptyList_data()
    {
        QTest::addColumn<bool>("selectedWindow");
        QTest::newRow("search") << false;
        QTest::newRow("selected") << true;
    }
    // The single card is neither selected nor found by "torta", so both lists are empty. "bacio"
    // is in the album all the same: Trova looks through the lines listed and does not go back to
    // the file.
    void findInAnEmptyList()
    {
        QFETCH(bool, selectedWindow);
        openAlbum({card("A1", "Il bacio", "Firenze", "Luca Grossi", false)});
        ResultPanel *panel = nullptr;
        const std::unique_ptr<QDialog> window = resultWindow(selectedWindow, panel, {{"txtTitolo", "torta"}});
        panel->txtTrova->setText(QStringLiteral("bacio"));
        panel->btnTrova->click();
        QCOMPARE(desktop->shown, (QList<ScriptedDesktop::Shown>{{Box::Plain, EmptyListNotice}}));
        // What Stampa prints: no line, under the window's title.
        QVERIFY(panel->lines().isEmpty());
        QCOMPARE(panel->reportTitle(), selectedWindow ? QStringLiteral("Elenco foto selezionate")
                                                       : QStringLiteral("Riepilogo foto in album"));
        QVERIFY(window->isVisible());
    }

    // Enter moves through the filters in their order and round; the focus frame follows the focus.
    void filterKeysAndFrames()
    {
        openAlbum({});
        TfrmTrovaAlbum window(editor.get());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // This list and the one of frames are paired by index, and both end with their first
        // element so that the loop also checks the step from the last filter back to the first.
        // The frames' numbers do not follow the order of the edits, so a change in one list needs
        // the same change in the other.
        const QList<QLineEdit *> chain = {window.txtTitolo, window.txtDescrizione, window.txtData, window.txtLocation,
                                          window.txtFotografo, window.txtFotocamera, window.txtAbiti, window.txtTrucco,
                                          window.txtGiudizio, window.txtNote, window.txtTitolo};
        const QList<QWidget *> frames = {window.effCampo01, window.effCampo02, window.effCampo09, window.effCampo10,
                                         window.effCampo05, window.effCampo06, window.effCampo07, window.effCampo08,
                                         window.effCampo03, window.effCampo04, window.effCampo01};
        QCOMPARE(QApplication::focusWidget(), chain.first());
        for (int i = 1; i < chain.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QCOMPARE(QApplication::focusWidget(), chain.at(i));
            QVERIFY(frames.at(i)->isVisible());
            // The frame just left must be hidden. The second half would excuse two neighbours
            // sharing one frame, a case that these lists do not contain.
            QVERIFY(!frames.at(i - 1)->isVisible() || frames.at(i - 1) == frames.at(i));
            // The frame goes 4 pixels beyond the edit on each side, so it has to move and resize
            // with the filter that has the focus.
            QCOMPARE(frames.at(i)->geometry(), chain.at(i)->geometry().adjusted(-4, -4, 4, 4));
        }
        // Return in a dialog can press a default button or close it. Ten presses have done
        // neither.
        QVERIFY(window.isVisible());

        window.btnCerca->click();
        QCOMPARE(QApplication::focusWidget(), window.panContainer->txtTrova);
        // Return moves from the text to "Trova" without pressing it. The album is empty, so a
        // press would have shown the empty-list notice, and the check below finds no box.
        QTest::keyClick(window.panContainer->txtTrova, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), window.panContainer->btnTrova);
        QVERIFY(desktop->shown.isEmpty());
    }

    // The mark has to be exactly the text setSegnala writes: "SÌ" in capitals and "Si" without the
    // accent do not count as selected. The two cards added here carry those marks and must stay
    // out of the list.
    void selectedListTakesOnlySi()
    {
        QList<TScheda> cards = twinsAlbum();
        TScheda capitals = card("C3", "Brindisi", "Bari", "", false);
        TextToField(capitals, CardField::Segnala, QString::fromUtf8("SÌ"));
        TScheda plain = card("C4", "Brindisi", "Bari", "", false);
        TextToField(plain, CardField::Segnala, u"Si");
        cards << capitals << plain;
        openAlbum(cards);
        // A mark ticked in the editor but not saved changes nothing.
        editor->chkSegnala->setChecked(true);
        editor->lblPosizione->setText(QStringLiteral("2"));
        auto window = selectedList();
        QCOMPARE(window->objectName(), QStringLiteral("frmSelezionate"));
        QCOMPARE(window->windowTitle(), QStringLiteral(" Elenco foto selezionate"));
        // Cards 1 and 3, whose lines are identical. Both are listed; equal lines are not merged.
        QCOMPARE(window->panContainer->lines(),
                 (QStringList{line("B2", "Taglio della torta", "Roma"), line("B2", "Taglio della torta", "Roma")}));
        QCOMPARE(window->panContainer->selectedRow(), -1);
        QCOMPARE(window->focusWidget(), window->panContainer->txtTrova);
        QVERIFY(desktop->shown.isEmpty());
    }

    // Unlike the search, which shows a box, this window opens with an empty list and says nothing
    // when the album cannot be read.
    void selectedListOfAnAlbumThatCannotBeRead()
    {
        editor->lblFile->setText(folder->file(QStringLiteral("Cartella.alb")));
        QVERIFY(QDir().mkpath(editor->lblFile->text()));
        auto window = selectedList();
        QVERIFY(window->isVisible());
        QCOMPARE(window->panContainer->count(), 0);
        QVERIFY(desktop->shown.isEmpty());
    }

    void selectedFromTheEditor()
    {
        openAlbum(twinsAlbum());
        // Set inside the modal loop, so it tells that "Chiudi" closed the window. Looking
        // afterwards would not do, since whileModal closes whatever is still open.
        bool closed = false;
        const bool ran = whileModal<TfrmSelezionate>([&] { editor->cmdSelezionate->click(); }, [&](TfrmSelezionate *window) {
            QCOMPARE(window->panContainer->count(), 2);
            window->panContainer->btnChiudi->click();
            closed = !window->isVisible();
        });
        QVERIFY(ran);
        QVERIFY(closed);
        QVERIFY(!QApplication::activeModalWidget());
        // Closing with the button opens no card: the position is as empty as openAlbum left it.
        QCOMPARE(editor->lblPosizione->text(), QString());
    }

    // "Copia foto" belongs to the selected-photos list only: beside "Stampa", as large, read out by
    // its caption, and reached with Tab between "Chiudi" and "Stampa".
    void copyPhotosButton()
    {
        openAlbum({});
        auto window = selectedList();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QPushButton *button = window->btnCopiaFoto;
        QCOMPARE(window->findChild<QPushButton *>(QStringLiteral("btnCopiaFoto")), button);
        QCOMPARE(button->text(), QStringLiteral("Copia foto"));
        QCOMPARE(button->accessibleName(), QStringLiteral("Copia foto"));
        QVERIFY(!button->toolTip().isEmpty());
        QVERIFY(button->isVisible());
        const QRect print = window->panContainer->btnStampa->geometry();
        QCOMPARE(button->parentWidget(), window->panContainer);
        QCOMPARE(button->size(), print.size());
        QCOMPARE(button->y(), print.y());
        // QRect::right() is the last pixel inside the rectangle, hence the extra 1: a button
        // ending at pixel 399 beside one starting at 416 leaves 416 - 399 - 1 = 16 pixels free.
        QCOMPARE(print.left() - button->geometry().right() - 1, 16);
        QVERIFY(button->geometry().left() > window->panContainer->btnChiudi->geometry().right());

        window->panContainer->btnChiudi->setFocus();
        QTest::keyClick(window->panContainer->btnChiudi, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), button);
        QTest::keyClick(button, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), window->panContainer->btnStampa);

        // The result panel is common to both windows, so this makes sure the button was added by
        // the selected-photos window and not by the panel.
        TfrmTrovaAlbum search(editor.get());
        QVERIFY(!search.findChild<QPushButton *>(QStringLiteral("btnCopiaFoto")));
    }

    // Pressing "Copia foto" asks for a folder, copies the listed cards' photos there in list order,
    // asks before replacing a file and sums it all up in one notice; the window stays open.
    void copyPhotosFromTheList()
    {
        // Selected are cards 1, 3 and 5. Cards 1 and 3 share code and title and so the name of
        // their copy, and card 5 gets no photo below: one run meets a plain copy, a name already
        // taken and a missing photo.
        QList<TScheda> cards = twinsAlbum();
        cards << card("C3", "Brindisi", "Bari", "", true);
        openAlbum(cards);
        QList<QByteArray> photos;
        for (int position = 1; position <= 4; ++position) {
            // The widths run from 41 to 44, so the four photos differ in their bytes and the hash
            // below can tell whose photo was copied.
            photos << jpegBytes(halves({40 + position, 30}, Qt::red, Qt::blue));
            folder->write(PhotoPath(AlbumName, position), photos.last());
        }
        const QString out = folder->file(QStringLiteral("Laboratorio"));
        QVERIFY(QDir().mkpath(out));
        auto window = selectedList();
        desktop->answerFolder(out);
        desktop->answerYesNo(false); // card 3 makes the same name as card 1

        window->btnCopiaFoto->click();
        QCOMPARE(desktop->folderRequests.size(), 1);
        QCOMPARE(desktop->folderRequests.constFirst().title,
                 QStringLiteral("Selezionare la cartella in cui copiare le foto selezionate."));
        // Card 1 is copied, card 3 finds its name taken and is refused, card 5 has nothing to
        // copy. The closing box is a warning because of card 5; a file kept by choice would not be
        // enough, as copyPhotosSummaryKind shows.
        QCOMPARE(desktop->shown,
                 (QList<ScriptedDesktop::Shown>{
                     {Box::Question, QStringLiteral("Il file \"B2 - Taglio della torta.jpg\" esiste già nella cartella "
                                                    "scelta.\r\n\r\nSi desidera sostituirlo?")},
                     {Box::Warning, QStringLiteral("È stata copiata 1 foto nella cartella scelta.\r\n"
                                                       "Non è stato sostituito 1 file già presente nella cartella.\r\n\r\n"
                                                       "La scheda seguente non ha una foto nell'archivio fotografico:\r\n"
                                                       "C3 - Brindisi")}}));
        QCOMPARE(desktop->questionDefaults, QList<DefaultAnswer>{DefaultAnswer::No});
        QCOMPARE(QDir(out).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{QStringLiteral("B2 - Taglio della torta.jpg")});
        QFile copy(QDir(out).filePath(QStringLiteral("B2 - Taglio della torta.jpg")));
        QVERIFY(copy.open(QIODevice::ReadOnly));
        // Equal hashes mean that the copy is the stored photo byte for byte, not encoded again,
        // and that it is card 1's and not card 3's.
        QCOMPARE(QCryptographicHash::hash(copy.readAll(), QCryptographicHash::Sha256),
                 QCryptographicHash::hash(photos.at(0), QCryptographicHash::Sha256));
        QVERIFY(window->isVisible());
        // No wait cursor may remain once the copy is over.
        QVERIFY(!QApplication::overrideCursor());
    }

    // The album rewritten by another copy of the program after the list was made: "Copia foto"
    // copies no photo of whatever card now stands where a listed one was; it says so, lists the
    // selected cards as they now are, and copies nothing until the user has looked.
    void copyPhotosOnlyOfTheCardsListed_data()
    {
        QTest::addColumn<QList<TScheda>>("rewritten");
        QTest::addColumn<QStringList>("listedAfter");
        const TScheda chosen = card("A1", "Il bacio", "Firenze", "Luca Grossi", true);
        const TScheda other = card("Z9", "Invitati", "Roma", "Marco Rossi", false);
        // The listed card has moved to place 2. It still exists and is still selected, so it is
        // listed again, but this press copies nothing for it.
        QTest::newRow("another card in its place") << QList<TScheda>{other, chosen} << QStringList{line("A1", "Il bacio", "Firenze")};
        QTest::newRow("album cut short") << QList<TScheda>{other} << QStringList{};
        QTest::newRow("album emptied") << QList<TScheda>{} << QStringList{};
    }
    void copyPhotosOnlyOfTheCardsListed()
    {
        QFETCH(QList<TScheda>, rewritten);
        QFETCH(QStringList, listedAfter);
        openAlbum({card("A1", "Il bacio", "Firenze", "Luca Grossi", true), card("Z9", "Invitati", "Roma", "Marco Rossi", false)});
        // Photos are stored by position, and rewriting the album leaves them where they are. Place
        // 1 therefore still has a photo after the change, and copying by the remembered place
        // would succeed under the wrong card.
        folder->write(PhotoPath(AlbumName, 1), jpegBytes(halves({40, 30}, Qt::red, Qt::blue)));
        folder->write(PhotoPath(AlbumName, 2), jpegBytes(halves({30, 40}, Qt::green, Qt::blue)));
        const QString out = folder->file(QStringLiteral("Laboratorio"));
        QVERIFY(QDir().mkpath(out));
        auto window = selectedList();
        QCOMPARE(window->panContainer->lines(), QStringList{line("A1", "Il bacio", "Firenze")});
        writeAlbum(*folder, AlbumName, rewritten);
        // A folder is really chosen, so finding it empty afterwards cannot be put down to a
        // cancelled dialog.
        desktop->answerFolder(out);
        window->btnCopiaFoto->click();
        QCOMPARE(desktop->shown, (QList<ScriptedDesktop::Shown>{
                                     {Box::Warning, QStringLiteral("Attenzione: la scheda selezionata non è più presente nell'album.")}}));
        desktop->shown.clear();
        QCOMPARE(QDir(out).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
        // The list has been read again from the rewritten album: it holds the moved card in the
        // first case and nothing in the other two.
        QCOMPARE(window->panContainer->lines(), listedAfter);
    }

    // The closing box informs when every photo was copied or kept by the user's choice, and warns,
    // with the system's own words for each failed copy, when anything was not copied.
    void copyPhotosSummaryKind_data()
    {
        QTest::addColumn<QString>("situation");
        QTest::addColumn<bool>("warns");
        QTest::addColumn<QString>("text"); // %1: the system's text for a full disk
        QTest::newRow("all copied") << "" << false << "Sono state copiate 2 foto nella cartella scelta.";
        // A file kept because the user said No is no failure, so the box stays informational
        // although fewer photos were copied than listed.
        QTest::newRow("one kept by the user") << "kept" << false
                                              << "È stata copiata 1 foto nella cartella scelta.\r\n"
                                                 "Non è stato sostituito 1 file già presente nella cartella.";
        QTest::newRow("disk full after the first") << "room for one" << true
                                                   << "È stata copiata 1 foto nella cartella scelta.\r\n\r\n"
                                                      "Attenzione: non è stato possibile copiare la foto della scheda "
                                                      "seguente:\r\nB2 - Torta (%1)";
        // With no room at all both cards are tried and each is named with its own reason, so a
        // first failure does not end the run.
        QTest::newRow("disk already full") << "full" << true
                                           << "Nessuna foto è stata copiata nella cartella scelta.\r\n\r\n"
                                              "Attenzione: non è stato possibile copiare le foto delle schede "
                                              "seguenti:\r\nA1 - Il bacio (%1)\r\nB2 - Torta (%1)";
        QTest::newRow("a card without a photo") << "no photo" << true
                                                << "È stata copiata 1 foto nella cartella scelta.\r\n\r\n"
                                                   "La scheda seguente non ha una foto nell'archivio fotografico:\r\n"
                                                   "B2 - Torta";
    }
    void copyPhotosSummaryKind()
    {
        QFETCH(QString, situation);
        QFETCH(bool, warns);
        QFETCH(QString, text);
        openAlbum({card("A1", "Il bacio", "Firenze", "", true), card("B2", "Torta", "Roma", "", true)});
        const QByteArray first = jpegBytes(halves({41, 30}, Qt::red, Qt::blue));
        folder->write(PhotoPath(AlbumName, 1), first);
        if (situation != QLatin1String("no photo"))
            folder->write(PhotoPath(AlbumName, 2), jpegBytes(halves({42, 30}, Qt::red, Qt::blue)));
        const QString out = folder->file(QStringLiteral("Laboratorio"));
        QVERIFY(QDir().mkpath(out));
        QList<ScriptedDesktop::Shown> shown;
        if (situation == QLatin1String("kept")) {
            // Put there before the copy under the name that card A1 produces, so the question
            // comes for the first photo and the answer No keeps this file.
            folder->write(QStringLiteral("Laboratorio/A1 - Il bacio.jpg"), "copia precedente");
            desktop->answerYesNo(false);
            shown << ScriptedDesktop::Shown{Box::Question, QStringLiteral("Il file \"A1 - Il bacio.jpg\" esiste già "
                                                                          "nella cartella scelta.\r\n\r\n"
                                                                          "Si desidera sostituirlo?")};
        }
        auto window = selectedList();
        desktop->answerFolder(out);
        {
            // Exactly the first photo's size: card A1 fits to the last byte and B2 finds no room.
            // The other cases get 0, or 2 to the 40th bytes, far more than two small pictures
            // need.
            const qint64 room = situation == QLatin1String("room for one") ? first.size()
                                : situation == QLatin1String("full")       ? 0
                                                                           : qint64(1) << 40;
            // Created after the album, the photos and the window, and ended with this block, so
            // that the limit weighs on the copy alone.
            const DiskRoomLimit limit(room);
            window->btnCopiaFoto->click();
        }
        // arg() is used just where a marker is present, as Qt prints a warning for a text without
        // one. It fills both %1 in the case of two failed cards.
        shown << ScriptedDesktop::Shown{warns ? Box::Warning : Box::Information,
                                        text.contains(QLatin1String("%1")) ? text.arg(qt_error_string(ENOSPC)) : text};
        QCOMPARE(desktop->shown, shown);
    }

    // Nothing is copied when there is nothing to copy or when the folder dialog is cancelled (cards
    // gone from the album: copyPhotosOnlyOfTheCardsListed).
    void copyPhotosStopsEarly_data()
    {
        QTest::addColumn<bool>("anySelected");
        // "-" and the empty text are different cases: with "-" no folder may be asked for, while
        // the empty text is the dialog being cancelled, which must end the copy without a box.
        QTest::addColumn<QString>("folderAnswer"); // "-" for no folder dialog
        QTest::addColumn<QString>("message");      // in a plain box, none when empty
        QTest::newRow("empty list") << false << "-" << "Copia non applicabile: la lista non contiene nessuna voce.";
        QTest::newRow("folder dialog cancelled") << true << "" << "";
    }
    void copyPhotosStopsEarly()
    {
        QFETCH(bool, anySelected);
        QFETCH(QString, folderAnswer);
        QFETCH(QString, message);
        openAlbum({card("A1", "Il bacio", "Firenze", "Luca Grossi", anySelected)});
        // The card does have a photo, so an empty folder at the end is due to the early stop and
        // not to a lack of something to copy.
        folder->write(PhotoPath(AlbumName, 1), jpegBytes(halves({40, 30}, Qt::red, Qt::blue)));
        const QString out = folder->file(QStringLiteral("Laboratorio"));
        QVERIFY(QDir().mkpath(out));
        auto window = selectedList();
        if (folderAnswer != QLatin1String("-"))
            desktop->answerFolder(folderAnswer.isEmpty() ? QString() : folder->file(folderAnswer));

        window->btnCopiaFoto->click();
        QCOMPARE(desktop->folderRequests.size(), folderAnswer == QLatin1String("-") ? 0 : 1);
        QList<ScriptedDesktop::Shown> shown;
        if (!message.isEmpty())
            shown << ScriptedDesktop::Shown{Box::Plain, message};
        QCOMPARE(desktop->shown, shown);
        QVERIFY(QDir(out).isEmpty());
        QVERIFY(window->isVisible());
    }

    void accessibleNames()
    {
        openAlbum(twinsAlbum());
        auto window = searched();
        // Names and edits are paired by index, so both lists must keep the same order.
        const QStringList filterNames = {"Titolo foto", "Descrizione", "Data scatto (gg/mm/aaaa)", "Location", "Fotografo",
                                         "Fotocamera", "Codice identificativo", "Pubblicazioni", "Giudizio", "Note"};
        const QList<QLineEdit *> filters = {window->txtTitolo, window->txtDescrizione, window->txtData,
                                            window->txtLocation, window->txtFotografo, window->txtFotocamera,
                                            window->txtAbiti, window->txtTrucco, window->txtGiudizio, window->txtNote};
        for (int i = 0; i < filters.size(); ++i)
            QCOMPARE(filters[i]->accessibleName(), filterNames[i]);
        ResultPanel *panel = window->panContainer;
        QCOMPARE(window->btnCerca->accessibleName(), QStringLiteral("Cerca"));
        QCOMPARE(window->btnAnnulla->accessibleName(), QStringLiteral("Chiudi"));
        QCOMPARE(panel->btnTrova->accessibleName(), QStringLiteral("Trova"));
        QCOMPARE(panel->btnStampa->accessibleName(), QStringLiteral("Stampa"));
        QCOMPARE(panel->btnChiudi->accessibleName(), QStringLiteral("Chiudi"));
        QCOMPARE(panel->txtTrova->accessibleName(), QStringLiteral("Testo da trovare"));
        // The caption's accessible name must follow its text: it has to give the count of the last
        // search and not the one set when the window was made.
        QAccessibleInterface *summary = QAccessible::queryAccessibleInterface(window->lblTrovate);
        QCOMPARE(summary->text(QAccessible::Name), QStringLiteral("Il presente riepilogo contiene 4 schede."));

        // Each line is read out as its text and can be selected through the accessibility interface.
        QAccessibleInterface *list = QAccessible::queryAccessibleInterface(panel->lstRecords);
        QCOMPARE(list->text(QAccessible::Name), QStringLiteral("Elenco schede"));
        QVERIFY(list->childCount() >= 4);
        QAccessibleInterface *second = nullptr;
        // The first child with this text is the first B2 twin, at row 1, since A1 comes before it.
        // Going past it to a later twin would select row 2 or 3, so the loop stops at the first
        // match.
        for (int i = 0; i < list->childCount(); ++i) {
            QAccessibleInterface *item = list->child(i);
            if (item->text(QAccessible::Name) == line("B2", "Taglio della torta", "Roma")) {
                second = item;
                break;
            }
        }
        QVERIFY(second);
        QVERIFY(second->actionInterface());
        // Selects the line as a screen reader would, without mouse or keyboard; the panel must
        // report it like any other selection.
        second->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
        QCOMPARE(panel->selectedRow(), 1);
    }
};

// Supplies main() with the application object the widgets need. The .moc file follows because the
// test class, with its Q_OBJECT, is defined in this source and not in a header.
QTEST_MAIN(TestSearchWindows)
#include "tst_searchwindows.moc"
