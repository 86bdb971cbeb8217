#pragma once

namespace confettia {

// Scales the whole interface down when the primary screen's free area is smaller than the largest
// window needs (a laptop at 125 % or more), so that every control can be reached. To be called
// before the application object is made, with main()'s arguments, which it leaves as they are.
// A scale the user set with QT_SCALE_FACTOR is kept. Gives the factor chosen, 1 for none.
double fitInterfaceToScreen(int argc, char *argv[]);

// Once the application object is made it holds the factor; the programs the user opens from this
// one (a PDF reader, a spreadsheet) must not inherit it.
void keepInterfaceScaleToThisProgram();

} // namespace confettia
