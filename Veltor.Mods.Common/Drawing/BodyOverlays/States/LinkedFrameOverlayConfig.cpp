/*
 * Builds the overlay component for an entity and yields its still picture for previews, where
 * there is no link and so the first frame stands in for the driven one. The type description makes
 * the sequence name configurable and declares the dependency on a sprite body, which the
 * component's constructor requires.
 */
#include "Veltor.Mods.Common/Drawing/BodyOverlays/States/LinkedFrameOverlayConfig.h"

#include "Veltor.Game/Entities/ConfigMarkers.h"
#include "Veltor.Mods.Common/Drawing/Bodies/SpriteBodyConfig.h"
#include "Veltor.Mods.Common/Drawing/BodyOverlays/States/LinkedFrameOverlay.h"
#include "Veltor.Mods.Common/Drawing/Previews/EntityPreviewValues.h"
#include "Veltor.Mods.Common/Drawing/Previews/PreviewSprites.h"

namespace Veltor::Common {

std::unique_ptr<Object> LinkedFrameOverlayConfig::Create(EntityInitContext& context) const {
    return std::make_unique<LinkedFrameOverlay>(context, *this);
}

// This is a coroutine: image and palette are held by value in its frame, but the context is a
// reference and the config is reached through this, so both must outlive the iteration. The facing
// is unnamed because the picture does not turn.
Generator<PreviewSprite>
LinkedFrameOverlayConfig::EnumeratePreviewSprites(const EntityPreviewValues& context, std::string image,
                                                  std::shared_ptr<const FacingFunction>,
                                                  std::shared_ptr<PaletteReference> palette) const {
    std::shared_ptr<SpriteAnimation> animation = MakePreviewAnimation(context, image, nullptr);
    // The frame has to be chosen before the next line gives the animation away.
    ShowPreviewVariantFirstFrame(*animation, context, Sequence);
    PreviewSprite sprite = PreviewSpriteAtBody(std::move(animation), std::move(palette));
    sprite.Depth = MakeFootprintPreviewDepth(context);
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
