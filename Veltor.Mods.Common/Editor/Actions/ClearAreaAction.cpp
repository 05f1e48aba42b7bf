/*
 * Empties a region of the map and can put its contents back. The constructor captures the region,
 * Reapply clears the kinds of content that the mask selects, and Revert writes those kinds back
 * from the capture. The capture also supplies the list of cells both walk, so it must be taken
 * before anything is cleared.
 */
#include "Veltor.Mods.Common/Editor/Actions/ClearAreaAction.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Map/MapRules.h"
#include "Veltor.Game/Map/MapTileSet.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Editor/History/EditorActionText.h"
#include "Veltor.Mods.Common/Editor/Actions/EditorClipboard.h"
#include "Veltor.Mods.Common/Editor/Layers/EditorPlacedEntity.h"
#include "Veltor.Mods.Common/Editor/Layers/MapEntityRegistry.h"

namespace Veltor::Common {

ClearAreaAction::ClearAreaAction(GridMap& map, int32_t mask, const CellRegion& area, ResourceLayer* resources,
                                 MapEntityRegistry& registry)
    : description_(EditorActionText::Area(EditorActionText::ClearedArea, area)),
      captured_(EditorClipboard::CaptureRegion(map, registry, resources, area, mask)), resources_(resources),
      registry_(&registry), area_(area), map_(&map), mask_(mask) {}

void ClearAreaAction::Reapply() {
    GridMap& map = *map_;
    if ((mask_ & EditorClipboard::EntitiesMask) != 0) {
        // Asks the registry anew on each run, so it removes the records in the area at that
        // moment, not those captured. The query finishes before the first removal, so the loop
        // does not walk the registry while changing it.
        const MapEntityRegistry::RecordList found = registry_->QueryArea(area_.TopLeft(), area_.BottomRight());
        for (EditorPlacedEntity* record : found) registry_->Unregister(*record);
    }
    const bool tiles = (mask_ & EditorClipboard::TilesMask) != 0;
    // The default tile comes from the rules' tile set, so a mask without tiles works on a map that
    // has no rules.
    if (tiles && map.Rules() == nullptr) throw NullReferenceError("Clearing tiles needs a map with rules.");
    for (const auto& [cell, captured] : captured_.Cells) {
        // Captured cells outside the map's tiles are passed over, here and in Revert.
        if (!map.Tiles().Contains(cell)) continue;
        if (resources_ != nullptr && (mask_ & EditorClipboard::ResourcesMask) != 0) resources_->ClearResource(cell);
        if (tiles) {
            map.Tiles().Set(cell, map.Rules()->TileSet().DefaultTile());
            map.Heights().Set(cell, 0);
        }
    }
}

void ClearAreaAction::Revert() {
    GridMap& map = *map_;
    for (const auto& [cell, captured] : captured_.Cells) {
        if (!map.Tiles().Contains(cell)) continue;
        // Tile and height go back as a pair, since clearing reset both, and before the resource is
        // added, so that it lands on the restored ground.
        if ((mask_ & EditorClipboard::TilesMask) != 0) {
            map.Tiles().Set(cell, captured.Tile);
            map.Heights().Set(cell, captured.Height);
        }
        // A cell captured without a resource gets none back; the others regain their type and
        // density.
        if (resources_ != nullptr && (mask_ & EditorClipboard::ResourcesMask) != 0 && captured.Content &&
            !captured.Content->Type.empty())
            resources_->AddResource(captured.Content->Type, cell, captured.Content->Density);
    }
    // The same records come back, so scripts and the entity list keep their names.
    if ((mask_ & EditorClipboard::EntitiesMask) != 0)
        for (const auto& [name, record] : captured_.Entities) registry_->Register(record, false);
}

} // namespace Veltor::Common
