#pragma once

// The map editor's overlay brush: paints one marker type (none erases) on
// the cells under the pointer while the left button is down; a stroke from
// press to release is one undoable edit, dropped when it changed nothing.
// The right button's release hands the view back to the selection tool.
// The painted cells are drawn by the layer itself.

#include "Veltor.Mods.Common/Editor/Tools/EditorTool.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace Veltor {
class WorldRenderer;
}

namespace Veltor::Common {

class CellOverlayLayer;
class EditHistory;
class EditorWorldViewControl;
class OverlayPaintAction;

class EditorOverlayBrush final : public EditorTool {
public:
    // Finds the history and the overlay layer on the world's own entity
    // (NullReferenceError without either). The view and the renderer must
    // outlive the brush.
    EditorOverlayBrush(EditorWorldViewControl& view, std::optional<int32_t> value, WorldRenderer& renderer);
    ~EditorOverlayBrush() override;

    bool HandleMouse(const PointerInput& input) override;

    const OverlayPaintAction& Stroke() const noexcept { return *stroke_; }
    // The marker type it paints; none erases.
    const std::optional<int32_t>& Value() const noexcept { return value_; }
    bool Painting() const noexcept { return painting_; }

private:
    WorldRenderer* renderer_;
    EditHistory* history_;
    CellOverlayLayer* layer_;
    EditorWorldViewControl* view_;
    std::shared_ptr<OverlayPaintAction> stroke_;
    std::optional<int32_t> value_;
    bool painting_ = false;
};

} // namespace Veltor::Common
