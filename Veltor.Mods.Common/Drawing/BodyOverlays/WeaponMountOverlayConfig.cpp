/*
 * Checks at load time that the overlay's weapon exists on the kind and sits on one of its rotating
 * mounts, then creates the overlay. The two checks form a chain: WeaponName finds the weapon's
 * config, and that config's TurretName must match a mount's MountName. A break in either link
 * stops the rules from loading with an error that names the kind.
 */
#include "Veltor.Mods.Common/Drawing/BodyOverlays/WeaponMountOverlayConfig.h"

#include "Veltor.Game/Entities/ConfigMarkers.h"
#include "Veltor.Game/Entities/RuleSetLoadedHook.h"
#include "Veltor.Game/Simulation/EntityDescriptor.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Combat/Weapons/RotatingMountConfig.h"
#include "Veltor.Mods.Common/Combat/Weapons/WeaponMountConfig.h"
#include "Veltor.Mods.Common/Drawing/Bodies/SpriteBodyConfig.h"
#include "Veltor.Mods.Common/Drawing/BodyOverlays/WeaponMountOverlay.h"

#include <fmt/format.h>

namespace Veltor::Common {

void WeaponMountOverlayConfig::RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) {
    // Checked once here rather than failing each entity of the kind later.
    if (owner.Descriptor != nullptr) {
        // An owner without a descriptor has no configs to search, so both checks are skipped for
        // it.
        const WeaponMountConfig* weapon = nullptr;
        // The first weapon config with the name wins; a later one with the same name is not looked
        // at.
        for (const WeaponMountConfig* candidate : owner.Descriptor->ConfigsOfType<WeaponMountConfig>())
            if (candidate->WeaponName == WeaponName) {
                weapon = candidate;
                break;
            }
        // Must come before the mount search, which reads the weapon's TurretName.
        if (weapon == nullptr)
            throw ContentError(fmt::format("{}: WeaponMountOverlay.WeaponName '{}' names no weapon of the kind.",
                                           owner.Name, WeaponName));
        // One matching mount is enough. A kind with no rotating mount leaves this false and fails.
        bool mounted = false;
        for (const RotatingMountConfig* mount : owner.Descriptor->ConfigsOfType<RotatingMountConfig>())
            mounted = mounted || mount->MountName == weapon->TurretName;
        if (!mounted)
            throw ContentError(fmt::format("{}: the weapon '{}' of WeaponMountOverlay is on the mount '{}', which is "
                                           "no RotatingMount of the kind.",
                                           owner.Name, WeaponName, weapon->TurretName));
    }
    // The base's own load step runs for owners without a descriptor too, but not after a failed
    // check.
    ConditionalComponentConfig::RuleSetLoaded(rules, owner);
}

std::unique_ptr<Object> WeaponMountOverlayConfig::Create(EntityInitContext& context) const {
    return std::make_unique<WeaponMountOverlay>(context, *this);
}

const TypeInfo& WeaponMountOverlayConfig::StaticType() {
    using C = WeaponMountOverlayConfig;
    static const TypeInfo& info = TypeInfo::Describe<C>("WeaponMountOverlayConfig")
                                      .Base<ConditionalComponentConfig>()
                                      .Marker(DependsOnConfig::Of<SpriteBodyConfig>())
                                      .Field("Sequence", &C::Sequence)
                                      .Field("WeaponName", &C::WeaponName)
                                      .Field("Offset", &C::Offset)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
