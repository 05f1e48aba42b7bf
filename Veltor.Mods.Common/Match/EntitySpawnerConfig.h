#pragma once

// Neutral entities kept alive at spawn points, switched by the match
// option on the same entity. See EntitySpawner.

#include "Veltor.Game/Simulation/Components/ConditionalComponentConfig.h"

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor::Common {

class EntitySpawnerConfig : public ConditionalComponentConfig {
public:
    static constexpr std::string_view DefaultOwner = "Neutral";

    // Ticks between spawns: one value, or a range from the first to the
    // second less one.
    std::vector<int32_t> SpawnInterval = {6000};
    std::vector<std::string> EntityTypes;
    // The name of the participant that owns what spawns.
    std::string Owner = std::string(DefaultOwner);
    // The spawn point kinds used; a point that lists no kinds serves all.
    std::set<std::string> SpawnPointKinds;
    // Spawned at once while fewer are present.
    int32_t Minimum = 0;
    // Nothing spawns while this many are present; below 1 nothing ever does.
    int32_t Maximum = 4;
    // Ticks after the spawner becomes enabled before the first spawn.
    int32_t InitialDelay = 0;

    // ContentError for a SpawnInterval of other than one or two values, two
    // values not ascending, a negative value, or no EntityTypes for a
    // spawner that can spawn.
    void Validate() const;
    void RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) override;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
