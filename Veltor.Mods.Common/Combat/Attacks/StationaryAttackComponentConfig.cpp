/*
 * Turns the settings of a stationary attack into a component for one entity, and describes the
 * settings type as a creatable kind of AttackComponentConfig.
 */
#include "Veltor.Mods.Common/Combat/Attacks/StationaryAttackComponentConfig.h"

#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Combat/Attacks/StationaryAttackComponent.h"

namespace Veltor::Common {

std::unique_ptr<Object> StationaryAttackComponentConfig::Create(EntityInitContext& context) const {
    // Each call makes a fresh component for the context's entity, and the caller owns it.
    return std::make_unique<StationaryAttackComponent>(context.Entity(), *this);
}

const TypeInfo& StationaryAttackComponentConfig::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<StationaryAttackComponentConfig>("StationaryAttackComponentConfig")
                                      .Base<AttackComponentConfig>()
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
