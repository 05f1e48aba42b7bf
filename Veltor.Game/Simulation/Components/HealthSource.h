#pragma once

#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <cstdint>

namespace Veltor {

class DamageRecord;
class SimEntity;

// The component that says whether its entity lives and takes the damage
// dealt to it. An entity keeps the last one of its components that
// implements it.
class HealthSource {
public:
    virtual ~HealthSource() = default;
    virtual bool IsDead() const = 0;
    // One of the damage-state flags 1, 2, 4, 8, 16, 32 (32: dead).
    virtual int32_t DamageState() const = 0;
    // Applies the record to the entity; the attacker may be null. With
    // ignoreModifiers the entity's damage modifiers leave the amount alone.
    virtual void ApplyDamage(SimEntity& entity, SimEntity* attacker, const DamageRecord& damage,
                             bool ignoreModifiers) = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<HealthSource>("HealthSource");
        return info;
    }
};

} // namespace Veltor
