/*
 * Makes the attack event source for an entity from these settings and registers the configuration
 * as a creatable type, adding no fields to those of its base.
 */
#include "Veltor.Mods.Common/Combat/Attacks/AttackEventSourceConfig.h"

#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Combat/Attacks/AttackEventSource.h"

namespace Veltor::Common {

std::unique_ptr<Object> AttackEventSourceConfig::Create(EntityInitContext& context) const {
    // The component keeps a pointer to this configuration, which must therefore outlive it.
    return std::make_unique<AttackEventSource>(context.Entity(), *this);
}

const TypeInfo& AttackEventSourceConfig::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<AttackEventSourceConfig>("AttackEventSourceConfig")
                                      .Base<AttackComponentConfig>()
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
