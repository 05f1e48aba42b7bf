#pragma once

// The overlay of a FootprintOverlayConfig. It draws only while the world's
// debug text overlay settings exist and are enabled (labels take their font
// and colours). Each pass,
// in order:
// - the footprint cells (entity cell + each exit point's exit cell) as
//   labels of their offset from the entity's cell, in the owner's colour
//   (white without an owner);
// - the cells the entity occupies that are no footprint cells, in grey;
// - a line, in the owner's colour, from the centre of footprint cell i to
//   spawn position i (entity centre + the exit's spawn offset), unless that
//   position is the entity's centre.
// The caches keep the last pass's cells and positions.

#include "Veltor.Game/Presentation/RenderPassComponents.h"
#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Primitives/Int3Position.h"
#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Support/Types/Object.h"

#include <vector>

namespace Veltor::Common {

class DebugTextOverlaySettings;
class ExitPointConfig;
class FootprintOverlayConfig;

class FootprintOverlay final : public Object, public OverlayProvider {
public:
    static constexpr ArgbColor OccupiedColour{0xFF808080u};

    // The configuration and the exit points (the entity descriptor's) must
    // outlive the overlay; the settings may be null.
    FootprintOverlay(const FootprintOverlayConfig& config, const DebugTextOverlaySettings* resources,
                     std::vector<const ExitPointConfig*> cellSources);

    const std::vector<PackedCell>& FootprintCells() const noexcept { return footprintCells_; }
    const std::vector<Int3Position>& LinkTargets() const noexcept { return linkTargets_; }
    const std::vector<PackedCell>& OtherCells() const noexcept { return otherCells_; }

    // The items of one pass; drawn on the entity's world's map.
    RenderableList GetDrawItems(const SimEntity& entity);

    bool Partitioned() const override { return false; }
    RenderableList OverlayRenderables(const SimEntity& entity, WorldRenderer& renderer) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    const FootprintOverlayConfig* config_;
    const DebugTextOverlaySettings* resources_;
    std::vector<const ExitPointConfig*> cellSources_;
    std::vector<PackedCell> footprintCells_;
    std::vector<Int3Position> linkTargets_;
    std::vector<PackedCell> otherCells_;
};

} // namespace Veltor::Common
