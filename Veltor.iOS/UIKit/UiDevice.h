#pragma once

// The current device: its system version (16.0 unless set) and the name
// of its user-interface idiom.

#include <string>

namespace Veltor::iOS {

class UiDevice {
public:
    static UiDevice& Current();

    int SystemMajorVersion = 16;
    int SystemMinorVersion = 0;
    std::string UserInterfaceIdiom = "pad";

    bool IsSystemVersionAtLeast(int major, int minor) const noexcept {
        return SystemMajorVersion > major || (SystemMajorVersion == major && SystemMinorVersion >= minor);
    }
};

} // namespace Veltor::iOS
