#pragma once

// Hands the entities it reaches (the target entity, or those within Range
// of a target point) that belong to someone else over to the firer's owner
// and cancels what they were doing. With a Duration the hand-over is
// temporary: it goes through the victim's TemporaryOwnerComponent, and a
// victim without one is left alone. Rules name it "OwnerChange".

#include "Veltor.Game/Simulation/Weapons/WarheadDefinition.h"

#include <cstdint>
#include <string>

namespace Veltor::Common {

class OwnerChangeImpact : public WarheadDefinition {
public:
    // Ticks of a temporary hand-over; 0 makes it permanent.
    int32_t Duration = 0;
    WorldLength Range{1024};

    void DoImpact(const CommandTarget& target, const ImpactArgs& args) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
