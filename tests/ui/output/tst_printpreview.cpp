/*
 * Checks the print preview window, how the desktop reports a preview whose painting failed, and
 * the Italian texts of the print dialog. Two tests build PrintPreviewWindow directly, with a
 * ScriptedDesktop behind its print button; the painting test goes through RealDesktop::preview()
 * and closes the window from a timer. main() is written out because the application object and its
 * process settings have to be in place before the first test runs.
 */
#include "core/output/ListReport.h"
#include "core/output/PreparedReport.h"
#include "ui/app/ConfettiaApplication.h"
#include "ui/app/RealDesktop.h"
#include "ui/output/PreviewWindow.h"
#include "ui/output/PrintDialogTexts.h"

#include "ScriptedDesktop.h"

#include <QAction>
#include <QApplication>
#include <QPainter>
#include <QFile>
#include <QLibraryInfo>
#include <QPrintPreviewWidget>
#include <QTimer>
#include <QToolBar>
#include <QtTest>

using namespace confettia;
using namespace confettia::test;
using PrintAnswer = Desktop::PrintAnswer;

namespace {

// Each call starts from a new template, so lists do not affect one another. The argument counts
// text lines, not pages: prepareReport() settles how many pages they take.
PreparedReport listOf(int lines)
{
    Report report = listReportTemplate();
    QStringList text;
    for (int i = 0; i < lines; ++i)
        text << QStringLiteral("Cod. A%1").arg(i);
    (void)fillListReport(report, QStringLiteral("Riepilogo foto in album"), text);
    return prepareReport(report);
}

// A document whose painting breaks off halfway, as a printer engine that gives up does: the
// painter it was handed is no longer active when the page is done.
class BrokenDocument : public PrintDocument
{
public:
    QString documentName() const override { return QStringLiteral("Scheda foto"); }
    int pageCount() const override { return 1; }
    // QPageLayout takes margins in points unless told otherwise, so 10 is about 3.5 mm here.
    QPageLayout pageLayout(int) const override
    {
        return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10));
    }
    void paintPage(QPainter &painter, int) const override { painter.end(); }
};

} // namespace

// The print preview and the texts of Qt's print dialog, as the program sets them up.
class tst_PrintPreview : public QObject
{
    Q_OBJECT

private slots:
    void previewOpensMaximisedAtActualSize()
    {
        ScriptedDesktop desktop;
        // Declared before the window, so it is destroyed after it and stays valid for as long as
        // the window may paint from it.
        const PreparedReport document = listOf(120);
        PrintPreviewWindow window(document, nullptr);
        QVERIFY(window.isModal());
        QVERIFY(window.windowState() & Qt::WindowMaximized);
        QCOMPARE(window.preview->zoomMode(), QPrintPreviewWidget::CustomZoom);
        QCOMPARE(window.preview->zoomFactor(), 1.0);
        QStringList buttons;
        for (QAction *action : window.toolbar->actions()) {
            if (!action->isSeparator())
                buttons << action->text();
        }
        QCOMPARE(buttons, (QStringList{QStringLiteral("Stampa"), QStringLiteral("Ingrandisci"), QStringLiteral("Riduci"),
                                       QStringLiteral("Schermo intero"), QStringLiteral("Chiudi")}));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // QPrintPreviewWidget generates its pages when it is first shown, so the count can be
        // compared only after show().
        QCOMPARE(window.preview->pageCount(), document.pageCount());
        window.actIngrandisci->trigger();
        QVERIFY(window.preview->zoomFactor() > 1.0);
    }

    void printingFromThePreview_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("staysOpen");
        QTest::addColumn<bool>("failed");

