#pragma once

// The bar of how much of an item of the entity's queue of QueueType has
// been paid for (see QueueProgressBar); the owner's queue of that type
// stands in when the entity has none. Shown to the owner's allies, in
// Colour.
//
//     QueueProgressBar:
//         QueueType: vehicle
//         Colour: FF87CEEB

#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Simulation/Components/ConditionalComponentConfig.h"

#include <memory>
#include <string>

namespace Veltor::Common {

class QueueProgressBarConfig final : public ConditionalComponentConfig {
public:
    std::string QueueType;
    ArgbColor Colour{0xFF87CEEBu};

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
