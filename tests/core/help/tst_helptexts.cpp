// The help topics: their titles, the paragraphs they are made of and the order the overview takes
// them in.
#include "core/help/HelpTexts.h"
#include "core/system/Messages.h"

#include <QtTest>

using namespace confettia;

// Checks the wording and structure of the Italian help topics as plain data, without opening a
// window. Each slot whose name ends in _data fills a table, and Qt Test runs the slot of the same
// name once per row, fetching the columns by name. The topics are read afresh from HelpTexts in
// each slot, so the tests share no state and can run in any order. The embedding test ties the
// overview to the creation and management topics by comparing whole paragraphs, so a text changed
// in only one of the places fails.
class TestHelpTexts : public QObject
{
    Q_OBJECT

private slots:
    void titles_data();
    void titles();
    void paragraphsAreSingleLines_data();
    void paragraphsAreSingleLines();
    void editorTopicHasTenParagraphsInOrder_data();
    void editorTopicHasTenParagraphsInOrder();
    void creationTopicCoversItsSteps_data();
    void creationTopicCoversItsSteps();
    void overviewEmbedsTheWindowTopicsInOrder();
    void overviewNamesTheInitialPassword();
    void textSeparatesParagraphsByOneEmptyLine();
};

void TestHelpTexts::titles_data()
{
    QTest::addColumn<QString>("actual");
    QTest::addColumn<QString>("expected");
    QTest::newRow("overview") << HelpTexts::overview().title << QStringLiteral("Uno sguardo ad Confettia.");
    QTest::newRow("creation") << HelpTexts::albumCreation().title << QStringLiteral("App Creazione album.");
    QTest::newRow("management") << HelpTexts::albumManagement().title << QStringLiteral("App Gestione album.");
    QTest::newRow("export") << HelpTexts::albumExport().title << QStringLiteral("Esportazione album in Microsoft Excel.");
    QTest::newRow("gallery") << HelpTexts::gallery().title << QStringLiteral("Galleria per gli sposi.");
}

void TestHelpTexts::titles()
{
    QFETCH(QString, actual);
    QFETCH(QString, expected);
    QCOMPARE(actual, expected);
}

void TestHelpTexts::paragraphsAreSingleLines_data()
{
    QTest::addColumn<QStringList>("paragraphs");
    // Each row carries a topic's whole paragraph list, so a failure names the topic and the test
    // stops at its first bad paragraph.
    QTest::newRow("overview") << HelpTexts::overview().paragraphs;
    QTest::newRow("creation") << HelpTexts::albumCreation().paragraphs;
    QTest::newRow("management") << HelpTexts::albumManagement().paragraphs;
    QTest::newRow("export") << HelpTexts::albumExport().paragraphs;
    QTest::newRow("gallery") << HelpTexts::gallery().paragraphs;
}

// A line break inside a paragraph would show as a stray break or an extra empty line in the help window.
void TestHelpTexts::paragraphsAreSingleLines()
{
    QFETCH(QStringList, paragraphs);
    // Without this check an empty list would pass, because the loop below would have nothing to
    // look at.
    QVERIFY(paragraphs.size() > 1);
    for (const QString &p : paragraphs) {
        QVERIFY2(!p.trimmed().isEmpty(), "empty paragraph");
        // Blanks at either end fail here, since trimming must leave the paragraph unchanged.
        QCOMPARE(p, p.trimmed());
        QVERIFY2(!p.contains(QLatin1Char('\n')) && !p.contains(QLatin1Char('\r')), qPrintable(p));
        QVERIFY2(p.endsWith(QLatin1Char('.')) || p.endsWith(QLatin1Char(':')), qPrintable(p));
    }
}

void TestHelpTexts::editorTopicHasTenParagraphsInOrder_data()
{
    // The index counts from 0, so the rows run from 0 to 9, one for each paragraph of the topic.
    QTest::addColumn<int>("index");
    QTest::addColumn<QStringList>("words");
    QTest::newRow("purpose and access") << 0 << QStringList{"Apri album esistente", "Apri archivio"};
    QTest::newRow("describing fields") << 1 << QStringList{"codice identificativo", "titolo", "descrizione", "soggetti",
                                                           "location", "fotografo", "data", "fotocamera", "fotoritocco",
                                                           "pubblicazioni", "giudizio"};
    QTest::newRow("notes and search") << 2 << QStringList{"note", "ricerca"};
    QTest::newRow("photo") << 3 << QStringList{"JPEG", "Bitmap", "schermo intero", "salvano", "eliminano"};
    QTest::newRow("new and duplicate") << 4 << QStringList{"Nuovo", "Duplica", "Salva"};
    QTest::newRow("attachments") << 5 << QStringList{"tre file"};
    QTest::newRow("search") << 6 << QStringList{"più filtri", "doppio clic"};
    QTest::newRow("slideshow") << 7 << QStringList{"slide show", "sei secondi", "schermo intero", "ricomincia", "clic"};
    QTest::newRow("selected photos") << 8 << QStringList{"Seleziona foto", "segno di spunta"};
    QTest::newRow("print and export") << 9 << QStringList{"anteprima di stampa", "stamparla", "Excel", "XLS"};
}

