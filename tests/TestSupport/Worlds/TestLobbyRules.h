#pragma once

// Rules of a test map as the lobby's commands read them: spawn points,
// player definitions, factions and options a test fills in, and a colour
// manager that refuses a colour another client uses exactly (telling the
// key) and offers the replacement instead; its random colour is the
// replacement too.

#include "Veltor.Game/Hosting/LobbyMapRules.h"
#include "Veltor.Game/Session/LobbyOption.h"

#include <memory>
#include <string_view>
#include <vector>

namespace Veltor::Testing {

class TestLobbyRules final : public LobbyMapRules {
public:
    static constexpr std::string_view TooCloseKey = "colour-too-close";

    int32_t Spawns = 4;
    std::vector<PlayerReference> Definitions;
    std::vector<MapFaction> FactionList;
    std::vector<ArgbColor> Forbidden;
    std::vector<std::shared_ptr<const LobbyOption>> OptionList;
    std::vector<MapBot> BotList;
    ArgbColor Replacement{0xFF808080};

    int32_t SpawnPointCount() const override { return Spawns; }
    const std::vector<PlayerReference>& PlayerDefinitions() const override { return Definitions; }
    std::vector<MapFaction> Factions() const override { return FactionList; }
    std::vector<ArgbColor> ForbiddenColours() const override { return Forbidden; }
    std::vector<std::shared_ptr<const LobbyOption>> Options() const override { return OptionList; }
    std::vector<MapBot> Bots() const override { return BotList; }
    ArgbColor RandomColour(MtRandom&, std::span<const ArgbColor>, std::span<const ArgbColor>) const override {
        return Replacement;
    }
    ArgbColor ValidColour(ArgbColor requested, MtRandom&, std::span<const ArgbColor> forbidden,
                          std::span<const ArgbColor> used, const ColourMessage& message) const override {
        for (ArgbColor colour : used)
            if (colour == requested) {
                message(TooCloseKey);
                return Replacement;
            }
        for (ArgbColor colour : forbidden)
            if (colour == requested) return Replacement;
        return requested;
    }
};

} // namespace Veltor::Testing
