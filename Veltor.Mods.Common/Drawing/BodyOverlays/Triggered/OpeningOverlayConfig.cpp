/*
 * Creates the opening overlay, describes its settings and produces its preview from preview values
 * instead of a live entity. The preview is a coroutine that yields at most one sprite: it starts
 * the same chain of opening and idle sequences as the component, then adds an offset and a depth
 * computed from a model frame and the preview's facing, and last a palette. The closing sequence
 * and the shadow take no part in it.
 */
#include "Veltor.Mods.Common/Drawing/BodyOverlays/Triggered/OpeningOverlayConfig.h"

#include "Veltor.Mods.Common/Interfaces/LintMarkers/SequenceReferenceMarker.h"
#include "Veltor.Game/Entities/ConfigMarkers.h"
#include "Veltor.Mods.Common/Drawing/Bodies/SpriteBodyConfig.h"
#include "Veltor.Mods.Common/Drawing/BodyOverlays/Triggered/OpeningOverlay.h"
#include "Veltor.Mods.Common/Drawing/Previews/EntityPreviewValues.h"
#include "Veltor.Mods.Common/Drawing/Previews/PreviewSprites.h"
#include "Veltor.Mods.Common/Geometry/ModelFrameConfig.h"

#include <optional>

namespace Veltor::Common {

namespace {

// The frame of a kind that configures none: the plain quarter turn.
const ModelFrameConfig& DefaultModelFrame() {
    // Built once, on first use, and kept to the end of the program, so the returned reference
    // stays valid for callers that hold on to it.
    static const ModelFrameConfig frame;
    return frame;
}

} // namespace

// Since PaletteIsPlayerPalette starts as true, this default serves as the base name to which the
// owner's name is added when the component draws its shadow.
OpeningOverlayConfig::OpeningOverlayConfig() : Palette(SpriteBodyConfig::DefaultPlayerPalette) {}

std::unique_ptr<Object> OpeningOverlayConfig::Create(EntityInitContext& context) const {
    return std::make_unique<OpeningOverlay>(context, *this);
}

// As a coroutine this keeps context by reference and reads the settings through this, so both must
// stay alive until the generator has finished; the other parameters are held by value.
Generator<PreviewSprite>
OpeningOverlayConfig::EnumeratePreviewSprites(const EntityPreviewValues& context, std::string image,
                                              std::shared_ptr<const FacingFunction> facing,
                                              std::shared_ptr<PaletteReference> palette) const {
    // Without either sequence the animation would have nothing to show.
    if (!EnabledWithNoFlags() || image.empty() || (OpeningSequence.empty() && IdleSequence.empty())) co_return;
    PreviewSprite sprite;
    // The animation keeps one facing; only its offset turns with the preview.
    sprite.Animation = MakePreviewAnimation(context, image, nullptr);
    // The callback below is handed to the animation itself. Capturing a shared pointer there would
    // let the animation own itself and never be freed, so it captures a weak one and locks it when
    // called.
    std::weak_ptr<SpriteAnimation> animation = sprite.Animation;
    // Copied so that the callback does not reach back into these settings, which may be gone when
    // the opening sequence ends.
    const std::string idle = IdleSequence;
    // As the overlay opens: without an opening sequence straight to the loop.
    if (!OpeningSequence.empty())
        sprite.Animation->PlayThen(OpeningSequence, [animation, idle] {
            // If the animation is gone or no idle sequence is given, the callback does nothing.
            if (std::shared_ptr<SpriteAnimation> shown = animation.lock(); shown != nullptr && !idle.empty())
                shown->PlayRepeating(idle);
        });
    else if (!idle.empty())
        sprite.Animation->PlayRepeating(idle);
    // May be null when the previewed kind configures no model frame; DefaultModelFrame then stands
    // in, so the offset can still be turned.
    const ModelFrameConfig* frame = PreviewBodyFrame(context);
    auto [offset, depth] =
        MakeBodyOffsetFunctions(frame != nullptr ? *frame : DefaultModelFrame(), Offset, 0, std::move(facing));
    sprite.Offset = std::move(offset);
    sprite.Depth = std::move(depth);
    std::optional<std::string> name;
    // An empty setting becomes no value rather than an empty name, and the palette passed by the
    // caller goes along for that case.
    if (!Palette.empty()) name = Palette;
    sprite.Palette = PreviewPalette(context, name, std::move(palette));
    co_yield std::move(sprite);
}

const TypeInfo& OpeningOverlayConfig::StaticType() {
    using C = OpeningOverlayConfig;
    // The sequence markers refer to fields by text, pairing the opening, idle and closing
    // sequences with Image and ShadowSequence with ShadowImage. Renaming one of these keys means
    // changing it in both its marker and its Field entry.
    static const TypeInfo& info = TypeInfo::Describe<C>("OpeningOverlayConfig")
                                      .Base<ConditionalComponentConfig>()
                                      .Interface<PreviewSpriteSource>()
                                      .Marker(DependsOnConfig::Of<SpriteBodyConfig>())
                                      .Marker(SequenceReferenceMarker{"OpeningSequence", "Image", false, true})
                                      .Marker(SequenceReferenceMarker{"IdleSequence", "Image", false, true})
                                      .Marker(SequenceReferenceMarker{"ClosingSequence", "Image", false, true})
                                      .Marker(SequenceReferenceMarker{"ShadowSequence", "ShadowImage", false, true})
                                      .Field("Image", &C::Image)
                                      .Field("OpeningSequence", &C::OpeningSequence)
                                      .Field("IdleSequence", &C::IdleSequence)
                                      .Field("ClosingSequence", &C::ClosingSequence)
                                      .Field("Palette", &C::Palette)
                                      .Field("ShadowImage", &C::ShadowImage)
                                      .Field("ShadowSequence", &C::ShadowSequence)
                                      .Field("PaletteIsPlayerPalette", &C::PaletteIsPlayerPalette)
                                      .Field("Offset", &C::Offset)
                                      .Field("ShadowColour", &C::ShadowColour)
                                      .Field("ShadowOffset", &C::ShadowOffset)
                                      .Field("ShadowDepthOffset", &C::ShadowDepthOffset)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
