/*
 * Stamps a terrain template onto the map and can take it off again. The constructor resolves the
 * template once, and PlaceAt walks its positions, queueing the old tile and height of a cell just
 * before overwriting both. Restore drains that queue back into the same layers, so the next
 * PlaceAt starts with an empty one.
 */
#include "Veltor.Mods.Common/Editor/Actions/TemplatePlacement.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Map/MapRules.h"
#include "Veltor.Game/Primitives/MtRandom.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Terrain/TerrainTileSet.h"
#include "Veltor.Mods.Common/Terrain/TileTemplate.h"

#include <fmt/format.h>

#include <algorithm>

namespace Veltor::Common {

namespace {

const TerrainTileSet& RequireTemplates(const GridMap& map) {
    const TerrainTileSet* tileSet = TemplatePlacement::TemplatesOf(map);
    if (tileSet == nullptr) throw InvalidCastError("The map's terrain information provides no terrain templates.");
    return *tileSet;
}

} // namespace

TemplatePlacement::TemplatePlacement(GridMap& map, uint16_t templateId)
    : map_(&map), template_(TemplateOf(RequireTemplates(map), templateId)), templateId_(templateId) {}

// A failed cast gives null rather than an error, so callers can test whether the map supports
// templates; a map without rules gives null too.
const TerrainTileSet* TemplatePlacement::TemplatesOf(const GridMap& map) {
    const std::shared_ptr<const MapRules>& rules = map.Rules();
    return rules != nullptr ? dynamic_cast<const TerrainTileSet*>(&rules->TileSet()) : nullptr;
}

const std::shared_ptr<const TileTemplate>& TemplatePlacement::TemplateOf(const TerrainTileSet& tileSet,
                                                                         uint16_t templateId) {
    // A null entry counts as missing, so the returned pointer is never null.
    const std::shared_ptr<const TileTemplate>* found = tileSet.Templates().Find(templateId);
    if (found == nullptr || *found == nullptr)
        throw KeyNotFoundError(fmt::format("The tile set '{}' has no terrain template {}.", tileSet.Id(), templateId));
    return *found;
}

MtRandom& TemplatePlacement::PickAnyRandom() {
    static MtRandom random;
    return random;
}

void TemplatePlacement::PlaceAt(PackedCell anchor) {
    CellValueGrid<TerrainTileRef>& tiles = map_->Tiles();
    CellValueGrid<uint8_t>& heights = map_->Heights();
    // Read once before the loop, which may overwrite the anchor's own height; an anchor outside
    // the height layer counts as 0.
    const int32_t base = heights.Contains(anchor) ? heights[anchor] : 0;
    const int32_t maximum = map_->Shape().MaximumTerrainHeight();
    const TileTemplate& shape = *template_;
    const int32_t width = shape.TemplateSize.Width;
    for (int32_t y = 0; y < shape.TemplateSize.Height; ++y)
        for (int32_t x = 0; x < width; ++x) {
            // Positions run row by row: with a width of 3, x = 1 and y = 2 give 2 * 3 + 1 = 7.
            const int32_t i = y * width + x;
            if (!shape.HasTile(i) || shape.TileAt(i) == nullptr) continue;
            int32_t tile = i;
            if (shape.PickAnyTile) {
                const int32_t drawn = PickAnyRandom().Next(shape.TileCount());
                if (shape.TileAt(drawn) != nullptr) tile = drawn;
            }
            const PackedCell cell = anchor + CellOffset(x, y);
            // A cell names at most tile 255 of its template.
            if (tile > 255 || !tiles.Contains(cell)) continue;
            records_.push_back({cell, tiles[cell], heights[cell]});
            tiles.Set(cell, TerrainTileRef(templateId_, static_cast<uint8_t>(tile)));
            // The offset is that of the tile shown, drawn or not: a base of 3 and an offset of 2
            // give 5, or 4 if the maximum is 4.
            heights.Set(cell, static_cast<uint8_t>(std::clamp(base + shape.TileAt(tile)->Height, 0, maximum)));
        }
}

void TemplatePlacement::Restore() {
    CellValueGrid<TerrainTileRef>& tiles = map_->Tiles();
    CellValueGrid<uint8_t>& heights = map_->Heights();
    while (!records_.empty()) {
        const TemplateUndoRecord record = records_.front();
        records_.pop_front();
        tiles.Set(record.Cell, record.Tile);
        heights.Set(record.Cell, record.Height);
    }
}

} // namespace Veltor::Common
