/*
 * Builds the holding attack component for an entity and registers these settings as a creatable
 * type on top of the general attack settings.
 */
#include "Veltor.Mods.Tesk/Rules/Combat/HoldingAttackComponentConfig.h"

#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Tesk/Rules/Combat/HoldingAttackComponent.h"

namespace Veltor::Tesk {

std::unique_ptr<Object> HoldingAttackComponentConfig::Create(EntityInitContext& context) const {
    return std::make_unique<HoldingAttackComponent>(context.Entity(), *this);
}

const TypeInfo& HoldingAttackComponentConfig::StaticType() {
    // The local static is set up on the first call, so later calls return the same description.
    static const TypeInfo& info = TypeInfo::Describe<HoldingAttackComponentConfig>("HoldingAttackComponentConfig")
                                      .Base<Common::AttackComponentConfig>()
                                      .Creatable();
    return info;
}

} // namespace Veltor::Tesk
