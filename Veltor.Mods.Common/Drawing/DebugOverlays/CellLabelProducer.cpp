/*
 * Walks the listed cells one step at a time: a call to Produce resumes after the last cell taken
 * and returns the next label, or null once the list is used up.
 */
#include "Veltor.Mods.Common/Drawing/DebugOverlays/CellLabelProducer.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Map/GridShape.h"
#include "Veltor.Game/Map/MapTileSet.h"
#include "Veltor.Mods.Common/DrawItems/WorldTextItem.h"

namespace Veltor::Common {

RenderablePtr CellLabelProducer::Produce(int32_t) {
    const GridMap& map = *map_;
    const auto types = tileSet_->TerrainTypes();
    const int32_t gridType = static_cast<int32_t>(map.Shape().Kind());
    while (next_ < cells_.size()) {
        const MapCoord uv = cells_[next_++];
        if (excluded_ && excluded_(uv)) continue;
        const PackedCell cell = uv.ToCell(gridType);
        if (!map.CustomTerrain().Contains(cell)) continue;
        const uint8_t type = map.CustomTerrain()[cell];
        // The type is an index into the tile set's list: with 5 types, 4 is drawn, 5 is passed
        // over.
        if (type == NoCustomTerrain || type >= types.size()) continue;
        const TerrainTypeRecord& record = types[type];
        return std::make_shared<WorldTextItem>(font_, *colours_, map.CellCentre(cell), 0, record.Color, record.Type);
    }
    return nullptr;
}

} // namespace Veltor::Common
