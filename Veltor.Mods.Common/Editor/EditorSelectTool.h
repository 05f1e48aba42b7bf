#pragma once

// The map editor's selection tool, the default tool of its world view: the
// tool in use whenever no brush is. It keeps the view and the world
// renderer it was made for; what it selects, and how, is built on it.

#include "Veltor.Mods.Common/Editor/EditorTool.h"

namespace Veltor {
class WorldRenderer;
}

namespace Veltor::Common {

class EditorWorldViewControl;

class EditorSelectTool final : public EditorTool {
public:
    // The view and the renderer must outlive the tool.
    EditorSelectTool(EditorWorldViewControl& view, WorldRenderer& renderer) noexcept
        : view_(&view), renderer_(&renderer) {}

    EditorWorldViewControl& View() const noexcept { return *view_; }
    WorldRenderer& Renderer() const noexcept { return *renderer_; }

    // Uses no event yet.
    bool HandleMouse(const PointerInput&) override { return false; }

private:
    EditorWorldViewControl* view_;
    WorldRenderer* renderer_;
};

} // namespace Veltor::Common
