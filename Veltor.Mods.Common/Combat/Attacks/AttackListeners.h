#pragma once

// The notices of attacking: components of the entity that want to hear when
// its attack component starts and stops attacking, when one of its weapon
// mounts completes a burst, and before and after each barrel fires.

#include "Veltor.Game/Support/Types/TypeInfo.h"

namespace Veltor {
class CommandTarget;
class SimEntity;
} // namespace Veltor

namespace Veltor::Common {

class AttackComponent;
class WeaponMount;
struct BarrelPose;

class AttackListener {
public:
    virtual ~AttackListener() = default;
    virtual void AttackStarted(SimEntity& entity, AttackComponent& attack) = 0;
    virtual void AttackStopped(SimEntity& entity, AttackComponent& attack) = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<AttackListener>("AttackListener");
        return info;
    }
};

// Told after the last shot of every burst, once the reload has begun.
class ReloadListener {
public:
    virtual ~ReloadListener() = default;
    virtual void BurstCompleted(SimEntity& entity, const CommandTarget& target, WeaponMount& mount) = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<ReloadListener>("ReloadListener");
        return info;
    }
};

// Told by a weapon mount before a barrel fires and once its shot has left.
// The source is the entity the notice is for: the mount's own, or the
// carrier that lets a passenger fire.
class AttackNotice {
public:
    virtual ~AttackNotice() = default;
    virtual void PreparingAttack(SimEntity& source, const CommandTarget& target, WeaponMount& mount,
                                 const BarrelPose& barrel) = 0;
    virtual void Attacking(SimEntity& source, const CommandTarget& target, WeaponMount& mount,
                           const BarrelPose& barrel) = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<AttackNotice>("AttackNotice");
        return info;
    }
};

} // namespace Veltor::Common
