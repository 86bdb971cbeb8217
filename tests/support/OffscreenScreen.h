#pragma once
#include <QTemporaryDir>

namespace confettia::test {

// Makes the offscreen platform, when the application starts after this, show one screen of
// `width` × `height` logical pixels at 96 dpi (a laptop's, say). The screen's description is kept in
// `dir`, which must outlive the application. False when it could not be written.
bool useOffscreenScreen(const QTemporaryDir &dir, int width, int height);

} // namespace confettia::test
