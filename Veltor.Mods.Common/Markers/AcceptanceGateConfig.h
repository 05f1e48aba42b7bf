#pragma once

// Lets the entity answer whether it accepts a value from another entity by
// asking its filtered acceptors. GateArea and GateFlag are kept for the
// rules that read the gate and handed out unchanged.
//
//     AcceptanceGate:
//         GateArea: 0,0,2,2

#include "Veltor.Game/Primitives/IntRect.h"
#include "Veltor.Game/Simulation/Components/ConditionalComponentConfig.h"
#include "Veltor.Game/Support/Collections/Generator.h"

#include <string>

namespace Veltor::Common {

class AcceptanceGateConfig final : public ConditionalComponentConfig {
public:
    IntRect GateArea;
    bool GateFlag = false;

    // The gate offers nothing of its own to the lists other rules build.
    Generator<std::string> AcceptedNames() const { co_return; }
    Generator<std::string> OfferedNames() const { co_return; }
    Generator<std::string> RequiredNames() const { co_return; }

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
