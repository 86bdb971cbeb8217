/*
 * Puts navigate() through a table of commands, typed positions and card counts, and compares the
 * step it returns. Each row of steps_data() names the expected kind, card and clearPosition flag,
 * and steps() makes one call for it with no state kept between rows. The position is passed as
 * text because it may be empty for a new card, padded with blanks or not a number at all.
 */
#include "core/editor/CardNavigation.h"

#include <QTest>

using namespace confettia;

// Lets the enum travel in a QVariant, which is how QTest stores the values of a column.
Q_DECLARE_METATYPE(NavigationCommand)

// Which card each navigation command leads to, from every kind of position, on albums of 0, 1 and 3 cards.
class TestNavigation : public QObject
{
    Q_OBJECT
private slots:
    void steps_data()
    {
        QTest::addColumn<NavigationCommand>("command");
        QTest::addColumn<QString>("position");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("shown");
        QTest::addColumn<bool>("clearPosition");
        const auto F = NavigationCommand::First, P = NavigationCommand::Previous, N = NavigationCommand::Next,
                   L = NavigationCommand::Last;
        const int Show = NavigationStep::ShowCard, Empty = NavigationStep::EmptyAlbum, Stay = NavigationStep::Stay,
                  Bad = NavigationStep::BadPosition;
        // The 0 under "shown" is a filler wherever the kind is not ShowCard, since steps() then
        // leaves the position unchecked.
        QTest::newRow("first, empty album") << F << "" << 0 << Empty << 0 << false;
        QTest::newRow("last, empty album") << L << "" << 0 << Empty << 0 << false;
        // The one row that expects the position to be cleared: Previous, First and Last on an
        // empty album leave it alone.
        QTest::newRow("next, new card, empty album") << N << "" << 0 << Empty << 0 << true;
        QTest::newRow("previous, new card, empty album") << P << "" << 0 << Empty << 0 << false;
        QTest::newRow("first of three") << F << "2" << 3 << Show << 1 << false;
        QTest::newRow("last of three") << L << "1" << 3 << Show << 3 << false;
        QTest::newRow("next from a new card") << N << "" << 3 << Show << 1 << false;
        // With no current card both directions lead to card 1, so Previous from a new card does
        // not go to the last one.
        QTest::newRow("previous from a new card") << P << "" << 3 << Show << 1 << false;
        QTest::newRow("next at the last card") << N << "3" << 3 << Stay << 0 << false;
        QTest::newRow("previous at the first card") << P << "1" << 3 << Stay << 0 << false;
        QTest::newRow("previous from 3") << P << "3" << 3 << Show << 2 << false;
        QTest::newRow("next from 2") << N << "2" << 3 << Show << 3 << false;
        QTest::newRow("next on one card") << N << "1" << 1 << Stay << 0 << false;
        QTest::newRow("previous on one card") << P << "1" << 1 << Stay << 0 << false;
        QTest::newRow("first on one card") << F << "" << 1 << Show << 1 << false;
        // The blanks around the number are ignored: " 1 " counts as 1 and Next leads to 2.
        QTest::newRow("position with blanks") << N << " 1 " << 3 << Show << 2 << false;
        QTest::newRow("position not a number, next") << N << "x" << 3 << Bad << 0 << false;
        QTest::newRow("position not a number, previous") << P << "x" << 3 << Bad << 0 << false;
        // First needs no current position, so text that stops Next and Previous with BadPosition
        // does not matter here.
        QTest::newRow("first ignores a bad position") << F << "x" << 3 << Show << 1 << false;
    }
    void steps()
    {
        QFETCH(NavigationCommand, command);
        QFETCH(QString, position);
        QFETCH(int, count);
        QFETCH(int, kind);
        QFETCH(int, shown);
        QFETCH(bool, clearPosition);
        const NavigationStep step = navigate(command, position, count);
        // The kind is compared as an int because the column was declared as one.
        QCOMPARE(int(step.kind), kind);
        if (kind == NavigationStep::ShowCard)
            QCOMPARE(step.position, shown);
        QCOMPARE(step.clearPosition, clearPosition);
    }
};

QTEST_GUILESS_MAIN(TestNavigation)
#include "tst_navigation.moc"
