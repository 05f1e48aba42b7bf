/*
 * Creates the wandering attacker with the random generator of its entity's world and describes the
 * settings type, which adds no fields to its base.
 */
#include "Veltor.Mods.Common/Combat/Targeting/WanderAttackConfig.h"

#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/Combat/Targeting/WanderAttackComponent.h"

namespace Veltor::Common {

std::unique_ptr<Object> WanderAttackConfig::Create(EntityInitContext& context) const {
    // The generator is shared, not owned: any number drawn from it shifts the sequence for its
    // other users.
    return std::make_unique<WanderAttackComponent>(*this, context.Entity().World().SharedRandom());
}

const TypeInfo& WanderAttackConfig::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<WanderAttackConfig>("WanderAttackConfig").Base<DelayedRegistrationConfig>().Creatable();
    return info;
}

} // namespace Veltor::Common
