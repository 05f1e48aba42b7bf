/*
 * Describes the settings to the type system as a creatable kind of attack settings, and builds the
 * matching component from them.
 */
#include "Veltor.Mods.Common/Combat/Attacks/FacingAttackComponentConfig.h"

#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Combat/Attacks/FacingAttackComponent.h"

namespace Veltor::Common {

std::unique_ptr<Object> FacingAttackComponentConfig::Create(EntityInitContext& context) const {
    // The new component belongs to the caller and is bound to the entity of the given context.
    return std::make_unique<FacingAttackComponent>(context.Entity(), *this);
}

const TypeInfo& FacingAttackComponentConfig::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<FacingAttackComponentConfig>("FacingAttackComponentConfig")
                                      .Base<AttackComponentConfig>()
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
