/*
 * Builds a blank map from a chosen tile set and size and leads it through the save dialog into the
 * editor. The chosen tile set has no field of its own: it is the caption of the terrain button,
 * which the list rows replace and CreateMap reads back. CreateClicked puts the map in a shared
 * holder, so that the save and cancel callbacks can reach it after this panel has closed.
 * Cancelling moves the map out and leaves the holder null, which both callbacks check. The
 * constructor only borrows its terrains and targets, whereas a panel made by Create owns them.
 */
#include "Veltor.Mods.Common/Editor/Dialogs/NewMapPanel.h"

#include "Veltor.Game/Application/ApplicationCore.h"
#include "Veltor.Game/Context/ContentContext.h"
#include "Veltor.Game/Context/RuleSet.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Map/GridShape.h"
#include "Veltor.Game/Map/MapBinaryData.h"
#include "Veltor.Game/Map/MapPlayerSet.h"
#include "Veltor.Game/Map/NewMapHook.h"
#include "Veltor.Game/Map/TextEntryList.h"
#include "Veltor.Game/Map/MapRules.h"
#include "Veltor.Game/Map/MapTileSet.h"
#include "Veltor.Game/Primitives/MapCoord.h"
#include "Veltor.Game/Services/WidgetArgs.h"
#include "Veltor.Game/Services/WidgetNode.h"
#include "Veltor.Game/Services/WidgetRoot.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Simulation/WorldKind.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Editor/Dialogs/EditorMapTargets.h"
#include "Veltor.Mods.Common/Editor/Dialogs/MapCacheTargets.h"
#include "Veltor.Mods.Common/Editor/Dialogs/SaveMapPanel.h"
#include "Veltor.Mods.Common/UI/Controls/ChoiceButtonControl.h"
#include "Veltor.Mods.Common/UI/Lists/ListRowControl.h"
#include "Veltor.Mods.Common/UI/Controls/TextInputControl.h"
#include "Veltor.Mods.Common/UI/Displays/TextLabelControl.h"
#include "Veltor.Mods.Common/UI/UiProcessState.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <optional>

