// What TMisc::Open hands to the desktop for a path, a web address or a mail link.
#include "core/system/OpenURL.h"

#include "ScriptedDesktop.h"

#include <QUrlQuery>
#include <QtTest>

using namespace confettia;

// Most tests look only at TMisc::urlFor, which turns a command text into a QUrl without opening
// anything. The last two call TMisc::Open and read from ScriptedDesktop what was opened and which
// boxes were shown.
class TestOpenUrl : public QObject
{
    Q_OBJECT

private slots:
    void localPaths_data();
    void localPaths();
    void webAddressStays_data();
    void webAddressStays();
    void mailLink_data();
    void mailLink();
    void nothingToOpen_data();
    void nothingToOpen();
    void openHandsTheUrlToTheDesktop();
};

void TestOpenUrl::localPaths_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("path");
    QTest::newRow("quoted, with blanks") << QStringLiteral("\"/home/anna/Foto di nozze/Confettia/Guida.pdf\"")
                                         << QStringLiteral("/home/anna/Foto di nozze/Confettia/Guida.pdf");
    QTest::newRow("unquoted") << QStringLiteral("/opt/Confettia/Confettia.xls") << QStringLiteral("/opt/Confettia/Confettia.xls");
    // Without quotes the whole text is still one path: the blank before "sala.doc" doesn't end it.
    QTest::newRow("unquoted, with blanks") << QStringLiteral("/opt/Confettia/Documenti_Allegati/Preventivo sala.doc")
                                           << QStringLiteral("/opt/Confettia/Documenti_Allegati/Preventivo sala.doc");
    QTest::newRow("quoted, blanks around") << QStringLiteral("  \"/opt/Confettia/Guida.pdf\" ")
                                           << QStringLiteral("/opt/Confettia/Guida.pdf");
    // Parsed as a URL, '#' would start a fragment and '?' a query, and "% ." is no valid escape.
    // As a path they are plain characters of the file name and must come through unchanged.
    QTest::newRow("characters a URL would read") << QStringLiteral("\"/opt/Confettia/Sposi #1 ?50% .pdf\"")
                                                 << QStringLiteral("/opt/Confettia/Sposi #1 ?50% .pdf");
    QTest::newRow("accented") << QStringLiteral("\"/opt/Confettia/Documenti_Allegati/Liberatoria è già.pdf\"")
                              << QStringLiteral("/opt/Confettia/Documenti_Allegati/Liberatoria è già.pdf");
}

void TestOpenUrl::localPaths()
{
    QFETCH(QString, command);
    QFETCH(QString, path);
    const QUrl url = TMisc::urlFor(command);
    QVERIFY(url.isValid());
    QVERIFY(url.isLocalFile());
    // Going back to a path undoes the escaping, so blanks, accents and '#' are compared as the
    // person would read them.
    QCOMPARE(url.toLocalFile(), path);
    // Equality with fromLocalFile also rules out a leftover query or fragment, which toLocalFile
    // would not show.
    QCOMPARE(url, QUrl::fromLocalFile(path));
}

void TestOpenUrl::webAddressStays_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("scheme");
    QTest::newRow("https") << QStringLiteral("https://www.confettia.example/") << QStringLiteral("https");
    QTest::newRow("http with path") << QStringLiteral("http://www.confettia.example/contatti.html") << QStringLiteral("http");
    // Quotes come off a web address as they do off a path: left in place, the leading one would
    // hide the scheme.
    QTest::newRow("quoted https") << QStringLiteral("\"https://www.confettia.example/\"") << QStringLiteral("https");
}

void TestOpenUrl::webAddressStays()
{
    QFETCH(QString, command);
    QFETCH(QString, scheme);
    const QUrl url = TMisc::urlFor(command);
    QVERIFY(url.isValid());
    QCOMPARE(url.scheme(), scheme);
    QVERIFY(!url.isLocalFile());
    QString unquoted = command.trimmed();
    // Builds the expected text from the command itself. The rows hold no blanks or escapes inside
    // the address, so toString() gives it back letter by letter, with the final slash kept.
    unquoted.remove(QLatin1Char('"'));
    QCOMPARE(url.toString(), unquoted);
}

