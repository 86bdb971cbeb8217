/*
 * Drives the date picker on top of a real editor window and then reads the editor's txtData, so
 * what is tested is the hand-over between the two. Each test first puts 05/03/2019 in the editor;
 * finding that date afterwards shows that nothing was written. The text in lblMemory decides
 * whether an import reaches the editor: with data_album the date is written and the dialog closes,
 * with the other tags tried here neither happens.
 */
#include "ModalDialogs.h"
#include "ScriptedDesktop.h"
#include "TestFolder.h"
#include "ui/editor/Album.h"
#include "ui/editor/Calendario.h"

#include <QApplication>
#include <QTimer>
#include <QtTest>

#include <functional>

using namespace confettia;
using namespace confettia::test;


class tst_Calendario : public QObject
{
    Q_OBJECT

private slots:
    void opensOnTodayWhateverTheCardSays();
    void importWritesTheDateForTheEditorOnly_data();
    void importWritesTheDateForTheEditorOnly();
    void cancelKeepsTheDate();
};

void tst_Calendario::opensOnTodayWhateverTheCardSays()
{
    // Declared before the editor and the dialog, folder and desktop are destroyed after them, so
    // both last as long as the windows do.
    TestFolder folder;
    ScriptedDesktop desktop;
    TfrmAlbum editor;
    editor.txtData->setText(QStringLiteral("05/03/2019"));

    TfrmCalendario dialog(&editor);
    QCOMPARE(dialog.calAppuntamenti->selectedDate(), QDate::currentDate());
}

void tst_Calendario::importWritesTheDateForTheEditorOnly_data()
{
    QTest::addColumn<QString>("memory");
    QTest::addColumn<QDate>("picked");
    QTest::addColumn<QString>("expected"); // txtData afterwards
    QTest::addColumn<bool>("closes");

    // A day and a month below ten pin both the order and the zero padding: 07/01/2022, not
    // 01/07/2022 or 7/1/2022.
    QTest::newRow("7 January 2022") << QStringLiteral("data_album") << QDate(2022, 1, 7)
                                    << QStringLiteral("07/01/2022") << true;
    QTest::newRow("31 December 1999") << QStringLiteral("data_album") << QDate(1999, 12, 31)
                                      << QStringLiteral("31/12/1999") << true;
    QTest::newRow("another caller") << QStringLiteral("album") << QDate(2022, 1, 7) << QStringLiteral("05/03/2019")
                                    << false;
    // The tag has to match whole: one trailing blank leaves the editor at 05/03/2019 and the
    // dialog open.
    QTest::newRow("tag with a blank") << QStringLiteral("data_album ") << QDate(2022, 1, 7)
                                      << QStringLiteral("05/03/2019") << false;
    QTest::newRow("no tag") << QString() << QDate(2022, 1, 7) << QStringLiteral("05/03/2019") << false;
}

void tst_Calendario::importWritesTheDateForTheEditorOnly()
{
    QFETCH(QString, memory);
    QFETCH(QDate, picked);
    QFETCH(QString, expected);
    QFETCH(bool, closes);

    TestFolder folder;
    ScriptedDesktop desktop;
    TfrmAlbum editor;
    editor.txtData->setText(QStringLiteral("05/03/2019"));
    TfrmCalendario dialog(&editor);
    dialog.lblMemory->setText(memory);
    dialog.calAppuntamenti->setSelectedDate(picked);

    QCOMPARE(closedBy(dialog, [&] { dialog.btnImportaData->click(); }), closes);
    QCOMPARE(editor.txtData->text(), expected);
    // An import that is not carried out must stay silent too, so this holds for every row.
    QVERIFY(desktop.shown.isEmpty());
}

void tst_Calendario::cancelKeepsTheDate()
{
    TestFolder folder;
    ScriptedDesktop desktop;
    TfrmAlbum editor;
    editor.txtData->setText(QStringLiteral("05/03/2019"));
    TfrmCalendario dialog(&editor);
    dialog.lblMemory->setText(QStringLiteral("data_album"));
    dialog.calAppuntamenti->setSelectedDate(QDate(2022, 1, 7));

    // Tag and date are those of the first import row, so the button alone keeps 07/01/2022 out of
    // the editor.
    QVERIFY(closedBy(dialog, [&] { dialog.btnAnnulla->click(); }));
    QCOMPARE(editor.txtData->text(), QStringLiteral("05/03/2019"));
}

QTEST_MAIN(tst_Calendario)
#include "tst_calendario.moc"
