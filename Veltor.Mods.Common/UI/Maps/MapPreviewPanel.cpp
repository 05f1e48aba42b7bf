/*
 * Binds a window's widgets to a shared State and swaps sets of them as the map's status changes.
 * The constructor looks up the children, installs their callbacks and fills the table from view
 * number to widgets. Tick then asks the map source, has ViewFor turn the answer into a view number
 * and, on a change, lets ShowView swap the sets. Callbacks hold State weakly and ask for the map
 * afresh, so they follow the current choice and go neutral once the panel is gone. Tick and the
 * buttons meet in searchRequested and updateAvailable, which steer searching and the choice
 * between paired views.
 */
#include "Veltor.Mods.Common/UI/Maps/MapPreviewPanel.h"

#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/Input/PointerInput.h"
#include "Veltor.Game/Map/MapEntry.h"
#include "Veltor.Game/Services/MapCacheEntry.h"
#include "Veltor.Game/Services/MapEntryDetails.h"
#include "Veltor.Game/Services/WidgetArgs.h"
#include "Veltor.Game/Services/WidgetNode.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Helpers/CompactLayoutSwitch.h"
#include "Veltor.Mods.Common/UI/Controls/ClickableControl.h"
#include "Veltor.Mods.Common/UI/Layout/CurrentScreen.h"
#include "Veltor.Mods.Common/UI/Layout/ListPanelLayout.h"
#include "Veltor.Mods.Common/UI/Layout/TextFitting.h"
#include "Veltor.Mods.Common/UI/Lobby/LobbyHelpers.h"
#include "Veltor.Mods.Common/UI/Maps/MapPreviewServices.h"
#include "Veltor.Mods.Common/UI/Displays/ProgressBarControl.h"
#include "Veltor.Mods.Common/UI/Displays/TextLabelControl.h"
#include "Veltor.Mods.Common/UI/UiMetrics.h"

#include <optional>
#include <utility>

