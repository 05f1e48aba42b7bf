#pragma once

// What the lobby's commands read of the selected map and the rules built
// for it: its spawn points, its player definitions, the factions players
// may pick, the colours players must keep apart from, the options the
// rules offer, the rules' colour manager and the map's briefing. The rules side implements
// it; the host reaches it through HostContent::LobbyRulesOf.

#include "Veltor.Game/Map/MapRules.h"
#include "Veltor.Game/Map/PlayerReference.h"
#include "Veltor.Game/Primitives/ArgbColor.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor {

class LobbyOption;
class MtRandom;

// A bot the rules offer for the lobby's slots.
struct MapBot {
    std::string Type;
    // Shown as the bot client's name.
    std::string Name;
};

class LobbyMapRules {
public:
    // Hears the message key of a colour problem the manager met.
    using ColourMessage = std::function<void(std::string_view key)>;

    virtual ~LobbyMapRules() = default;

    // The map's spawn positions (numbered 1..count in the lobby).
    virtual int32_t SpawnPointCount() const = 0;
    // The map's player definitions, in the map's order.
    virtual const std::vector<PlayerReference>& PlayerDefinitions() const = 0;
    // The faction definitions of the map's world descriptor.
    virtual std::vector<MapFaction> Factions() const = 0;
    // The colours the terrain of the map's tile set keeps players from.
    virtual std::vector<ArgbColor> ForbiddenColours() const = 0;
    // The lobby options of the map: those of the player descriptor's
    // components, then of the world descriptor's, in component order.
    virtual std::vector<std::shared_ptr<const LobbyOption>> Options() const = 0;
    // The bots the rules define, in the rules' order.
    virtual std::vector<MapBot> Bots() const = 0;
    // The text of the map's briefing; none when the rules give none.
    virtual std::optional<std::string> Briefing() const { return std::nullopt; }

    // The colour manager: a random valid colour, and the requested colour
    // when it keeps apart from both sets, else a valid one near it. The
    // generator's draws are part of the result.
    virtual ArgbColor RandomColour(MtRandom& random, std::span<const ArgbColor> forbidden,
                                   std::span<const ArgbColor> used) const = 0;
    virtual ArgbColor ValidColour(ArgbColor requested, MtRandom& random, std::span<const ArgbColor> forbidden,
                                  std::span<const ArgbColor> used, const ColourMessage& message) const = 0;

    // The definition whose name is the slot's key; null when there is none.
    const PlayerReference* PlayerDefinitionNamed(std::string_view name) const;

protected:
    LobbyMapRules() = default;
    LobbyMapRules(const LobbyMapRules&) = default;
    LobbyMapRules& operator=(const LobbyMapRules&) = default;
};

} // namespace Veltor
