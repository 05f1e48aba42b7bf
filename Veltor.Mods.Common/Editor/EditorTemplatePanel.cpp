/*
 * Builds one palette entry per template of the map's tile set, and list rows that act on the
 * view's current tool. The panel stores no selection: a row's two callbacks go to Paints, which
 * reads the tool from the view, and ArmBrush, which replaces it, so rows follow tool changes made
 * elsewhere too. The tile set is resolved once, in the constructor, and kept as a bare pointer.
 */
#include "Veltor.Mods.Common/Editor/EditorTemplatePanel.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Presentation/WorldRenderer.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Editor/EditorValueBrush.h"
#include "Veltor.Mods.Common/Editor/EditorWorldViewControl.h"
#include "Veltor.Mods.Common/Editor/TemplatePlacement.h"
#include "Veltor.Mods.Common/Terrain/TerrainTileSet.h"
#include "Veltor.Mods.Common/Terrain/TileTemplate.h"
#include "Veltor.Mods.Common/UI/ListRowControl.h"
#include "Veltor.Mods.Common/UI/SpritePreviewControl.h"

#include <utility>

namespace Veltor::Common {

namespace {

// Runs in the constructor's initializer list, so a map without templates stops construction before
// any entry is made. A missing map and a map without a template set end in the same error.
const TerrainTileSet& PaletteTileSet(WorldRenderer& renderer) {
    const GridMap* map = renderer.World().Map();
    const TerrainTileSet* tileSet = map != nullptr ? TemplatePlacement::TemplatesOf(*map) : nullptr;
    if (tileSet == nullptr)
        throw InvalidOperationError("The template palette needs a map whose terrain information provides templates.");
    return *tileSet;
}

// What the callbacks of one row share.
struct TemplateRowState {
    const TemplateEntry* Entry;
    EditorTemplatePanel* Panel;
    uint16_t TemplateId;
    float PreviewScale;
};

} // namespace

EditorTemplatePanel::EditorTemplatePanel(EditorWorldViewControl& view, WorldRenderer& renderer)
    : view_(&view), renderer_(&renderer), tileSet_(&PaletteTileSet(renderer)) {
    entries_.reserve(tileSet_->Templates().Count());
    for (const auto& [id, tileTemplate] : tileSet_->Templates()) entries_.push_back(MakeEntry(tileTemplate));
}

TemplateEntry EditorTemplatePanel::MakeEntry(std::shared_ptr<const TileTemplate> tileTemplate) {
    return TemplateEntry(std::move(tileTemplate));
}

const std::vector<std::string>& EditorTemplatePanel::EntryCategories(const TemplateEntry& entry) {
    return *entry.Categories;
}

// Returns a reference to one function-local static, so the test is built on first use and then
// stays valid for the program's life.
const std::function<bool()>& EditorTemplatePanel::RowVisible() {
    static const std::function<bool()> visible = [] { return true; };
    return visible;
}

// The cast yields null for any other kind of tool, and for no tool, so both simply count as not
// painting.
bool EditorTemplatePanel::Paints(uint16_t templateId) const {
    const auto* brush = dynamic_cast<const EditorValueBrush*>(view_->CurrentTool().get());
    return brush != nullptr && brush->TemplateId() == templateId;
}

void EditorTemplatePanel::ArmBrush(uint16_t templateId) {
    view_->SetCurrentTool(std::make_shared<EditorValueBrush>(*view_, templateId, *renderer_));
}

std::shared_ptr<ListRowControl> EditorTemplatePanel::MakeRow(const TemplateEntry& entry, const WidgetNode* itemTemplate,
                                                             int32_t itemSpacing, int32_t previewWidth) {
    if (itemTemplate == nullptr) throw NullReferenceError("A template row needs an item template.");
    // The state keeps the entry's address, not a copy: the entry passed in must stay in place as
    // long as the row can ask for its tooltip. An element of entries_ does, as the vector is
    // filled only in the constructor.
    auto state = std::make_shared<TemplateRowState>(TemplateRowState{&entry, this, entry.Template->TemplateId, 1.0f});
    const int32_t rowWidth = itemTemplate->Bounds.Width;
    // With a row width of 100, a spacing of 4 and a preview width of 128, the scale is 96 / 128 =
    // 0.75. A preview exactly as wide as the row keeps scale 1.
    if (previewWidth > rowWidth)
        state->PreviewScale = static_cast<float>(rowWidth - itemSpacing) / static_cast<float>(previewWidth);

    // Each callback holds its own share of the state, which therefore lives until the last of them
    // is gone.
    auto row = ListRowControl::FromTemplate(
        itemTemplate, [state] { return state->Panel->Paints(state->TemplateId); },
        [state] { state->Panel->ArmBrush(state->TemplateId); });
    row->IsVisible = RowVisible();
    row->HintTextSource = [state]() -> std::optional<std::string> { return state->Entry->IdText; };
    if (auto* preview = row->FindDescendantAs<SpritePreviewControl>(PreviewId))
        preview->ScaleSource = [state] { return state->PreviewScale; };
    return row;
}

} // namespace Veltor::Common