void TestOpenUrl::mailLink_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("subject");
    QTest::addColumn<QString>("body");
    // The blanks, the comma and the colon of the body are written raw here, and the quotes enclose
    // the whole link, not the address alone.
    QTest::newRow("quoted, subject and body")
        << QStringLiteral("\"mailto:info@confettia.example?subject=Software Confettia&body=Salve, desidererei avere "
                          "le seguenti informazioni sul software in oggetto:\"")
        << QStringLiteral("info@confettia.example") << QStringLiteral("Software Confettia")
        << QStringLiteral("Salve, desidererei avere le seguenti informazioni sul software in oggetto:");
    QTest::newRow("unquoted") << QStringLiteral("mailto:anna@example.org?subject=Prova&body=Ciao")
                              << QStringLiteral("anna@example.org") << QStringLiteral("Prova") << QStringLiteral("Ciao");
    // With no query, queryItemValue gives an empty string, which compares equal to QString().
    QTest::newRow("address only") << QStringLiteral("mailto:anna@example.org") << QStringLiteral("anna@example.org")
                                  << QString() << QString();
    QTest::newRow("accents in the body") << QStringLiteral("\"mailto:anna@example.org?subject=Album&body=Perché è così\"")
                                         << QStringLiteral("anna@example.org") << QStringLiteral("Album")
                                         << QStringLiteral("Perché è così");
}

void TestOpenUrl::mailLink()
{
    QFETCH(QString, command);
    QFETCH(QString, address);
    QFETCH(QString, subject);
    QFETCH(QString, body);
    const QUrl url = TMisc::urlFor(command);
    QVERIFY(url.isValid());
    QCOMPARE(url.scheme(), QStringLiteral("mailto"));
    // A mailto link has no "//" and so no host: everything between the scheme and '?' is the URL's
    // path.
    QCOMPARE(url.path(), address);
    const QUrlQuery query(url);
    // FullyDecoded turns every percent code back into its character; the default form may leave
    // some of them encoded, and the comparison with plain text would fail.
    QCOMPARE(query.queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded), subject);
    QCOMPARE(query.queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded), body);
    // What a mail program receives has no raw blanks and no quotes left in it.
    const QByteArray encoded = url.toEncoded();
    QVERIFY2(!encoded.contains(' ') && !encoded.contains('"'), encoded.constData());
    // Read back from its encoded form, the link says the same.
    const QUrlQuery reread(QUrl::fromEncoded(encoded));
    // The encoded form is what leaves the program, so the accents of "Perché è così" have to
    // survive the way out and back.
    QCOMPARE(reread.queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded), body);
}

void TestOpenUrl::nothingToOpen_data()
{
    QTest::addColumn<QString>("command");
    QTest::newRow("empty") << QString();
    QTest::newRow("blanks") << QStringLiteral("   ");
    // Only after the quotes are taken off does it show that nothing is left, so a test for empty
    // text on the raw command would miss this row.
    QTest::newRow("empty quotes") << QStringLiteral("\"\"");
}

void TestOpenUrl::nothingToOpen()
{
    QFETCH(QString, command);
    QVERIFY(TMisc::urlFor(command).isEmpty());
    // Has to exist before Open is called: Open isn't given it, yet the requests are read from its
    // lists.
    test::ScriptedDesktop desktop;
    TMisc::Open(command);
    QVERIFY(desktop.opened.isEmpty());
    // Nothing to open is no error: no box tells the person about it.
    QVERIFY(desktop.shown.isEmpty());
}

void TestOpenUrl::openHandsTheUrlToTheDesktop()
{
    test::ScriptedDesktop desktop;
    TMisc::Open(QStringLiteral("\"/opt/Confettia Software/Guida.pdf\""));
    TMisc::Open(QStringLiteral("https://www.confettia.example/"));
    // The list also fixes the order of the two calls. The extra parentheses are needed because the
    // macro would take the comma inside the braces as the start of another argument.
    QCOMPARE(desktop.opened, (QList<QUrl>{QUrl::fromLocalFile(QStringLiteral("/opt/Confettia Software/Guida.pdf")),
                                          QUrl(QStringLiteral("https://www.confettia.example/"))}));
    QVERIFY(desktop.shown.isEmpty());
}

QTEST_GUILESS_MAIN(TestOpenUrl)
#include "tst_openurl.moc"
