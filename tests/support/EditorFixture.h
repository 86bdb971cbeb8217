#pragma once
#include "ScriptedDesktop.h"
#include "TestFolder.h"
#include "ui/editor/Album.h"

#include <memory>

namespace confettia::test {

// What a test of the card editor and of the windows it opens starts from: a fresh program
// folder, a scripted desktop and an editor, made anew for each test function. A test class
// calls setUp() from init() and tearDown() from cleanup(); tearDown() fails the test when a box
// or dialog asked for an answer that was not queued, or a queued answer was left over.
class EditorFixture
{
protected:
    void setUp();
    void tearDown();

    std::unique_ptr<TestFolder> folder;
    std::unique_ptr<ScriptedDesktop> desktop;
    std::unique_ptr<TfrmAlbum> editor;
};

} // namespace confettia::test
