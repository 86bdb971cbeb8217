// Which cards a search lets through, which cards are selected, and the listing of an album file.
#include "core/search/CardListing.h"
#include "core/search/CardMatcher.h"
#include "core/search/ResultLine.h"

#include "TestFolder.h"

#include <QDir>
#include <QtTest>

#include <cerrno>
#include <cstring>

using namespace confettia;
using namespace confettia::test;

// Lets a QTest column hold a CardField, which oneFilter_data stores and oneFilter fetches. The
// macro specialises a Qt template, so it stands outside every namespace.
Q_DECLARE_METATYPE(confettia::CardField)

namespace {

// Fills one field and leaves the others as TScheda constructs them, so a match has to come from
// the text given here.
TScheda cardWith(CardField field, const QString &text)
{
    TScheda card;
    TextToField(card, field, text);
    return card;
}

// Takes ints because a value above 0x7F, such as 0xEC, would not compile as a char in a braced
// list where char is signed; the cast below narrows each one.
QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray out;
    for (int v : values)
        out += char(v);
    return out;
}

} // namespace

// The matching tests build a card in memory and put it to a CardMatcher or to isSelectedCard. The
// listing tests write an album into a temporary folder and read it back through listCards.
class TestMatching : public QObject
{
    Q_OBJECT

private slots:
    void oneFilter_data();
    void oneFilter();
    void eachFilterInItsOwnField_data();
    void eachFilterInItsOwnField();
    void filtersThatTakePart_data();
    void filtersThatTakePart();
    void selectedMark_data();
    void selectedMark();
    void listingReadsTheAlbum();
    void longReadPulses();
    void missingAlbumIsNotMadeAnew();
    void albumThatCannotBeOpened();
};

void TestMatching::oneFilter_data()
{
    QTest::addColumn<CardField>("field");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("listed");

    // The rows with accents show how far ignoring case goes: "ROSSI" finds "rossi", but "È" does
    // not find "è", so an accented letter has to be typed in its own case.
    const CardField f = CardField::Fotografo;
    QTest::newRow("ross finds Rossi") << f << "Marco Rossi" << "ross" << true;
    QTest::newRow("ross finds Grossi") << f << "Luca Grossi" << "ross" << true;
    QTest::newRow("ROSSI finds rossi") << f << "rossi" << "ROSSI" << true;
    QTest::newRow("È does not find è") << f << QString::fromUtf8("caffè") << QString::fromUtf8("È") << false;
    QTest::newRow("è finds è") << f << QString::fromUtf8("caffè") << QString::fromUtf8("è") << true;
    QTest::newRow("whole text, not words") << f << "Rossi Marco" << "marco rossi" << false;
    QTest::newRow("a leading blank is looked for") << f << "Rossi Marco" << " rossi" << false;
    QTest::newRow("a leading blank inside the field") << f << "Marco Rossi" << " rossi" << true;
    // The raw text "  Rossi  " does contain "Rossi ", so this row holds because the blanks around
    // a stored text take no part, while the blank typed in the filter does.
    QTest::newRow("a trailing blank is looked for") << f << "  Rossi  " << "rossi " << false;
    QTest::newRow("/05/ finds May") << CardField::Data << "12/05/2019" << "/05/" << true;
    // "05" stands at the start and inside 2005, but not between two slashes, so the slashes must
    // be compared like other characters.
    QTest::newRow("/05/ misses June") << CardField::Data << "05/06/2005" << "/05/" << false;
    QTest::newRow("euro") << CardField::Note << QString::fromUtf8("Prezzo 50 €") << QString::fromUtf8("0 €") << true;
    // "aaa" fails at the third letter and the match starts at the second: a search that jumped
    // past the letters already compared would miss it.
    QTest::newRow("overlapping start") << f << "aaab" << "AAB" << true;
    QTest::newRow("at the very end") << f << "Marco Rossi" << "SSI" << true;
    QTest::newRow("the whole field") << f << "Rossi" << "rOSSI" << true;
    // "ab" matches at the start, then "c" stops it; the search has to go on and find "abd" at the
    // fourth letter.
    QTest::newRow("last byte seen before the match") << f << "abcabd" << "abd" << true;
    QTest::newRow("last byte seen, no match") << f << "abcabc" << "abd" << false;
    QTest::newRow("longer than the field") << f << "Rossi" << "Rossini" << false;
    QTest::newRow("empty field") << f << "" << "a" << false;
    // Stored text is Windows-1252: a character it lacks is never in a field, even though storing
    // the same text would have put its closest equivalent there.
    QTest::newRow("character the code page lacks") << f << "Lodz" << QString::fromUtf8("Łodz") << false;
    // The filter ends in "a" plus a combining accent, while the field holds the single character
    // "à". The two look alike but are not made equal before comparing.
    QTest::newRow("accent as a separate mark") << f << QString::fromUtf8("Città") << QString::fromUtf8("Citta\u0300")
                                               << false;
    // The field really holds a question mark, the usual substitute in a lossy conversion. An emoji
    // turned into "?" would wrongly find it.
    QTest::newRow("emoji") << f << "Sposi ?" << QString::fromUtf8("😀") << false;
}

