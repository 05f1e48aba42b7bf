#pragma once

// What a headless match gives: the world's sync hash after every tick, how
// and when it ended, each bot's counters, and the files it wrote.

#include "Veltor.Mods.Common/Tooling/BotMatchCounters.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace Veltor::Common {

struct HeadlessMatchResult {
    // One hash per world tick, in tick order.
    std::vector<int32_t> TickHashes;
    // The hash after the last tick (the world's hash at the start when no
    // tick ran).
    int32_t FinalHash = 0;
    int32_t Ticks = 0;
    // The first tick after which a bot's outcome was decided.
    std::optional<int32_t> OutcomeTick;
    // The world ended the game (every outcome decided, or a desync).
    bool GameOver = false;
    // The run stopped at the tick limit.
    bool LimitReached = false;
    // The run was stopped from outside before it ended (see
    // HeadlessMatchRunner::SetStopCheck).
    bool Stopped = false;
    // The map played: its uid and its title (the uid when it has none).
    std::string MapUid;
    std::string MapTitle;
    // The game time of one world tick, in milliseconds.
    int32_t TickMs = 0;
    // One entry per bot, in seat order.
    std::vector<BotMatchCounters> Bots;
    // The replay written (or played).
    std::optional<std::filesystem::path> ReplayFile;
    // A loss of synchronisation: the network frame and the report written.
    std::optional<int32_t> DesyncFrame;
    std::optional<std::filesystem::path> DesyncReport;
    // Every command dispatched to the world, in order, as "<network frame>
    // <client> <name>"; and a 64-bit FNV-1a hash of the frame data the
    // clients sent (what tells two AI seeds apart).
    std::vector<std::string> CommandLog;
    uint64_t CommandStreamHash = 0;
    // A loopback match: the observing client's hash after every tick.
    std::vector<int32_t> ObserverHashes;

    // Ended without a desync.
    bool Succeeded() const noexcept { return !DesyncFrame.has_value(); }
};

} // namespace Veltor::Common
