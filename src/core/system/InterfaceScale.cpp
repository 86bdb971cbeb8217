#include "core/system/InterfaceScale.h"

#include <algorithm>
#include <cmath>

namespace confettia::InterfaceScale {

double factorFor(QSize available)
{
    if (available.isEmpty())
        return 1.0;
    const QSize needed = LargestContent + FrameAllowance;
    const double fit = std::min(double(available.width()) / needed.width(), double(available.height()) / needed.height());
    if (fit >= 1.0)
        return 1.0;
    // Whole hundredths, rounded down, so that the windows fit after the scaling's own rounding.
    return std::max(Smallest, std::floor(fit * 100.0 + 1e-9) / 100.0);
}

} // namespace confettia::InterfaceScale
