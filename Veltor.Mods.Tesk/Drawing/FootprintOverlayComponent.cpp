/*
 * Builds the live overlay entirely in the constructor: it finds the sprite body, lists the cells
 * to draw and hands the body one placed animation per cell. Frame, offset, depth and terrain
 * variant are settled there and not updated later. ModifyPreviewInits puts a marker into the
 * preview values, and the configuration's preview code leaves the overlay out when it finds that
 * marker.
 */
#include "Veltor.Mods.Tesk/Drawing/FootprintOverlayComponent.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Types/TypeIndexedSet.h"
#include "Veltor.Mods.Common/Data/LocationInit.h"
#include "Veltor.Mods.Common/Drawing/Bodies/EntityAnimations.h"
#include "Veltor.Mods.Common/Drawing/Bodies/SpriteBody.h"
#include "Veltor.Mods.Common/Drawing/Bodies/SpriteBodyLookups.h"
#include "Veltor.Mods.Common/Footprints/FootprintCells.h"
#include "Veltor.Mods.Common/Footprints/FootprintComponentConfig.h"
#include "Veltor.Mods.Tesk/Drawing/FootprintOverlayComponentConfig.h"

#include <optional>
#include <string>
#include <string_view>

namespace Veltor::Tesk {

FootprintOverlayComponent::FootprintOverlayComponent(EntityInitContext& init,
                                                     const FootprintOverlayComponentConfig& config)
    : config_(&config) {
    constexpr std::string_view what = "footprint overlay";
    const SimEntity& entity = init.Entity();
    // Both checks run before the footprint is looked up, so a missing body or missing sequences is
    // an error even for a kind that would draw nothing.
    Common::SpriteBody& body = Common::RequireSpriteBody(entity, what);
    Common::RequireShownSequences(entity, what);
    const GridMap& map = *entity.World().Map();
    const EntityDescriptor* descriptor = entity.Descriptor();
    const auto* footprint =
        descriptor != nullptr ? descriptor->GetConfigOrDefault<Common::FootprintComponentConfig>() : nullptr;
    if (footprint == nullptr) return;
    const Int3Offset centreOffset = Common::FootprintCentreOffset(*footprint, entity.World());
    const PackedCell location = init.Get<Common::LocationInit>().Value();
    const std::string& image = body.ImageName(entity);
    std::optional<std::string> palette;
    if (!config.FootprintPalette.empty()) palette = config.FootprintPalette;
    const std::vector<CellOffset> offsets =
        FootprintOverlayCellOffsets(footprint->PatternSize.X, footprint->PatternSize.Y, config.SingleRow);
    cells_.reserve(offsets.size());
    for (size_t i = 0; i < offsets.size(); ++i) {
        const PackedCell cell = location + offsets[i];
        CellAnimation& drawn = cells_.emplace_back();
        // The difference of the two cell centres is the place relative to the top left cell;
        // adding the centre offset makes it relative to the entity's centre.
        drawn.Cell = {static_cast<int32_t>(i), (map.CellCentre(cell) - map.CellCentre(location)) + centreOffset};
        drawn.Animation = Common::MakeEntityAnimation(entity, what, image);
        // The callbacks capture this copy, so they hold no reference into cells_.
        const FootprintOverlayCell shown = drawn.Cell;
        // The animation has to exist by now, because the choice of terrain variant asks it which
        // sequences it has.
        drawn.Animation->PlayFetchIndex(FootprintCellSequence(map, cell, *drawn.Animation, config.FootprintSequence),
                                        [shown] { return FrameIndexOf(shown); });
        // Animation and Placed are held by pointer, so the objects handed on here keep their
        // addresses even when cells_ itself moves its elements.
        drawn.Placed = std::make_unique<OffsetAnimation>(
            *drawn.Animation, [shown](Int3Position) { return OffsetOf(shown); }, OffsetAnimation::DisabledCheck{},
            DepthOf(shown, centreOffset));
        body.AddAnimation(*drawn.Placed, palette);
    }
}

// The sprite body's entries die with the entity, as this component does.
FootprintOverlayComponent::~FootprintOverlayComponent() = default;

void FootprintOverlayComponent::ModifyPreviewInits(const SimEntity&, TypeIndexedSet& inits) const {
    // PreviewInits returns a new list on each call, so moving its pointers out takes nothing from
    // the configuration.
    for (std::shared_ptr<Object>& init : config_->PreviewInits()) inits.Add(std::move(init));
}

const TypeInfo& FootprintOverlayComponent::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<FootprintOverlayComponent>("FootprintOverlayComponent")
                                      .Interface<Common::PreviewInitModifier>();
    return info;
}

} // namespace Veltor::Tesk
