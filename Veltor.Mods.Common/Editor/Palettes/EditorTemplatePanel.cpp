/*
 * Lists the terrain set's templates as rows and arms a brush for the one clicked. The constructor
 * makes an entry per template, orders the categories and binds the search field. A search edit
 * narrows ShownCategories and calls RebuildItems, which drops the old rows and has MakeRow build
 * one for each entry that passes both the category and the search test. Rows keep pointers to the
 * panel and into entries_, so entries_ must not grow or be refilled while rows exist.
 */
#include "Veltor.Mods.Common/Editor/Palettes/EditorTemplatePanel.h"

#include "Veltor.Game/Content/LayoutContent.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Map/MapRules.h"
#include "Veltor.Game/Map/MapTileSet.h"
#include "Veltor.Game/Presentation/WorldRenderer.h"
#include "Veltor.Game/Services/WidgetArgs.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Game/Support/Text/CaseFolding.h"
#include "Veltor.Game/Support/Text/Utf8Text.h"
#include "Veltor.Mods.Common/Editor/Brushes/EditorValueBrush.h"
#include "Veltor.Mods.Common/Editor/EditorWorldViewControl.h"
#include "Veltor.Mods.Common/Editor/Actions/TemplatePlacement.h"
#include "Veltor.Mods.Common/Terrain/TerrainTileSet.h"
#include "Veltor.Mods.Common/Terrain/TileTemplate.h"
#include "Veltor.Mods.Common/UI/Lists/ListRowControl.h"
#include "Veltor.Mods.Common/UI/Lists/ScrollAreaControl.h"
#include "Veltor.Mods.Common/UI/Previews/SpritePreviewControl.h"
#include "Veltor.Mods.Common/UI/Controls/TextInputControl.h"
#include "Veltor.Mods.Common/UI/Displays/TextLabelControl.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <limits>
#include <utility>

