#pragma once

// A production discount or surcharge of the descriptor: while the owner
// meets the prerequisites (in the registry's syntax; an empty list is always
// met), queues of the listed types (all types when empty) price it at
// CostPercent and build it in DurationPercent of the time. Otherwise, or for an
// owner without a registry while prerequisites are listed, both are 100.

#include "Veltor.Game/Entities/ComponentConfig.h"
#include "Veltor.Mods.Common/Production/ProductionPercentSources.h"

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace Veltor::Common {

class ProductionPercentConfig : public ComponentConfig, public PricePercentSource, public TimePercentSource {
public:
    std::vector<std::string> Prerequisites;
    std::set<std::string> QueueTypes;
    int32_t CostPercent = 100;
    int32_t DurationPercent = 100;

    int32_t PricePercent(const PrerequisiteRegistry* registry, std::string_view queueType) const override;
    int32_t TimePercent(const PrerequisiteRegistry* registry, std::string_view queueType) const override;
    bool Applies(const PrerequisiteRegistry* registry, std::string_view queueType) const;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
