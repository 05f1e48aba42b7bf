/*
 * Checks the settings of a mount overlay when the rules load, creates the component, and supplies
 * the matching sprite for previews. The load check and the preview both go from the weapon's name
 * to its settings and from there to the rotating mount it names. They differ on a miss: loading
 * throws an error that names the kind, while the preview just yields nothing.
 */
#include "Veltor.Mods.Common/Drawing/BodyOverlays/Weapons/WeaponMountOverlayConfig.h"

#include "Veltor.Game/Entities/ConfigMarkers.h"
#include "Veltor.Game/Entities/RuleSetLoadedHook.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Combat/Weapons/RotatingMountConfig.h"
#include "Veltor.Mods.Common/Combat/Weapons/WeaponMountConfig.h"
#include "Veltor.Mods.Common/Drawing/Bodies/Motion/MountPreviewSprite.h"
#include "Veltor.Mods.Common/Drawing/Bodies/SpriteBodyConfig.h"
#include "Veltor.Mods.Common/Drawing/BodyOverlays/Weapons/WeaponMountOverlay.h"
#include "Veltor.Mods.Common/Drawing/Previews/EntityPreviewValues.h"

#include <fmt/format.h>

#include <utility>

namespace Veltor::Common {

namespace {

// Takes the first match, as the component's own search does, and returns null when there is none
// so that each caller can choose between an error and silence.
const WeaponMountConfig* OverlayWeaponNamed(const EntityDescriptor& descriptor, std::string_view name) {
    for (const WeaponMountConfig* candidate : descriptor.ConfigsOfType<WeaponMountConfig>())
        if (candidate->WeaponName == name) return candidate;
    return nullptr;
}

} // namespace

// With no descriptor there is no kind to check against, so only the base class's handling runs. A
// failed check throws before the base is reached.
void WeaponMountOverlayConfig::RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) {
    // Checked once here rather than failing each entity of the kind later.
    if (owner.Descriptor != nullptr) {
        const WeaponMountConfig* weapon = OverlayWeaponNamed(*owner.Descriptor, WeaponName);
        if (weapon == nullptr)
            throw ContentError(fmt::format("{}: WeaponMountOverlay.WeaponName '{}' names no weapon of the kind.",
                                           owner.Name, WeaponName));
        // The mount's name comes from the weapon's settings, not from this overlay's, so a wrong
        // TurretName on the weapon surfaces here too.
        if (RotatingMountConfigNamed(*owner.Descriptor, weapon->TurretName) == nullptr)
            throw ContentError(fmt::format("{}: the weapon '{}' of WeaponMountOverlay is on the mount '{}', which is "
                                           "no RotatingMount of the kind.",
                                           owner.Name, WeaponName, weapon->TurretName));
    }
    ConditionalComponentConfig::RuleSetLoaded(rules, owner);
}

std::unique_ptr<Object> WeaponMountOverlayConfig::Create(EntityInitContext& context) const {
    return std::make_unique<WeaponMountOverlay>(context, *this);
}

// A coroutine: image, facing and palette are taken by value and live in its frame, but context and
// these settings are only referred to, so both must outlive the generator.
Generator<PreviewSprite>
WeaponMountOverlayConfig::EnumeratePreviewSprites(const EntityPreviewValues& context, std::string image,
                                                  std::shared_ptr<const FacingFunction> facing,
                                                  std::shared_ptr<PaletteReference> palette) const {
    if (!EnabledWithNoFlags()) co_return;
    const WeaponMountConfig* weapon = OverlayWeaponNamed(context.Descriptor(), WeaponName);
    if (weapon == nullptr) co_return;
    const RotatingMountConfig* mount = RotatingMountConfigNamed(context.Descriptor(), weapon->TurretName);
    if (mount == nullptr) co_return;
    // Yields a single sprite, which is why facing and palette can be moved into it.
    co_yield MakeMountPreviewSprite(context, image, *mount, Sequence, true, std::move(facing), std::move(palette),
                                    Offset);
}

const TypeInfo& WeaponMountOverlayConfig::StaticType() {
    using C = WeaponMountOverlayConfig;
    // The sprite body marker matches the component's constructor, which needs a body to add its
    // animation to.
    static const TypeInfo& info = TypeInfo::Describe<C>("WeaponMountOverlayConfig")
                                      .Base<ConditionalComponentConfig>()
                                      .Interface<PreviewSpriteSource>()
                                      .Marker(DependsOnConfig::Of<SpriteBodyConfig>())
                                      .Field("Sequence", &C::Sequence)
                                      .Field("WeaponName", &C::WeaponName)
                                      .Field("Offset", &C::Offset)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
