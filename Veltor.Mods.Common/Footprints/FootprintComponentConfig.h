#pragma once

// The cells a structure covers, as a rectangular pattern of cell kinds read
// from the rules, with the settings that placement and the runtime
// FootprintComponent rely on. The cell enumerations over a pattern are in
// Footprints/FootprintCells.h.

#include "Veltor.Game/Entities/ComponentConfig.h"
#include "Veltor.Game/Primitives/CellOffset.h"
#include "Veltor.Game/Primitives/Int3Offset.h"
#include "Veltor.Game/Support/Collections/OrderedMap.h"
#include "Veltor.Mods.Common/Footprints/FootprintCellKind.h"
#include "Veltor.Mods.Common/Interfaces/Movement/SpaceOccupancyInfo.h"

#include <set>
#include <string>
#include <vector>

namespace Veltor {
class TextNode;
}

namespace Veltor::Common {

using FootprintCellMap = OrderedMap<CellOffset, FootprintCellKind>;

class FootprintComponentConfig : public ComponentConfig, public SpaceOccupancyInfo {
public:
    // The largest width or height a pattern may have.
    static constexpr int32_t MaximumPatternSide = 4096;
    static constexpr const char* PatternKey = "CellPattern";
    static constexpr const char* SizeKey = "PatternSize";

    // Terrain type names a footprint cell may be placed on.
    std::set<std::string> BuildableTerrain;
    // (column, row) from the top-left cell -> kind, row by row.
    FootprintCellMap Cells;
    // Names other components read; nothing here does.
    std::vector<std::string> AuxiliaryNames;
    // Played for the owner at the footprint centre when the structure completes.
    std::vector<std::string> CompletionSounds;
    // Played for the owner, in order, where a placement command puts the
    // structure down.
    std::vector<std::string> PlacementSounds;
    // Width (X) and height (Y) of the pattern in cells.
    CellOffset PatternSize{1, 1};
    // Added to the computed centre offset.
    Int3Offset CentreAdjust{};
    // Placement also needs an active placement provider in range.
    bool RequiresProviderInRange = false;
    // Placement always succeeds; the cell test reads only the occupancy
    // layer and the terrain.
    bool PlaceAnywhere = false;
    // The per-cell test skips the world's placement restriction.
    bool IgnorePlacementRestrictions = false;
    // When the footprint listeners are refreshed.
    bool RefreshOnAdded = true;
    bool RefreshOnSecondEvent = true;
    bool RefreshOnCompletion = true;

    FootprintComponentConfig() { Cells.Add(CellOffset(0, 0), FootprintCellKind::Solid); }

    // The occupied cells of the pattern placed at the cell.
    std::vector<std::pair<PackedCell, CellSlot>> OccupiedCellsAt(PackedCell cell, CellSlot subCell) const override;

    // The loader of Cells: the pattern text (whitespace dropped; one solid
    // cell without it) read row by row over the pattern size ((1, 1)
    // without it). ContentError naming the pattern and the sizes when its
    // length differs from width x height or a side lies outside
    // 1..MaximumPatternSide, and naming the character for one that is no
    // cell kind; nothing is built for a failing pattern.
    static FootprintCellMap LoadFootprintCells(const TextNode& node);

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
