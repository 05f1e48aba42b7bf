#pragma once

// The settings of one lobby client that the skirmish setup file keeps:
// slot, faction, colour, spawn point, team and handicap. Written and read
// through its field table.

#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Support/Types/Object.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Veltor {
class SessionClient;
class TextNode;
}

namespace Veltor::Common {

class SavedClientSetup final : public Object {
public:
    std::optional<std::string> Slot;
    std::string Faction;
    ArgbColor Colour;
    // 1-based spawn position of the map; 0 for none.
    int32_t SpawnPoint = 0;
    // 0 for no team.
    int32_t Team = 0;
    int32_t Handicap = 0;

    SavedClientSetup() = default;
    explicit SavedClientSetup(const SessionClient& client);

    // Gives the client the node's settings; fields the node lacks give the
    // defaults. A field text that does not convert raises FormatError.
    static void LoadInto(const TextNode& node, SessionClient& client);

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
