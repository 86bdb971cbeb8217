#pragma once
#include <QString>

namespace confettia {

// The maker's addresses, kept in one place.
struct MakerInfo
{
    static QString webAddress();   // opened by the start window and the credits window
    static QString mailAddress();  // written to from the information window
};

} // namespace confettia
