#pragma once

// One participant of a match as the match record keeps it: copied once when
// the match starts, saved with the record into the replay's metadata.

#include "Veltor.Game/Support/Types/Object.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Veltor {

class TypeInfo;

class PlayerRecord final : public Object {
public:
    std::string Name;
    std::optional<std::string> BotType; // none for humans
    std::string FactionName;
    std::string FactionId;
    std::string DisplayFactionName;
    std::string DisplayFactionId;
    int32_t ClientIndex = 0;
    bool IsHuman = false;
    bool IsBot = false;
    int32_t Team = 0;
    int32_t Handicap = 0;
    int32_t SpawnPoint = 0;
    int32_t Colour = 0;
    // The client's profile fingerprint, none without a profile.
    std::optional<std::string> Fingerprint;
    // The faction played differs from the one the client asked for.
    bool FactionDiffers = false;
    bool SpawnRandom = false;
    // The network frame at which the player's client left (0: it stayed).
    int32_t LeaveFrame = 0;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor
