#pragma once

// Switches on the repair module of a computer participant, on the
// participant's own entity; it has no tuning of its own.

#include "Veltor.Game/Simulation/Components/ConditionalComponentConfig.h"

namespace Veltor::Common {

class AiRepairModuleConfig final : public ConditionalComponentConfig {
public:
    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
