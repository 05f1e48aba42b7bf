/*
 * Creates the overlay in the world and, separately, a still-to-be-placed sprite of it for entity
 * previews. The preview path uses only settings and preview values, with no entity or component,
 * so it repeats the choices of image, sequence, offset and palette that the component makes for
 * itself. The type description lists the settings and marks which of them name sequences.
 */
#include "Veltor.Mods.Common/Drawing/BodyOverlays/States/FacingOverlayConfig.h"

#include "Veltor.Mods.Common/Interfaces/LintMarkers/SequenceReferenceMarker.h"
#include "Veltor.Game/Entities/ConfigMarkers.h"
#include "Veltor.Mods.Common/Drawing/Bodies/SpriteBodyConfig.h"
#include "Veltor.Mods.Common/Drawing/BodyOverlays/States/FacingOverlay.h"
#include "Veltor.Mods.Common/Drawing/Previews/EntityPreviewValues.h"
#include "Veltor.Mods.Common/Drawing/Previews/PreviewSprites.h"
#include "Veltor.Mods.Common/Geometry/ModelFrameConfig.h"

namespace Veltor::Common {

std::unique_ptr<Object> FacingOverlayConfig::Create(EntityInitContext& context) const {
    return std::make_unique<FacingOverlay>(context, *this);
}

// This is a coroutine, so the image, facing and palette are taken by value and live in its frame.
// The context is only referred to, and it must outlive the enumeration, as must this config.
Generator<PreviewSprite> FacingOverlayConfig::EnumeratePreviewSprites(const EntityPreviewValues& context,
                                                                      std::string image,
                                                                      std::shared_ptr<const FacingFunction> facing,
                                                                      std::shared_ptr<PaletteReference> palette) const {
    // A preview has no running conditions, so an overlay that would not be enabled with no flags
    // set yields nothing.
    if (!EnabledWithNoFlags()) co_return;
    const ModelFrameConfig* frame = PreviewBodyFrame(context);
    // The offset and depth functions below need the body's model frame, so without one there is no
    // sprite either.
    if (frame == nullptr) co_return;
    PreviewSprite sprite;
    // The facing is shared with the animation here and moved away only in the offset step; moving
    // it at this point would leave that step with a null pointer.
    sprite.Animation = MakePreviewAnimation(context, PreviewImage(Image, std::move(image)), facing);
    sprite.Animation->SetDrawItemFlag(AnimationFlag);
    // Only the looping sequence is previewed; the intro is left out.
    PlayPreviewVariant(*sprite.Animation, context, Sequence);
    // One call returns both functions as a pair, which std::tie assigns to the sprite's two
    // members.
    std::tie(sprite.Offset, sprite.Depth) = MakeBodyOffsetFunctions(*frame, Offset, 0, std::move(facing));
    sprite.Palette = ConfiguredPreviewPalette(context, Palette, PaletteIsPlayerPalette, std::move(palette));
    co_yield std::move(sprite);
}

const TypeInfo& FacingOverlayConfig::StaticType() {
    using C = FacingOverlayConfig;
    // The sequence markers refer to settings by their text names, so these strings must stay the
    // same as those in the Field calls. Only the sprite body is marked as a dependency: the
    // component needs a model frame just for a non-zero offset.
    static const TypeInfo& info = TypeInfo::Describe<C>("FacingOverlayConfig")
                                      .Base<TwoConditionComponentConfig>()
                                      .Interface<PreviewSpriteSource>()
                                      .Marker(DependsOnConfig::Of<SpriteBodyConfig>())
                                      .Marker(SequenceReferenceMarker{"IntroSequence", "Image", false, false, 0, true})
                                      .Marker(SequenceReferenceMarker{"Sequence", "Image", false, false, 0, true})
                                      .Field("Image", &C::Image)
                                      .Field("IntroSequence", &C::IntroSequence)
                                      .Field("Sequence", &C::Sequence)
                                      .Field("Palette", &C::Palette)
                                      .Field("Offset", &C::Offset)
                                      .Field("PaletteIsPlayerPalette", &C::PaletteIsPlayerPalette)
                                      .Field("AnimationFlag", &C::AnimationFlag)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
