// Resident memory of the benchmark process. The peak is read from the kernel's high-water mark,
// which is reset before each measured run (Linux); elsewhere the current size is sampled.
// Before a run, memory that earlier goals freed is handed back to the system (glibc), so that a
// goal's peak counts what it allocates instead of reusing what another goal left behind.
#include "Bench.h"

#include <QFile>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <thread>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace bench {
namespace {

qint64 statusField(const char *field)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray key = QByteArray(field) + ':';
    for (const QByteArray &line : f.readAll().split('\n')) {
        if (line.startsWith(key)) {
            const QByteArray kb = line.mid(key.size()).trimmed().split(' ').value(0);
            return kb.toLongLong() * 1024;
        }
    }
    return 0;
}

void returnFreedMemory()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

bool resetPeak()
{
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (!f.open(QIODevice::WriteOnly))
        return false;
    return f.write("5") == 1;
}

} // namespace

qint64 residentBytes()
{
    return statusField("VmRSS");
}

qint64 peakResidentAdded(int runs, const std::function<void()> &work)
{
    std::vector<qint64> added;
    for (int i = 0; i < runs; ++i) {
        returnFreedMemory();
        const qint64 before = residentBytes();
        if (resetPeak()) {
            work();
            added.push_back(std::max<qint64>(0, statusField("VmHWM") - before));
        } else {
            // Without a resettable high-water mark, sample the resident size while the work runs.
            std::atomic<bool> done{false};
            std::atomic<qint64> peak{before};
            std::thread sampler([&] {
                while (!done) {
                    peak = std::max<qint64>(peak, residentBytes());
                    std::this_thread::sleep_for(std::chrono::milliseconds(2));
                }
            });
            work();
            done = true;
            sampler.join();
            added.push_back(std::max<qint64>(0, peak - before));
        }
    }
    std::sort(added.begin(), added.end());
    return added[added.size() / 2];
}

} // namespace bench
