// Runs every goal group on one fixture and prints a line per goal, then the count met and missed.
//   confettia_bench [--cards N] [--megapixels M] [--groups 20,60]
#include "core/system/MemoryReuse.h"
#include "Bench.h"

#include "core/editor/CardPhoto.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QFileInfo>

#include <algorithm>
#include <cstdio>
#include <map>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace bench {
namespace {

// The map is built on first use, so a Register object constructed before main() finds it ready
// whatever the order in which source files are initialised. A multimap keeps groups sorted by
// order and lets two share the same number.
std::multimap<int, GoalGroup> &groups()
{
    static std::multimap<int, GoalGroup> all;
    return all;
}

// Sizes are in decimal megabytes, 1e6 bytes each. Times below 10 ms get three decimals and longer
// ones get one: 3.14159 shows as 3.142 ms, 42.37 as 42.4 ms.
QString show(double v, Unit unit)
{
    if (unit == Unit::Bytes)
        return QStringLiteral("%1 MB").arg(v / 1e6, 0, 'f', 1);
    if (unit == Unit::BytesPerPage)
        return QStringLiteral("%1 MB/page").arg(v / 1e6, 0, 'f', 2);
    if (unit == Unit::Share)
        return QString::number(v, 'f', 3);
    return QStringLiteral("%1 ms").arg(v, 0, 'f', v < 10 ? 3 : 1);
}

} // namespace

Register::Register(int order, GoalGroup group)
{
    groups().emplace(order, std::move(group));
}

// Runs the work once untimed, then times it `runs` times, calling prepare before each run and
// outside the clock. runs must be at least 1, or there is no middle element to return.
double medianMillis(int runs, const std::function<void()> &work, const std::function<void()> &prepare)
{
    if (prepare)
        prepare();
    // This first run takes the cost of cold caches and first-use setup, and its time is thrown
    // away.
    work();
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        if (prepare)
            prepare();
        QElapsedTimer timer;
        timer.start();
        work();
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    // With an even count this is the upper of the two middle times: 4 runs give index 2, the third
    // smallest.
    return times[times.size() / 2];
}

namespace {

// Puts every file written so far on the disk, so that one timing does not pay for the writing that
// the one before it left to the system.
void settleDisk()
{
#ifdef Q_OS_UNIX
    ::sync();
#endif
}

// Times one run for medianMillisInTurns. The disk is settled after prepare and before the clock
// starts, so files that prepare wrote are not charged to the work either.
double timeOnce(const std::function<void()> &work, const std::function<void()> &prepare)
{
    if (prepare)
        prepare();
    settleDisk();
    QElapsedTimer timer;
    timer.start();
    work();
    return double(timer.nsecsElapsed()) / 1e6;
}

// Takes its list by value, so sorting leaves the caller's order alone. The list must not be empty.
double median(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

} // namespace

// Alternates A and B so that a slow drift of the machine falls on both alike instead of on
// whichever ran last. The first pair is a warm-up and is not counted: 3 runs make four pairs and
// keep three.
MillisPair medianMillisInTurns(int runs, const std::function<void()> &workA, const std::function<void()> &prepareA,
                               const std::function<void()> &workB, const std::function<void()> &prepareB)
{
    timeOnce(workA, prepareA);
    timeOnce(workB, prepareB);
    std::vector<double> a, b;
    for (int i = 0; i < runs; ++i) {
        a.push_back(timeOnce(workA, prepareA));
        b.push_back(timeOnce(workB, prepareB));
    }
    return {median(a), median(b)};
}

// The pointer itself is volatile, not what it points to, so each store to it must really be made.
const void *volatile keptValue = nullptr;

// Publishing an address here gives a result a visible use, so the compiler has less ground to drop
// the work that made it.
void keep(const void *p)
{
    keptValue = p;
}

} // namespace bench

int main(int argc, char *argv[])
{
    // As the program itself starts.
    confettia::keepFreedMemoryForReuse();
    // Qt picks its platform while QApplication is constructed, so this must come first. A platform
    // already set in the environment is kept; otherwise the run needs no display.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    QCommandLineOption cardsOption(QStringLiteral("cards"), QStringLiteral("Cards in the album."), QStringLiteral("N"), QStringLiteral("100000"));
    QCommandLineOption megapixelsOption(QStringLiteral("megapixels"), QStringLiteral("Size of the photos."), QStringLiteral("M"), QStringLiteral("24"));
    // Groups are known by the order they register with (bench/*Goals.cpp); the fixture is made in
    // full whatever is chosen.
    QCommandLineOption groupsOption(QStringLiteral("groups"), QStringLiteral("Only the goal groups of these orders (comma-separated)."), QStringLiteral("orders"));
    parser.addOption(cardsOption);
    parser.addOption(megapixelsOption);
    parser.addOption(groupsOption);
    parser.process(app);

    bench::Options options;
    // Text that is not a number converts to 0, and the lower bounds then turn it into 1 card or
    // 0.1 megapixels.
    options.cards = std::max(1, parser.value(cardsOption).toInt());
    options.megapixels = std::max(0.1, parser.value(megapixelsOption).toDouble());
    confettia::CardPhoto::raiseDecodeLimit();
    // An empty list means that all groups run.
    QList<int> chosenGroups;
    for (const QString &order : parser.value(groupsOption).split(QLatin1Char(','), Qt::SkipEmptyParts))
        chosenGroups << order.trimmed().toInt();

    std::printf("Confettia benchmark: %d cards, %.1f-megapixel photos\n", options.cards, options.megapixels);
    // Flushed here so that the heading shows while the fixture is being made.
    std::fflush(stdout);
    // The one fixture is shared by all groups, so what a group changes in it is there for the
    // groups of higher order.
    bench::Fixture fixture(options);
    std::printf("album file %.1f MB; photo files %.1f MB each\n", fixture.albumBytes() / 1e6,
                QFileInfo(fixture.bigPhoto()).size() / 1e6);
    std::printf("%-18s %12s %12s %8s %6s  %s\n", "name", "value", "baseline", "ratio", "goal", "result");
    int met = 0, missed = 0;
    for (auto &[order, group] : bench::groups()) {
        if (!chosenGroups.isEmpty() && !chosenGroups.contains(order))
            continue;
        for (const bench::Figure &f : group(fixture)) {
            // A zero baseline gives ratio 0 instead of a division by zero. Such a figure passes an
            // "at most" goal of 0 or more and fails an "at least" goal above 0.
            const double ratio = f.baseline > 0 ? f.value / f.baseline : 0;
            // Both the ratio and the figure's extra condition must hold: 30 ms against 100 ms is
            // 0.3, which meets "<= 0.5" only if alsoMet is true.
            const bool ok = (f.atLeast ? ratio >= f.goal : ratio <= f.goal) && f.alsoMet;
            // Reference figures are printed but enter neither count.
            if (!f.isReference())
                (ok ? met : missed)++;
            const QString goal = (f.atLeast ? QStringLiteral(">=") : QStringLiteral("<=")) + QString::number(f.goal);
            const QString note = f.note.isEmpty() ? QString() : QStringLiteral("  ") + f.note;
            std::printf("%-18s %12s %12s %8.3f %6s  %s%s\n", qPrintable(f.name), qPrintable(bench::show(f.value, f.unit)),
                        qPrintable(bench::show(f.baseline, f.unit)), ratio, f.isReference() ? "-" : qPrintable(goal),
                        f.isReference() ? "reference" : ok ? "met" : "missed", qPrintable(note));
            std::fflush(stdout);
        }
    }
    std::printf("%d goals met, %d missed\n", met, missed);
    return 0;
}
