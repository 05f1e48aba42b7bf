#pragma once

// A marker that other rules look for on an entity: it has no behaviour and
// no settings of its own, only the condition that enables it.

#include "Veltor.Game/Simulation/Components/ConditionalComponentConfig.h"

#include <memory>

namespace Veltor::Common {

class ConditionMarkerComponentConfig final : public ConditionalComponentConfig {
public:
    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
