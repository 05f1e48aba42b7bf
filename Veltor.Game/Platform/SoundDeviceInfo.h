#pragma once

#include <optional>
#include <string>

namespace Veltor {

// A sound output device: its name (none for the system default) and the
// label shown to the player.
struct SoundDeviceInfo {
    static constexpr const char* DefaultLabel = "System default output";

    std::optional<std::string> DeviceName;
    std::string Label;

    // The entry that plays on whatever the system's default output is.
    static SoundDeviceInfo SystemDefault() { return SoundDeviceInfo{std::nullopt, DefaultLabel}; }

    bool operator==(const SoundDeviceInfo&) const = default;
};

} // namespace Veltor
