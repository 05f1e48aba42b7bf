#pragma once

// How a headless match runs: on one machine with a local echo, as two
// clients of an in-engine game host over loopback, or as the playback of a
// recorded match.

#include <cstdint>
#include <optional>
#include <string_view>

namespace Veltor::Common {

enum class HeadlessMatchMode : int32_t {
    Local = 0,
    Loopback = 1,
    Replay = 2,
};

// "local", "loopback", "replay".
std::string_view HeadlessMatchModeName(HeadlessMatchMode mode) noexcept;
// The mode of that name, or none.
std::optional<HeadlessMatchMode> ParseHeadlessMatchMode(std::string_view text) noexcept;

} // namespace Veltor::Common
