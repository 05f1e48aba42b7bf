#pragma once

// Writes one terrain template of the map's tile set into the map's tile and
// height layers, anchored by its top-left position, and keeps what every
// written cell held, oldest first, so that Restore puts it all back.
//
// A written cell takes the anchor's height plus its tile's height offset
// (clamped to the grid's range): the tile's surface, which sits that many
// steps below the cell's height, then stands level with the anchor.
// Positions the template leaves empty, and positions outside the tile
// layer, are neither written nor recorded. A pick-any template shows a tile
// drawn from the editor's own generator at each position (never the
// world's, which the match state depends on); a draw that lands on a tile
// the template leaves out shows the position's own tile. Tiles past 255,
// which a cell cannot name, are not written.

#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Mods.Common/Editor/Actions/TemplateUndoRecord.h"

#include <cstdint>
#include <deque>
#include <memory>

namespace Veltor {
class GridMap;
class MtRandom;
} // namespace Veltor

namespace Veltor::Common {

class TerrainTileSet;
class TileTemplate;

class TemplatePlacement {
public:
    // InvalidCastError when the map's tile set provides no templates;
    // KeyNotFoundError naming the id when it has no such template. The map
    // must outlive the placement.
    TemplatePlacement(GridMap& map, uint16_t templateId);

    // The tile set of the map when it provides templates by id, else null.
    static const TerrainTileSet* TemplatesOf(const GridMap& map);
    // The template of the id; KeyNotFoundError naming it when there is none.
    static const std::shared_ptr<const TileTemplate>& TemplateOf(const TerrainTileSet& tileSet, uint16_t templateId);
    // The editor's process-wide generator of pick-any tiles.
    static MtRandom& PickAnyRandom();

    // Writes the template with its top-left position at the anchor,
    // recording each written cell at the end of the queue.
    void PlaceAt(PackedCell anchor);
    // Writes every record back, oldest first; the queue is empty afterwards.
    void Restore();

    GridMap& Map() const noexcept { return *map_; }
    const TileTemplate& Template() const noexcept { return *template_; }
    uint16_t TemplateId() const noexcept { return templateId_; }
    const std::deque<TemplateUndoRecord>& Records() const noexcept { return records_; }

private:
    GridMap* map_;
    std::deque<TemplateUndoRecord> records_;
    std::shared_ptr<const TileTemplate> template_;
    uint16_t templateId_;
};

} // namespace Veltor::Common
