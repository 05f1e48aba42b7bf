/*
 * Assembles the preview sprite of a weapon mount: an animation in the mount's own facing, plus
 * functions that compute its offset and depth on demand. The body's facing moves the mount's
 * pivot, while the mount's facing turns the picture and any extra offset on it. Because these
 * functions run after the call returns, what they capture must still be alive then.
 */
#include "Veltor.Mods.Common/Drawing/Bodies/Motion/MountPreviewSprite.h"

#include "Veltor.Game/Presentation/SpriteAnimation.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Mods.Common/Combat/Weapons/RotatingMountConfig.h"
#include "Veltor.Mods.Common/Drawing/Bodies/DamageStateVariants.h"
#include "Veltor.Mods.Common/Drawing/Previews/EntityPreviewValues.h"
#include "Veltor.Mods.Common/Drawing/Previews/PreviewSprites.h"
#include "Veltor.Mods.Common/Geometry/ModelFrameConfig.h"

#include <utility>

namespace Veltor::Common {

namespace {

// The frame of a kind that configures none: the plain quarter turn.
const ModelFrameConfig& MountPreviewFrame(const EntityDescriptor& descriptor) {
    // Static because a reference to it is returned and later held by the offset function.
    static const ModelFrameConfig plain;
    const ModelFrameConfig* frame = descriptor.GetConfigOrDefault<ModelFrameConfig>();
    return frame != nullptr ? *frame : plain;
}

} // namespace

const RotatingMountConfig* RotatingMountConfigNamed(const EntityDescriptor& descriptor, std::string_view name) {
    // The first mount with the name wins; an unknown name gives null, which the caller has to
    // handle.
    for (const RotatingMountConfig* mount : descriptor.ConfigsOfType<RotatingMountConfig>())
        if (mount->MountName == name) return mount;
    return nullptr;
}

PreviewSprite MakeMountPreviewSprite(const EntityPreviewValues& context, const std::string& image,
                                     const RotatingMountConfig& mount, std::string_view sequence, bool looping,
                                     std::shared_ptr<const PreviewSpriteSource::FacingFunction> facing,
                                     std::shared_ptr<PaletteReference> palette, Int3Offset offsetOnMount) {
    const ModelFrameConfig& frame = MountPreviewFrame(context.Descriptor());
    // The offset function calls the facing without a check, so a null one is replaced here.
    if (facing == nullptr) facing = EntityPreviewValues::ZeroFacing();

    PreviewSprite sprite;
    // Shared by the animation and the offset function, so the picture and its position turn
    // together.
    auto mountFacing = std::make_shared<const PreviewSpriteSource::FacingFunction>(
        RotatingMountConfig::WorldFacingFrom(context.Values().Values(), mount, mount.RestFacing));
    sprite.Animation = MakePreviewAnimation(context, image, mountFacing);
    // The variant is picked from the animation itself, so the animation has to exist first.
    const std::string variant = PickDamageStateVariant(*sprite.Animation, context.DamageStateFromHealth(), sequence);
    if (looping)
        sprite.Animation->PlayRepeating(variant);
    else
        sprite.Animation->Play(variant);
    sprite.Palette = std::move(palette);

    // Negative counts are treated as 0 before they reach QuantizeFacing.
    const int32_t facings = frame.FacingCount > 0 ? frame.FacingCount : 0;
    const RotatingMountConfig* pivot = &mount;
    // The frame and the mount are captured by address, so the descriptor's configs must outlive
    // the sprite; the facings are shared pointers and keep themselves alive.
    auto offset = std::make_shared<const PreviewSprite::OffsetFunction>(
        [&frame, facings, facing, pivot, mountFacing, offsetOnMount] {
            const IntRotation body = IntRotation::FromYaw(frame.QuantizeFacing((*facing)(), facings));
            // Rotated by the mount's facing alone, then added to a pivot rotated by the body's
            // quantized facing. Swapping the two rotations would detach the picture from its
            // mount.
            const Int3Offset onMount = offsetOnMount.Rotate(IntRotation::FromYaw((*mountFacing)()));
            return frame.LocalToWorld(pivot->PivotOffset.Rotate(body) + onMount);
        });
    sprite.Depth = std::make_shared<const PreviewSprite::DepthFunction>([offset] {
        const Int3Offset world = (*offset)();
        // A world offset with Y 200 and Z 100 gives a depth of -299.
        return 1 - (world.Y + world.Z);
    });
    // Moved only now, after the depth function has taken its own copy of the pointer.
    sprite.Offset = std::move(offset);
    return sprite;
}

} // namespace Veltor::Common
