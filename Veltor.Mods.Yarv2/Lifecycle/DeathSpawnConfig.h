#pragma once

// Entities that come out of an entity killed by damage of DamageTypes (any
// damage when empty): one of each listed type, in order, for the dead
// entity's owner, each on a cell of the dead entity's footprint drawn with
// the world's shared generator.
//
//     DeathSpawn:
//         Actors: pilot, pilot, mechanic
//         DamageTypes: Crush

#include "Veltor.Game/Simulation/Components/ConditionalComponentConfig.h"
#include "Veltor.Game/Simulation/Weapons/DamageRecord.h"

#include <memory>
#include <string>
#include <vector>

namespace Veltor::Yarv2 {

class DeathSpawnConfig final : public ConditionalComponentConfig {
public:
    std::vector<std::string> Actors;
    DamageKindSet DamageTypes;

    // ContentError naming the entity type for an actor that is no entity
    // type.
    void RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) override;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Yarv2
