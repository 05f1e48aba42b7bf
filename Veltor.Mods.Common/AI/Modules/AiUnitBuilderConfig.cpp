/*
 * Sets the default queue types, makes the runtime module and describes the settings under their
 * names. The module keeps a pointer to this object rather than a copy, so the configuration must
 * outlive each module that Create makes from it.
 */
#include "Veltor.Mods.Common/AI/Modules/AiUnitBuilderConfig.h"

#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Mods.Common/AI/Modules/AiUnitBuilder.h"

namespace Veltor::Common {

AiUnitBuilderConfig::AiUnitBuilderConfig() : QueueTypes({"Infantry", "Vehicle", "Aircraft", "Ship", "Support"}) {}

std::unique_ptr<Object> AiUnitBuilderConfig::Create(EntityInitContext& context) const {
    return std::make_unique<AiUnitBuilder>(context.Entity(), *this);
}

const TypeInfo& AiUnitBuilderConfig::StaticType() {
    using C = AiUnitBuilderConfig;
    // The reference is bound at the first call and later calls return the same description. A new
    // setting needs its own Field line here, since a member of the class alone is not part of the
    // description.
    static const TypeInfo& info = TypeInfo::Describe<C>("AiUnitBuilderConfig")
                                      .Base<ConditionalComponentConfig>()
                                      .Field("QueueTypes", &C::QueueTypes)
                                      .Field("UnitShares", &C::UnitShares)
                                      .Field("UnitLimits", &C::UnitLimits)
                                      .Field("UnitDelays", &C::UnitDelays)
                                      .Field("IdleUnitMaximum", &C::IdleUnitMaximum)
                                      .Field("UnitMaximum", &C::UnitMaximum)
                                      .Field("MinimumCash", &C::MinimumCash)
                                      .Field("CheckInterval", &C::CheckInterval)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
