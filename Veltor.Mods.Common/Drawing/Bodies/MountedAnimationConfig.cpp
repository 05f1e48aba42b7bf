/*
 * Ties an animation to the rotating mount whose name equals MountName, checks that name when the
 * rules load, and makes both the live animation and a preview sprite. The rule check and the
 * preview share one name search over the kind's mount configs. In the preview the animation takes
 * its facing from the mount, while its position is the mount's pivot turned by the body's facing.
 * Offset and depth are functions worked out again at each call, the depth from the offset.
 */
#include "Veltor.Mods.Common/Drawing/Bodies/MountedAnimationConfig.h"

#include "Veltor.Game/Entities/ConfigMarkers.h"
#include "Veltor.Game/Simulation/EntityDescriptor.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Combat/Weapons/RotatingMountConfig.h"
#include "Veltor.Mods.Common/Combat/Weapons/WeaponMountConfig.h"
#include "Veltor.Mods.Common/Drawing/Bodies/DamageStateVariants.h"
#include "Veltor.Mods.Common/Drawing/Bodies/MountedAnimation.h"
#include "Veltor.Mods.Common/Drawing/Bodies/SpriteBodyConfig.h"
#include "Veltor.Mods.Common/Drawing/Previews/EntityPreviewValues.h"
#include "Veltor.Mods.Common/Drawing/Previews/PreviewSprites.h"
#include "Veltor.Mods.Common/Geometry/ModelFrameConfig.h"

#include <fmt/format.h>

#include <utility>

namespace Veltor::Common {

// Changing one default alone stops the build, so the two sides keep agreeing on the name.
static_assert(MountedAnimationConfig::DefaultMountName == RotatingMountConfig::DefaultMountName);

namespace {

// Names are compared exactly; of several mounts with the same name the first in the descriptor's
// order wins.
const RotatingMountConfig* MountConfigNamed(const EntityDescriptor& descriptor, std::string_view name) {
    for (const RotatingMountConfig* mount : descriptor.ConfigsOfType<RotatingMountConfig>())
        if (mount->MountName == name) return mount;
    return nullptr;
}

// The frame of a kind that configures none: the plain quarter turn.
const ModelFrameConfig& MountedPreviewFrame(const EntityDescriptor& descriptor) {
    // Static because the reference is used beyond this call: the preview's offset function still
    // reads the frame after the sprite is yielded.
    static const ModelFrameConfig plain;
    const ModelFrameConfig* frame = descriptor.GetConfigOrDefault<ModelFrameConfig>();
    return frame != nullptr ? *frame : plain;
}

} // namespace

void MountedAnimationConfig::RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) {
    // Checked once here rather than failing each entity of the kind later.
    if (owner.Descriptor != nullptr && MountConfigNamed(*owner.Descriptor, MountName) == nullptr)
        throw ContentError(fmt::format("{}: MountedAnimation.MountName '{}' names no RotatingMount of the kind.",
                                       owner.Name, MountName));
    // The base step is reached only by a config that passed the name check.
    ConditionalComponentConfig::RuleSetLoaded(rules, owner);
}

std::unique_ptr<Object> MountedAnimationConfig::Create(EntityInitContext& context) const {
    return std::make_unique<MountedAnimation>(context, *this);
}

// As a coroutine this holds context by reference, so the caller must keep it and this config alive
// while iterating; image, facing and palette are held by value.
Generator<PreviewSprite>
MountedAnimationConfig::EnumeratePreviewSprites(const EntityPreviewValues& context, std::string image,
                                                std::shared_ptr<const FacingFunction> facing,
                                                std::shared_ptr<PaletteReference> palette) const {
    if (!EnabledWithNoFlags()) co_return;
    const RotatingMountConfig* mount = MountConfigNamed(context.Descriptor(), MountName);
    if (mount == nullptr) co_return;
    const ModelFrameConfig& frame = MountedPreviewFrame(context.Descriptor());
    // The offset function calls facing without a null test, so a missing one is replaced first.
    if (facing == nullptr) facing = EntityPreviewValues::ZeroFacing();

    PreviewSprite sprite;
    auto mountFacing = std::make_shared<const FacingFunction>(
        RotatingMountConfig::WorldFacingFrom(context.Values().Values(), *mount, mount->RestFacing));
    sprite.Animation = MakePreviewAnimation(context, image, std::move(mountFacing));
    sprite.Animation->Play(PickDamageStateVariant(*sprite.Animation, context.DamageStateFromHealth(), Sequence));
    sprite.Palette = ConfiguredPreviewPalette(context, Palette, PaletteIsPlayerPalette, std::move(palette));

    // A negative count becomes 0: -1 gives 0, while 32 stays 32.
    const int32_t facings = frame.FacingCount > 0 ? frame.FacingCount : 0;
    // Shares ownership of facing but refers to frame and mount directly, so the descriptor's
    // configs must outlive the sprite.
    auto offset = std::make_shared<const PreviewSprite::OffsetFunction>([&frame, facings, facing, mount] {
        const IntRotation body = IntRotation::FromYaw(frame.QuantizeFacing((*facing)(), facings));
        return frame.LocalToWorld(mount->PivotOffset.Rotate(body));
    });
    // An offset with Y 200 and Z 300 gives 1 - 500 = -499; a zero offset gives 1. The lambda
    // copies the offset pointer, so the move into the sprite has to come after it.
    sprite.Depth = std::make_shared<const PreviewSprite::DepthFunction>([offset] {
        const Int3Offset world = (*offset)();
        return 1 - (world.Y + world.Z);
    });
    sprite.Offset = std::move(offset);
    co_yield std::move(sprite);
}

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
