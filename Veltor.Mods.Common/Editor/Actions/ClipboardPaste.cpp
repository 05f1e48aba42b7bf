/*
 * A paste and its undo run through the same Apply, once with the given content and once with the
 * content captured at construction. Entities in the destination are taken off first, then the
 * cells are written, then entities are filed. The capture happens before Do can change the map,
 * which is what makes Undo possible.
 */
#include "Veltor.Mods.Common/Editor/Actions/ClipboardPaste.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Mods.Common/Data/LocationInit.h"
#include "Veltor.Mods.Common/Editor/Actions/EditorClipboard.h"
#include "Veltor.Mods.Common/Editor/Layers/EditorPlacedEntity.h"
#include "Veltor.Mods.Common/Editor/Layers/MapEntityRegistry.h"

#include <utility>
#include <vector>

namespace Veltor::Common {

namespace {

// Keeps the source's size: a source from (2,3) to (4,5) at anchor (10,10) gives (10,10) to
// (12,12).
CellRegion PasteRegionAt(const GridMap& map, PackedCell anchor, const CellRegion& source) {
    return CellRegion(map.GridTypeValue(), anchor, anchor + (source.BottomRight() - source.TopLeft()));
}

} // namespace

ClipboardPaste::ClipboardPaste(int32_t mask, ResourceLayer* resources, PackedCell target, GridMap& map,
                               ClipboardContent content, MapEntityRegistry& registry, bool skipOutside)
    : resources_(resources), registry_(&registry), content_(std::move(content)), map_(&map), mask_(mask),
      target_(target), skipOutside_(skipOutside) {
    // Reads content_ because the parameter content has been moved from by now.
    undo_ = EditorClipboard::CaptureRegion(map, registry, resources, PasteRegionAt(map, target, content_.Region), mask);
}

void ClipboardPaste::Apply(const ClipboardContent& content, bool restore) {
    GridMap& map = *map_;
    // A restore has anchor and region corner equal, so its offset is zero and each cell returns to
    // its own place.
    const PackedCell anchor = restore ? content.Region.TopLeft() : target_;
    const CellOffset offset = anchor - content.Region.TopLeft();
    const bool entities = (mask_ & EditorClipboard::EntitiesMask) != 0;
    const bool tiles = (mask_ & EditorClipboard::TilesMask) != 0;
    const bool resources = (mask_ & EditorClipboard::ResourcesMask) != 0;
    if (entities) {
        const CellRegion destination = PasteRegionAt(map, anchor, content.Region);
        const MapEntityRegistry::RecordList found =
            registry_->QueryArea(destination.TopLeft(), destination.BottomRight());
        // The query's result is held in a list of its own, so records can be unregistered while
        // looping over it.
        for (EditorPlacedEntity* record : found) registry_->Unregister(*record);
    }
    for (const auto& [cell, captured] : content.Cells) {
        const PackedCell dest = cell + offset;
        if (!map.Tiles().Contains(dest)) continue;
        if (skipOutside_ && !map.Contains(dest)) continue;
        // The old resource is cleared even when the captured cell has none, so such a cell ends up
        // empty. The new one is added only after tile and height are in place.
        if (resources_ != nullptr && resources) resources_->ClearResource(dest);
        if (tiles) {
            map.Tiles().Set(dest, captured.Tile);
            map.Heights().Set(dest, captured.Height);
        }
        if (resources_ != nullptr && resources && captured.Content && !captured.Content->Type.empty())
            resources_->AddResource(captured.Content->Type, dest, captured.Content->Density);
    }
    if (!entities) return;
    if (restore) {
        // The captured records themselves are filed, so no definition is copied and no location
        // shifted.
        for (const auto& [name, record] : content.Entities) registry_->Register(record, false);
        return;
    }
    for (const auto& [name, record] : content.Entities) {
        EntityInitValues definition = record->CopyDefinition();
        const std::vector<LocationInit*> locations = definition.GetAll<LocationInit>();
        if (!locations.empty()) {
            // A record at (3,4), copied from a region starting at (2,3) to target (10,10), has
            // offset (8,7) and lands on (11,11). An entity without a location is added with its
            // definition unchanged.
            const PackedCell moved = locations.front()->Value() + offset;
            if (skipOutside_ && !map.Contains(moved)) continue;
            definition.RemoveAll<LocationInit>();
            definition.Add(std::make_shared<LocationInit>(moved));
        }
        // The name is asked for inside the loop, after the earlier entities were added, so each
        // request sees their names as taken.
        registry_->Add(registry_->NextFreeName(), std::move(definition), false);
    }
}

} // namespace Veltor::Common
