#pragma once

// The component interfaces around an entity's Health: what scales the damage
// it takes, and who is told of every change, of a change of state, of a
// death and (on the attacker's side) of damage dealt. Health caches the
// entity's own and its owner's participant entity's implementers in
// component order; the attacker's are looked up at the time of the hit.

#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <cstdint>

namespace Veltor {
class DamageRecord;
class SimEntity;
} // namespace Veltor

namespace Veltor::Common {

struct DamageEvent;

// A percentage for incoming damage; 100 leaves it unchanged. Asked only for
// amounts of 1 or more.
class DamageModifier {
public:
    virtual ~DamageModifier() = default;
    virtual int32_t DamagePercent(SimEntity* attacker, const DamageRecord& damage) = 0;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<DamageModifier>("DamageModifier");
        return info;
    }
};

// After every change of hit points.
class DamageListener {
public:
    virtual ~DamageListener() = default;
    virtual void OnDamaged(SimEntity& entity, const DamageEvent& event) = 0;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<DamageListener>("DamageListener");
        return info;
    }
};

// When a change moved the entity into another damage state.
class DamageStateListener {
public:
    virtual ~DamageStateListener() = default;
    virtual void OnDamageStateChanged(SimEntity& entity, const DamageEvent& event) = 0;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<DamageStateListener>("DamageStateListener");
        return info;
    }
};

// On the attacker and on its owner's participant entity, after the victim's
// own listeners.
class DamageDealtListener {
public:
    virtual ~DamageDealtListener() = default;
    virtual void OnDamageDealt(SimEntity& attacker, SimEntity& victim, const DamageEvent& event) = 0;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<DamageDealtListener>("DamageDealtListener");
        return info;
    }
};

// When damage brought the hit points to 0; the killer is the event's attacker.
class DeathListener {
public:
    virtual ~DeathListener() = default;
    virtual void OnKilled(SimEntity& entity, const DamageEvent& event) = 0;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<DeathListener>("DeathListener");
        return info;
    }
};

} // namespace Veltor::Common
