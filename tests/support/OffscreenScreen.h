#pragma once
#include "ui/app/ConfettiaApplication.h"

#include <QTemporaryDir>
#include <QTest>

namespace confettia::test {

// Makes the offscreen platform, when the application starts after this, show one screen of
// `width` × `height` logical pixels at 96 dpi (a laptop's, say). The screen's description is kept in
// `dir`, which must outlive the application. False when it could not be written.
bool useOffscreenScreen(const QTemporaryDir &dir, int width, int height);

// A test program's main() on such a screen: the program's application made on it, with its process
// settings, and a `Test` object's test functions run in it.
template <typename Test>
int execOnOffscreenScreen(int width, int height, int argc, char *argv[])
{
    QTemporaryDir dir;
    if (!useOffscreenScreen(dir, width, height))
        return 1;
    ConfettiaApplication app(argc, argv);
    applyProcessSettings(app);
    Test test;
    return QTest::qExec(&test, argc, argv);
}

} // namespace confettia::test