namespace Veltor::Common {

namespace MapPreviewPanelDetail {

using State = MapPreviewPanel::State;

// Plain functions rather than capturing lambdas, since visibility by view needs no state.
// Assigning one replaces whatever visibility check the widget had before.
bool HiddenWidget() { return false; }
bool ShownWidget() { return true; }

// No map, no details and no categories all give an empty string. The local shared pointer keeps
// the details alive while the string is copied out.
std::string FirstCategory(const MapCacheEntry* map) {
    const std::shared_ptr<const MapEntryDetails> details = map != nullptr ? map->Details() : nullptr;
    if (details == nullptr || details->Categories.empty()) return std::string();
    return details->Categories.front();
}

std::string TitleOf(const MapCacheEntry* map) {
    const std::shared_ptr<const MapEntryDetails> details = map != nullptr ? map->Details() : nullptr;
    return details != nullptr ? details->Title : std::string();
}

// Unlike the title and category, the author comes from the map object, so it stays empty until the
// entry has one, even if details are present.
std::string AuthorOf(const MapCacheEntry* map) {
    const MapEntry* record = map != nullptr ? map->MapObject() : nullptr;
    return record != nullptr ? record->Author() : std::string();
}

// The view the map's status (and for an available map its flags) asks
// for; the current view when they ask for none.
int32_t ViewFor(const State& s, const MapCacheEntry* map, int32_t flags) {
    // Tested before the status, so a null map never reaches the switch.
    if (s.IsPlaceholder(map)) return 0;
    switch (LobbyHelpers::MapStatusOf(map)) {
    case 0:
        // Bits are tested in the order 2, 4, 1 and the first hit wins: flags 5 (4 and 1) give view
        // 2, flags 3 (2 and 1) give view 1.
        if ((flags & 2) != 0) return 1;
        if ((flags & 4) != 0) return 2;
        if ((flags & 1) != 0) return 3;
        return s.view;
    case 1: return s.updateAvailable ? 9 : 8;
    // updateAvailable is the result of the last RunActionStep, not a fresh lookup; here it picks 9
    // over 8, and for status 3 it picks 10 over 4.
    case 2: return 5;
    case 3: return s.updateAvailable ? 10 : 4;
    case 4: return 6;
    case 5: return 7;
    default: return s.view;
    }
}

void BindTitle(TextLabelControl& title, const std::shared_ptr<State>& state) {
    const std::weak_ptr<State> weak = state;
    // The title is not in the view table, so ShowView leaves this check in place and the title can
    // hide itself for the placeholder.
    title.IsVisible = [weak] {
        const std::shared_ptr<State> held = weak.lock();
        return held != nullptr && !held->IsPlaceholder(held->CurrentMap());
    };
    title.TextSource = [weak]() -> std::optional<std::string> {
        const std::shared_ptr<State> held = weak.lock();
        return held != nullptr ? TitleOf(held->CurrentMap()) : std::string();
    };
    EnableLabelFitting(title, false);
}

void SetupPreview(WidgetNode& container, const std::shared_ptr<State>& state,
                  const MapPreviewPanel::MouseDownHandler& onMouseDown,
                  const MapPreviewPanel::OccupantSource& occupants,
                  const MapPreviewPanel::DisabledSpawnSource& disabledSpawns, bool showUnoccupied) {
    // Looked up inside the container, because the large and the small one each hold a preview and
    // a title under the same ids.
    MapPreviewControl& preview = container.GetByIdOrFail<MapPreviewControl>(MapPreviewPanel::PreviewId);
    const std::weak_ptr<State> weak = state;
    preview.GetMap = [weak]() -> const MapCacheEntry* {
        const std::shared_ptr<State> held = weak.lock();
        return held != nullptr ? held->CurrentMap() : nullptr;
    };
    // The handler also needs the control itself. It is captured weakly, since an owning pointer
    // inside the control's own callback would keep the control alive forever.
    if (onMouseDown)
        preview.OnMouseDown = [weak, onMouseDown, control = std::weak_ptr<WidgetNode>(preview.weak_from_this())](
                                  const PointerInput& input) {
            const std::shared_ptr<State> held = weak.lock();
            const std::shared_ptr<WidgetNode> shown = control.lock();
            // The cast is sound because the weak pointer was taken from a MapPreviewControl.
            if (held != nullptr && shown != nullptr)
                onMouseDown(static_cast<MapPreviewControl&>(*shown), held->CurrentMap(), input);
        };
    // An empty source is not passed on, so the control keeps the one it already has instead of a
    // function that throws when called.
    if (occupants) preview.GetOccupants = occupants;
    if (disabledSpawns) preview.GetDisabledSpawns = disabledSpawns;
    preview.ShowUnoccupiedSpawns = showUnoccupied;
    BindTitle(container.GetByIdOrFail<TextLabelControl>(MapPreviewPanel::TitleId), state);
}

void SetupDetails(WidgetNode& panel, const std::shared_ptr<State>& state) {
    const std::weak_ptr<State> weak = state;
    TextLabelControl& category = panel.GetByIdOrFail<TextLabelControl>(MapPreviewPanel::CategoryId);
    category.TextSource = [weak]() -> std::optional<std::string> {
        const std::shared_ptr<State> held = weak.lock();
        return held != nullptr ? FirstCategory(held->CurrentMap()) : std::string();
    };
    EnableLabelFitting(category, false);
    TextLabelControl& author = panel.GetByIdOrFail<TextLabelControl>(MapPreviewPanel::AuthorId);
    // The author line is localised again only when the name changes. The cache sits behind a
    // shared pointer so that copies of the callback share it and the const call can still write to
    // it.
    auto last = std::make_shared<std::optional<std::pair<std::string, std::string>>>();
    author.TextSource = [weak, last]() -> std::optional<std::string> {
        const std::shared_ptr<State> held = weak.lock();
        const std::string name = held != nullptr ? AuthorOf(held->CurrentMap()) : std::string();
        // The empty optional forces the first localisation even for an empty name, which would
        // otherwise look unchanged.
        if (!*last || (*last)->first != name)
            *last = std::pair(name, LocalizeText(MapPreviewPanel::AuthorKey, {MapPreviewPanel::AuthorArgument, name}));
        return (*last)->second;
    };
    EnableLabelFitting(author, false);
}

void SetupDownloadButton(WidgetNode& panel, const std::shared_ptr<State>& state) {
    ClickableControl& button = panel.GetByIdOrFail<ClickableControl>(MapPreviewPanel::InstallButtonId);
    const std::weak_ptr<State> weak = state;
    button.EmphasisCheck = [weak] {
        const std::shared_ptr<State> held = weak.lock();
        return held != nullptr && held->blink;
    };
    button.Activated = [weak] {
        if (const std::shared_ptr<State> held = weak.lock()) held->StartDownload();
    };
}

void SetupProgress(WidgetNode& panel, const std::shared_ptr<State>& state) {
    const std::weak_ptr<State> weak = state;
    // Shared by the bar and the label so that both read the same value. Zero stands for no
    // progress known as well as for no map or map object.
    auto percentOf = [weak]() -> int32_t {
        const std::shared_ptr<State> held = weak.lock();
        const MapCacheEntry* map = held != nullptr ? held->CurrentMap() : nullptr;
        const MapEntry* record = map != nullptr ? map->MapObject() : nullptr;
        return record != nullptr ? record->DownloadValue() : 0;
    };
    ProgressBarControl& bar = panel.GetByIdOrFail<ProgressBarControl>(MapPreviewPanel::ProgressBarId);
    bar.PercentageSource = percentOf;
    // With no percentage to show, the bar runs as indeterminate instead of standing empty.
    bar.IndeterminateSource = [percentOf] { return percentOf() == 0; };
    TextLabelControl& label = panel.GetByIdOrFail<TextLabelControl>(MapPreviewPanel::ProgressLabelId);
    label.TextSource = [weak, percentOf]() -> std::optional<std::string> {
        const std::shared_ptr<State> held = weak.lock();
        const MapCacheEntry* map = held != nullptr ? held->CurrentMap() : nullptr;
        const MapEntry* record = map != nullptr ? map->MapObject() : nullptr;
        const int64_t received = record != nullptr ? record->DownloadCount() : 0;
        // Nothing received yet gives the waiting text, whatever the percentage says.
        if (received <= 0) return LocalizeText(MapPreviewPanel::WaitingKey);
        // Whole division drops the remainder: a count of 5120 gives 5, and one below 1024 gives 0.
        // With percentage 0 the text then carries the size alone, with 40 it carries both 5 and
        // 40.
        const int64_t size = received / 1024;
        const int32_t percent = percentOf();
        if (percent == 0) return LocalizeText(MapPreviewPanel::ReceivedKey, {MapPreviewPanel::SizeArgument, size});
        return LocalizeText(MapPreviewPanel::ProgressKey,
                            {MapPreviewPanel::SizeArgument, size, MapPreviewPanel::PercentArgument, percent});
    };
}

} // namespace MapPreviewPanelDetail

// Calls the source each time and keeps nothing, so two calls can return different maps if the
// choice changes in between.
MapCacheEntry* MapPreviewPanel::State::CurrentMap() const { return mapSource().Map; }

bool MapPreviewPanel::State::IsPlaceholder(const MapCacheEntry* map) const {
    // Compared by address, so the services must return the same placeholder object on every call.
    // Null counts as the placeholder too.
    return map == nullptr || map == &services->Placeholder();
}

void MapPreviewPanel::State::StartDownload() {
    if (MapCacheEntry* map = CurrentMap(); !IsPlaceholder(map)) services->Download(*map);
}

// Shared by the action button and by Tick on entering view 8 or 9: refreshes updateAvailable, then
// retries a failed download or searches for an unknown map. In other states it starts nothing.
void MapPreviewPanel::State::RunActionStep() {
    // Set before the null check, so Tick sees the request even when there was no map to act on.
    searchRequested = true;
    MapCacheEntry* map = CurrentMap();
    if (map == nullptr) return;
    const std::optional<std::string> updated = services->UpdatedMapId(map->Uid());
    // An update means the lookup gave a different id: for map a, the answer b counts, while a or
    // no answer does not.
    updateAvailable = searchRequested && updated && *updated != map->Uid();
    const int32_t status = LobbyHelpers::MapStatusOf(map);
    if (status == static_cast<int32_t>(MapEntryStatus::DownloadFailed))
        StartDownload();
    else if (status == MapEntryDetails::UnknownStatus && !IsPlaceholder(map))
        services->QueryDetails(map->Uid());
}

void MapPreviewPanel::State::RunMapUpdate() {
    MapCacheEntry* map = CurrentMap();
    if (map == nullptr) return;
    // Looked up again at the press instead of relying on updateAvailable, so the callback gets the
    // id valid now.
    const std::optional<std::string> updated = services->UpdatedMapId(map->Uid());
    if (updated && *updated != map->Uid() && onMapUpdate) onMapUpdate(*updated);
}

MapPreviewPanel::MapPreviewPanel(WidgetNode& widget, MapPreviewServices& services, MapSource mapSource,
                                 MouseDownHandler onMouseDown, OccupantSource occupants, bool showPlayers,
                                 MapUpdated onMapUpdate, DisabledSpawnSource disabledSpawns, bool showUnoccupiedSpawns)
    : state_(std::make_shared<State>()) {
    using namespace MapPreviewPanelDetail;
    (void)showPlayers; // kept by the opener's contract; nothing here reads it
    // CurrentMap and Tick call the source without a check, so an empty one has to be refused here.
    if (!mapSource) throw ArgumentNullError("mapSource");
    State& s = *state_;
    // Kept as a bare pointer, so the services must outlive the panel.
    s.services = &services;
    s.mapSource = std::move(mapSource);
    s.onMapUpdate = std::move(onMapUpdate);
    s.widget = widget.weak_from_this();
    // The widgets may outlive the panel. Weak captures let their callbacks notice that, and keep
    // State from being held alive by the widgets.
    const std::weak_ptr<State> weak = state_;

    ClickableControl& action = widget.GetByIdOrFail<ClickableControl>(ActionButtonId);
    ClickableControl& update = widget.GetByIdOrFail<ClickableControl>(UpdateButtonId);
    update.EmphasisCheck = [weak] {
        const std::shared_ptr<State> held = weak.lock();
        return held != nullptr && held->blink;
    };
    update.Activated = [weak] {
        if (const std::shared_ptr<State> held = weak.lock()) held->RunMapUpdate();
    };
    action.Activated = [weak] {
        if (const std::shared_ptr<State> held = weak.lock()) held->RunActionStep();
    };
    // Both captions are localised once, here, and the callback only chooses between them.
    action.LabelTextSource = [weak, retry = LocalizeText(RetryCaptionKey),
                              search = LocalizeText(SearchCaptionKey)]() -> std::optional<std::string> {
        const std::shared_ptr<State> held = weak.lock();
        const bool failed = held != nullptr && LobbyHelpers::MapStatusOf(held->CurrentMap()) ==
                                                   static_cast<int32_t>(MapEntryStatus::DownloadFailed);
        return failed ? retry : search;
    };

    WidgetNode& large = widget.GetByIdOrFail(LargeContainerId);
    WidgetNode& small = widget.GetByIdOrFail(SmallContainerId);
    for (WidgetNode* container : {&large, &small})
        SetupPreview(*container, state_, onMouseDown, occupants, disabledSpawns, showUnoccupiedSpawns);

    std::array<WidgetNode*, PanelIds.size()> panels{};
    for (std::size_t i = 0; i < PanelIds.size(); ++i) panels[i] = &widget.GetByIdOrFail(PanelIds[i]);
    WidgetNode& progress = widget.GetByIdOrFail(ProgressPanelId);
    auto held = [](WidgetNode* node) { return node->weak_from_this(); };
    // Every view takes one of the two containers plus its own parts. The progress panel lies
    // outside PanelIds, so the indices shift after it: view 5 uses panels[4], view 7 uses
    // panels[5].
    s.viewWidgets[0] = {held(&large)};
    s.viewWidgets[1] = {held(&large), held(panels[0])};
    s.viewWidgets[2] = {held(&large), held(panels[1])};
    s.viewWidgets[3] = {held(&small), held(panels[2])};
    s.viewWidgets[4] = {held(&small), held(panels[3])};
    s.viewWidgets[5] = {held(&small), held(panels[4])};
    s.viewWidgets[6] = {held(&small), held(&progress)};
    s.viewWidgets[7] = {held(&small), held(panels[5]), held(&action)};
    s.viewWidgets[8] = {held(&small), held(panels[6]), held(&action)};
    s.viewWidgets[9] = {held(&small), held(panels[7]), held(&update)};
    s.viewWidgets[10] = {held(&small), held(panels[8]), held(&update)};
    // Only these two panels get category and author labels; a panel added here must contain both
    // ids or the lookup throws.
    SetupDetails(*panels[0], state_);
    SetupDetails(*panels[3], state_);
    SetupDownloadButton(*panels[3], state_);
    SetupDownloadButton(*panels[8], state_);
    SetupProgress(progress, state_);

    // Starts with every listed widget hidden, because ShowView hides just the widgets it showed
    // itself.
    for (const auto& [view, widgets] : s.viewWidgets)
        for (const std::weak_ptr<WidgetNode>& shown : widgets)
            if (const std::shared_ptr<WidgetNode> node = shown.lock()) node->IsVisible = &HiddenWidget;
}

MapPreviewPanel::~MapPreviewPanel() = default;

std::unique_ptr<MapPreviewPanel>
MapPreviewPanel::Create(WidgetNode& widget, MapPreviewServices& services, const MapSource& mapSource,
                        const MouseDownHandler& onMouseDown, const OccupantSource& occupants, const bool& showPlayers,
                        const MapUpdated& onMapUpdate, const DisabledSpawnSource& disabledSpawns,
                        const bool& showUnoccupiedSpawns) {
    return std::make_unique<MapPreviewPanel>(widget, services, mapSource, onMouseDown, occupants, showPlayers,
                                             onMapUpdate, disabledSpawns, showUnoccupiedSpawns);
}

void MapPreviewPanel::Tick() {
    State& s = *state_;
    // Counted before the early return below, so blinking goes on while the view stays the same.
    // The state flips on every tenth tick, a full cycle of twenty.
    if (++s.blinkTick >= BlinkLength) {
        s.blinkTick = 0;
        s.blink = !s.blink;
    }
    const MapAndFlags current = s.mapSource();
    int32_t view = MapPreviewPanelDetail::ViewFor(s, current.Map, current.Flags);
    // Everything below runs on a change of view only, which is what keeps the automatic search
    // from starting again each tick.
    if (view == s.view) return;
    if (view == 8 || view == 9) {
        if (s.searchRequested) {
            // The search has already been asked for, by the button or by an earlier entry, so the
            // request is used up and no new one starts.
            s.searchRequested = false;
        } else {
            s.RunActionStep();
            // The step may have changed both the status and updateAvailable, so the view worked
            // out before it is stale and is chosen again.
            view = LobbyHelpers::MapStatusOf(current.Map) == MapEntryDetails::SearchingStatus ? 5
                   : s.updateAvailable                                                        ? 9
                                                                                              : 8;
        }
    } else if (view != 5) {
        // View 5 keeps the request. An unsuccessful search goes 8, 5, 8, and the kept flag makes
        // the second 8 skip the search; clearing it in 5 would repeat the search without end.
        s.searchRequested = false;
    }
    s.view = view;
    ShowView();
}

void MapPreviewPanel::ShowView() {
    State& s = *state_;
    // Hiding comes before showing because views share widgets: going from 7 to 8 hides the small
    // container and the action button, then shows them again. The reverse order would leave them
    // hidden.
    for (const std::weak_ptr<WidgetNode>& shown : s.shownWidgets)
        if (const std::shared_ptr<WidgetNode> node = shown.lock())
            node->IsVisible = &MapPreviewPanelDetail::HiddenWidget;
    const auto found = s.viewWidgets.find(s.view);
    s.shownWidgets = found != s.viewWidgets.end() ? found->second : std::vector<std::weak_ptr<WidgetNode>>();
    for (const std::weak_ptr<WidgetNode>& shown : s.shownWidgets)
        if (const std::shared_ptr<WidgetNode> node = shown.lock())
            node->IsVisible = &MapPreviewPanelDetail::ShownWidget;

    const std::shared_ptr<WidgetNode> widget = s.widget.lock();
    // The rest adjusts the parent's list layout, for the compact layout only; view 10 alone asks
    // for the variant.
    if (!CompactLayoutSwitch::InUse() || widget == nullptr) return;
    if (const std::shared_ptr<WidgetNode> parent = widget->Parent())
        ListPanelLayout::ApplyVariant(parent.get(), UiMetrics::Create(true, CurrentScreen::Read().Geometry),
                                      s.view == 10);
}

const TypeInfo& MapPreviewPanel::StaticType() {
    // The argument names must stand in the order of Create's parameters. Two of those are bool, so
    // a swap between them would not show up as a type mismatch.
    static const TypeInfo& info = TypeInfo::Describe<MapPreviewPanel>("MapPreviewPanelLogic")
                                      .Base<WidgetLogic>()
                                      .Constructor({WidgetArgKeys::Widget, ServicesArgument, MapSourceArgument,
                                                    MouseDownArgument, OccupantsArgument, ShowPlayersArgument,
                                                    MapUpdatedArgument, DisabledSpawnsArgument, ShowUnoccupiedArgument},
                                                   &MapPreviewPanel::Create);
    return info;
}

} // namespace Veltor::Common
