// How message and help texts break lines: "\r\n\r\n" and "\n\r\n\r" both show one empty line.
#include "core/system/Messages.h"

#include <QtTest>

using namespace confettia;

// The table pairs a raw text with the text to be shown, "\n" being the only break left in it. The
// last test puts one of the program's own messages through the same function.
class TestMessages : public QObject
{
    Q_OBJECT

private slots:
    void normalisedLineBreaks_data();
    void normalisedLineBreaks();
    void archiveAccessErrorShowsAnEmptyLine();
};

void TestMessages::normalisedLineBreaks_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    // QCOMPARE holds a null and an empty QString equal, so either may come back.
    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("no break") << QStringLiteral("Salve") << QStringLiteral("Salve");
    QTest::newRow("CR LF CR LF") << QStringLiteral("a\r\n\r\nb") << QStringLiteral("a\n\nb");
    // Each "\n\r" pair is one break. Pairing only "\r\n" would read this as LF, CR LF, CR and give
    // three breaks instead of two.
    QTest::newRow("LF CR LF CR") << QStringLiteral("a\n\r\n\rb") << QStringLiteral("a\n\nb");
    QTest::newRow("CR LF") << QStringLiteral("a\r\nb") << QStringLiteral("a\nb");
    QTest::newRow("LF CR") << QStringLiteral("a\n\rb") << QStringLiteral("a\nb");
    QTest::newRow("lone CR") << QStringLiteral("a\rb") << QStringLiteral("a\nb");
    QTest::newRow("lone LF") << QStringLiteral("a\nb") << QStringLiteral("a\nb");
    QTest::newRow("two LF") << QStringLiteral("a\n\nb") << QStringLiteral("a\n\nb");
    // Two equal characters are no pair: each is a break of its own.
    QTest::newRow("two CR") << QStringLiteral("a\r\rb") << QStringLiteral("a\n\nb");
    QTest::newRow("break at the end") << QStringLiteral("a\r\n") << QStringLiteral("a\n");
    QTest::newRow("break at the start") << QStringLiteral("\r\n\r\nb") << QStringLiteral("\n\nb");
    // Both orders occur in one text, so the pairing can't be settled once for the whole of it.
    QTest::newRow("two paragraphs apart")
        << QStringLiteral("uno\r\n\r\ndue\n\r\n\rtre") << QStringLiteral("uno\n\ndue\n\ntre");
    QTest::newRow("accents kept") << QStringLiteral("è\r\nà") << QStringLiteral("è\nà");
}

void TestMessages::normalisedLineBreaks()
{
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QCOMPARE(confettia::normalisedLineBreaks(text), shown);
}

void TestMessages::archiveAccessErrorShowsAnEmptyLine()
{
    const QStringList lines = confettia::normalisedLineBreaks(ArchiveAccessError).split(QLatin1Char('\n'));
    // Splitting keeps empty parts, so two paragraphs with an empty line between them give three.
    // Checked first, because a failure here leaves the function before at() could go out of range.
    QCOMPARE(lines.size(), 3);
    QVERIFY(lines.at(0).startsWith(QStringLiteral("Attenzione:")));
    QVERIFY(lines.at(1).isEmpty());
    QVERIFY(lines.at(2).startsWith(QStringLiteral("Accertarsi")));
}

QTEST_GUILESS_MAIN(TestMessages)
#include "tst_messages.moc"
