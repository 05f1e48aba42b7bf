#pragma once

// A tool of the map editor: the selection tool, a brush, a stamp. The
// editor's world view (EditorWorldViewControl) holds one current tool,
// hands it every pointer event it does not keep for itself and ticks it
// with the user interface; the world's EditorRenderRelay draws it with the
// world, so a tool is an editor drawing (which draws nothing unless the
// tool overrides it) and offers the view its two draw-item listings.
//
// Dispose is called once, when the view replaces the tool by another one;
// the view's default tool is never disposed.

#include "Veltor.Mods.Common/Editor/EditorDrawing.h"
#include "Veltor.Mods.Common/Editor/Tools/EditorToolItems.h"

#include "Veltor.Game/Primitives/PackedCell.h"

namespace Veltor {
struct PointerInput;
class WorldRenderer;
} // namespace Veltor

namespace Veltor::Common {

class EditorTool : public EditorDrawing, public EditorToolItems {
public:
    // Whether the tool used the event.
    virtual bool HandleMouse(const PointerInput& input) = 0;
    virtual void Tick() {}
    virtual void Dispose() {}

    void Update(WorldRenderer&, SimEntity&) override {}
    SharedRenderables Render(SimEntity&, WorldRenderer&) override { return nullptr; }
    SharedRenderables RenderOverlay(SimEntity&, WorldRenderer&) override { return nullptr; }
    bool Partitioned() const override { return false; }
    bool ScreenSpace() const override { return false; }

    // The cell of the renderer's view under the pointer's last position.
    static PackedCell CellUnderLastPointer(const WorldRenderer& renderer);
};

} // namespace Veltor::Common
