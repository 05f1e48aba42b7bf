#pragma once

// The settings of one weapon of an entity: which weapon of the rules it
// fires, which attack components use it (its group), the turret that
// carries it, its barrels, recoil, launch delay, cursors and the
// relationships it attacks with and without force.
//
//     WeaponMount@main:
//         WeaponName: cannon
//         BarrelOffsets: 512,64,0, 512,-64,0
//         ReloadingFlagName: reloading
//
// Once the rules are loaded the weapon is looked up (in lower case) and
// checked: a missing weapon, burst delays that do not fit the burst count
// (more than one delay that is not one per gap, or none for a burst of
// several shots), a burst below 1 or a reload delay below 1 stop the rules
// with a ContentError naming the weapon.

#include "Veltor.Game/Context/RuleSet.h"
#include "Veltor.Game/Primitives/Int3Offset.h"
#include "Veltor.Game/Primitives/TurnAngle.h"
#include "Veltor.Game/Primitives/WorldLength.h"
#include "Veltor.Mods.Common/Interfaces/TwoConditionComponentConfig.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor {
class EntityDescriptor;
class WeaponDefinition;
} // namespace Veltor

namespace Veltor::Common {

class WeaponMountConfig : public TwoConditionComponentConfig {
public:
    // The group every attack component uses first, and the turret name
    // mounts look for unless told otherwise.
    static constexpr std::string_view PrimaryGroup = "primary";
    static constexpr std::string_view SecondaryGroup = "secondary";

    std::string GroupName{PrimaryGroup};
    std::string WeaponName;
    std::string TurretName{PrimaryGroup};
    std::vector<Int3Offset> BarrelOffsets;
    std::vector<TurnAngle> BarrelYaws;
    std::string FlashSequence;
    std::string FlashPalette{"effect"};
    // Empty: no flag.
    std::string ReloadingFlagName;
    std::string InRangeCursor{"attack"};
    std::string OutOfRangeCursor{"attackoutsiderange"};
    int32_t LaunchDelay = 0;
    WorldLength KickDistance{0};
    WorldLength KickRecovery{9};
    int32_t NormalRelationMask = 1;
    int32_t ForcedRelationMask = 7;
    int32_t RoundsPerShot = 1;

    // Filled by the rules-loaded check.
    std::shared_ptr<const WeaponDefinition> Definition;
    WorldLength ModifiedRange{0};

    void RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) override;
    // The lookup and the checks of the rules-loaded step; the range
    // modifier defaults come from the descriptor's configurations (none
    // for a null descriptor).
    void ResolveWeapon(const RuleSet::WeaponTable& weapons, const EntityDescriptor* descriptor);

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
