#pragma once

// A structure that takes in delivered resources: their value (the unit
// value of the owner's account for the kind times the amount, scaled by the
// structure's resource value modifiers) goes into the owner's storage (as
// far as there is room) or straight into cash. The value earned is shown
// above the structure every ShowInterval ticks to allied viewers.

#include "Veltor.Game/Entities/ComponentConfig.h"
#include "Veltor.Game/Primitives/ArgbColor.h"

#include <cstdint>

namespace Veltor::Common {

class ResourceIntakeConfig : public ComponentConfig {
public:
    bool IntoStorage = true;
    // With IntoStorage: value beyond the free room is thrown away rather
    // than the delivery taken in only as far as it fits.
    bool DropOverflow = false;
    bool ShowValue = true;
    int32_t ShowInterval = 10;
    ArgbColor DisplayColour{0xFFE8C020u};

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
