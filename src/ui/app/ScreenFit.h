#pragma once

namespace confettia {

// Scales the program's windows down when the primary screen's free area is smaller than the
// largest window needs (a laptop at 125 % or more), so that every control can be reached. Called
// once the application object is made, before any window shows. Gives the factor, 1 for none.
double fitInterfaceToScreen();

} // namespace confettia
