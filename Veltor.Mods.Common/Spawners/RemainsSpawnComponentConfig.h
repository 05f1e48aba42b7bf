#pragma once

// The rules of a component that leaves an entity of SpawnName where its
// entity died (wreckage, a survivor), by chance (a draw of 0..99 from the
// world's shared generator below Chance) and, with DamageTypes set, only
// after a death by one of those kinds of damage. The remains belong, by
// OwnerRule, to the dead entity's owner (0; NamedOwner takes them when that
// owner has lost), to the killer's owner (1), or to the participant named
// NamedOwner (2). SpawnName is lower-cased when the rules are loaded, and
// a kind the rules lack is refused then.
//
//     RemainsSpawnComponent:
//         SpawnName: wreck
//         Chance: 50
//         OwnerRule: 1

#include "Veltor.Game/Map/MapPlayerSet.h"
#include "Veltor.Game/Primitives/CellOffset.h"
#include "Veltor.Game/Simulation/Components/ConditionalComponentConfig.h"
#include "Veltor.Game/Simulation/Weapons/DamageRecord.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Veltor::Common {

class RemainsSpawnComponentConfig final : public ConditionalComponentConfig {
public:
    static constexpr int32_t DeadOwnersRule = 0;
    static constexpr int32_t KillersOwnerRule = 1;
    static constexpr int32_t NamedOwnerRule = 2;

    std::string SpawnName;
    // A participant's internal name (the map's player name).
    std::string NamedOwner{MapPlayerSet::NeutralName};
    // Empty: every death qualifies.
    DamageKindSet DamageTypes;
    int32_t Chance = 100;
    int32_t OwnerRule = DeadOwnersRule;
    // Let the remains appear owned by the dead entity's owner unless an
    // active owner override of the dead entity says otherwise.
    bool OwnOwnerAsEffective = false;
    bool NoBuildUp = true;
    // Spawn only when the world entity's match option is on.
    bool RequiresMatchOption = false;
    CellOffset Offset{};
    bool SpawnAfterLoss = true;

    void RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) override;
    std::unique_ptr<Object> Create(EntityInitContext& context) const override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
