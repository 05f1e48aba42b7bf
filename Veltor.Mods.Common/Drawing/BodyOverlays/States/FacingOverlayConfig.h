#pragma once

// The settings of an overlay that loops one sequence over an entity's body,
// turning with the entity and sitting at an offset in the entity's own
// frame: an intro once at the start, then the loop, both in the variant of
// the entity's damage state. The first condition shows the overlay, the
// second freezes it.
//
//     FacingOverlay@lights:
//         IntroSequence: lights-on
//         Sequence: lights
//         Offset: 128,0,64
//         Palette: effect

#include "Veltor.Game/Primitives/Int3Offset.h"
#include "Veltor.Mods.Common/Drawing/Previews/PreviewSpriteSource.h"
#include "Veltor.Mods.Common/Interfaces/TwoConditionComponentConfig.h"

#include <memory>
#include <string>
#include <string_view>

namespace Veltor::Common {

class FacingOverlayConfig : public TwoConditionComponentConfig, public PreviewSpriteSource {
public:
    static constexpr std::string_view DefaultSequence = "idle-overlay";

    // Empty: the entity's body image.
    std::string Image;
    // Empty: no intro.
    std::string IntroSequence;
    std::string Sequence{DefaultSequence};
    // Empty: the sprite body chooses.
    std::string Palette;
    Int3Offset Offset{};
    bool PaletteIsPlayerPalette = false;
    // Copied onto the animation's draw items.
    bool AnimationFlag = false;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    // Nothing when disabled with no flags set or when the kind has no model
    // frame; else the loop's variant for the preview's health, turned by the
    // preview's facing, at the offset turned by that facing (not quantised).
    Generator<PreviewSprite> EnumeratePreviewSprites(const EntityPreviewValues& context, std::string image,
                                                     std::shared_ptr<const FacingFunction> facing,
                                                     std::shared_ptr<PaletteReference> palette) const override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
