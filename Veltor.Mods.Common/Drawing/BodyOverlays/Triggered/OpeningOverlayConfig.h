#pragma once

// The settings of an overlay that opens when its component is enabled
// (the opening sequence once, then the idle loop) and closes when it is
// disabled (the closing sequence, or the opening one backwards), with an
// optional shadow of a second image drawn on the ground below the entity
// while the component is enabled.
//
//     OpeningOverlay:
//         Image: hatch
//         OpeningSequence: open
//         IdleSequence: idle
//         ShadowImage: hatch-shadow
//         ShadowSequence: idle
//
// Without Image only the shadow is drawn; without ShadowImage no shadow.

#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Primitives/Int3Offset.h"
#include "Veltor.Game/Simulation/Components/ConditionalComponentConfig.h"
#include "Veltor.Mods.Common/Drawing/Previews/PreviewSpriteSource.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Veltor::Common {

class OpeningOverlayConfig : public ConditionalComponentConfig, public PreviewSpriteSource {
public:
    std::string Image;
    std::string OpeningSequence;
    std::string IdleSequence;
    // Empty: the opening sequence backwards.
    std::string ClosingSequence;
    std::string Palette;
    std::string ShadowImage;
    std::string ShadowSequence;
    bool PaletteIsPlayerPalette = true;
    Int3Offset Offset{0, 0, 384};
    ArgbColor ShadowColour{0x8C000000u};
    Int3Offset ShadowOffset{0, 128, 0};
    int32_t ShadowDepthOffset = 0;

    OpeningOverlayConfig();

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    // Nothing unless the overlay is enabled with no flags set and an image
    // and a sequence are given; else the opening sequence once, then the
    // idle loop, at
    // Offset turned by the preview's facing, in the palette named Palette
    // (the preview's own without one).
    Generator<PreviewSprite> EnumeratePreviewSprites(const EntityPreviewValues& context, std::string image,
                                                     std::shared_ptr<const FacingFunction> facing,
                                                     std::shared_ptr<PaletteReference> palette) const override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