namespace Veltor::Common {

namespace NewMapPanelDetail {

// What a row of the tile set list keeps: its caption, made on its first
// click and installed on the button on every click.
struct TerrainRowState {
    std::string Name;
    ClickableControl::TextCallback CachedCaption;
};

// The map object is ignored, because a saved map is started by its id alone.
void StartEditorOnMap(GridMap&, const std::string& mapId) { ApplicationCore::StartMap(mapId, WorldKind::MapEditing); }

void StartEditorOnUnsavedMap(std::unique_ptr<GridMap> map) {
    // Ownership of the map passes to the application here, as an unsaved map has no saved id to be
    // started by.
    ApplicationCore::StartNewMap(std::move(map), WorldKind::MapEditing);
    // Leaving the editor shows the menu's editor page, as after a saved
    // map.
    UiProcessState::Current().PendingMenu = PendingMenuPanel::EditorPage;
}

} // namespace NewMapPanelDetail

NewMapPanel::NewMapPanel(ExitCallback onExit, SelectCallback onSelect, WidgetNode& widget, SimulationWorld& world,
                         const TerrainTable& terrains, EditorMapTargets& maps, EditorStart startEditor,
                         UnsavedEditorStart startUnsaved)
    : onExit_(std::move(onExit)), onSelect_(std::move(onSelect)), world_(&world), terrains_(&terrains), maps_(&maps),
      startEditor_(startEditor ? std::move(startEditor) : EditorStart(&NewMapPanelDetail::StartEditorOnMap)),
      startUnsaved_(startUnsaved ? std::move(startUnsaved)
                                 : UnsavedEditorStart(&NewMapPanelDetail::StartEditorOnUnsavedMap)),
      terrainButton_(&widget.GetByIdOrFail<ChoiceButtonControl>(TerrainButtonId)),
      widthInput_(&widget.GetByIdOrFail<TextInputControl>(WidthInputId)),
      heightInput_(&widget.GetByIdOrFail<TextInputControl>(HeightInputId)) {
    // These two checks carry later code: the first makes terrainIds_.front() valid below, and the
    // second lets CreateMap dereference the world's map.
    if (terrains.Empty()) throw InvalidOperationError("The content offers no tile set for a new map.");
    if (world.Map() == nullptr) throw InvalidOperationError("The editor's world has no map to take the grid from.");
    for (const auto& [id, terrain] : terrains) terrainIds_.push_back(id);

    // The button's action holds the window weakly, since a shared pointer stored inside the
    // window's own button would form a cycle and keep the window alive.
    const std::weak_ptr<WidgetNode> window = widget.weak_from_this();
    widget.GetByIdOrFail<ClickableControl>(CancelButtonId).SetClickAction([this, window] {
        // Closing the window can destroy the button and this panel while the action is still
        // running. The lock keeps the window alive until the action returns, and the copied
        // callback means that no member is read after the close.
        const std::shared_ptr<WidgetNode> held = window.lock();
        ExitCallback onExitNow = onExit_;
        WidgetRoot::Instance().CloseWindow();
        if (onExitNow) onExitNow();
    });
    const std::string first = terrainIds_.front();
    // This caption is also the initial selection, so it must be an id from the table and not a
    // display text.
    terrainButton_->LabelTextSource = [first]() -> std::optional<std::string> { return first; };
    terrainButton_->SetClickAction([this] { ShowTerrains(); });
    widget.GetByIdOrFail<ClickableControl>(CreateButtonId).SetClickAction([this] { CreateClicked(); });
}

std::unique_ptr<NewMapPanel> NewMapPanel::Create(const ExitCallback& onExit, const SelectCallback& onSelect,
                                                 WidgetNode& widget, SimulationWorld& world) {
    ContentContext* content = ApplicationCore::Content();
    if (content == nullptr) throw InvalidOperationError("A new map needs loaded content.");
    const GridMap* current = world.Map();
    const auto* rules = current != nullptr ? dynamic_cast<const RuleSet*>(current->Rules().get()) : nullptr;
    if (rules == nullptr) throw InvalidOperationError("A new map needs the rules of the content's own kind.");
    std::shared_ptr<const TerrainTable> terrains = rules->TileSets(*content);
    std::shared_ptr<EditorMapTargets> maps = MapCacheTargets::ForContent(content);
    if (terrains == nullptr || maps == nullptr)
        throw InvalidOperationError("A new map needs the content's tile sets and map cache.");
    // The constructor stores plain pointers to the terrains and the targets. Moving the shared
    // pointers into the panel afterwards leaves those objects where they are, so the stored
    // pointers stay valid for the panel's life.
    auto panel = std::make_unique<NewMapPanel>(onExit, onSelect, widget, world, *terrains, *maps);
    panel->ownTerrains_ = std::move(terrains);
    panel->ownMaps_ = std::move(maps);
    return panel;
}

std::string NewMapPanel::ChosenTerrain() const {
    return terrainButton_->LabelTextSource ? terrainButton_->LabelTextSource().value_or(std::string()) : std::string();
}

// Accepts only text that is a whole number from start to end, and never returns less than 2. "64"
// gives 64, while "64x", an empty text, "-5" and a number too large for 32 bits all give 2.
int32_t NewMapPanel::ParseSize(std::string_view text) {
    int32_t value = 0;
    const char* end = text.data() + text.size();
    const auto [last, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || last != end) value = 0;
    return std::max(value, 2);
}

// Shrinks the requested size until the storage format supports it, width before height. The width
// is tested against the smallest height, 2, so it stays as large as possible and the height gives
// way afterwards. Both loops stop at 2.
std::pair<int32_t, int32_t> NewMapPanel::FitSize(int32_t gridType, int32_t width, int32_t height, int32_t margin) {
    // Tests the full map with its border, not the playable area: 64 by 48 with a margin of 4 is
    // tested as 66 by 54. The sums must match the size CreateMap passes to CreateBlank.
    const auto fits = [gridType, margin](int32_t w, int32_t h) {
        return MapBinaryData::IsSupportedSize(gridType, w + 2, h + margin + 2);
    };
    // Beyond the longest side no size fits, and the sums below stay small.
    width = std::clamp(width, 2, MapBinaryData::MaximumSide);
    height = std::clamp(height, 2, MapBinaryData::MaximumSide);
    while (width > 2 && !fits(width, 2)) --width;
    while (height > 2 && !fits(width, height)) --height;
    return {width, height};
}

void NewMapPanel::ShowTerrains() {
    terrainButton_->ShowOptions<std::string>(
        OptionListTemplateId, OptionListHeight, terrainIds_,
        [this](const std::string& name, const WidgetNode& rowTemplate) {
            // Shared by the row's callbacks, which run long after this factory function has
            // returned.
            auto state =
                std::make_shared<NewMapPanelDetail::TerrainRowState>(NewMapPanelDetail::TerrainRowState{name, {}});
            // A row counts as selected when the button's caption equals its name, so no separate
            // selection needs updating.
            auto row = ListRowControl::FromTemplate(
                &rowTemplate, [this, state] { return ChosenTerrain() == state->Name; },
                [this, state] {
                    if (!state->CachedCaption)
                        state->CachedCaption = [name = state->Name]() -> std::optional<std::string> { return name; };
                    terrainButton_->LabelTextSource = state->CachedCaption;
                });
            row->GetByIdOrFail<TextLabelControl>(RowLabelId).TextSource = [state]() -> std::optional<std::string> {
                return state->Name;
            };
            return std::shared_ptr<WidgetNode>(row);
        });
}

// Makes the map in memory only. The current map supplies the content, the grid type and the height
// margin, so the new map follows the grid of the one being edited.
std::unique_ptr<GridMap> NewMapPanel::CreateMap() const {
    const GridMap& current = *world_->Map();
    const int32_t margin = current.Shape().MaximumTerrainHeight();
    const auto [width, height] =
        FitSize(current.GridTypeValue(), ParseSize(widthInput_->Text()), ParseSize(heightInput_->Text()), margin);
    const std::shared_ptr<const MapTileSet>& terrain = terrains_->Get(ChosenTerrain());
    // The tile set is dereferenced in the next step, so a null table entry has to stop here, with
    // its name in the error.
    if (terrain == nullptr) throw NullReferenceError(fmt::format("The tile set '{}' is missing.", ChosenTerrain()));
    std::unique_ptr<GridMap> map = GridMap::CreateBlank(current.Content(), *terrain, width + 2, height + margin + 2);
    // Leaves a border of one cell at the left, right and bottom, and margin + 1 rows at the top.
    // For 64 by 48 with margin 4, the map is 66 by 54 and the bounds run from (1, 5) to (64, 52),
    // which is 64 by 48 counted inclusively.
    map->SetBounds(MapCoord(1, margin + 1), MapCoord(width, margin + height));
    map->FirstEntryList =
        TextEntryList(std::make_shared<const std::vector<TextEntry>>(MapPlayerSet(*map->Rules(), 0).ToEntries()));
    // Runs last, so the hook finds the bounds and the player entries already set. Rules that do
    // not implement it are passed over.
    if (const auto* hook = dynamic_cast<const NewMapHook*>(map->Rules().get())) hook->InitializeNewMap(*map);
    return map;
}

void NewMapPanel::CreateClicked() {
    // Held by the dialogs' callbacks until the editor takes the map, saved
    // or not.
    auto made = std::make_shared<std::unique_ptr<GridMap>>(CreateMap());
    // A plain pointer for the dialog's arguments, valid only while the holder still owns the map.
    // The callbacks share that holder.
    GridMap* map = made->get();
    // Made on the first click and reused by later ones. It captures a copy of the exit callback
    // instead of this, so it can run while the panel is being closed.
    if (cachedExit_ == nullptr)
        cachedExit_ = std::make_shared<ExitCallback>([onExit = onExit_] {
            WidgetRoot::Instance().CloseWindow();
            if (onExit) onExit();
        });
    // The save closes this dialog before it writes: its callbacks, which
    // the save keeps until it is done, hold the map and the targets.
    SaveMapPanel::SaveCallback onSave = [made, startEditor = startEditor_, onSelect = onSelect_,
                                         targets = ownMaps_](const std::string& mapId) {
        (void)targets;
        // The save closed its own window and, through the exit action, this
        // one: there is no window of the dialogs left to close, and the
        // editor's world has opened its own by now.
        if (*made == nullptr) return;
        // The map is lent by reference and stays in the holder during the call. The selection
        // callback follows once the editor has been started.
        startEditor(**made, mapId);
        if (onSelect) onSelect(mapId);
    };
    // Cancel keeps the map: the save dialog has closed itself, this dialog
    // closes, and the editor opens on the map as it is.
    SaveMapPanel::ExitCallback onCancel = [made, onExit = onExit_, startUnsaved = startUnsaved_] {
        WidgetRoot::Instance().CloseWindow();
        if (onExit) onExit();
        // Moving the map out leaves the holder null, so a repeated cancel or a late save callback
        // finds nothing to start.
        if (*made != nullptr) startUnsaved(std::move(*made));
    };
    WidgetArgs args;
    args.Set(std::string(SaveMapPanel::OnSaveArgument), std::any(onSave));
    args.Set(std::string(SaveMapPanel::OnExitArgument), SaveMapPanel::ExitCallback(*cachedExit_));
    args.Set(std::string(SaveMapPanel::MapArgument), map);
    args.Set(std::string(SaveMapPanel::WorldArgument), world_);
    args.Set(std::string(EditorMapTargets::ArgumentName), maps_);
    // Passed after CreateMap has finished, so the dialog receives the entries as the new-map hook
    // left them.
    args.Set(std::string(SaveMapPanel::PlayersArgument), std::optional<TextEntryList>(map->FirstEntryList));
    args.Set(std::string(SaveMapPanel::EntitiesArgument), std::optional<TextEntryList>(map->EntityEntries));
    const std::shared_ptr<WidgetNode> window = WidgetRoot::Instance().OpenWindow(SaveWindowId, args);
    // The cancel action is not among the window arguments, so it is attached to the dialog's logic
    // object once the window exists.
    if (window != nullptr)
        window->ForEachLogicObject([&onCancel](WidgetLogic& logic) {
            if (auto* dialog = dynamic_cast<SaveMapPanel*>(&logic)) dialog->SetCancelAction(onCancel);
        });
}

const TypeInfo& NewMapPanel::StaticType() {
    // The keys follow the order of Create's parameters. The terrains and the targets are not
    // widget arguments; Create obtains them from the loaded content.
    static const TypeInfo& info =
        TypeInfo::Describe<NewMapPanel>("NewMapPanelLogic")
            .Base<WidgetLogic>()
            .Constructor({OnExitArgument, OnSelectArgument, WidgetArgKeys::Widget, WorldArgument},
                         &NewMapPanel::Create);
    return info;
}

} // namespace Veltor::Common
