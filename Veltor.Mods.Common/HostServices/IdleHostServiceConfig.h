#pragma once

// The settings of an entity that goes to a service host of its owner
// whenever it has nothing to do (IdleHostServiceComponent):
//
//     IdleHostService:
//         DockOffset: 1,0
//         LandingRange: 512
//         ServiceValue: 0
//         TargetLineColour: FF008000
//
// It first sets down what it carries at the host's dock cell (the host's
// cell plus DockOffset; the host's own cell without one), within
// LandingRange, and then lands on the host. ServiceValue is handed to the
// set-down sequence.

#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Primitives/CellOffset.h"
#include "Veltor.Game/Simulation/Components/ConditionalComponentConfig.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace Veltor::Common {

class IdleHostServiceConfig final : public ConditionalComponentConfig {
public:
    std::optional<CellOffset> DockOffset;
    int32_t LandingRange = 0;
    int32_t ServiceValue = 0;
    ArgbColor TargetLineColour{0xFF008000};

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
