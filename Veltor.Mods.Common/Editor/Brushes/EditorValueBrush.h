#pragma once

// A brush that paints with one entry of a table, chosen by its 16-bit value
// (a terrain template by id, say): Init selects the first entry, in the
// table's order, whose value is the brush value (HasBrushValue).
//
// Made for an editor view, it is the map editor's terrain template brush:
// it previews the template with its top-left position on the cell under the
// pointer (rebuilt only when that cell changes), places it on a left press
// and again at every move of the held button except where it already
// stands, and with Shift held a press fills the patch of one template under
// the pointer instead and ends the stroke. Each placement and fill is one
// undoable edit. The right button's release hands the view back to the
// selection tool.

#include "Veltor.Mods.Common/Editor/Brushes/EditorBrushTable.h"
#include "Veltor.Mods.Common/Editor/Tools/EditorTool.h"

#include "Veltor.Game/Graphics/Rendering/Renderable.h"
#include "Veltor.Game/Primitives/PackedCell.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace Veltor {
class SimulationWorld;
}

namespace Veltor::Common {

class EditHistory;
class EditorWorldViewControl;
class TemplateTileSprites;
class TerrainTileSet;
class TileTemplate;

class EditorValueBrush : public EditorTool {
public:
    using EntryMatch = std::function<bool(const EditorBrushTable::Entry*)>;

    EditorValueBrush() = default;
    // The template brush. InvalidOperationError when the map's terrain
    // information provides no templates; KeyNotFoundError for an unknown
    // template; NullReferenceError without a history or a terrain renderer
    // (TemplateTileSprites) on the world's own entity. The view and the
    // renderer must outlive the brush.
    EditorValueBrush(EditorWorldViewControl& view, uint16_t templateId, WorldRenderer& renderer);

    // Keeps the table and the value, starts with an empty preview and
    // selects the entry. InvalidOperationError naming the value when no
    // entry has it; NullReferenceError for an absent entry met on the way.
    // The renderer must outlive the brush.
    void Init(const EditorBrushTable& table, uint16_t value, WorldRenderer& renderer);

    uint16_t Value() const noexcept { return value_; }
    uint16_t TemplateId() const noexcept { return value_; }
    const std::shared_ptr<const EditorBrushEntry>& Selected() const noexcept { return selected_; }
    const RenderableList& Preview() const noexcept { return *preview_; }
    PackedCell Cell() const noexcept { return cell_; }
    bool Painting() const noexcept { return painting_; }

    // Whether a pair's entry has the value, all 16 bits. NullReferenceError
    // for no pair or a pair without an entry.
    static EntryMatch HasBrushValue(uint16_t value);

    // The template brush's mouse rules; a table brush uses no event.
    bool HandleMouse(const PointerInput& input) override;
    // The preview follows the cell under the last pointer position.
    void TickRender(WorldRenderer& renderer);
    void Update(WorldRenderer& renderer, SimEntity&) override { TickRender(renderer); }
    SharedRenderables Render(SimEntity&, WorldRenderer&) override { return preview_; }

    // The preview of the template at the cell, again.
    void UpdatePreview();
    // Places the template at the cell, unless the stroke drags over where
    // it already stands.
    void PaintTile(PackedCell cell, bool dragging);
    // Whether some position the template fills lies in the tile layer at
    // the cell and already shows the template.
    bool AlreadyPlaced(const TileTemplate& tileTemplate, PackedCell cell) const;
    // Fills the patch under the cell when it lies in the playable area and
    // shows another template than the brush's.
    void FloodFill(PackedCell cell);

private:
    bool IsTemplateBrush() const noexcept { return view_ != nullptr; }
    void PaintStep(const PointerInput& input);

    const EditorBrushTable* table_ = nullptr;
    std::shared_ptr<const TileTemplate> template_;
    WorldRenderer* renderer_ = nullptr;
    SimulationWorld* world_ = nullptr;
    const TerrainTileSet* tileSet_ = nullptr;
    EditorWorldViewControl* view_ = nullptr;
    EditHistory* history_ = nullptr;
    TemplateTileSprites* terrainRenderer_ = nullptr;
    std::shared_ptr<RenderableList> preview_ = std::make_shared<RenderableList>();
    uint16_t value_ = 0;
    bool painting_ = false;
    PackedCell cell_;
    std::shared_ptr<const EditorBrushEntry> selected_;
};

} // namespace Veltor::Common
