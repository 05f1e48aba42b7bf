/*
 * Builds the overlay component from its settings and yields one preview sprite for it, so a
 * preview can draw the overlay without a live entity. The type description adds the dependency on
 * the body sprite's config.
 */
#include "Veltor.Mods.Common/Rendering/LinkedFrameOverlayConfig.h"

#include "Veltor.Game/Entities/ConfigMarkers.h"
#include "Veltor.Mods.Common/Rendering/DamageStateVariants.h"
#include "Veltor.Mods.Common/Rendering/EntityAnimations.h"
#include "Veltor.Mods.Common/Rendering/EntityPreviewValues.h"
#include "Veltor.Mods.Common/Rendering/LinkedFrameOverlay.h"
#include "Veltor.Mods.Common/Rendering/PreviewSprites.h"
#include "Veltor.Mods.Common/Rendering/SpriteBodyConfig.h"

namespace Veltor::Common {

std::unique_ptr<Object> LinkedFrameOverlayConfig::Create(EntityInitContext& context) const {
    return std::make_unique<LinkedFrameOverlay>(context, *this);
}

// A coroutine: image and palette are taken by value and live in its frame, but context is a
// reference and must outlive the generator. The facing is ignored, hence the null handed to the
// animation.
Generator<PreviewSprite> LinkedFrameOverlayConfig::EnumeratePreviewSprites(
    const EntityPreviewValues& context, std::string image, std::shared_ptr<const FacingFunction>,
    std::shared_ptr<PaletteReference> palette) const {
    PreviewSprite sprite;
    sprite.Animation = MakePreviewAnimation(context, image, nullptr);
    // The configured sequence is only the base name; the preview's health picks which damage
    // variant of it plays.
    sprite.Animation->PlayFetchIndex(
        PickDamageStateVariant(*sprite.Animation, context.DamageStateFromHealth(), Sequence), FrameZero());
    sprite.Offset = PreviewSprite::ZeroOffset();
    sprite.Depth = MakeFootprintPreviewDepth(context);
    sprite.Palette = std::move(palette);
    co_yield std::move(sprite);
}

const TypeInfo& LinkedFrameOverlayConfig::StaticType() {
    using C = LinkedFrameOverlayConfig;
    static const TypeInfo& info = TypeInfo::Describe<C>("LinkedFrameOverlayConfig")
                                      .Base<ConditionalComponentConfig>()
                                      .Interface<PreviewSpriteSource>()
                                      .Marker(DependsOnConfig::Of<SpriteBodyConfig>())
                                      .Field("Sequence", &C::Sequence)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
