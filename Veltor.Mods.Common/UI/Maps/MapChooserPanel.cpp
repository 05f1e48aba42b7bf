/*
 * Fills the map chooser window: it sorts maps into tabs, filters and orders them, builds their
 * rows and reports the player's choice. RefreshTabMaps collects a tab's maps from the source and
 * EnumerateMaps turns that collection into rows, so a new search, category or ordering needs only
 * the second, while a deletion needs both, in that order. The methods share one State, which the
 * panel owns and the widgets' callbacks hold weakly. With a remote pool the window offers only the
 * remote tab and looks again while details are still being searched.
 */
#include "Veltor.Mods.Common/UI/Maps/MapChooserPanel.h"

#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/Input/KeyboardInput.h"
#include "Veltor.Game/Primitives/ProcessRandom.h"
#include "Veltor.Game/Services/MapCacheEntry.h"
#include "Veltor.Game/Services/MapEntryDetails.h"
#include "Veltor.Game/Services/WidgetArgs.h"
#include "Veltor.Game/Services/WidgetNode.h"
#include "Veltor.Game/Services/WidgetRoot.h"
#include "Veltor.Game/Support/Text/CaseFolding.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Logging/Logging.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/UI/Controls/ChoiceButtonControl.h"
#include "Veltor.Mods.Common/UI/Controls/ClickableControl.h"
#include "Veltor.Mods.Common/UI/Controls/ControlBindings.h"
#include "Veltor.Mods.Common/UI/Displays/HintLabelControl.h"
#include "Veltor.Mods.Common/UI/Layout/TextFitting.h"
#include "Veltor.Mods.Common/UI/Lists/ListRowControl.h"
#include "Veltor.Mods.Common/UI/Maps/MapChooserSource.h"
#include "Veltor.Mods.Common/UI/Maps/MapPreviewControl.h"
#include "Veltor.Mods.Common/UI/Lists/ScrollAreaControl.h"
#include "Veltor.Mods.Common/UI/StandardDialogs.h"
#include "Veltor.Mods.Common/UI/Controls/TextInputControl.h"
#include "Veltor.Mods.Common/UI/Displays/TextLabelControl.h"
#include "Veltor.Mods.Common/UI/Lists/WrappingGridLayout.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <utility>

namespace Veltor::Common {

// Kept apart from the panel so that callbacks stored in widgets, dialogs and delayed actions can
// outlast it and find out through a weak pointer whether there is still something to act on.
struct MapChooserPanel::State {
    MapChooserSource* source = nullptr;
    std::string allText;
    std::weak_ptr<WidgetNode> widget;
    std::weak_ptr<WidgetNode> categoryDropDown;
    ExitAction onExit;
    SelectAction onSelect;
    // The constructor takes the template out of the widget tree, so this pointer is what keeps it
    // alive for making rows.
    std::shared_ptr<WidgetNode> rowTemplate;
    std::map<int32_t, std::weak_ptr<ScrollAreaControl>> tabPanels;
    // Every tab's maps before search and category are applied. The pointers are not owned: they
    // hold only as long as the source keeps its entries.
    std::map<int32_t, std::vector<MapCacheEntry*>> tabMaps;
    // Ids of the current tab's maps that passed the filters, in the order of the rows. The random
    // choice and the deletion of all maps work on this list.
    std::vector<std::string> visibleMaps;
    std::optional<std::string> selectedUid;
    // Empty means that maps of all categories are shown.
    std::optional<std::string> category;
    std::optional<std::string> searchText;
    Ordering ordering = Ordering::PlayerCount;
    int32_t currentTab = 0;
    // Tells a delayed recheck to stop even when the state itself still exists, as it does between
    // Dispose and the panel's destruction.
    bool disposed = false;
    // This count and the next are set anew by each refresh of the remote tab that has a pool; the
    // maps they count get no row.
    int32_t searchingCount = 0;
    int32_t unavailableCount = 0;
    // Null when the window shows the local tabs; otherwise the ids the remote tab is made of.
    Pool remotePool;
    // Bits a local map's flags are tested against; one shared bit is enough, and zero lets no
    // local map through.
    int32_t filter = 0;
    // Weak, because a strong pointer to itself would keep the state alive for good.
    std::weak_ptr<State> self;