void TestMatching::oneFilter()
{
    QFETCH(CardField, field);
    QFETCH(QString, stored);
    QFETCH(QString, typed);
    QFETCH(bool, listed);
    const CardMatcher matcher({{field, typed}});
    QCOMPARE(matcher.requiredCount(), 1);
    QCOMPARE(matcher.matches(cardWith(field, stored)), listed);
}

void TestMatching::eachFilterInItsOwnField_data()
{
    QTest::addColumn<QString>("fotografo");
    QTest::addColumn<QString>("location");
    QTest::addColumn<bool>("listed");
    QTest::newRow("both found, each in its own field") << "Marco Rossi" << "Roma, Santa Sabina" << true;
    QTest::newRow("only one found") << "Marco Rossi" << "Firenze" << false;
    // The card contains both "rossi" and "roma", yet is not listed: the second filter looks in
    // Location, which holds "Firenze".
    QTest::newRow("both texts in one field") << "Rossi a Roma" << "Firenze" << false;
    QTest::newRow("fields swapped") << "Roma" << "Rossi" << false;
}

void TestMatching::eachFilterInItsOwnField()
{
    QFETCH(QString, fotografo);
    QFETCH(QString, location);
    QFETCH(bool, listed);
    TScheda card;
    TextToField(card, CardField::Fotografo, fotografo);
    TextToField(card, CardField::Location, location);
    const CardMatcher matcher({{CardField::Fotografo, "rossi"}, {CardField::Location, "roma"}});
    QCOMPARE(matcher.requiredCount(), 2);
    QCOMPARE(matcher.matches(card), listed);
}

void TestMatching::filtersThatTakePart_data()
{
    QTest::addColumn<QStringList>("typed"); // for Titolo, Descrizione, Note
    QTest::addColumn<int>("required");
    QTest::addColumn<bool>("listed");
    QTest::newRow("no filter lists every card") << QStringList{"", "", ""} << 0 << true;
    QTest::newRow("blank filters take no part") << QStringList{"   ", "\t", ""} << 0 << true;
    QTest::newRow("a blank filter does not keep a card out") << QStringList{"torta", "  ", ""} << 1 << true;
    QTest::newRow("a filter that matches nothing keeps it out") << QStringList{"torta", "", "zzz"} << 2 << false;
    // A text that cannot be stored still counts as a filter: "torta" and "Ł" make 2 required, and
    // the second can't be met. Dropping it as if it were blank would list the card.
    QTest::newRow("a filter the code page cannot hold keeps it out")
        << QStringList{"torta", QString::fromUtf8("Ł"), ""} << 2 << false;
}

void TestMatching::filtersThatTakePart()
{
    QFETCH(QStringList, typed);
    QFETCH(int, required);
    QFETCH(bool, listed);
    TScheda card;
    TextToField(card, CardField::Titolo, u"Taglio della torta");
    TextToField(card, CardField::Descrizione, u"Gli sposi");
    TextToField(card, CardField::Note, u"");
    const CardMatcher matcher(
        {{CardField::Titolo, typed[0]}, {CardField::Descrizione, typed[1]}, {CardField::Note, typed[2]}});
    QCOMPARE(matcher.requiredCount(), required);
    QCOMPARE(matcher.matches(card), listed);
}

