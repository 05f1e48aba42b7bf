#pragma once

// The settings of an overlay that shows how full the owner's resource
// storage is by the frame of its sequence (the first frame empty, the last
// full), drawn over the body. The condition shows it.
//
//     StorageFillOverlay:
//         Sequence: fill
//         Palette: player
//         PaletteIsPlayerPalette: true

#include "Veltor.Game/Simulation/Components/ConditionalComponentConfig.h"
#include "Veltor.Mods.Common/Drawing/Previews/PreviewSpriteSource.h"

#include <memory>
#include <string>
#include <string_view>

namespace Veltor::Common {

class StorageFillOverlayConfig : public ConditionalComponentConfig, public PreviewSpriteSource {
public:
    static constexpr std::string_view DefaultSequence = "fill";
    // The precision of the frame formula.
    static constexpr int32_t FillScale = 10;

    std::string Sequence{DefaultSequence};
    // Empty: the sprite body chooses.
    std::string Palette;
    bool PaletteIsPlayerPalette = false;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    // Nothing when disabled with no flags set; else the first frame of the
    // sequence's variant for the preview's health, in the preview's palette.
    Generator<PreviewSprite> EnumeratePreviewSprites(const EntityPreviewValues& context, std::string image,
                                                     std::shared_ptr<const FacingFunction> facing,
                                                     std::shared_ptr<PaletteReference> palette) const override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
