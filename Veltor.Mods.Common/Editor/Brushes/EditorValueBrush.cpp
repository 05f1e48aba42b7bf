/*
 * Places terrain templates on the map, or, when set up through Init, selects the table entry with
 * a given value. As with the list brush, the tick, preview and mouse methods work only for the
 * template use. A left press or drag goes through PaintStep, which either places the template with
 * PaintTile or, with Shift, fills with FloodFill; both file their edits in the history. painting_
 * carries the state from press to release.
 */
#include "Veltor.Mods.Common/Editor/Brushes/EditorValueBrush.h"

#include "Veltor.Game/Input/PointerInput.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Presentation/Viewport.h"
#include "Veltor.Game/Presentation/WorldRenderer.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Graphics/Rendering/SpriteDrawItemRenderable.h"
#include "Veltor.Mods.Common/Editor/History/EditHistory.h"
#include "Veltor.Mods.Common/Editor/EditorWorldPart.h"
#include "Veltor.Mods.Common/Editor/EditorWorldViewControl.h"
#include "Veltor.Mods.Common/Editor/Actions/FloodFillTemplateAction.h"
#include "Veltor.Mods.Common/Editor/Actions/PlaceTemplateAction.h"
#include "Veltor.Mods.Common/Editor/Actions/TemplatePlacement.h"
#include "Veltor.Mods.Common/Terrain/TemplateTileSprites.h"
#include "Veltor.Mods.Common/Terrain/TerrainTileSet.h"
#include "Veltor.Mods.Common/Terrain/TileTemplate.h"

#include <fmt/format.h>

