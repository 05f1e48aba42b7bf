/*
 * Draws the overlay in previews and creates the component that draws it for a live entity.
 * EnumeratePreviewSprites is a coroutine that first rules out the cases with nothing to draw, then
 * resolves palette and placement once, and yields one sprite per cell as the caller advances.
 * PreviewInits and SuppressesPreview are two ends of one signal: the live component adds the
 * marker to a preview's values, and its presence ends the enumeration before a sprite is made.
 */
#include "Veltor.Mods.Tesk/Drawing/FootprintOverlayComponentConfig.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/Data/LocationInit.h"
#include "Veltor.Mods.Common/Drawing/Previews/EntityPreviewValues.h"
#include "Veltor.Mods.Common/Drawing/Previews/PreviewSprites.h"
#include "Veltor.Mods.Common/Footprints/FootprintCells.h"
#include "Veltor.Mods.Common/Footprints/FootprintComponentConfig.h"
#include "Veltor.Mods.Tesk/Drawing/FootprintOverlayCell.h"
#include "Veltor.Mods.Tesk/Drawing/FootprintOverlayComponent.h"
#include "Veltor.Mods.Tesk/Drawing/FootprintOverlayShown.h"

#include <optional>
#include <utility>

namespace Veltor::Tesk {

std::vector<std::shared_ptr<Object>> FootprintOverlayComponentConfig::PreviewInits() const {
    return {std::make_shared<FootprintOverlayShown>()};
}

bool FootprintOverlayComponentConfig::SuppressesPreview(const Common::EntityPreviewValues& context) {
    // Only the marker's presence counts; it has no content to compare.
    return context.Contains<FootprintOverlayShown>();
}

// The body runs while the result is walked, so this configuration and the context, taken by
// reference, must outlive the walk. The image and palette are taken by value and live in the
// coroutine. The facing argument is unused.
Generator<Common::PreviewSprite>
FootprintOverlayComponentConfig::EnumeratePreviewSprites(const Common::EntityPreviewValues& context, std::string image,
                                                         std::shared_ptr<const FacingFunction>,
                                                         std::shared_ptr<PaletteReference> palette) const {
    if (SuppressesPreview(context)) co_return;
    const auto* footprint = context.Descriptor().GetConfigOrDefault<Common::FootprintComponentConfig>();
    if (footprint == nullptr) co_return;
    std::optional<std::string> paletteName;
    if (!FootprintPalette.empty()) paletteName = FootprintPalette;
    // One palette is resolved for the whole walk and shared by its sprites.
    const std::shared_ptr<PaletteReference> drawn = Common::PreviewPalette(context, paletteName, std::move(palette));
    const Int3Offset centreOffset = Common::FootprintCentreOffset(*footprint, context.World());
    // Read only after the footprint check, so a kind without a footprint needs no location value.
    const PackedCell location = context.Get<Common::LocationInit>().Value();
    const GridMap& map = *context.World().Map();
    const std::vector<CellOffset> cells =
        FootprintOverlayCellOffsets(footprint->PatternSize.X, footprint->PatternSize.Y, SingleRow);
    for (size_t i = 0; i < cells.size(); ++i) {
        const PackedCell cell = location + cells[i];
        // Each cell needs its own animation, as the frame callback set on it below answers for one
        // cell.
        std::shared_ptr<SpriteAnimation> animation = Common::MakePreviewAnimation(context, image, nullptr);
        // The index counts along the rows: in a footprint 3 wide, the second cell of the second
        // drawn row has index 1 * 3 + 1 = 4 and shows frame 4.
        const FootprintOverlayCell drawnCell{static_cast<int32_t>(i),
                                             (map.CellCentre(cell) - map.CellCentre(location)) + centreOffset};
        animation->PlayFetchIndex(FootprintCellSequence(map, cell, *animation, FootprintSequence),
                                  [drawnCell] { return FrameIndexOf(drawnCell); });
        Common::PreviewSprite sprite;
        sprite.Animation = std::move(animation);
        // The offset and depth functions copy the cell, so they stay valid after this iteration's
        // locals are gone.
        sprite.Offset =
            std::make_shared<const Common::PreviewSprite::OffsetFunction>([drawnCell] { return OffsetOf(drawnCell); });
        sprite.Depth = std::make_shared<const Common::PreviewSprite::DepthFunction>(
            [drawnCell, centreOffset] { return DepthOf(drawnCell, centreOffset); });
        sprite.Palette = drawn;
        co_yield sprite;
    }
}

std::unique_ptr<Object> FootprintOverlayComponentConfig::Create(EntityInitContext& context) const {
    return std::make_unique<FootprintOverlayComponent>(context, *this);
}

const TypeInfo& FootprintOverlayComponentConfig::StaticType() {
    using C = FootprintOverlayComponentConfig;
    static const TypeInfo& info = TypeInfo::Describe<C>("FootprintOverlayComponentConfig")
                                      .Base<ComponentConfig>()
                                      .Interface<Common::PreviewSpriteSource>()
                                      .Field("FootprintSequence", &C::FootprintSequence)
                                      .Field("FootprintPalette", &C::FootprintPalette)
                                      .Field("SingleRow", &C::SingleRow)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Tesk
