/*
 * Turns the weapon name of a mount's settings into a checked weapon definition and creates the
 * mount from it. RuleSetLoaded has to run before Create, because the mount's constructor throws
 * while Definition is null. ResolveWeapon makes its checks first and stores its results last, so a
 * weapon that fails leaves Definition and ModifiedRange as they were.
 */
#include "Veltor.Mods.Common/Combat/Weapons/WeaponMountConfig.h"

#include "Veltor.Mods.Common/Interfaces/LintMarkers/SequenceReferenceMarker.h"
#include "Veltor.Game/DataTree/StateFlagNameField.h"
#include "Veltor.Game/DataTree/FieldOptions.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Weapons/WeaponDefinition.h"
#include "Veltor.Game/Support/Text/AsciiCase.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Combat/Weapons/WeaponModifierSources.h"
#include "Veltor.Mods.Common/Combat/Weapons/WeaponMount.h"
#include "Veltor.Mods.Common/Helpers/PercentMath.h"

#include <fmt/format.h>

namespace Veltor::Common {

void WeaponMountConfig::RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) {
    TwoConditionComponentConfig::RuleSetLoaded(rules, owner);
    ResolveWeapon(rules.Weapons(), owner.Descriptor);
}

// Kept apart from RuleSetLoaded, so it needs only a weapon table and, for the range modifiers, a
// descriptor.
void WeaponMountConfig::ResolveWeapon(const RuleSet::WeaponTable& weapons, const EntityDescriptor* descriptor) {
    // Weapons are stored under lower-case keys, so "Cannon" in the settings finds "cannon". The
    // errors below show the lowered name.
    const std::string name = AsciiLowerCase(WeaponName);
    const std::shared_ptr<const WeaponDefinition>* found = weapons.Find(name);
    if (found == nullptr || *found == nullptr)
        throw ContentError(fmt::format("The weapon '{}' of a weapon mount is not defined.", name));
    const WeaponDefinition& weapon = **found;

    // Stays empty without a descriptor, so ModifiedRange is then worked out with no modifiers.
    std::vector<int32_t> defaults;
    if (descriptor != nullptr)
        for (const RangeModifierDefault* modifier : descriptor->Configs().All<RangeModifierDefault>())
            defaults.push_back(modifier->DefaultRangePercent());

    // A burst of 3 takes 1 or 2 delays, and 0 or 3 are refused. A burst of 1 passes with any
    // number, since its only shot leads straight to the reload. AdvanceBurst relies on this when
    // it picks a delay by index.
    const std::size_t delays = weapon.BurstDelays.size();
    if (weapon.Burst < 1)
        throw ContentError(
            fmt::format("The weapon '{}' has a burst of {}; a burst is at least 1 shot.", name, weapon.Burst));
    // A burst of several shots reads a delay after every shot but its last:
    // one delay for all of them, or one per gap.
    if (weapon.Burst > 1 && (delays == 0 || (delays > 1 && delays != static_cast<std::size_t>(weapon.Burst - 1))))
        throw ContentError(fmt::format("The weapon '{}' has {} burst delays for a burst of {}; it needs 1 or {}.", name,
                                       delays, weapon.Burst, weapon.Burst - 1));
    // With a delay of 0 the idle test in WeaponMount::TryFire would hold at every call and refill
    // the burst each time, so a burst with delays would never reach its end.
    if (weapon.ReloadDelay < 1)
        throw ContentError(
            fmt::format("The weapon '{}' has a reload delay of {}; it must be at least 1.", name, weapon.ReloadDelay));
    // A fixed figure from the modifiers' defaults; WeaponMount::MaximumRange gives the range in
    // play.
    ModifiedRange = WorldLength(ApplyPercentModifiers(weapon.Range.Length, defaults));
    Definition = *found;
}

// The mount keeps a pointer to this config and to its Definition, so the config must outlive every
// mount it creates.
std::unique_ptr<Object> WeaponMountConfig::Create(EntityInitContext& context) const {
    return std::make_unique<WeaponMount>(context.Entity(), *this);
}

const TypeInfo& WeaponMountConfig::StaticType() {
    // Definition and ModifiedRange are left out of the fields, since ResolveWeapon fills them and
    // the content does not.
    static const TypeInfo& info =
        TypeInfo::Describe<WeaponMountConfig>("WeaponMountConfig")
            .Base<TwoConditionComponentConfig>()
            .Marker(SequenceReferenceMarker{"FlashSequence"})
            .Field("GroupName", &WeaponMountConfig::GroupName)
            .Field("WeaponName", &WeaponMountConfig::WeaponName, FieldOptions::RequiredField())
            .Field("TurretName", &WeaponMountConfig::TurretName)
            .Field("BarrelOffsets", &WeaponMountConfig::BarrelOffsets)
            .Field("BarrelYaws", &WeaponMountConfig::BarrelYaws)
            .Field("FlashSequence", &WeaponMountConfig::FlashSequence)
            .Field("FlashPalette", &WeaponMountConfig::FlashPalette)
            .Field("ReloadingFlagName", &WeaponMountConfig::ReloadingFlagName)
            .FieldMarker<StateFlagNameField>()
            .Field("InRangeCursor", &WeaponMountConfig::InRangeCursor)
            .Field("OutOfRangeCursor", &WeaponMountConfig::OutOfRangeCursor)
            .Field("LaunchDelay", &WeaponMountConfig::LaunchDelay)
            .Field("KickDistance", &WeaponMountConfig::KickDistance)
            .Field("KickRecovery", &WeaponMountConfig::KickRecovery)
            .Field("NormalRelationMask", &WeaponMountConfig::NormalRelationMask)
            .Field("ForcedRelationMask", &WeaponMountConfig::ForcedRelationMask)
            .Field("RoundsPerShot", &WeaponMountConfig::RoundsPerShot)
            .Creatable();
    return info;
}

} // namespace Veltor::Common
