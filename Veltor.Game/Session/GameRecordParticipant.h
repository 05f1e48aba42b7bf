#pragma once

// What the match record copies of one participant of the world when the
// match starts. The world fills it from its participant object; Identity is
// that object, under which the world finds the player's record again.

#include <cstdint>
#include <optional>
#include <string>

namespace Veltor {

struct GameRecordParticipant {
    const void* Identity = nullptr;
    std::string Name;
    std::optional<std::string> BotType; // none for humans
    std::string FactionName;
    std::string FactionId;
    std::string DisplayFactionName;
    std::string DisplayFactionId;
    int32_t ClientIndex = 0;
    int32_t Team = 0;
    // 0: the start position is drawn when the match starts.
    int32_t SpawnPoint = 0;
    // Takes no part in the match (a spectator, the neutral party).
    bool NonPlaying = false;
    // A participant the lobby could fill.
    bool Playable = true;
};

} // namespace Veltor
