#pragma once

// What a headless bot-against-bot match is run with. The match is
// reproducible from the game seed (the lobby's seed, which the simulation
// draws from) and the AI seed (the world's local generator, which only the
// bots' decisions draw from and which is clock-seeded in normal play).

#include "Veltor.Mods.Common/Tooling/HeadlessBotSlot.h"
#include "Veltor.Mods.Common/Tooling/HeadlessMatchMode.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace Veltor::Common {

struct HeadlessMatchSettings {
    static constexpr int32_t DefaultTickLimit = 30000;
    static constexpr int32_t DefaultGameSeed = 1;
    static constexpr int32_t BotCount = 2;

    // The content package's folder (its manifest inside); the packages it
    // builds on are looked for next to it.
    std::filesystem::path ContentFolder;
    // The map's title or uid; empty: the first map of the content.
    std::string Map;
    // Two entries; missing ones are filled as HeadlessBotSlot says.
    std::vector<HeadlessBotSlot> Bots;
    int32_t GameSeed = DefaultGameSeed;
    // None: derived from the game seed (AiSeedOf).
    std::optional<int32_t> AiSeed;
    // The most world ticks the match runs (at least 1).
    int32_t TickLimit = DefaultTickLimit;
    // Where the replay is written (local and loopback matches), or the
    // replay that is played back; empty: no replay is written.
    std::filesystem::path ReplayFile;
    // Whether an existing file at ReplayFile may be replaced.
    bool OverwriteReplay = false;
    // Where a desync report goes; empty: the replay's folder, else the
    // working directory.
    std::filesystem::path ReportFolder;
    HeadlessMatchMode Mode = HeadlessMatchMode::Local;
    // A local match of a lobby's game set-up instead of the map and bots
    // above: the serialised set-up (SessionInfo::Serialize) with its map,
    // game seed, options and seats. Its bots are played as set up; the
    // client that controls them is the local one, and it and every other
    // human player stay idle. Empty: the set-up is planned from the map and
    // the bots.
    std::filesystem::path SetupFile;

    // The AI seed the match uses.
    int32_t EffectiveAiSeed() const noexcept { return AiSeed ? *AiSeed : AiSeedOf(GameSeed); }
    // The default AI seed of a game seed: a fixed mix of its bits, so that
    // neighbouring game seeds do not give neighbouring AI seeds.
    static int32_t AiSeedOf(int32_t gameSeed) noexcept;

    // ArgumentError naming the setting for a tick limit below 1, more than
    // two bots, no content folder, a replay mode without a replay file, or a
    // set-up file given with a map or a bot's seat, or outside a local match.
    void Validate() const;
};

} // namespace Veltor::Common