namespace Veltor::Common {

namespace EditorTemplatePanelDetail {

const TerrainTileSet& PaletteTileSet(SimulationWorld& world) {
    const GridMap* map = world.Map();
    const TerrainTileSet* tileSet = map != nullptr ? TemplatePlacement::TemplatesOf(*map) : nullptr;
    if (tileSet != nullptr) return *tileSet;
    // A missing map ends in the same error as terrain without templates, so the name lookup must
    // cope with a null map or null rules while the message is made.
    const std::string name =
        map != nullptr && map->Rules() != nullptr ? map->Rules()->TileSet().Id() : std::string("(no rules)");
    throw InvalidOperationError(
        fmt::format("The template palette needs terrain with templates; the tile set '{}' has none.", name));
}

// What the callbacks of one row share.
struct TemplateRowState {
    const TemplateEntry* Entry;
    EditorTemplatePanel* Panel;
    uint16_t TemplateId;
    // Starts at 1 and is set once the preview's natural size is known; the scale callback reads it
    // through the shared state.
    float PreviewScale;
};

} // namespace EditorTemplatePanelDetail

// The tile set is found as an argument of the delegated constructor, so an unsuitable world throws
// before the base class is built.
EditorTemplatePanel::EditorTemplatePanel(WidgetNode& widget, LayoutContent* context, SimulationWorld& world,
                                         WorldRenderer& renderer)
    : EditorTemplatePanel(EditorTemplatePanelDetail::PaletteTileSet(world), widget, context, world, renderer) {}

EditorTemplatePanel::EditorTemplatePanel(const TerrainTileSet& tileSet, WidgetNode& widget, LayoutContent* context,
                                         SimulationWorld& world, WorldRenderer& renderer)
    : EditorToolPanel(widget, context, world, renderer, ListId, ItemTemplateId), tileSet_(&tileSet) {
    entries_.reserve(tileSet_->Templates().Count());
    for (const auto& [id, tileTemplate] : tileSet_->Templates()) entries_.push_back(MakeEntry(tileTemplate));
    std::vector<const TemplateEntry*> all;
    // Pointers are taken only once all entries are in place, since a push_back that reallocates
    // would leave them dangling.
    for (const TemplateEntry& entry : entries_) all.push_back(&entry);
    AllCategories = OrderedCategories(all);
    SelectedCategories.insert(AllCategories.begin(), AllCategories.end());
    ShownCategories = AllCategories;
    SearchField().OnTextEdited = [this] { OnSearchChanged(); };
    RebuildItems();
}

TemplateEntry EditorTemplatePanel::MakeEntry(std::shared_ptr<const TileTemplate> tileTemplate) {
    return TemplateEntry(std::move(tileTemplate));
}

const std::vector<std::string>& EditorTemplatePanel::EntryCategories(const TemplateEntry& entry) {
    return *entry.Categories;
}

const std::function<bool()>& EditorTemplatePanel::RowVisible() {
    static const std::function<bool()> visible = [] { return true; };
    return visible;
}

int32_t EditorTemplatePanel::CategoryOrder(std::string_view category) const {
    const auto order = tileSet_->TemplateOrder();
    const auto found = std::find(order.begin(), order.end(), category);
    if (found == order.end()) return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(found - order.begin());
}

std::vector<std::string>
EditorTemplatePanel::OrderedCategories(const std::vector<const TemplateEntry*>& entries) const {
    std::vector<std::string> categories;
    for (const TemplateEntry* entry : entries)
        for (const std::string& category : *entry->Categories)
            if (std::find(categories.begin(), categories.end(), category) == categories.end())
                categories.push_back(category);
    // With a template order of {Clear, Road}, the gathered list {Misc, Road, Clear} gets the keys
    // max, 1 and 0 and comes out as {Clear, Road, Misc}. Unlisted categories share one key, so
    // only a stable sort keeps them in order of first appearance.
    std::stable_sort(categories.begin(), categories.end(), [this](const std::string& a, const std::string& b) {
        return CategoryOrder(a) < CategoryOrder(b);
    });
    return categories;
}

bool EditorTemplatePanel::MatchesSearch(const TemplateEntry& entry) const {
    const std::string filter = FoldCaseInvariant(SearchFilter);
    return std::any_of(entry.SearchTexts.begin(), entry.SearchTexts.end(), [&filter](const std::string& text) {
        return FoldCaseInvariant(text).find(filter) != std::string::npos;
    });
}

void EditorTemplatePanel::OnSearchChanged() {
    SearchFilter = std::string(TrimWhiteSpace(SearchField().Text()));
    ShownCategories.clear();
    if (!SearchFilter.empty()) {
        std::vector<const TemplateEntry*> matching;
        for (const TemplateEntry& entry : entries_)
            if (MatchesSearch(entry)) matching.push_back(&entry);
        // A search changes which categories are offered, not which are selected, so a match whose
        // categories are all unselected still gets no row.
        ShownCategories = OrderedCategories(matching);
    } else {
        ShownCategories = AllCategories;
    }
    RebuildItems();
}

void EditorTemplatePanel::RebuildItems() {
    ItemList().RemoveChildren();
    if (SelectedCategories.empty()) return;
    for (const TemplateEntry& entry : entries_) {
        const std::vector<std::string>& categories = *entry.Categories;
        if (std::none_of(categories.begin(), categories.end(),
                         [this](const std::string& c) { return SelectedCategories.count(c) != 0; }))
            continue;
        if (!SearchFilter.empty() && !MatchesSearch(entry)) continue;
        ItemList().AddChild(MakeRow(entry));
    }
}

bool EditorTemplatePanel::Paints(uint16_t templateId) const {
    const auto* brush = dynamic_cast<const EditorValueBrush*>(View().CurrentTool().get());
    return brush != nullptr && brush->TemplateId() == templateId;
}

void EditorTemplatePanel::ArmBrush(uint16_t templateId) {
    View().SetCurrentTool(std::make_shared<EditorValueBrush>(View(), templateId, Renderer()));
}

float EditorTemplatePanel::PreviewScale(int32_t naturalWidth, int32_t rowWidth, int32_t itemSpacing) {
    // A preview that fits keeps its size. A natural width of 240 in a row of 124 with a spacing of
    // 4 gives 120 / 240 = 0.5.
    if (naturalWidth <= rowWidth) return 1.0f;
    return static_cast<float>(rowWidth - itemSpacing) / static_cast<float>(naturalWidth);
}

std::shared_ptr<ListRowControl> EditorTemplatePanel::MakeRow(const TemplateEntry& entry) {
    // One state serves the row's callbacks and lives as long as the last of them. It is made
    // before the row because FromTemplate needs the callbacks, and so before the scale can be
    // worked out.
    auto state = std::make_shared<EditorTemplatePanelDetail::TemplateRowState>(
        EditorTemplatePanelDetail::TemplateRowState{&entry, this, entry.Template->TemplateId, 1.0f});
    auto row = ListRowControl::FromTemplate(
        &ItemTemplate(), [state] { return state->Panel->Paints(state->TemplateId); },
        [state] { state->Panel->ArmBrush(state->TemplateId); });
    row->IsVisible = RowVisible();
    row->HintTextSource = [state]() -> std::optional<std::string> { return state->Entry->IdText; };
    // The label and the preview may be missing from the template; each is set up only when found.
    if (auto* label = row->FindDescendantAs<TextLabelControl>(RowLabelId)) {
        std::string name = fmt::format("{}", fmt::join(*entry.Categories, ", "));
        // The label normally reads like "Clear, Road"; the id text stands in when the joined names
        // are empty.
        if (name.empty()) name = entry.IdText;
        label->TextSource = [name = std::move(name)]() -> std::optional<std::string> { return name; };
    }
    if (auto* preview = row->FindDescendantAs<SpritePreviewControl>(PreviewId)) {
        preview->SetImage(ImageOf(state->TemplateId));
        // Asked after the image is set but before this row's scale callback is, so the size does
        // not yet include that scale.
        const Int2Pair natural = preview->ScaledSize();
        state->PreviewScale = PreviewScale(natural.X, ItemTemplate().Bounds.Width, ItemList().ItemSpacing);
        preview->ScaleSource = [state] { return state->PreviewScale; };
        preview->Bounds.Width = static_cast<int32_t>(state->PreviewScale * static_cast<float>(natural.X));
        preview->Bounds.Height = static_cast<int32_t>(state->PreviewScale * static_cast<float>(natural.Y));
        // The offset counts on both sides: a preview of 120 by 60 at (2, 3) makes a row of 124 by
        // 66.
        row->Bounds.Width = preview->Bounds.Width + 2 * preview->Bounds.X;
        row->Bounds.Height = preview->Bounds.Height + 2 * preview->Bounds.Y;
    }
    return row;
}

const TypeInfo& EditorTemplatePanel::StaticType() {
    // The argument keys stand in the order of Create's parameters and must change along with them.
    static const TypeInfo& info =
        TypeInfo::Describe<EditorTemplatePanel>("EditorTemplatePanelLogic")
            .Base<EditorToolPanel>()
            .Constructor({WidgetArgKeys::Widget, WidgetArgKeys::Content, WorldArgument, RendererArgument},
                         &EditorTemplatePanel::Create);
    return info;
}

} // namespace Veltor::Common
