/*
 * Creates the WanderAttackComponent for this configuration, leaving the init context unused, and
 * describes the type once, on first use, as a creatable kind of DelayedRegistrationConfig.
 */
#include "Veltor.Mods.Common/Combat/WanderAttackConfig.h"

#include "Veltor.Mods.Common/Combat/WanderAttackComponent.h"

namespace Veltor::Common {

std::unique_ptr<Object> WanderAttackConfig::Create(EntityInitContext&) const {
    return std::make_unique<WanderAttackComponent>(*this);
}

const TypeInfo& WanderAttackConfig::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<WanderAttackConfig>("WanderAttackConfig").Base<DelayedRegistrationConfig>().Creatable();
    return info;
}

} // namespace Veltor::Common
