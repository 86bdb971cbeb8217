/*
 * Drives the print and preview dialogs of the card editor against a scripted desktop, which is
 * told beforehand how printing ends and records the requests and message boxes it gets. A typical
 * test types a card into the editor, queues the desktop's answer, presses a button of the dialog
 * and then compares what was recorded. The answer has to be queued before the click, because the
 * click runs the whole output before it returns. Some tests build the dialog themselves, others
 * let the editor open it in a modal loop and reach it through a timer.
 */
#include "ModalDialogs.h"
#include "core/output/Report.h"
#include "ui/editor/Album.h"
#include "ui/output/AnteprimaAlbum.h"
#include "ui/output/StampaAlbum.h"

#include "Photos.h"
#include "EditorFixture.h"
#include "ScriptedDesktop.h"
#include "TestFolder.h"

#include <QApplication>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>

using namespace confettia;
using namespace confettia::test;
using Box = ScriptedDesktop::Box;
using PrintAnswer = Desktop::PrintAnswer;

namespace {

// Compared with the shown box as a whole, so the odd order of the line ends counts too.
const QString PrintFailed = QStringLiteral(
    "Attenzione: la stampa non è andata a buon fine.\n\r\n\rSi consiglia di ridurre le dimensioni della foto.");
const QString PreviewFailed = QStringLiteral(
    "Attenzione: la visualizzazione dell'anteprima di stampa non è andata a buon fine.\n\r\n\r"
    "Si consiglia di ridurre le dimensioni della foto.");

// A kind other than "print" gives the preview dialog. The caller owns the result, which is
// destroyed at the end of the test function, before cleanup() runs.
std::unique_ptr<CardOutputDialog> makeDialog(const QString &kind, TfrmAlbum *editor)
{
    if (kind == QLatin1String("print"))
        return std::make_unique<TfrmStampaAlbum>(editor);
    return std::make_unique<TfrmAnteprimaAlbum>(editor);
}


// Does `act` with the card dialog that the next modal loop opens, and closes whatever modal window
// is still open after it, so that a test never waits for a person.
void onNextDialog(QObject *context, const std::function<void(CardOutputDialog *)> &act)
{
    // Call this before the command that opens the dialog: the timer fires only once an event loop
    // runs, and that is the dialog's own modal loop. `act` is copied because this function has
    // returned by then, but whatever `act` captured by reference must still be alive.
    QTimer::singleShot(0, context, [act] {
        auto *dialog = dynamic_cast<CardOutputDialog *>(QApplication::activeModalWidget());
        if (dialog)
            act(dialog);
        // Asked again rather than reusing `dialog`, since `act` normally closes it and another
        // modal window may be the active one now.
        if (auto *still = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
            still->done(QDialog::Rejected);
    });
}

// Millimetres from the sheet's corner to a pixel of a sheet pictured at `dpi`.
QPoint pixelAt(double xMm, double yMm, int dpi)
{
    // The fraction is cut off: at 300 dpi, 14 mm is 165.35 pixels and gives 165.
    return QPoint(int(xMm * dpi / 25.4), int(yMm * dpi / 25.4));
}

} // namespace

class tst_CardPrint : public QObject, private EditorFixture
{
    Q_OBJECT


    // A card typed into the editor and not saved: blanks around some texts.
    void typeCard()
    {
        editor->lblNome->setText(QStringLiteral("Sposi 2021"));
        // The blanks around the title and after the note are there on purpose: the page must show
        // both trimmed, while the editor keeps its text as typed.
        editor->txtTitolo->setText(QStringLiteral(" Il bacio "));
        editor->txtData->setText(QStringLiteral("07/01/2022"));
        editor->txtDescrizione->setText(QStringLiteral("Sulla scalinata [DATE]"));
        editor->txtLocation->setText(QStringLiteral("Amalfi"));
        editor->txtFotografo->setText(QStringLiteral("Giulia Bianchi"));
        editor->txtFotocamera->setText(QStringLiteral("Leica M10"));
        editor->txtFotoritocco->setText(QStringLiteral("Nessuno"));
        editor->txtAbiti->setText(QStringLiteral("A-17"));
        editor->txtAccessori->setText(QStringLiteral("Sposi"));
        editor->txtTrucco->setText(QStringLiteral("Rivista"));
        editor->txtGiudizio->setText(QStringLiteral("Bella"));
        editor->txtNote->setText(QStringLiteral("Da ristampare   "));
    }

