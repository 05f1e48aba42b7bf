#pragma once

#include <optional>
#include <string>

namespace Veltor {

// A sound output device: its name (none for the system default) and the
// label shown to the player.
struct SoundDeviceInfo {
    std::optional<std::string> DeviceName;
    std::string Label;
};

} // namespace Veltor
