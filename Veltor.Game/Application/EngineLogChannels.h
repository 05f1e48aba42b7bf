#pragma once

// The log channels start-up gives their files (in the log folder, see
// LogChannels): the general one, graphics and the time-stamped performance
// channel, sound, content, maps, the network and the game host.

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace Veltor {

struct EngineLogChannel {
    std::string_view Name;
    std::string_view FileName;
    bool Timestamped = false;
};

inline constexpr std::array<EngineLogChannel, 8> EngineLogChannels = {{
    {"debug", "debug.log", false},
    {"graphics", "graphics.log", false},
    {"perf", "perf.log", true},
    {"sound", "sound.log", false},
    {"content", "content.log", false},
    {"map", "map.log", false},
    {"network", "network.log", false},
    {"server", "server.log", false},
}};

// Registers the channels of the list with the installed sink (see
// RegisterLogChannel). A channel whose file cannot be opened stays without
// one and the others are still tried; the first such failure is returned.
std::optional<std::string> RegisterLogChannels(std::span<const EngineLogChannel> channels);

} // namespace Veltor