namespace Veltor::Common {

namespace {

GridMap& TemplateBrushMap(WorldRenderer& renderer) {
    GridMap* map = renderer.World().Map();
    if (map == nullptr) throw NullReferenceError("The editor's template brush needs a world with a map.");
    return *map;
}

const TerrainTileSet& TemplateBrushTileSet(WorldRenderer& renderer) {
    const TerrainTileSet* tileSet = TemplatePlacement::TemplatesOf(TemplateBrushMap(renderer));
    if (tileSet == nullptr)
        throw InvalidOperationError("The template brush needs a map whose terrain information provides templates.");
    return *tileSet;
}

} // namespace

// The returned test throws on an absent entry instead of passing over it, so Init fails on one
// that stands before the match but does not notice one after it.
EditorValueBrush::EntryMatch EditorValueBrush::HasBrushValue(uint16_t value) {
    return [value](const EditorBrushTable::Entry* pair) {
        if (pair == nullptr || pair->second == nullptr) throw NullReferenceError("A value brush entry is absent.");
        return pair->second->BrushValue() == value;
    };
}

// The first match in table order wins: with entries valued 3, 7 and 7, asking for 7 selects the
// second entry.
void EditorValueBrush::Init(const EditorBrushTable& table, uint16_t value, WorldRenderer& renderer) {
    table_ = &table;
    renderer_ = &renderer;
    preview_ = std::make_shared<RenderableList>();
    value_ = value;
    const EntryMatch matches = HasBrushValue(value_);
    for (const EditorBrushTable::Entry& pair : table.BrushEntries()) {
        if (!matches(&pair)) continue;
        selected_ = pair.second;
        return;
    }
    throw InvalidOperationError(fmt::format("No entry of the brush's table has the value {}.", value_));
}

EditorValueBrush::EditorValueBrush(EditorWorldViewControl& view, uint16_t templateId, WorldRenderer& renderer)
    : renderer_(&renderer), world_(&renderer.World()), tileSet_(&TemplateBrushTileSet(renderer)), view_(&view),
      history_(&RequireWorldEntityPart<EditHistory>(renderer, "The editor's template brush")),
      terrainRenderer_(&RequireWorldEntityPart<TemplateTileSprites>(renderer, "The editor's template brush")),
      value_(templateId) {
    // The template and the cell must both be set before UpdatePreview, which dereferences the one
    // and centres the sprites on the other.
    template_ = TemplatePlacement::TemplateOf(*tileSet_, templateId);
    cell_ = CellUnderLastPointer(renderer);
    UpdatePreview();
}

void EditorValueBrush::TickRender(WorldRenderer& renderer) {
    if (!IsTemplateBrush()) return;
    const PackedCell cell = CellUnderLastPointer(renderer);
    if (cell == cell_) return;
    cell_ = cell;
    UpdatePreview();
}

void EditorValueBrush::UpdatePreview() {
    if (!IsTemplateBrush()) return;
    // A fresh list: the one handed to the last frame may still be drawn.
    auto preview = std::make_shared<RenderableList>();
    for (const SpriteDrawItem& item : terrainRenderer_->TemplatePreviewInWorld(
             *renderer_, *template_, TemplateBrushMap(*renderer_).CellCentre(cell_)))
        preview->push_back(SpriteDrawItemRenderable::Make(item));
    preview_ = std::move(preview);
}

// One covered cell that already holds this template is enough for true; the whole footprint need
// not match.
bool EditorValueBrush::AlreadyPlaced(const TileTemplate& tileTemplate, PackedCell cell) const {
    const CellValueGrid<TerrainTileRef>& tiles = TemplateBrushMap(*renderer_).Tiles();
    const int32_t width = tileTemplate.TemplateSize.Width;
    for (int32_t y = 0; y < tileTemplate.TemplateSize.Height; ++y)
        for (int32_t x = 0; x < width; ++x) {
            // Tiles are numbered row by row: in a template 3 wide, x 1 and y 2 give 2 * 3 + 1 = 7.
            const int32_t i = y * width + x;
            // A template may have gaps in its rectangle; the cells under them are not compared.
            if (!tileTemplate.HasTile(i) || tileTemplate.TileAt(i) == nullptr) continue;
            const PackedCell covered = cell + CellOffset(x, y);
            // The footprint can reach past the map's edge, so the cell is checked before it is
            // indexed.
            if (tiles.Contains(covered) && tiles[covered].TemplateId == tileTemplate.TemplateId) return true;
        }
    return false;
}

void EditorValueBrush::PaintTile(PackedCell cell, bool dragging) {
    template_ = TemplatePlacement::TemplateOf(*tileSet_, value_);
    // Keeps a drag from overlapping its own placements. With a full 2 by 2 template placed at
    // (5,5), moving to (6,5) still covers cells that hold it and is skipped, while (7,5) is clear
    // of them and is placed. A press skips this test and places even over the same template.
    if (dragging && AlreadyPlaced(*template_, cell)) return;
    // Each placement is its own history entry, so one drag can leave several edits to undo.
    history_->Add(std::make_shared<PlaceTemplateAction>(value_, TemplateBrushMap(*renderer_), cell));
}

void EditorValueBrush::FloodFill(PackedCell cell) {
    GridMap& map = TemplateBrushMap(*renderer_);
    // The bounds tests come first because the last one indexes the tiles. A cell that already has
    // this template files no edit.
    if (!map.Contains(cell) || !map.Tiles().Contains(cell) || map.Tiles()[cell].TemplateId == value_) return;
    history_->Add(std::make_shared<FloodFillTemplateAction>(value_, map, cell));
}

bool EditorValueBrush::HandleMouse(const PointerInput& input) {
    if (!IsTemplateBrush()) return false;
    if (input.Buttons == PointerButtons::Right) {
        if (input.Kind != PointerEventKind::Up) return false;
        view_->SetCurrentTool(nullptr);
        return true;
    }
    if (input.Buttons != PointerButtons::Left) return false;
    if (input.Kind == PointerEventKind::Down) {
        // Set before PaintStep, because a fill clears it there; in the reverse order the drag
        // would go on after a fill.
        painting_ = true;
        PaintStep(input);
    } else if (input.Kind == PointerEventKind::Up) {
        painting_ = false;
    } else if (painting_) {
        // Movement counts only after a press this brush has seen, so a button already held when
        // the brush became the tool paints nothing.
        PaintStep(input);
    }
    return true;
}

void EditorValueBrush::PaintStep(const PointerInput& input) {
    if (input.Kind != PointerEventKind::Down && input.Kind != PointerEventKind::Move) return;
    const PackedCell cell = renderer_->Viewport().ViewToWorld(input.Position);
    if (HasModifier(input.Modifiers, ModifierKeys::Shift)) {
        FloodFill(cell);
        // Ends the drag, so moving on with the button held neither fills again nor places
        // templates until the next press.
        painting_ = false;
        return;
    }
    PaintTile(cell, input.Kind == PointerEventKind::Move);
}

} // namespace Veltor::Common
