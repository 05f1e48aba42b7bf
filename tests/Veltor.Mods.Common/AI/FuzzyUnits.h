#pragma once

// Unit kinds for rating groups: a ground mover that only carries its speed,
// guns of a damage and reload, and health configurations of some hit points.

#include "Veltor.Game/Simulation/Weapons/WeaponDefinition.h"
#include "Veltor.Mods.Common/Health/HealthConfig.h"
#include "Veltor.Mods.Common/Movement/Ground/GroundMoverConfig.h"

#include "../Combat/AttackWorld.h"

#include <memory>

namespace Veltor::Common::Testing {

// Stands for a ground mover of the given speed; its component does nothing.
class SpeedOnlyMover final : public GroundMoverConfig {
public:
    explicit SpeedOnlyMover(int32_t speed) { Speed = speed; }
    std::unique_ptr<Object> Create(EntityInitContext&) const override { return std::make_unique<Inert>(); }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<SpeedOnlyMover>("FuzzySpeedOnlyMover").Base<GroundMoverConfig>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

private:
    class Inert final : public Object {
    public:
        static const TypeInfo& StaticType() {
            static const TypeInfo& info = TypeInfo::Describe<Inert>("FuzzyInertMover");
            return info;
        }
        const TypeInfo& Type() const override { return StaticType(); }
    };
};

// A gun that hits at once, of one shot per burst.
inline std::shared_ptr<WeaponDefinition> Gun(int32_t damage, int32_t reload) {
    auto weapon = HittingWeapon(3, damage);
    weapon->ReloadDelay = reload;
    return weapon;
}

inline std::shared_ptr<HealthConfig> HitPoints(int32_t points) {
    auto health = std::make_shared<HealthConfig>();
    health->HitPoints = points;
    return health;
}

} // namespace Veltor::Common::Testing
