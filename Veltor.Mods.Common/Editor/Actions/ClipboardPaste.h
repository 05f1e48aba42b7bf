#pragma once

// One paste of a clipboard content with its top-left cell at a target
// cell. What the target rectangle holds is captured when the paste is
// made, so it can be put back; the mask decides what a paste and its
// restore write (EditorClipboard's masks). With skipOutside, cells and
// entities that land outside the map's playable area are left out; cells
// off the tile layer are never written.

#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Mods.Common/Editor/Actions/ClipboardContent.h"

#include <cstdint>

namespace Veltor {
class GridMap;
}

namespace Veltor::Common {

class MapEntityRegistry;
class ResourceLayer;

class ClipboardPaste {
public:
    // Map, registry and layer must outlive the paste.
    ClipboardPaste(int32_t mask, ResourceLayer* resources, PackedCell target, GridMap& map, ClipboardContent content,
                   MapEntityRegistry& registry, bool skipOutside);

    // Writes the content at the target (pasted entities get new free names)
    // or, restoring, where it was captured (the captured records return).
    void Apply(const ClipboardContent& content, bool restore);
    void Do() { Apply(content_, false); }
    void Undo() { Apply(undo_, true); }
    int32_t CellCount() const noexcept { return static_cast<int32_t>(content_.Cells.Count()); }

    const ClipboardContent& Content() const noexcept { return content_; }
    const ClipboardContent& UndoContent() const noexcept { return undo_; }

private:
    ResourceLayer* resources_;
    MapEntityRegistry* registry_;
    ClipboardContent content_;
    ClipboardContent undo_;
    GridMap* map_;
    int32_t mask_;
    PackedCell target_;
    bool skipOutside_;
};

} // namespace Veltor::Common
