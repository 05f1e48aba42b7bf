/*
 * Checks the mount name when the rules load, creates the component for each entity, and yields at
 * most one sprite for a preview. The load check and the preview both find the mount through
 * RotatingMountConfigNamed, so they agree on which mount a name means.
 */
#include "Veltor.Mods.Common/Drawing/Bodies/Motion/MountedAnimationConfig.h"

#include "Veltor.Game/Entities/ConfigMarkers.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Combat/Weapons/RotatingMountConfig.h"
#include "Veltor.Mods.Common/Combat/Weapons/WeaponMountConfig.h"
#include "Veltor.Mods.Common/Drawing/Bodies/Motion/MountPreviewSprite.h"
#include "Veltor.Mods.Common/Drawing/Bodies/Motion/MountedAnimation.h"
#include "Veltor.Mods.Common/Drawing/Bodies/SpriteBodyConfig.h"
#include "Veltor.Mods.Common/Drawing/Previews/EntityPreviewValues.h"
#include "Veltor.Mods.Common/Drawing/Previews/PreviewSprites.h"

#include <fmt/format.h>

#include <utility>

namespace Veltor::Common {

// The header states the default name separately from RotatingMountConfig. If only one of them
// changed, a mount and an animation both left at their defaults would no longer match; the build
// stops here instead.
static_assert(MountedAnimationConfig::DefaultMountName == RotatingMountConfig::DefaultMountName);

// Without a descriptor there is no kind to search, so the mount check is skipped and only the base
// hook runs.
void MountedAnimationConfig::RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) {
    // Checked once here rather than failing each entity of the kind later.
    if (owner.Descriptor != nullptr && RotatingMountConfigNamed(*owner.Descriptor, MountName) == nullptr)
        throw ContentError(fmt::format("{}: MountedAnimation.MountName '{}' names no RotatingMount of the kind.",
                                       owner.Name, MountName));
    ConditionalComponentConfig::RuleSetLoaded(rules, owner);
}

std::unique_ptr<Object> MountedAnimationConfig::Create(EntityInitContext& context) const {
    return std::make_unique<MountedAnimation>(context, *this);
}

// A coroutine: image, facing and palette are its own copies, but context is held by reference and
// must outlive the iteration.
Generator<PreviewSprite>
MountedAnimationConfig::EnumeratePreviewSprites(const EntityPreviewValues& context, std::string image,
                                                std::shared_ptr<const FacingFunction> facing,
                                                std::shared_ptr<PaletteReference> palette) const {
    if (!EnabledWithNoFlags()) co_return;
    const RotatingMountConfig* mount = RotatingMountConfigNamed(context.Descriptor(), MountName);
    if (mount == nullptr) co_return;
    // The zero offset puts the sprite right at the mount's pivot; ApplyRecoil plays no part in a
    // preview.
    co_yield MakeMountPreviewSprite(
        context, image, *mount, Sequence, false, std::move(facing),
        ConfiguredPreviewPalette(context, Palette, PaletteIsPlayerPalette, std::move(palette)), Int3Offset());
}

// The sprite body and the mount are dependencies because the component's constructor throws
// without them. Weapons are only ordered before it: a kind with none still works, but weapons made
// later would be left out of the recoil sum.
const TypeInfo& MountedAnimationConfig::StaticType() {
    using C = MountedAnimationConfig;
    // The mount and the weapons on it are looked up when the animation is
    // made.
    static const TypeInfo& info = TypeInfo::Describe<C>("MountedAnimationConfig")
                                      .Base<ConditionalComponentConfig>()
                                      .Interface<PreviewSpriteSource>()
                                      .Marker(DependsOnConfig::Of<SpriteBodyConfig>())
                                      .Marker(DependsOnConfig::Of<RotatingMountConfig>())
                                      .Marker(OrderAfterConfig::Of<WeaponMountConfig>())
                                      .Field("Sequence", &C::Sequence)
                                      .Field("Palette", &C::Palette)
                                      .Field("MountName", &C::MountName)
                                      .Field("PaletteIsPlayerPalette", &C::PaletteIsPlayerPalette)
                                      .Field("ApplyRecoil", &C::ApplyRecoil)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