void TestHelpTexts::editorTopicHasTenParagraphsInOrder()
{
    QFETCH(int, index);
    QFETCH(QStringList, words);
    const QStringList paragraphs = HelpTexts::albumManagement().paragraphs;
    // The count comes first because a failed QCOMPARE leaves the function, which keeps at(index)
    // below within the list: index 9 needs all ten paragraphs.
    QCOMPARE(paragraphs.size(), 10);
    // Words match as substrings in any case and in any order, but only in the paragraph at this
    // index, so moving a paragraph breaks its row.
    for (const QString &word : words)
        QVERIFY2(paragraphs.at(index).contains(word, Qt::CaseInsensitive), qPrintable(word));
}

void TestHelpTexts::creationTopicCoversItsSteps_data()
{
    QTest::addColumn<QString>("words");
    QTest::newRow("confirm button") << QStringLiteral("Applica e chiudi");
    QTest::newRow("file ending") << QStringLiteral("ALB");
    QTest::newRow("meaningful name") << QStringLiteral("sposi");
    QTest::newRow("opening") << QStringLiteral("Apri archivio");
    QTest::newRow("trash icon") << QStringLiteral("cestino");
    QTest::newRow("backup") << QStringLiteral("copia di sicurezza");
    QTest::newRow("usb stick") << QStringLiteral("chiavetta USB");
}

void TestHelpTexts::creationTopicCoversItsSteps()
{
    QFETCH(QString, words);
    // The search covers the joined text, so it doesn't matter which paragraph holds the words. It
    // is case-sensitive: "ALB" is not satisfied by a mere "album".
    QVERIFY(HelpTexts::albumCreation().text().contains(words));
}

void TestHelpTexts::overviewEmbedsTheWindowTopicsInOrder()
{
    const QStringList overview = HelpTexts::overview().paragraphs;
    const QStringList creation = HelpTexts::albumCreation().paragraphs;
    const QStringList editor = HelpTexts::albumManagement().paragraphs;

    // Purpose and the two applications first; then the creation and the editor topics whole and in
    // order; then network, password, USB stick and the closing paragraph.
    QCOMPARE(overview.size(), 2 + creation.size() + editor.size() + 4);
    // Two paragraphs come before the creation topic, hence the offset 2; the editor topic starts
    // where it ends. With ten editor paragraphs, the size checked above is the creation count plus
    // 16.
    QCOMPARE(overview.mid(2, creation.size()), creation);
    QCOMPARE(overview.mid(2 + creation.size(), editor.size()), editor);

    QVERIFY(overview.at(0).contains(QStringLiteral("slide show")));
    QVERIFY(overview.at(1).contains(QStringLiteral("Crea nuovo album")));
    QVERIFY(overview.at(1).contains(QStringLiteral("Apri album esistente")));
    // Counting from the end keeps these checks independent of how long the embedded topics are.
    const QStringList tail = overview.mid(overview.size() - 4);
    QVERIFY(tail.at(0).contains(QStringLiteral("rete locale")));
    QVERIFY(tail.at(1).contains(QStringLiteral("password")));
    QVERIFY(tail.at(2).contains(QStringLiteral("chiavetta USB")));
    QVERIFY(tail.at(3).contains(QStringLiteral("studi fotografici")));
}

void TestHelpTexts::overviewNamesTheInitialPassword()
{
    QCOMPARE(HelpTexts::initialPassword(), QStringLiteral("CONFETTIA"));
    // The third paragraph from the end is the second of the closing four, the one that the
    // embedding test sees as tail.at(1).
    const QString password = HelpTexts::overview().paragraphs.at(HelpTexts::overview().paragraphs.size() - 3);
    // The user types it in lower case; the store compares letters without regard to case.
    QVERIFY2(password.contains(QStringLiteral("password confettia")), qPrintable(password));
    QVERIFY(password.contains(QStringLiteral("maiuscolo")));
    QVERIFY(password.contains(QStringLiteral("cambiare")));
}

void TestHelpTexts::textSeparatesParagraphsByOneEmptyLine()
{
    const HelpTopic topic = HelpTexts::albumManagement();
    const QString text = topic.text();
    // Ten paragraphs need nine separators. One after the last paragraph would make ten, and since
    // count() includes overlapping matches, a second empty line between two paragraphs would also
    // raise the number.
    QCOMPARE(text.count(QStringLiteral("\r\n\r\n")), topic.paragraphs.size() - 1);
    // Splitting gives the paragraphs back exactly only because none of them holds a line break of
    // its own.
    QCOMPARE(normalisedLineBreaks(text).split(QStringLiteral("\n\n")), topic.paragraphs);
}

// The texts need no fonts or display, so a main without a GUI application is enough. The moc file
// is included because the Q_OBJECT class is declared in this source file, not in a header.
QTEST_GUILESS_MAIN(TestHelpTexts)
#include "tst_helptexts.moc"
