// Finding again a card read earlier, after the album may have been rewritten elsewhere: the card at
// its place while its code and title are still there, else the last card that has them, else none;
// for one card and for a whole grid's cards at once, by the same rule.
#include "core/search/ChosenCard.h"

#include "TestFolder.h"

#include <QtTest>

using namespace confettia;
using namespace confettia::test;

namespace {

// Cards told by a tag: "B2" is a twin of "B" (the same code and title, another description).
TScheda card(const QString &tag)
{
    TScheda made = sampleCard(tag.left(1));
    if (tag.size() > 1)
        TextToField(made, CardField::Descrizione, QStringLiteral("Gemella ") + tag);
    return made;
}

QList<TScheda> cards(const QStringList &tags)
{
    QList<TScheda> made;
    for (const QString &tag : tags)
        made << card(tag);
    return made;
}

} // namespace

class TestChosenCard : public QObject
{
    Q_OBJECT
private slots:
    void cardsFoundAgain_data()
    {
        QTest::addColumn<QStringList>("read");      // the album when its cards were read
        QTest::addColumn<QStringList>("now");       // the album now
        QTest::addColumn<QList<int>>("places");     // where each card read is now (0: gone)

        QTest::newRow("album unchanged") << QStringList{"A", "B", "C"} << QStringList{"A", "B", "C"} << QList<int>{1, 2, 3};
        QTest::newRow("two cards swapped") << QStringList{"A", "B", "C"} << QStringList{"B", "A", "C"} << QList<int>{2, 1, 3};
        QTest::newRow("a card removed") << QStringList{"A", "B", "C"} << QStringList{"A", "C"} << QList<int>{1, 0, 2};
        QTest::newRow("cards put before") << QStringList{"A", "B"} << QStringList{"X", "Y", "A", "B"} << QList<int>{3, 4};
        QTest::newRow("moved: the last of its twins")
            << QStringList{"A", "B", "C"} << QStringList{"A", "C", "B", "B2"} << QList<int>{1, 4, 2};
        QTest::newRow("in place: its own, though a twin comes later")
            << QStringList{"A", "B", "C"} << QStringList{"A", "B2", "C", "B"} << QList<int>{1, 2, 3};
        QTest::newRow("twins read: each its own place") << QStringList{"B", "B2"} << QStringList{"B", "B2"} << QList<int>{1, 2};
        QTest::newRow("twins moved: the one found at a twin's place stays") << QStringList{"B", "B2"} << QStringList{"X", "B", "B2"} << QList<int>{3, 2};
        QTest::newRow("album emptied") << QStringList{"A", "B"} << QStringList{} << QList<int>{0, 0};
    }
    void cardsFoundAgain()
    {
        QFETCH(QStringList, read);
        QFETCH(QStringList, now);
        QFETCH(QList<int>, places);
        TestFolder folder;
        const QString album = writeAlbum(folder, QStringLiteral("Sposi"), cards(now));
        std::vector<CardSeen> seen;
        for (int i = 0; i < read.size(); ++i)
            seen.push_back({i + 1, CardIdentity(card(read.at(i)))});

        const Result<std::vector<int>> found = findCardsNear(album, seen);
        QVERIFY2(found, qPrintable(found.error()));
        QCOMPARE(QList<int>(found->begin(), found->end()), places);

        // The same cards behind 500 others, in both albums: a few cards in a large album, each
        // looked for where it lies rather than in a read of the whole album, by the same rule.
        constexpr int Filler = 500;
        QStringList fillers;
        for (int i = 0; i < Filler; ++i)
            fillers << QStringLiteral("Z");
        const QString large = writeAlbum(folder, QStringLiteral("Grande"), cards(fillers + now));
        std::vector<CardSeen> seenBehind = seen;
        for (CardSeen &one : seenBehind)
            one.position += Filler;
        const Result<std::vector<int>> behind = findCardsNear(large, seenBehind);
        QVERIFY2(behind, qPrintable(behind.error()));
        QList<int> placesBehind;
        for (const int place : places)
            placesBehind << (place > 0 ? place + Filler : 0);
        QCOMPARE(QList<int>(behind->begin(), behind->end()), placesBehind);

        // One card at a time, the same places, and the card read there.
        for (int i = 0; i < read.size(); ++i) {
            const Result<std::optional<ChosenCard>> one = findCardNear(album, i + 1, seen[size_t(i)].identity);
            QVERIFY2(one, qPrintable(one.error()));
            QCOMPARE(one->has_value() ? (*one)->position : 0, places.at(i));
            if (one->has_value())
                QVERIFY((*one)->card.bytes == card(now.at(places.at(i) - 1)).bytes);
        }
    }

    // The cards may come in any order and with places the album never had.
    void cardsInAnyOrder()
    {
        TestFolder folder;
        const QString album = writeAlbum(folder, QStringLiteral("Sposi"), cards({"A", "B", "C"}));
        const std::vector<CardSeen> seen{{3, CardIdentity(card("C"))}, {9, CardIdentity(card("A"))},
                                         {0, CardIdentity(card("B"))}, {2, CardIdentity(card("X"))},
                                         {3, CardIdentity(card("C"))}};
        const Result<std::vector<int>> found = findCardsNear(album, seen);
        QVERIFY2(found, qPrintable(found.error()));
        QCOMPARE(QList<int>(found->begin(), found->end()), (QList<int>{3, 1, 2, 0, 3}));
    }
};

QTEST_GUILESS_MAIN(TestChosenCard)
#include "tst_chosencard.moc"
