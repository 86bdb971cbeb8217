#pragma once

class QWidget;

namespace confettia {

// The program's windows are laid out in fixed pixels. Where the screen is too small for them (a
// laptop at 125 %), each window marked with scaleWithInterface() is scaled as a whole by one
// factor when it is first shown: the places and sizes of its widgets, their fonts, icons and
// pictures. Windows that size themselves (full-screen photos, the print preview, the system's
// boxes) are left as they are. Qt's own scale factor cannot do this: below 1 it leaves most
// widgets unpainted.
namespace InterfaceScaler {

// From now on, windows marked and not yet shown are scaled by `factor` (1 for none).
void setFactor(double factor);
double factor();

// Marks a window laid out in fixed pixels.
void scaleWithInterface(QWidget *window);

// Scales `root` and every widget in it by `factor`, keeping the root's centre where it was.
void scaleTree(QWidget *root, double factor);

} // namespace InterfaceScaler
} // namespace confettia
