#pragma once

// Whether a participant may use the developer commands (levels, say), and
// the developer switches those commands turn. One sits on every
// participant's own entity.

#include "Veltor.Game/Entities/ComponentConfig.h"

namespace Veltor::Common {

class DeveloperOptionsConfig : public ComponentConfig {
public:
    // The switch a new participant starts with.
    bool Enabled = false;
    // Supply needs nothing while the commands are allowed.
    bool UnlimitedSupply = false;
    // Charged abilities charge in at most 25 ticks while the commands are
    // allowed.
    bool FastCharge = false;
    // Charged abilities ignore their prerequisites while the commands are
    // allowed.
    bool IgnorePrerequisites = false;
    // Selected entities show the line through their current targets while
    // the commands are allowed.
    bool TargetLines = false;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
