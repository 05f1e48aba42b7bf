#pragma once

// Animations drawn under the bottom rows of a building's footprint, one per
// cell, each cell showing its own frame of one sequence, with the sequence's
// variant for the cell's terrain type where the image has one.
//
//     FootprintOverlayComponent:
//         FootprintSequence: bib
//         SingleRow: true

#include "Veltor.Game/Entities/ComponentConfig.h"
#include "Veltor.Mods.Common/Drawing/Previews/PreviewSpriteSource.h"

#include <memory>
#include <string>
#include <vector>

namespace Veltor::Tesk {

class FootprintOverlayComponentConfig : public ComponentConfig, public Common::PreviewSpriteSource {
public:
    static constexpr const char* DefaultSequence = "bib";

    std::string FootprintSequence = DefaultSequence;
    // The palette of the preview's animations; empty: the preview's own.
    std::string FootprintPalette;
    // Only the bottom row of the footprint; otherwise the bottom two.
    bool SingleRow = false;

    // One animation per drawn cell, in row order, built as the consumer asks
    // for it. The cell's frame is its index; the location value places it.
    // Nothing when the kind has no footprint, or when the preview values say
    // the overlay is drawn already (SuppressesPreview).
    Generator<Common::PreviewSprite> EnumeratePreviewSprites(const Common::EntityPreviewValues& context,
                                                             std::string image,
                                                             std::shared_ptr<const FacingFunction> facing,
                                                             std::shared_ptr<PaletteReference> palette) const override;

    // The values a preview of a live entity with this overlay is made with:
    // one new FootprintOverlayShown.
    std::vector<std::shared_ptr<Object>> PreviewInits() const;
    // Whether the preview values carry the overlay's marker.
    static bool SuppressesPreview(const Common::EntityPreviewValues& context);

    // ArgumentError without a sprite body before it.
    std::unique_ptr<Object> Create(EntityInitContext& context) const override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Tesk
