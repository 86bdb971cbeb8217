#include "core/system/Desktop.h"

#include <QtGlobal>

namespace confettia {

namespace {
Desktop *installed = nullptr;
}

Desktop::~Desktop() = default;

Desktop &Desktop::instance()
{
    Q_ASSERT_X(installed, "Desktop::instance", "no desktop installed");
    return *installed;
}

void Desktop::install(Desktop *desktop)
{
    installed = desktop;
}

} // namespace confettia
