#pragma once

// What a replay recorder needs to know about the packets it records: which
// one starts the match (the file is created only then), and which ones carry
// a secret that must not reach the file. Kept apart from the recorder so that
// the recorder does not depend on how commands are read.

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace Veltor {

struct ReplayPacketRules {
    using StartTest = std::function<bool(std::span<const uint8_t> packet)>;
    // The packet to record in place of the one received, or nullopt to record
    // it as it is.
    using Redaction = std::function<std::optional<std::vector<uint8_t>>(std::span<const uint8_t> packet)>;

    StartTest IsGameStartPacket;
    Redaction Redact;

    // The rules of the engine's own commands: the game-start command starts
    // the file, and a handshake answer is recorded without its password.
    static ReplayPacketRules Default();
};

} // namespace Veltor
