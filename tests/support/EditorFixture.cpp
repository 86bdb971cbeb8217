/*
 * Makes the folder, desktop and editor for a test and afterwards destroys them in reverse order.
 */
#include "EditorFixture.h"

#include <QTest>

namespace confettia::test {

void EditorFixture::setUp()
{
    folder = std::make_unique<TestFolder>();
    desktop = std::make_unique<ScriptedDesktop>();
    editor = std::make_unique<TfrmAlbum>();
}

void EditorFixture::tearDown()
{
    // Read before the resets but checked after them: a failing QVERIFY2 returns at once.
    const bool answered = desktop->allAnswered();
    const QString unexpected = desktop->unexpected.join(QLatin1Char('\n'));
    editor.reset();
    desktop.reset();
    folder.reset();
    QVERIFY2(answered, qPrintable(unexpected));
}

} // namespace confettia::test
