#pragma once

#include "Veltor.Game/Support/TypeInfo.h"

#include <cstdint>

namespace Veltor {

// The component that says whether its entity lives. An entity keeps the last
// one of its components that implements it.
class HealthSource {
public:
    virtual ~HealthSource() = default;
    virtual bool IsDead() const = 0;
    // One of the damage-state flags 1, 2, 4, 8, 16, 32 (32: dead).
    virtual int32_t DamageState() const = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<HealthSource>("HealthSource");
        return info;
    }
};

} // namespace Veltor