        QTest::newRow("printed") << "printed" << true << false;
        QTest::newRow("cancelled") << "cancelled" << true << false;
        QTest::newRow("failed: the preview closes and says why") << "failed" << false << true;
    }

    void printingFromThePreview()
    {
        QFETCH(QString, answer);
        QFETCH(bool, staysOpen);
        QFETCH(bool, failed);

        ScriptedDesktop desktop;
        if (answer == QLatin1String("failed"))
            desktop.failPrint(QStringLiteral("stampante scollegata"));
        else
            desktop.answerPrint(answer == QLatin1String("printed") ? PrintAnswer::Printed : PrintAnswer::Cancelled);
        const PreparedReport document = listOf(3);
        PrintPreviewWindow window(document, nullptr);
        bool openAfterPrint = false;
        // exec() blocks, so the timer is set before it and fires inside its event loop. The
        // callback presses print, notes whether the window survived, then rejects it: without that
        // the printed and cancelled rows would leave the window open and exec() would not return.
        QTimer::singleShot(0, &window, [&] {
            window.actStampa->trigger();
            openAfterPrint = window.isVisible();
            window.reject();
        });
        window.exec();
        QCOMPARE(openAfterPrint, staysOpen);
        // A cancelled print is no failure: the status is false only in the row whose print failed.
        QCOMPARE(!window.status(), failed);
        QCOMPARE(desktop.prints.size(), 1);
        // The job carries the document's own name, not the title that listOf() puts into the list.
        QCOMPARE(desktop.prints.constFirst().documentName, QStringLiteral("Riepilogo dati"));
        QVERIFY(desktop.allAnswered());
    }

    // Pages that could not be painted are not shown as blank paper: the preview closes by itself
    // and the desktop's preview reports the failure, which the opener turns into its warning.
    void failedPaintingClosesThePreview_data()
    {
        QTest::addColumn<bool>("broken");
        QTest::newRow("painted") << false;
        QTest::newRow("painting failed") << true;
    }
    void failedPaintingClosesThePreview()
    {
        QFETCH(bool, broken);
        const PreparedReport list = listOf(3);
        const BrokenDocument brokenDocument;
        // The two classes have no common type for the conditional operator. Casting one side to
        // the base makes the result a reference to the chosen object, without a copy.
        const PrintDocument &document = broken ? static_cast<const PrintDocument &>(brokenDocument) : list;

        RealDesktop real;
        // The user closes the preview as soon as it is up; a failure is known by then.
        QTimer::singleShot(0, [] {
            // The window is created inside preview(), so it has to be found through the
            // application. With no dialog open the cast gives null and nothing is closed.
            if (auto *window = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
                window->reject();
        });
        const Status shown = real.preview(document);
        // A user closing an intact preview counts as success.
        QCOMPARE(shown.ok(), !broken);
        if (broken)
            QCOMPARE(shown.error(), QStringLiteral("Impossibile completare la stampa."));
    }

    // Context and source must match the strings Qt looks up, as translate() returns the source
    // text when it finds no entry. The plain literals become QString as UTF-8, which matters for
    // the accent in "Proprietà".
    void printDialogInItalian_data()
    {
        QTest::addColumn<QString>("context");
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("italian");

        // From Qt's own translation.
        QTest::newRow("dialog title") << "QPrintDialog" << "Print" << "Stampa";
        QTest::newRow("print to file") << "QPrintDialog" << "Print to File (PDF)" << "Stampa su file (PDF)";
        QTest::newRow("properties") << "QPrintPropertiesDialog" << "Printer Properties" << "Proprietà della stampante";
        QTest::newRow("page setup") << "QPageSetupWidget" << "Portrait" << "Verticale";
        // Missing from it, given by the program.
        QTest::newRow("double-sided") << "QPrintSettingsOutput" << "Double Sided Printing" << "Stampa fronte/retro";
        QTest::newRow("no double-sided") << "QPrintSettingsOutput" << "Off" << "Disattivata";
        QTest::newRow("page set") << "QPrintSettingsOutput" << "Pages" << "Pagine";
        QTest::newRow("advanced") << "QPrintPropertiesWidget" << "Advanced" << "Avanzate";
    }

    void printDialogInItalian()
    {
        QFETCH(QString, context);
        QFETCH(QString, source);
        QFETCH(QString, italian);

        // Without Qt's file every row is skipped, including those whose text the program supplies
        // itself.
        if (!QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_it.qm")))
            QSKIP("Qt's Italian translation is not installed");
        // This runs again for each row in the same process, so repeated installation must still
        // give the right texts.
        installPrintDialogTexts();
        QCOMPARE(QCoreApplication::translate(context.toLatin1().constData(), source.toLatin1().constData()), italian);
    }
};

int main(int argc, char *argv[])
{
    ConfettiaApplication app(argc, argv);
    applyProcessSettings(app);
    tst_PrintPreview test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_printpreview.moc"
