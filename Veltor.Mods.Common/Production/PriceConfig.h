#pragma once

// What producing an entity of the descriptor costs before the production
// percentages of its queue (ProductionQueue::PriceOf). A descriptor without
// one costs nothing.

#include "Veltor.Game/Entities/ComponentConfig.h"
#include "Veltor.Mods.Common/Interfaces/LintMarkers/CompanionConfig.h"

#include <cstdint>

namespace Veltor::Common {

class PriceConfig : public ComponentConfig, public CompanionConfig {
public:
    int32_t Cost = 0;

    // A producible descriptor needs a price that is not negative.
    bool Qualifies() const override { return Cost >= 0; }

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
