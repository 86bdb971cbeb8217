// Runs every goal group on one fixture and prints a line per goal, then the count met and missed.
//   confettia_bench [--cards N] [--megapixels M]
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

namespace bench {
namespace {

std::multimap<int, GoalGroup> &groups()
{
    static std::multimap<int, GoalGroup> all;
    return all;
}

QString show(double v, Unit unit)
{
    if (unit == Unit::Bytes)
        return QStringLiteral("%1 MB").arg(v / 1e6, 0, 'f', 1);
    return QStringLiteral("%1 ms").arg(v, 0, 'f', v < 10 ? 3 : 1);
}

} // namespace

Register::Register(int order, GoalGroup group)
{
    groups().emplace(order, std::move(group));
}

double medianMillis(int runs, const std::function<void()> &work, const std::function<void()> &prepare)
{
    if (prepare)
        prepare();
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
    return times[times.size() / 2];
}

const void *volatile keptValue = nullptr;

void keep(const void *p)
{
    keptValue = p;
}

} // namespace bench

int main(int argc, char *argv[])
{
    // As the program itself starts.
    confettia::keepFreedMemoryForReuse();
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    QCommandLineOption cardsOption(QStringLiteral("cards"), QStringLiteral("Cards in the album."), QStringLiteral("N"), QStringLiteral("100000"));
    QCommandLineOption megapixelsOption(QStringLiteral("megapixels"), QStringLiteral("Size of the photos."), QStringLiteral("M"), QStringLiteral("24"));
    parser.addOption(cardsOption);
    parser.addOption(megapixelsOption);
    parser.process(app);

    bench::Options options;
    options.cards = std::max(1, parser.value(cardsOption).toInt());
    options.megapixels = std::max(0.1, parser.value(megapixelsOption).toDouble());
    confettia::CardPhoto::raiseDecodeLimit();

    std::printf("Confettia benchmark: %d cards, %.1f-megapixel photos\n", options.cards, options.megapixels);
    std::fflush(stdout);
    bench::Fixture fixture(options);
    std::printf("album file %.1f MB; photo files %.1f MB each\n", fixture.albumBytes() / 1e6,
                QFileInfo(fixture.bigPhoto()).size() / 1e6);
    std::printf("%-18s %12s %12s %8s %6s  %s\n", "name", "value", "baseline", "ratio", "goal", "result");
    int met = 0, missed = 0;
    for (auto &[order, group] : bench::groups()) {
        for (const bench::Figure &f : group(fixture)) {
            const double ratio = f.baseline > 0 ? f.value / f.baseline : 0;
            const bool ok = ratio <= f.goal;
            (ok ? met : missed)++;
            std::printf("%-18s %12s %12s %8.3f %6s  %s\n", qPrintable(f.name), qPrintable(bench::show(f.value, f.unit)),
                        qPrintable(bench::show(f.baseline, f.unit)), ratio,
                        qPrintable(QStringLiteral("<=") + QString::number(f.goal)), ok ? "met" : "missed");
            std::fflush(stdout);
        }
    }
    std::printf("%d goals met, %d missed\n", met, missed);
    return 0;
}
