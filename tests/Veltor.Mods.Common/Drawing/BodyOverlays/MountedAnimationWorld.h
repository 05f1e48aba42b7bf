#pragma once

// A shown unit with a turret for the mounted animation tests: the rotating
// mount "primary" (pivot 128,0,0), two weapons on it in the groups
// "primary" and "secondary" with recoils of 30 and 20 (each with one barrel
// and a weapon that launches a shot, so that firing kicks it back), a third
// weapon on the mount "other", two attack components, then the mounted
// animation looping "turret" (32 facings) and the parts the test adds.

#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Mods.Common/Combat/Weapons/RotatingMountComponent.h"
#include "Veltor.Mods.Common/Combat/Weapons/RotatingMountConfig.h"
#include "Veltor.Mods.Common/Drawing/Bodies/Motion/MountedAnimation.h"

#include "../../Combat/AttackWorld.h"
#include "SpriteOverlayWorld.h"

#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace Veltor::Testing {

struct MountedAnimationWorld {
    MountedAnimationWorld() {
        mount->MountName = "primary";
        mount->PivotOffset = Int3Offset(128, 0, 0);
        mount->EvaluateDefaultConditions();
        animation->Sequence = "turret";
        animation->EvaluateDefaultCondition();
        for (auto [group, kick, turret] : {std::tuple{"primary", 30, "primary"}, std::tuple{"secondary", 20, "primary"},
                                           std::tuple{"tertiary", 40, "other"}}) {
            auto weapon = Common::Testing::MountOf(Common::Testing::HittingWeapon(8));
            weapon->GroupName = group;
            weapon->TurretName = turret;
            weapon->KickDistance = WorldLength(kick);
            weapon->KickRecovery = WorldLength(5);
            weapon->BarrelOffsets = {Int3Offset(100, 0, 0)};
            weapons.push_back(weapon);
        }
        for (int i = 0; i < 2; ++i) {
            auto attack = std::make_shared<Common::Testing::FireAtConfig>();
            attack->EvaluateDefaultConditions();
            attacks.push_back(attack);
        }
    }
    // The parts in order, the test's own last.
    SimEntity& Make(std::vector<std::shared_ptr<ComponentConfig>> more = {}) {
        w.parts = {mount};
        w.parts.insert(w.parts.end(), weapons.begin(), weapons.end());
        w.parts.insert(w.parts.end(), attacks.begin(), attacks.end());
        w.parts.push_back(animation);
        w.parts.insert(w.parts.end(), more.begin(), more.end());
        w.Start();
        unit = w.Unit();
        return *unit;
    }
    Common::MountedAnimation& Animation() const { return unit->Get<Common::MountedAnimation>(); }
    Common::RotatingMountComponent& Mount() const { return unit->Get<Common::RotatingMountComponent>(); }
    Common::WeaponMount& Weapon(std::size_t i) const {
        std::size_t n = 0;
        for (Common::WeaponMount& m : unit->All<Common::WeaponMount>())
            if (n++ == i) return m;
        throw IndexOutOfRangeError("no such weapon");
    }
    Common::AttackComponent& Attack(std::size_t i) const {
        std::size_t n = 0;
        for (Common::AttackComponent& a : unit->All<Common::AttackComponent>())
            if (n++ == i) return a;
        throw IndexOutOfRangeError("no such attack");
    }
    // What the weapon does when it fires from its barrel.
    void Fire(Common::WeaponMount& weapon) const {
        weapon.LaunchFromBarrel(*unit, nullptr, CommandTarget::Position(Int3Position(4096, 1536, 0)),
                                weapon.Barrels()[0]);
    }
    // The attack starts or stops aiming and tells the entity in its tick.
    void Aim(std::size_t attack, bool aiming) const {
        Attack(attack).SetIsAttacking(aiming);
        Attack(attack).Tick(*unit);
    }

    std::shared_ptr<Common::RotatingMountConfig> mount = std::make_shared<Common::RotatingMountConfig>();
    std::vector<std::shared_ptr<Common::WeaponMountConfig>> weapons;
    std::vector<std::shared_ptr<Common::Testing::FireAtConfig>> attacks;
    std::shared_ptr<Common::MountedAnimationConfig> animation = std::make_shared<Common::MountedAnimationConfig>();
    SpriteOverlayWorld w;
    std::shared_ptr<SimEntity> unit;
};

} // namespace Veltor::Testing