    // Loads a photo of one colour into the editor, as "Carica foto" does.
    void loadPhoto(const QColor &colour, const QSize &size)
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(colour);
        // The file's path is queued as the answer to the open dialog, so this must come before the
        // click that asks for it.
        desktop->answerOpenFile(folder->write(QStringLiteral("foto.jpg"), jpegBytes(image)));
        editor->btnCaricaFoto->click();
    }

private slots:
    void init() { setUp(); }
    void cleanup() { tearDown(); }

    void outputFollowsTheAnswer_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("warning"); // empty for none
        QTest::addColumn<int>("sheets");      // sheets that reached paper or screen

        QTest::newRow("printed") << "print" << "printed" << QString() << 1;
        QTest::newRow("print dialog cancelled: no message") << "print" << "cancelled" << QString() << 0;
        QTest::newRow("printing failed") << "print" << "failed" << PrintFailed << 0;
        QTest::newRow("preview shown") << "preview" << "shown" << QString() << 1;
        // Unlike a failed print, a failed preview still has its one sheet on record, together with
        // the warning.
        QTest::newRow("preview failed") << "preview" << "failed" << PreviewFailed << 1;
    }

    void outputFollowsTheAnswer()
    {
        QFETCH(QString, kind);
        QFETCH(QString, answer);
        QFETCH(QString, warning);
        QFETCH(int, sheets);

        typeCard();
        if (kind == QLatin1String("print")) {
            if (answer == QLatin1String("failed"))
                desktop->failPrint(QStringLiteral("stampante scollegata"));
            else
                desktop->answerPrint(answer == QLatin1String("printed") ? PrintAnswer::Printed : PrintAnswer::Cancelled);
        } else if (answer == QLatin1String("failed")) {
            // The reason given here does not appear in the expected warning, which is a fixed text
            // for print and preview alike.
            desktop->failPreview(QStringLiteral("stampante scollegata"));
        } else {
            desktop->answerPreview();
        }

        const auto dialog = makeDialog(kind, editor.get());
        QVERIFY(closedBy(*dialog, [&] { dialog->btnStampa->click(); }));

        // A request is recorded even when the user cancels the print dialog or the printing fails;
        // only the number of its sheets tells the outcomes apart.
        QCOMPARE(desktop->prints.size(), 1);
        const ScriptedDesktop::PrintRequest &request = desktop->prints.constFirst();
        QCOMPARE(request.preview, kind == QLatin1String("preview"));
        QCOMPARE(request.documentName, QStringLiteral("Scheda album fotografico"));
        QCOMPARE(request.pageCount, 1);
        QCOMPARE(request.layouts.constFirst().pageSize().id(), QPageSize::A4);
        QCOMPARE(request.layouts.constFirst().orientation(), QPageLayout::Portrait);
        QCOMPARE(request.sheets.size(), sheets);
        if (warning.isEmpty())
            QVERIFY(desktop->shown.isEmpty());
        else
            QCOMPARE(desktop->shown, (QList<ScriptedDesktop::Shown>{{Box::Warning, warning}}));
    }

    void pageShowsTheEditorAsItStands_data()
    {
        QTest::addColumn<bool>("withPhoto");
        QTest::addColumn<QColor>("photoBox"); // the colour in the photo box, near its top-left

        QTest::newRow("the card's photo") << true << QColor(Qt::red);
        QTest::newRow("no photo: the placeholder") << false << QColor(0xEE, 0xF2, 0xF7);
    }

    void pageShowsTheEditorAsItStands()
    {
        QFETCH(bool, withPhoto);
        QFETCH(QColor, photoBox);

        // The card is never saved, so the page can only have got these texts from the editor's
        // fields.
        typeCard();
        if (withPhoto)
            loadPhoto(Qt::red, QSize(900, 600));
        desktop->answerPrint(PrintAnswer::Printed);
        TfrmStampaAlbum dialog(editor.get());
        QVERIFY(closedBy(dialog, [&] { dialog.btnStampa->click(); }));

        const struct
        {
            const char *object;
            const char *text;
        } expected[] = {
            {"txtTitolo", "Il bacio"}, {"txtNome", "Sposi 2021"}, {"txtData", "Data scatto: 07/01/2022"},
            {"txtDescrizione", "Sulla scalinata [DATE]"}, {"txtLocation", "Amalfi"}, {"txtFotografo", "Giulia Bianchi"},
            {"txtFotocamera", "Leica M10"}, {"txtFotoritocco", "Nessuno"}, {"txtAbiti", "A-17"},
            {"txtAccessori", "Sposi"}, {"txtTrucco", "Rivista"}, {"txtGiudizio", "Bella"}, {"txtNote", "Da ristampare"},
        };
        for (const auto &e : expected) {
            // The report is read after the output is over: its text objects still hold the values
            // filled in for the page.
            const auto *text = dialog.repDocumento.find<TextObject>(QString::fromLatin1(e.object));
            // The object's name is the failure message, as the loop would otherwise not tell which
            // entry is missing.
            QVERIFY2(text, e.object);
            QCOMPARE(text->text(), QString::fromUtf8(e.text));
        }
        // The editor is left as it was.
        QCOMPARE(editor->txtTitolo->text(), QStringLiteral(" Il bacio "));

        // Both pictures are 3:2: 188 x 125.3 mm, 25.8 mm down in the box, which starts at 11, 26
        // mm on the sheet.
        const QImage sheet = desktop->prints.constFirst().sheets.constFirst();
        const int dpi = desktop->printDpi;
        // The picture's top edge is at 26 + 25.8 = 51.8 mm, so a point 56 mm down and 14 mm across
        // lies just inside its top-left corner. The tolerance of 8 leaves room for the small
        // colour shifts of JPEG.
        QVERIFY2(near(sheet.pixel(pixelAt(14.0, 56.0, dpi)), photoBox, 8),
                 qPrintable(QColor(sheet.pixel(pixelAt(14.0, 56.0, dpi))).name()));
        // 48 mm is below the top of the box at 26 mm but above the picture at 51.8 mm, so the
        // sheet must be blank here. This catches a picture that is stretched over the box or
        // placed at its top.
        QVERIFY(near(sheet.pixel(pixelAt(105.0, 48.0, dpi)), Qt::white, 2));
    }

    void cancelClosesWithoutOutput_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("print") << "print";
        QTest::newRow("preview") << "preview";
    }

    void cancelClosesWithoutOutput()
    {
        QFETCH(QString, kind);
        typeCard();
        const auto dialog = makeDialog(kind, editor.get());
        QVERIFY(closedBy(*dialog, [&] { dialog->btnAnnulla->click(); }));
        // Annulla in this dialog leaves no request at all, whereas cancelling the later print
        // dialog leaves one without sheets.
        QVERIFY(desktop->prints.isEmpty());
        QVERIFY(desktop->shown.isEmpty());
    }

    void brokenTemplateShowsTheWarning_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("warning");
        QTest::newRow("print") << "print" << PrintFailed;
        QTest::newRow("preview") << "preview" << PreviewFailed;
    }

    void brokenTemplateShowsTheWarning()
    {
        QFETCH(QString, kind);
        QFETCH(QString, warning);
        typeCard();
        const auto dialog = makeDialog(kind, editor.get());
        auto &objects = dialog->repDocumento.pages.front().objects;
        // The output needs every text object it fills, so taking one out of the template makes it
        // fail before anything is sent. The object must be on the first page, because erase() may
        // not be given end().
        objects.erase(std::find_if(objects.begin(), objects.end(),
                                   [](const ReportObject &o) { return nameOf(o) == QLatin1String("txtNote"); }));
        QVERIFY(closedBy(*dialog, [&] { dialog->btnStampa->click(); }));
        // Nothing reaches the printer or the screen.
        QVERIFY(desktop->prints.isEmpty());
        // No print answer was queued, since the failure comes before the desktop is asked to
        // print.
        QCOMPARE(desktop->shown, (QList<ScriptedDesktop::Shown>{{Box::Warning, warning}}));
    }

    void editorCommandsOpenTheDialogs_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("objectName");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("action");

        QTest::newRow("Stampa") << "cmdStampa" << "frmStampaAlbum" << " Stampa scheda" << "Stampa";
        QTest::newRow("Ctrl+P") << "Ctrl+P" << "frmStampaAlbum" << " Stampa scheda" << "Stampa";
        QTest::newRow("Anteprima di stampa") << "cmdAnteprima" << "frmAnteprimaAlbum" << " Anteprima di stampa"
                                             << "Mostra anteprima";
    }

    void editorCommandsOpenTheDialogs()
    {
        QFETCH(QString, command);
        QFETCH(QString, objectName);
        QFETCH(QString, caption);
        QFETCH(QString, action);

        // The shortcut needs a window that is really on screen, so the editor is shown and waited
        // for first.
        editor->show();
        QVERIFY(QTest::qWaitForWindowExposed(editor.get()));
        struct
        {
            bool seen = false;
            QString objectName, caption, cancel, action, actionName;
            QWidget *parent = nullptr;
            QSize size;
            QRect actionAt;
        } shown;
        onNextDialog(this, [&](CardOutputDialog *dialog) {
            // Everything is copied out while the dialog exists; the comparisons below run after it
            // is gone.
            shown = {true, dialog->objectName(), dialog->windowTitle(), dialog->btnAnnulla->accessibleName(),
                     dialog->btnStampa->text(), dialog->btnStampa->accessibleName(), dialog->parentWidget(),
                     dialog->size(), dialog->btnStampa->geometry()};
            dialog->btnAnnulla->click();
        });
        if (command == QLatin1String("Ctrl+P")) {
            // The focus is in a text field to prove that the shortcut also works while the user is
            // typing.
            editor->txtTitolo->setFocus();
            QTest::keyClick(editor->txtTitolo, Qt::Key_P, Qt::ControlModifier);
        } else {
            // For the buttons, the `command` column is the object name of the tool button.
            editor->findChild<QToolButton *>(command)->click();
        }
        // Stays false if no card dialog was the active modal window when the timer fired, and the
        // other fields would then be empty.
        QVERIFY(shown.seen);
        QCOMPARE(shown.objectName, objectName);
        QCOMPARE(shown.caption, caption);
        QCOMPARE(shown.parent, editor.get());
        QCOMPARE(shown.size, QSize(364, 287));
        QCOMPARE(shown.cancel, QStringLiteral("Annulla"));
        QCOMPARE(shown.action, action);
        QCOMPARE(shown.actionName, action);
        QCOMPARE(shown.actionAt, QRect(200, 243, 145, 28));
        // Destroyed once closed: the next use starts from the stored report.
        QCOMPARE(editor->findChildren<QDialog *>(objectName).size(), 0);
    }

    // Guards against anything left over from the first print, such as texts or a photo kept in the
    // report, changing the second.
    void twiceInARowPrintsTheSamePage()
    {
        typeCard();
        loadPhoto(Qt::darkBlue, QSize(600, 800));
        for (int i = 0; i < 2; ++i) {
            // Each print uses up one answer, so a new one is queued in every round.
            desktop->answerPrint(PrintAnswer::Printed);
            onNextDialog(this, [](CardOutputDialog *dialog) { dialog->btnStampa->click(); });
            editor->cmdStampa->click();
        }
        QCOMPARE(desktop->prints.size(), 2);
        QCOMPARE(desktop->prints.at(0).sheets.size(), 1);
        // Compares the two images by their pixels, not only by size.
        QCOMPARE(desktop->prints.at(1).sheets.constFirst(), desktop->prints.at(0).sheets.constFirst());
        QVERIFY(desktop->shown.isEmpty());
    }
};

QTEST_MAIN(tst_CardPrint)
#include "tst_cardprint.moc"
