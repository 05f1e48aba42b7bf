#pragma once

// Walks the serialised command records of one frame packet without a world
// and tells what is wrong with them, before anything acts on them. A packet
// passes when it is a run of whole, well-formed records (the form byte, the
// texts in UTF-8, only known flags and target kinds, counts that fit the
// bytes) and nothing else. The readers that act on frame data skip what they
// do not recognise; what comes from another program is checked here first.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace Veltor {

struct CommandPayloadCheck {
    // None when the payload is well formed, else what is wrong with it.
    static std::optional<std::string> FindFault(std::span<const uint8_t> payload);
    // The same for frame data that the host relays from one client to the
    // others: the commands that only the host sends are refused too.
    static std::optional<std::string> FindRelayFault(std::span<const uint8_t> payload);
    // Whether only the host may send a command of this name.
    static bool IsHostOnlyName(std::string_view name) noexcept;
    // FormatError with the fault: of FindFault for what the host sends
    // (client 0), of FindRelayFault for what it relays from a client.
    static void Require(std::span<const uint8_t> payload, int32_t sender = 0);
};

} // namespace Veltor
