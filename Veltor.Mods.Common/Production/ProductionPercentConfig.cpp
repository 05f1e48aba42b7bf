/*
 * Answers a queue's price and time questions straight from the configuration: PricePercent and
 * TimePercent both go through Applies and fall back to 100 when it says no. Nothing is cached, so
 * the answer follows the registry at the moment of the call. Neither method needs the object that
 * Create makes.
 */
#include "Veltor.Mods.Common/Production/ProductionPercentConfig.h"

#include "Veltor.Mods.Common/Placement/PlacementRuleConfigs.h"
#include "Veltor.Mods.Common/Production/Prerequisites/PrerequisiteRegistry.h"

namespace Veltor::Common {

// The type test comes first, so a queue of another type is turned away without asking the
// registry. With one listed type and a CostPercent of 80, that type's queue gets 80 once the
// prerequisites hold, and another type's gets 100.
bool ProductionPercentConfig::Applies(const PrerequisiteRegistry* registry, std::string_view queueType) const {
    if (!QueueTypes.empty() && !QueueTypes.contains(std::string(queueType))) return false;
    if (Prerequisites.empty()) return true;
    return registry != nullptr && registry->HasPrerequisites(Prerequisites);
}

int32_t ProductionPercentConfig::PricePercent(const PrerequisiteRegistry* registry, std::string_view queueType) const {
    return Applies(registry, queueType) ? CostPercent : 100;
}

int32_t ProductionPercentConfig::TimePercent(const PrerequisiteRegistry* registry, std::string_view queueType) const {
    return Applies(registry, queueType) ? DurationPercent : 100;
}

std::unique_ptr<Object> ProductionPercentConfig::Create(EntityInitContext&) const {
    return std::make_unique<ConfiguredValues>(this);
}

const TypeInfo& ProductionPercentConfig::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<ProductionPercentConfig>("ProductionPercentConfig")
                                      .Base<ComponentConfig>()
                                      .Interface<PricePercentSource>()
                                      .Interface<TimePercentSource>()
                                      .Field("Prerequisites", &ProductionPercentConfig::Prerequisites)
                                      .Field("QueueTypes", &ProductionPercentConfig::QueueTypes)
                                      .Field("CostPercent", &ProductionPercentConfig::CostPercent)
                                      .Field("DurationPercent", &ProductionPercentConfig::DurationPercent)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
