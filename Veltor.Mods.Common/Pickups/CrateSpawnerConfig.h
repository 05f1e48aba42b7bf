#pragma once

// Pickup crates dropped onto the map during a match, switched by a lobby
// checkbox. See CrateSpawner.

#include "Veltor.Game/Entities/ComponentConfig.h"
#include "Veltor.Game/Entities/RuleSetLoadedHook.h"
#include "Veltor.Game/Primitives/WorldLength.h"
#include "Veltor.Game/Session/MatchOptionSequence.h"

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor {
class MapEntry;
}

namespace Veltor::Common {

class CrateSpawnerConfig : public ComponentConfig, public RuleSetLoadedHook {
public:
    static constexpr std::string_view OptionId = "crates";

    std::string OptionLabel = "options-crates";
    std::string OptionDescription = "options-crates-description";
    std::set<std::string> ValidTerrainTypes = {"Clear", "Rough", "Road", "Ore", "Beach"};
    std::set<std::string> WaterTerrainTypes = {"Water"};
    std::vector<std::string> CrateTypes = {"crate"};
    // The weight of each entry of CrateTypes, in the same order.
    std::vector<int32_t> CrateShares = {10};
    // The entity type that carries crates in from beyond the map edge; empty
    // places them directly.
    std::string DeliveryEntity;
    bool OptionEnabled = true;
    bool OptionLocked = false;
    bool OptionVisible = true;
    int32_t OptionOrder = 0;
    int32_t Minimum = 1;
    int32_t Maximum = 255;
    int32_t SpawnInterval = 4500;
    int32_t InitialDelay = 0;
    // Percentage of drops that go to water.
    int32_t WaterChance = 20;
    int32_t DeliveryFacings = 32;
    WorldLength DeliveryCordon{5120};

    // One checkbox, OptionEnabled its default.
    MatchOptionSequence LobbyOptions(const MapEntry& preview) const;

    // ContentError for shares that cannot choose a type (none, or none
    // above 0), shares and types of different lengths, or DeliveryFacings
    // below 1: each would fail only once a drop is made.
    void Validate() const;
    void RuleSetLoaded(const RuleSet&, const RuleSetHookOwner&) override { Validate(); }

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
