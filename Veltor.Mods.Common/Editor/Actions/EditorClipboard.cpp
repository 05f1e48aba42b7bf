/*
 * Walks a region cell by cell, then asks the registry for the entities in it, and returns both as
 * one content.
 */
#include "Veltor.Mods.Common/Editor/Actions/EditorClipboard.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Mods.Common/Editor/Layers/EditorPlacedEntity.h"
#include "Veltor.Mods.Common/Editor/Layers/MapEntityRegistry.h"

namespace Veltor::Common {

ClipboardContent EditorClipboard::CaptureRegion(const GridMap& map, const MapEntityRegistry& registry,
                                                const ResourceLayer* resources, const CellRegion& region,
                                                int32_t mask) {
    ClipboardContent content;
    content.Region = region;
    for (const PackedCell cell : region) {
        // Cells off the tile layer get no entry, so Cells can hold fewer than the region spans,
        // while Region keeps its full extent for later offsets.
        if (!map.Tiles().Contains(cell)) continue;
        ClipboardCell captured;
        captured.Tile = map.Tiles()[cell];
        captured.Resource = map.Resources()[cell];
        if (resources != nullptr) captured.Content = resources->ContentsAt(cell);
        captured.Height = map.Heights()[cell];
        content.Cells.Set(cell, captured);
    }
    // Shared ownership keeps a captured record alive after it is unregistered. Without the
    // entities bit the table stays empty.
    if ((mask & EntitiesMask) != 0)
        for (EditorPlacedEntity* record : registry.QueryArea(region.TopLeft(), region.BottomRight()))
            content.Entities.Set(record->Name(), registry.Shared(*record));
    return content;
}

} // namespace Veltor::Common
