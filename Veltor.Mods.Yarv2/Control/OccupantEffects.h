#pragma once

// A component of an entity that works on the host it occupies (see
// OccupantSlot): the slot keeps those of its occupant that apply at the
// moment it moves in.

#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <cstdint>

namespace Veltor::Yarv2 {

class OccupantEffects {
public:
    virtual ~OccupantEffects() = default;
    virtual bool AppliesNow() const = 0;
    // Scales the damage the occupant does to its host, in percent.
    virtual int32_t DamagePercentage() const { return 100; }

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<OccupantEffects>("OccupantEffects");
        return info;
    }
};

} // namespace Veltor::Yarv2