void TestMatching::selectedMark_data()
{
    QTest::addColumn<QByteArray>("stored"); // the length byte and the two bytes of the field
    QTest::addColumn<bool>("selected");
    QTest::newRow("Sì") << bytes({2, 0x53, 0xEC}) << true;
    // 0x53 0xEC is "Sì" in Windows-1252. A length of 9 is more than the two bytes the field has,
    // and is read as a full field.
    QTest::newRow("length above the width") << bytes({9, 0x53, 0xEC}) << true;
    QTest::newRow("No") << bytes({2, 0x4E, 0x6F}) << false;
    // The length byte decides: the two bytes still spell "Sì", but with length 0 the field is
    // empty.
    QTest::newRow("empty") << bytes({0, 0x53, 0xEC}) << false;
    QTest::newRow("capitals") << bytes({2, 0x53, 0xCC}) << false;
    QTest::newRow("without the accent") << bytes({2, 0x53, 0x69}) << false;
    QTest::newRow("small s") << bytes({2, 0x73, 0xEC}) << false;
    QTest::newRow("S only") << bytes({1, 0x53, 0xEC}) << false;
    QTest::newRow("blank before") << bytes({2, 0x20, 0x53}) << false;
}

void TestMatching::selectedMark()
{
    QFETCH(QByteArray, stored);
    QFETCH(bool, selected);
    TScheda card;
    // Copies the length byte and both text bytes straight into the record, so that a row can hold
    // a length that disagrees with its text.
    std::memcpy(card.bytes.data() + layoutOf(CardField::Segnala).offset, stored.constData(), 3);
    QCOMPARE(isSelectedCard(card), selected);
    // The mark has two readers, isSelectedCard and segnalaOf; they must agree on odd bytes too.
    QCOMPARE(isSelectedCard(card), segnalaOf(card) == Segnala::Si);
}

void TestMatching::listingReadsTheAlbum()
{
    TestFolder folder;
    // Cards 1 and 3 are equal and selected. Card 2 is not selected, so the positions listed below
    // skip from 1 to 3.
    TScheda a = sampleCard("B", true), b = sampleCard("A", false), c = sampleCard("B", true);
    const QString path = writeAlbum(folder, "Sposi", {a, b, c, sampleCard("C", true)});
    int pulses = 0;
    const CardListing listing = listCards(path, isSelectedCard, [&] { ++pulses; });
    QVERIFY(listing.status.ok());
    // Cards 1 and 3 give the same line: both are listed, by position.
    QCOMPARE(listing.cards.size(), size_t(3));
    QCOMPARE(listing.cards.positionAt(0), 1);
    QCOMPARE(listing.cards.positionAt(1), 3);
    QCOMPARE(listing.cards.positionAt(2), 4);
    QCOMPARE(listing.cards.lineAt(0), resultLine(a));
    QCOMPARE(listing.cards.lineAt(2), resultLine(sampleCard("C")));
    // Four cards are far below the 2048 that bring a pulse.
    QCOMPARE(pulses, 0);
}

// A window keeps painting through the pulses of a long read: one every 2048 cards.
void TestMatching::longReadPulses()
{
    TestFolder folder;
    // 4100 is 2 × 2048 + 4: two pulses are due, and the 4 cards left over add none. The filter
    // refuses every card, so pulses count cards read, not cards listed.
    const QString path = writeAlbum(folder, "Grande", QList<TScheda>(4100, sampleCard("x")));
    int pulses = 0;
    const CardListing listing = listCards(path, [](const TScheda &) { return false; }, [&] { ++pulses; });
    QVERIFY(listing.status.ok());
    QCOMPARE(pulses, 2);
}

void TestMatching::missingAlbumIsNotMadeAnew()
{
    TestFolder folder;
    const QString path = folder.file("Nuovo.alb");
    const CardListing listing = listCards(path, [](const TScheda &) { return true; });
    QVERIFY(!listing.status.ok());
    QCOMPARE(listing.status.error(), qt_error_string(ENOENT));
    QVERIFY(listing.cards.empty());
    // Opening a file for writing could create it; a listing must leave the folder as it found it.
    QVERIFY(!QFileInfo::exists(path));
}

void TestMatching::albumThatCannotBeOpened()
{
    TestFolder folder;
    // A folder bearing the album's name exists but cannot be read as a file, so this failure
    // differs from a missing album.
    QVERIFY(QDir().mkpath(folder.file("Cartella.alb")));
    const CardListing listing = listCards(folder.file("Cartella.alb"), [](const TScheda &) { return true; });
    QVERIFY(!listing.status.ok());
    QVERIFY(listing.cards.empty());
}

QTEST_GUILESS_MAIN(TestMatching)
#include "tst_matching.moc"