    void SwitchTab(int32_t tab) {
        currentTab = tab;
        EnumerateMaps(tab);
    }
    void RefreshTabMaps(int32_t tab);
    void EnumerateMaps(int32_t tab);
    void SetupCategoryDropDown(int32_t tab, ChoiceButtonControl& dropDown);
    void SetupOrderingDropDown(ChoiceButtonControl& dropDown);
    std::optional<std::string> DeleteMap(const std::string& uid);
    void ConfirmDeleteMap(const std::optional<std::string>& uid,
                          std::function<void(const std::optional<std::string>&)> after);
    void ConfirmDeleteAllMaps(std::vector<std::string> uids,
                              std::function<void(const std::optional<std::string>&)> after);
    // Closing the window can end the panel, so callers hold a strong pointer to the state
    // throughout this call; onSelect is read from it afterwards.
    void CloseAndSelect(const std::optional<std::string>& uid) {
        WidgetRoot::Instance().CloseWindow();
        if (onSelect) onSelect(uid);
    }
    void AfterDeletion(const std::optional<std::string>& selected, bool onlyWhenEmpty);
    // Null for an unknown tab and for a list that is already destroyed. The result is not owned
    // and is meant for immediate use.
    ScrollAreaControl* TabPanel(int32_t tab) const {
        const auto found = tabPanels.find(tab);
        return found != tabPanels.end() ? found->second.lock().get() : nullptr;
    }
};

namespace MapChooserPanelDetail {

using State = MapChooserPanel::State;
using Ordering = MapChooserPanel::Ordering;

// True only when the whole text is a number that fits: "8" gives 8, while "8p" leaves a rest, and
// "99999999999" is out of range. A refused text may still have changed number, as "8p" stores 8,
// so callers must reset it.
bool ParsesAsNumber(const std::string& text, int32_t& number) {
    const char* end = text.data() + text.size();
    const auto [rest, error] = std::from_chars(text.data(), end, number);
    return error == std::errc() && rest == end && !text.empty();
}

// Never null: an entry without details gets one shared default object, which lets callers read
// fields without a check.
std::shared_ptr<const MapEntryDetails> DetailsOf(const MapCacheEntry& map) {
    std::shared_ptr<const MapEntryDetails> details = map.Details();
    if (details != nullptr) return details;
    static const std::shared_ptr<const MapEntryDetails> none = std::make_shared<MapEntryDetails>();
    return none;
}

// One listed map with what the ordering and the rows read of it.
struct ListedMap {
    MapCacheEntry* Entry;
    // Shared ownership keeps the same details alive from sorting to the building of the rows,
    // whatever the entry holds by then.
    std::shared_ptr<const MapEntryDetails> Details;
    MapChoiceFacts Facts;
};

// A strict ordering, as the sort requires: equal maps are before one another in neither direction.
// Player count and area rise, while the newest file comes first, and ties in these three fall
// through to the title.
bool OrderedBefore(Ordering ordering, const ListedMap& a, const ListedMap& b) {
    switch (ordering) {
    case Ordering::PlayerCount:
        if (a.Facts.PlayerCount != b.Facts.PlayerCount) return a.Facts.PlayerCount < b.Facts.PlayerCount;
        break;
    case Ordering::Newest:
        if (a.Facts.ModifiedTime != b.Facts.ModifiedTime) return a.Facts.ModifiedTime > b.Facts.ModifiedTime;
        break;
    case Ordering::Area: {
        // Multiplied in 64 bits so that large sizes cannot overflow. A map of 128x64 has 8192
        // cells and comes before one of 96x96 with 9216.
        const int64_t areaA = int64_t{a.Details->Width} * a.Details->Height;
        const int64_t areaB = int64_t{b.Details->Width} * b.Details->Height;
        if (areaA != areaB) return areaA < areaB;
        break;
    }
    case Ordering::Title: break;
    }
    return a.Details->Title < b.Details->Title;
}

// Shifts the row by the list's scroll offset and tests for overlap with the visible height. With
// an offset of -250 and a list 200 high, a row at 300 lands at 50 and shows, while a row at 100
// with height 60 ends at -90 and does not. A row that only touches an edge counts as outside.
bool RowInView(const WidgetNode& row, const ScrollAreaControl& list) {
    const int32_t offset = static_cast<int32_t>(list.CurrentOffset);
    const int32_t top = row.Bounds.Y + offset;
    return top + row.Bounds.Height > 0 && top < list.Bounds.Height;
}

std::string SizeText(const MapEntryDetails& details) {
    const int32_t size = MapChooserPanel::SizeClass(details.Width, details.Height);
    // Size classes run from 1 to 4 and the keys from index 0, hence the subtraction.
    return fmt::format("{}x{} {}", details.Width, details.Height,
                       LocalizeText(MapChooserPanel::SizeKeys[static_cast<std::size_t>(size - 1)]));
}

template <class T>
void SetText(T& label, std::string text) {
    // The finished text moves into the label's callback, so it stays fixed until the row is built
    // again.
    label.TextSource = [text = std::move(text)]() -> std::optional<std::string> { return text; };
}

} // namespace MapChooserPanelDetail

int32_t MapChooserPanel::SizeClass(int32_t width, int32_t height) {
    // Only the product counts, not the shape: 60x60 is 3600 and reaches class 2, 90x90 is 8100 and
    // reaches class 3, 120x120 is 14400 and reaches class 4. A map of 60x59 has 3540 cells and
    // stays in class 1.
    const int64_t area = int64_t{width} * height;
    if (area > 14399) return 4;
    if (area > 8099) return 3;
    if (area > 3599) return 2;
    return 1;
}

// Category and search must both agree; an empty optional switches its test off. The search text
// must arrive already folded, since only title and author are folded here.
bool MapChooserPanel::Matches(const MapCacheEntry& map, const std::string& author, int32_t players,
                              const std::optional<std::string>& category,
                              const std::optional<std::string>& foldedSearch, int32_t searchNumber) {
    const std::shared_ptr<const MapEntryDetails> details = MapChooserPanelDetail::DetailsOf(map);
    if (category &&
        std::find(details->Categories.begin(), details->Categories.end(), *category) == details->Categories.end())
        return false;
    if (!foldedSearch) return true;
    // One hit is enough. A search for "4" finds maps for exactly 4 players and also any title or
    // author containing that digit. A negative searchNumber turns the player test off, so a search
    // for "-1" matches by text alone.
    return FoldCaseInvariant(details->Title).find(*foldedSearch) != std::string::npos ||
           FoldCaseInvariant(author).find(*foldedSearch) != std::string::npos ||
           (searchNumber >= 0 && players == searchNumber);
}

// Collects a tab's maps anew without touching its rows; EnumerateMaps must follow for the change
// to show. In the remote tab it also counts the maps that cannot be listed yet.
void MapChooserPanel::State::RefreshTabMaps(int32_t tab) {
    std::vector<MapCacheEntry*>& maps = tabMaps[tab];
    maps.clear();
    if (tab == RemoteTab) {
        // Without a pool the remote tab simply stays empty, and no recheck is started.
        if (remotePool == nullptr) return;
        searchingCount = 0;
        unavailableCount = 0;
        for (const std::string& uid : *remotePool) {
            MapCacheEntry& entry = source->Get(uid);
            // Each id of the pool ends in exactly one place: the unavailable count, the searching
            // count or the list. Any status other than those two is listed, so a map that is being
            // fetched or is already here keeps its row.
            const int32_t status = MapChooserPanelDetail::DetailsOf(entry)->Status;
            if (status == MapEntryDetails::UnknownStatus)
                ++unavailableCount;
            else if (status == MapEntryDetails::SearchingStatus)
                ++searchingCount;
            else
                maps.push_back(&entry);
        }
        // The delayed action calls this method again, which plans the next look while a search is
        // still open, so the chain ends by itself once none is.
        if (searchingCount > 0)
            // The window may close before the delay ends: the action holds
            // the state weakly and does nothing once it is disposed.
            source->RunAfterDelay(RecheckDelayMs, [weak = self] {
                const std::shared_ptr<State> state = weak.lock();
                if (state == nullptr || state->disposed) return;
                // The sum drops when a map gets its details and can be listed. From 3 searching
                // and 1 unavailable to 2 and 1 it falls from 4 to 3 and the rows are rebuilt; to 2
                // and 2 it stays 4, the list is the same, and the rows are left alone.
                const int32_t before = state->searchingCount + state->unavailableCount;
                state->RefreshTabMaps(RemoteTab);
                if (state->currentTab == RemoteTab && state->searchingCount + state->unavailableCount != before)
                    state->EnumerateMaps(RemoteTab);
            });
        return;
    }
    for (MapCacheEntry* entry : source->Entries()) {
        const std::shared_ptr<const MapEntryDetails> details = MapChooserPanelDetail::DetailsOf(*entry);
        // A local tab is a classification: it takes the available maps of its own class that share
        // at least one flag with the filter.
        if (details->Status == MapEntryDetails::AvailableStatus && details->Classification == tab &&
            (static_cast<int32_t>(details->Flags) & filter) != 0)
            maps.push_back(entry);
    }
}

// Builds the rows from what RefreshTabMaps last collected: filter, sort, replace the list's
// children, then bring the shared lists and the selection into line. It does not ask the source
// for new entries.
void MapChooserPanel::State::EnumerateMaps(int32_t tab) {
    using namespace MapChooserPanelDetail;
    int32_t number = -1;
    // Reset because a refused text can leave a value behind: "8p" would otherwise still match maps
    // for 8 players.
    if (searchText && !ParsesAsNumber(*searchText, number)) number = -1;
    const std::optional<std::string> folded = searchText ? std::optional(FoldCaseInvariant(*searchText)) : std::nullopt;
    std::vector<ListedMap> listed;
    for (MapCacheEntry* entry : tabMaps[tab]) {
        ListedMap map{entry, DetailsOf(*entry), source->FactsOf(*entry)};
        if (MapChooserPanel::Matches(*entry, map.Facts.Author, map.Facts.PlayerCount, category, folded, number))
            listed.push_back(std::move(map));
    }
    // The sort is stable, so maps with equal keys and titles keep the source's order and do not
    // change places between rebuilds.
    std::stable_sort(listed.begin(), listed.end(),
                     [o = ordering](const ListedMap& a, const ListedMap& b) { return OrderedBefore(o, a, b); });

    ScrollAreaControl* list = TabPanel(tab);
    if (list != nullptr) {
        list->RemoveChildren();
        // The rows are children of this list, so they hold it weakly; a strong pointer would make
        // a cycle that keeps both alive.
        const std::weak_ptr<ScrollAreaControl> weakList =
            std::static_pointer_cast<ScrollAreaControl>(list->shared_from_this());
        for (const ListedMap& map : listed) {
            const std::string uid = map.Entry->Uid();
            // Asked for every listed map, whether or not its row is scrolled into view.
            source->LoadPreview(*map.Entry);
            const std::weak_ptr<State> weak = self;
            // Of the three callbacks the first tells whether the row is selected, the second
            // selects it, and the third closes the window with this map. The last does nothing
            // when no select action was given. The id is captured by value because the loop
            // variable ends with this pass.
            auto row = ListRowControl::FromTemplateWithKey(
                ListRowKey(uid), rowTemplate.get(),
                [weak, uid] {
                    const std::shared_ptr<State> state = weak.lock();
                    return state != nullptr && state->selectedUid == uid;
                },
                [weak, uid] {
                    if (const std::shared_ptr<State> state = weak.lock()) state->selectedUid = uid;
                },
                [weak, uid] {
                    const std::shared_ptr<State> state = weak.lock();
                    if (state != nullptr && state->onSelect) state->CloseAndSelect(uid);
                });
            // Rows scrolled out of the list count as not visible. The row refers to itself weakly
            // here, since it owns this callback.
            row->IsVisible = [weakRow = std::weak_ptr<WidgetNode>(row), weakList] {
                const std::shared_ptr<WidgetNode> shown = weakRow.lock();
                const std::shared_ptr<ScrollAreaControl> area = weakList.lock();
                return shown != nullptr && area != nullptr && RowInView(*shown, *area);
            };
            if (auto* title = row->GetById<HintLabelControl>(MapChooserPanel::RowTitleId))
                BindTruncatedLabelText(*title, map.Details->Title);
            if (auto* preview = row->GetById<MapPreviewControl>(MapChooserPanel::RowPreviewId)) {
                // The preview keeps a plain pointer, so the source's entry must live at least as
                // long as the row.
                MapCacheEntry* shown = map.Entry;
                preview->GetMap = [shown]() -> const MapCacheEntry* { return shown; };
            }
            if (auto* details = row->GetById<TextLabelControl>(MapChooserPanel::RowDetailsId)) {
                // Only the first category is named, followed by the separator; a map without
                // categories shows just its player count.
                std::string text =
                    map.Details->Categories.empty()
                        ? std::string()
                        : map.Details->Categories.front() + std::string(MapChooserPanel::CategorySeparator);
                text += LocalizeText(MapChooserPanel::PlayersKey,
                                     {MapChooserPanel::PlayersArgument, map.Facts.PlayerCount});
                SetText(*details, std::move(text));
            }
            // Without an author the label stays as the template has it.
            if (auto* author = row->GetById<TextLabelControl>(MapChooserPanel::RowAuthorId);
                author != nullptr && !map.Facts.Author.empty()) {
                SetText(*author,
                        LocalizeText(MapChooserPanel::AuthorKey, {MapChooserPanel::AuthorArgument, map.Facts.Author}));
                EnableLabelFitting(*author, false);
            }
            if (auto* size = row->GetById<TextLabelControl>(MapChooserPanel::RowSizeId))
                SetText(*size, SizeText(*map.Details));
            list->AddChild(row);
        }
    }
    // Another tab may be rebuilt without changing the shared state: visibleMaps and the category
    // counts describe the current tab only.
    if (tab == currentTab) {
        visibleMaps.clear();
        for (const ListedMap& map : listed) visibleMaps.push_back(map.Entry->Uid());
        // The cast holds because the constructor stores only a ChoiceButtonControl in this
        // pointer.
        if (const std::shared_ptr<WidgetNode> dropDown = categoryDropDown.lock())
            SetupCategoryDropDown(tab, static_cast<ChoiceButtonControl&>(*dropDown));
    }
    // Scrolls only to a map that passed the filters, since a filtered one has no row to scroll to.
    if (list != nullptr && selectedUid &&
        std::find(visibleMaps.begin(), visibleMaps.end(), *selectedUid) != visibleMaps.end())
        list->ScrollToItem(ListRowKey(*selectedUid), false);
}

// Rebuilds the options from all maps of the tab, before search and category are applied, so the
// counts do not shrink while the player types. The control's callbacks are replaced on each call.
void MapChooserPanel::State::SetupCategoryDropDown(int32_t tab, ChoiceButtonControl& dropDown) {
    using Option = std::pair<std::optional<std::string>, int32_t>;
    std::map<std::string, int32_t> counts;
    const std::vector<MapCacheEntry*>& maps = tabMaps[tab];
    // A map counts once under each category it names. With one map in A and B and another in A,
    // the options read 2 for all, 2 for A and 1 for B, so the numbers need not add up to the
    // first.
    for (MapCacheEntry* entry : maps)
        for (const std::string& name : MapChooserPanelDetail::DetailsOf(*entry)->Categories) ++counts[name];
    auto options = std::make_shared<std::vector<Option>>();
    // The empty value stands for all categories and comes first; the others follow in the map's
    // sorted order.
    options->emplace_back(std::nullopt, static_cast<int32_t>(maps.size()));
    for (const auto& [name, count] : counts) options->emplace_back(name, count);
    auto rowText = [all = allText](const Option& option) {
        return fmt::format("{} ({})", option.first.value_or(all), option.second);
    };
    const std::weak_ptr<State> weak = self;
    // The options are shared with the callback below, so the label and the opened list show the
    // same counts. The label falls to the last line when the chosen category has no map in this
    // tab.
    dropDown.LabelTextSource = [weak, options, rowText]() -> std::optional<std::string> {
        const std::shared_ptr<State> state = weak.lock();
        if (state != nullptr)
            for (const Option& option : *options)
                if (option.first == state->category) return rowText(option);
        return LocalizeText(MapChooserPanel::NoCategoryKey);
    };
    // The button owns the callback that captures this pointer, so it must be weak.
    const std::weak_ptr<ChoiceButtonControl> button =
        std::static_pointer_cast<ChoiceButtonControl>(dropDown.shared_from_this());
    dropDown.PressStarted = [weak, options, rowText, button](const PointerInput&) {
        const std::shared_ptr<ChoiceButtonControl> shown = button.lock();
        if (shown == nullptr) return;
        shown->ShowOptions<Option>(
            MapChooserPanel::DropDownTemplateId, MapChooserPanel::CategoryListHeight, *options,
            [weak, rowText](const Option& option, const WidgetNode& rowTemplate) -> std::shared_ptr<WidgetNode> {
                auto row = ListRowControl::FromTemplate(
                    &rowTemplate,
                    [weak, value = option.first] {
                        const std::shared_ptr<State> state = weak.lock();
                        return state != nullptr && state->category == value;
                    },
                    [weak, value = option.first] {
                        const std::shared_ptr<State> state = weak.lock();
                        if (state == nullptr) return;
                        // Choosing a category needs only new rows, as the tab's collected maps
                        // already hold every category.
                        state->category = value;
                        state->EnumerateMaps(state->currentTab);
                    });
                if (auto* label = row->GetById<TextLabelControl>(MapChooserPanel::DropDownLabelId))
                    MapChooserPanelDetail::SetText(*label, rowText(option));
                return row;
            });
    };
}

void MapChooserPanel::State::SetupOrderingDropDown(ChoiceButtonControl& dropDown) {
    static const std::vector<Ordering> orderings = {Ordering::PlayerCount, Ordering::Title, Ordering::Newest,
                                                    Ordering::Area};
    // OrderingKeys is indexed by the enumerator's value and so must follow the order of the
    // enumerators; the list above only sets the order in which the options appear.
    auto nameOf = [](Ordering o) { return LocalizeText(MapChooserPanel::OrderingKeys[static_cast<std::size_t>(o)]); };
    const std::weak_ptr<State> weak = self;
    dropDown.LabelTextSource = [weak, nameOf]() -> std::optional<std::string> {
        const std::shared_ptr<State> state = weak.lock();
        return state != nullptr ? nameOf(state->ordering) : std::string();
    };
    const std::weak_ptr<ChoiceButtonControl> button =
        std::static_pointer_cast<ChoiceButtonControl>(dropDown.shared_from_this());
    dropDown.PressStarted = [weak, nameOf, button](const PointerInput&) {
        const std::shared_ptr<ChoiceButtonControl> shown = button.lock();
        if (shown == nullptr) return;
        shown->ShowOptions<Ordering>(
            MapChooserPanel::DropDownTemplateId, MapChooserPanel::OrderingListHeight, orderings,
            [weak, nameOf](const Ordering& o, const WidgetNode& rowTemplate) -> std::shared_ptr<WidgetNode> {
                auto row = ListRowControl::FromTemplate(
                    &rowTemplate,
                    [weak, o] {
                        const std::shared_ptr<State> state = weak.lock();
                        return state != nullptr && state->ordering == o;
                    },
                    [weak, o] {
                        const std::shared_ptr<State> state = weak.lock();
                        if (state == nullptr) return;
                        // The new ordering applies to every tab, but only the current one is
                        // rebuilt now; another follows it when SwitchTab enumerates that tab.
                        state->ordering = o;
                        state->EnumerateMaps(state->currentTab);
                    });
                if (auto* label = row->GetById<TextLabelControl>(MapChooserPanel::DropDownLabelId))
                    MapChooserPanelDetail::SetText(*label, nameOf(o));
                return row;
            });
    };
}

// Deletes one map and returns the selection that holds afterwards. It leaves the tab's collection
// and rows as they are, so the caller refreshes them, as AfterDeletion does.
std::optional<std::string> MapChooserPanel::State::DeleteMap(const std::string& uid) {
    try {
        source->Delete(source->Get(uid));
    } catch (const std::exception& error) {
        // The error ends here in the log, which lets a deletion of many maps go on with the next
        // one.
        WriteLogLine(LogChannel, fmt::format("The map {} could not be deleted: {}", uid, error.what()));
    }
    if (selectedUid == uid) {
        const std::vector<MapCacheEntry*>& maps = tabMaps[currentTab];
        // The collection still contains the deleted map, so its own id is passed over to find a
        // neighbour. If there is none, the source gets an empty wish and chooses by itself.
        std::optional<std::string> first;
        for (MapCacheEntry* entry : maps)
            if (entry->Uid() != uid) {
                first = entry->Uid();
                break;
            }
        selectedUid = source->ChooseInitialMap(first, ProcessRandom());
    }
    return selectedUid;
}

void MapChooserPanel::State::ConfirmDeleteMap(const std::optional<std::string>& uid,
                                              std::function<void(const std::optional<std::string>&)> after) {
    // Nothing is selected, so no dialog opens and the follow-up action is not called.
    if (!uid) return;
    const std::string title = MapChooserPanelDetail::DetailsOf(source->Get(*uid))->Title;
    const std::weak_ptr<State> weak = self;
    // The dialog stays open while the window lives on, so the id is copied: a later change of
    // selection cannot turn the confirmation towards another map.
    ShowConfirmationDialog(
        DeleteTitleKey, DeleteTextKey, {}, {TitleArgument, title},
        [weak, id = *uid, after = std::move(after)] {
            const std::shared_ptr<State> state = weak.lock();
            if (state == nullptr) return;
            const std::optional<std::string> selected = state->DeleteMap(id);
            after(selected);
        },
        DeleteConfirmKey, [] {});
}

// Works on the ids handed over when the button was pressed. These are the visible maps, so maps
// hidden by the search or category are not deleted.
void MapChooserPanel::State::ConfirmDeleteAllMaps(std::vector<std::string> uids,
                                                  std::function<void(const std::optional<std::string>&)> after) {
    const std::weak_ptr<State> weak = self;
    ShowConfirmationDialog(
        DeleteAllTitleKey, DeleteAllTextKey, {}, {},
        [weak, uids = std::move(uids), after = std::move(after)] {
            const std::shared_ptr<State> state = weak.lock();
            if (state == nullptr) return;
            for (const std::string& uid : uids) state->DeleteMap(uid);
            // The selections made by the single deletions are set aside here: after the whole run
            // the source chooses once more, without a wished map.
            after(state->source->ChooseInitialMap(std::nullopt, ProcessRandom()));
        },
        DeleteAllConfirmKey, [] {});
}

// The common end of both deletions: takes over the selection, rebuilds the current tab, and then
// may move to the tab in which the selected map is found.
void MapChooserPanel::State::AfterDeletion(const std::optional<std::string>& selected, bool onlyWhenEmpty) {
    selectedUid = selected;
    RefreshTabMaps(currentTab);
    EnumerateMaps(currentTab);
    // After a single deletion the player stays in the tab while it still has maps. After the
    // deletion of all visible maps the tab follows the new selection even if filtered maps remain.
    if (onlyWhenEmpty && !tabMaps[currentTab].empty()) return;
    if (!selectedUid) return;
    const int32_t tab = MapChooserPanelDetail::DetailsOf(source->Get(*selectedUid))->Classification;
    // A classification without a tab of its own leaves the current tab in place.
    if (tabMaps.contains(tab)) SwitchTab(tab);
}

// The order matters: the state is filled first because the callbacks read it, the row template is
// set aside before any row is made, the tabs are collected next, and only then can the initial map
// be looked up in them. The source is kept by pointer and must outlive the panel.
MapChooserPanel::MapChooserPanel(WidgetNode& widget, MapChooserSource& source, std::optional<std::string> initialMap,
                                 int32_t initialTab, ExitAction onExit, SelectAction onSelect, Pool remotePool,
                                 int32_t filter)
    : state_(std::make_shared<State>()) {
    using namespace MapChooserPanelDetail;
    State& s = *state_;
    // Must be set before the first setup or refresh, because the callbacks made there copy this
    // pointer.
    s.self = state_;
    s.source = &source;
    s.allText = LocalizeText(AllCategoriesKey);
    s.widget = widget.weak_from_this();
    s.onExit = std::move(onExit);
    s.onSelect = std::move(onSelect);
    s.remotePool = std::move(remotePool);
    s.filter = filter;
    const std::weak_ptr<State> weak = state_;

    ClickableControl& select = widget.GetByIdOrFail<ClickableControl>(SelectButtonId);
    select.IsDisabled = [weak] {
        const std::shared_ptr<State> state = weak.lock();
        return state == nullptr || !state->onSelect;
    };
    // Reads the selection when it is called, not now, and is shared by the select button and the
    // search field's enter key.
    auto selectAction = [weak] {
        if (const std::shared_ptr<State> state = weak.lock()) state->CloseAndSelect(state->selectedUid);
    };
    select.Activated = selectAction;
    auto backAction = [weak] {
        WidgetRoot::Instance().CloseWindow();
        if (const std::shared_ptr<State> state = weak.lock(); state != nullptr && state->onExit) state->onExit();
    };
    widget.GetByIdOrFail<ClickableControl>(BackButtonId).Activated = backAction;

    if (auto* category = widget.GetById<ChoiceButtonControl>(CategoryId))
        s.categoryDropDown = category->weak_from_this();
    WidgetNode& rowTemplate = widget.GetByIdOrFail(RowTemplateId);
    // The strong pointer is taken before the template leaves its parent; otherwise the removal
    // could destroy it.
    s.rowTemplate = rowTemplate.shared_from_this();
    if (const std::shared_ptr<WidgetNode> parent = rowTemplate.Parent()) parent->RemoveChild(&rowTemplate);
    s.SetupOrderingDropDown(widget.GetByIdOrFail<ChoiceButtonControl>(OrderingId));

    if (auto* search = widget.GetById<TextInputControl>(SearchId)) {
        search->TakeKeyboardFocus();
        const std::weak_ptr<WidgetNode> field = search->weak_from_this();
        search->OnEscapeKey = [weak, field, backAction](const KeyboardInput&) {
            const std::shared_ptr<State> state = weak.lock();
            const std::shared_ptr<WidgetNode> shown = field.lock();
            if (state == nullptr || shown == nullptr) return true;
            auto& input = static_cast<TextInputControl&>(*shown);
            // Escape works in two steps: with text in the field it clears the search and shows the
            // tab's maps again, and with an empty field it leaves the window.
            if (input.Text().empty()) {
                backAction();
                return true;
            }
            input.SetText({});
            state->searchText.reset();
            state->EnumerateMaps(state->currentTab);
            return true;
        };
        search->OnEnterKey = [selectAction](const KeyboardInput&) {
            selectAction();
            return true;
        };
        search->OnTextEdited = [weak, field] {
            const std::shared_ptr<State> state = weak.lock();
            const std::shared_ptr<WidgetNode> shown = field.lock();
            if (state == nullptr || shown == nullptr) return;
            // A field edited down to nothing stores an empty text, not an empty optional. That
            // still shows every map, because an empty search text is found in any title.
            state->searchText = static_cast<TextInputControl&>(*shown).Text();
            state->EnumerateMaps(state->currentTab);
        };
    }

    if (auto* random = widget.GetById<ClickableControl>(RandomButtonId)) {
        random->IsDisabled = [weak] {
            const std::shared_ptr<State> state = weak.lock();
            return state == nullptr || state->visibleMaps.empty();
        };
        random->Activated = [weak] {
            const std::shared_ptr<State> state = weak.lock();
            // Tested again although the button is disabled in this case, so that the count handed
            // to the generator is at least 1.
            if (state == nullptr || state->visibleMaps.empty()) return;
            const int32_t count = static_cast<int32_t>(state->visibleMaps.size());
            state->selectedUid = state->visibleMaps[static_cast<std::size_t>(ProcessRandom().Next(count))];
            if (ScrollAreaControl* list = state->TabPanel(state->currentTab))
                list->ScrollToItem(ListRowKey(*state->selectedUid), true);
        };
    }

    auto inUserTab = [weak] {
        const std::shared_ptr<State> state = weak.lock();
        return state != nullptr && state->currentTab == UserTab;
    };
    ClickableControl& remove = widget.GetByIdOrFail<ClickableControl>(DeleteButtonId);
    // Deleting is offered only in the tab of the user's maps. The test runs at each query, so the
    // buttons follow a change of tab.
    remove.IsVisible = inUserTab;
    remove.IsDisabled = [inUserTab] { return !inUserTab(); };
    remove.Activated = [weak] {
        const std::shared_ptr<State> state = weak.lock();
        if (state == nullptr) return;
        state->ConfirmDeleteMap(state->selectedUid, [weak](const std::optional<std::string>& selected) {
            if (const std::shared_ptr<State> held = weak.lock()) held->AfterDeletion(selected, true);
        });
    };
    ClickableControl& removeAll = widget.GetByIdOrFail<ClickableControl>(DeleteAllButtonId);
    removeAll.IsVisible = inUserTab;
    removeAll.Activated = [weak] {
        const std::shared_ptr<State> state = weak.lock();
        if (state == nullptr) return;
        // The list is passed by value: rebuilding the rows while the dialog is open does not
        // change what was asked about.
        state->ConfirmDeleteAllMaps(state->visibleMaps, [weak](const std::optional<std::string>& selected) {
            if (const std::shared_ptr<State> held = weak.lock()) held->AfterDeletion(selected, false);
        });
    };

    // A map the player put in a map folder is not left out without a word.
    if (auto* unreadable = widget.GetById<TextLabelControl>(UnreadableNoticeId)) {
        std::string names;
        // Read once, when the window opens. Two names become "a, b", and with none the notice
        // stays hidden.
        for (const std::string& name : source.UnreadableMaps()) names += (names.empty() ? "" : ", ") + name;
        unreadable->IsVisible = [shown = !names.empty()] { return shown; };
        unreadable->TextSource = [text = names.empty() ? std::string()
                                                       : LocalizeText(UnreadableKey, {MapsArgument, names})]()
            -> std::optional<std::string> { return text; };
    }

    auto& notice = widget.GetByIdOrFail<TextLabelControl>(RemoteNoticeId);
    // Shown only with a remote pool, and only while some of its maps are searched for or
    // unavailable.
    notice.IsVisible = [weak] {
        const std::shared_ptr<State> state = weak.lock();
        return state != nullptr && state->remotePool != nullptr &&
               (state->searchingCount >= 1 || state->unavailableCount > 0);
    };
    // Remembers the last text with the two counts it was made from, so the text is localized again
    // only when a count changes.
    auto noticeText = std::make_shared<std::optional<std::pair<std::pair<int32_t, int32_t>, std::string>>>();
    notice.TextSource = [weak, noticeText]() -> std::optional<std::string> {
        const std::shared_ptr<State> state = weak.lock();
        if (state == nullptr) return std::string();
        const std::pair key{state->searchingCount, state->unavailableCount};
        // A running search goes before missing maps: counts of 2 and 3 announce 2 maps being
        // searched, and the 3 unavailable ones are named once the first count is 0.
        if (!*noticeText || (*noticeText)->first != key)
            *noticeText = std::pair(key, key.first < 1 ? LocalizeText(UnavailableKey, {CountArgument, key.second})
                                                       : LocalizeText(SearchingKey, {CountArgument, key.first}));
        return (*noticeText)->second;
    };

    // Asked before the tabs are collected below, so that the first count of the remote maps
    // already sees what the query has done to the entries.
    if (s.remotePool != nullptr && source.RemoteSearchAllowed()) source.QueryRemoteDetails(*s.remotePool);

    for (const TabIds& ids : Tabs) {
        const int32_t tab = ids.Tab;
        WidgetNode& tabPanel = widget.GetByIdOrFail(ids.Panel);
        tabPanel.IsVisible = [weak, tab] {
            const std::shared_ptr<State> state = weak.lock();
            return state != nullptr && state->currentTab == tab;
        };
        auto& list = tabPanel.GetByIdOrFail<ScrollAreaControl>(ListId);
        list.Layout = std::make_shared<WrappingGridLayout>(list);
        // Stored weakly, as the widget tree owns the list.
        s.tabPanels[tab] = std::static_pointer_cast<ScrollAreaControl>(list.shared_from_this());
        auto& button = widget.GetByIdOrFail<ClickableControl>(ids.Button);
        button.EmphasisCheck = [weak, tab] {
            const std::shared_ptr<State> state = weak.lock();
            return state != nullptr && state->currentTab == tab;
        };
        button.IsVisible = [weak, tab] {
            const std::shared_ptr<State> state = weak.lock();
            if (state == nullptr) return false;
            // With a remote pool the remote tab's button is the only one, even while its list is
            // still empty. Otherwise a button shows while its tab has maps, before search and
            // category are applied.
            if (state->remotePool != nullptr) return tab == RemoteTab;
            const auto found = state->tabMaps.find(tab);
            return found != state->tabMaps.end() && !found->second.empty();
        };
        button.Activated = [weak, tab] {
            if (const std::shared_ptr<State> state = weak.lock()) state->SwitchTab(tab);
        };
        // Fills every tab at once, because the buttons' visibility and the search for the initial
        // map's tab depend on all of them.
        s.RefreshTabMaps(tab);
    }

    if (s.remotePool != nullptr) {
        s.currentTab = RemoteTab;
        // Taken over without asking the source to choose, so the id may be one whose details are
        // not known yet.
        s.selectedUid = std::move(initialMap);
        s.EnumerateMaps(RemoteTab);
    } else if (initialMap) {
        // The source may settle on a different map than the one wished for, so the tab is looked
        // up for its answer. The first tab that contains it is opened.
        s.selectedUid = source.ChooseInitialMap(initialMap, ProcessRandom());
        for (const auto& [tab, maps] : s.tabMaps)
            if (s.selectedUid && std::any_of(maps.begin(), maps.end(),
                                             [&](const MapCacheEntry* m) { return m->Uid() == *s.selectedUid; })) {
                s.currentTab = tab;
                s.EnumerateMaps(tab);
                break;
            }
    } else if (const auto found = s.tabMaps.find(initialTab); found != s.tabMaps.end() && !found->second.empty()) {
        s.selectedUid = source.ChooseInitialMap(found->second.front()->Uid(), ProcessRandom());
        s.currentTab = initialTab;
        s.EnumerateMaps(initialTab);
    }
}

// A callback that is running may hold the state a little longer than the panel, so the flag is set
// here as well.
MapChooserPanel::~MapChooserPanel() { state_->disposed = true; }

// Takes its parameters by reference in the order of the argument keys in StaticType, and copies
// them on into the panel.
std::unique_ptr<MapChooserPanel> MapChooserPanel::Create(WidgetNode& widget, MapChooserSource& source,
                                                         const std::optional<std::string>& initialMap,
                                                         const int32_t& initialTab, const ExitAction& onExit,
                                                         const SelectAction& onSelect, const Pool& remotePool,
                                                         const int32_t& filter) {
    return std::make_unique<MapChooserPanel>(widget, source, initialMap, initialTab, onExit, onSelect, remotePool,
                                             filter);
}

void MapChooserPanel::Dispose(bool disposing) {
    // Set before the base class is disposed, so that a recheck still waiting does nothing from
    // here on.
    state_->disposed = true;
    WidgetLogic::Dispose(disposing);
}

void MapChooserPanel::SwitchTab(int32_t tab) { state_->SwitchTab(tab); }
void MapChooserPanel::RefreshTabMaps(int32_t tab) { state_->RefreshTabMaps(tab); }
void MapChooserPanel::EnumerateMaps(int32_t tab) { state_->EnumerateMaps(tab); }
std::optional<std::string> MapChooserPanel::DeleteMap(const std::string& uid) { return state_->DeleteMap(uid); }
int32_t MapChooserPanel::CurrentTab() const { return state_->currentTab; }
const std::optional<std::string>& MapChooserPanel::SelectedMap() const { return state_->selectedUid; }
const std::vector<std::string>& MapChooserPanel::VisibleMaps() const { return state_->visibleMaps; }
int32_t MapChooserPanel::SearchingCount() const { return state_->searchingCount; }
int32_t MapChooserPanel::UnavailableCount() const { return state_->unavailableCount; }

const TypeInfo& MapChooserPanel::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<MapChooserPanel>("MapChooserPanelLogic")
            .Base<WidgetLogic>()
            .Constructor({WidgetArgKeys::Widget, SourceArgument, InitialMapArgument, InitialTabArgument, ExitArgument,
                          SelectArgument, PoolArgument, FilterArgument},
                         &MapChooserPanel::Create);
    return info;
}

} // namespace Veltor::Common
