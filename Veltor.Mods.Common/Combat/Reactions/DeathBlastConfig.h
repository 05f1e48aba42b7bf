#pragma once

// Fires a weapon where the entity dies: BlastWeapon while it is loaded,
// EmptyBlastWeapon once its load sources (BlastLoadSource) have run empty.
// It may also kill the entity at the end of the frame once damage leaves its
// hit points below KillBelowPercent of the maximum.
//
//     DeathBlast:
//         BlastWeapon: BigBoom
//         EmptyBlastWeapon: SmallBoom
//         FullLoadPercent: 80
//         BlastAtCentre: false

#include "Veltor.Game/Primitives/Int3Offset.h"
#include "Veltor.Game/Simulation/Components/ConditionalComponentConfig.h"
#include "Veltor.Game/Simulation/Weapons/DamageRecord.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Veltor {
class WeaponDefinition;
}

namespace Veltor::Common {

class DeathBlastConfig : public ConditionalComponentConfig {
public:
    static constexpr std::string_view DefaultEmptyBlastWeapon = "UnitExplodeSmall";
    static constexpr std::string_view BlastScopeName = "DeathBlast.OnKilled";
    static constexpr std::string_view WeaponScopePrefix = "DeathBlast.Blast: ";

    std::string BlastWeapon;
    std::string EmptyBlastWeapon{DefaultEmptyBlastWeapon};
    // The killing blow must share a kind with these; empty takes any blow.
    DamageKindSet BlastDamageKinds;
    int32_t FullLoadPercent = 100;
    int32_t BlastPercent = 100;
    // 0: never kills by itself.
    int32_t KillBelowPercent = 0;
    // The attacker, not the entity, fires the blast and is credited.
    bool CreditAttacker = false;
    // False: one blast on every cell the entity's footprint occupies.
    bool BlastAtCentre = true;
    Int3Offset BlastOffset{};

    const WeaponDefinition* BlastWeaponDefinition() const noexcept { return blastWeaponDefinition_; }
    void SetBlastWeaponDefinition(const WeaponDefinition* weapon) noexcept { blastWeaponDefinition_ = weapon; }
    const WeaponDefinition* EmptyBlastWeaponDefinition() const noexcept { return emptyBlastWeaponDefinition_; }
    void SetEmptyBlastWeaponDefinition(const WeaponDefinition* weapon) noexcept {
        emptyBlastWeaponDefinition_ = weapon;
    }

    // The names, looked up in lower case (an empty name leaves its weapon
    // unset); ContentError for a name the rules do not define.
    void ResolveWeapons(const RuleSet& rules);
    // ContentError as well for a descriptor without hit points: the blast
    // and the kill below both read them.
    void RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) override;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    const WeaponDefinition* blastWeaponDefinition_ = nullptr;
    const WeaponDefinition* emptyBlastWeaponDefinition_ = nullptr;
};

} // namespace Veltor::Common
