/*
 * Drives the window that lists recorded replays, filters them, previews the selected one and lets
 * the user watch, rename or delete it. The constructor binds the widgets, then starts the loader;
 * OnLoaded turns the loaded entries into rows, builds the text filter choices from them and
 * applies the filter, which also settles the selection. One shared Selection object feeds the
 * preview, the duration, the state text and the buttons, so SelectEntry updates them by changing
 * that object. The filter itself is process state, not panel state. Dispose lowers a shared live
 * flag that the watch, rename and delete handlers test before they touch the panel.
 */
#include "Veltor.Mods.Common/UI/Browsers/ReplayBrowserPanel.h"

#include "Veltor.Game/Application/ApplicationCore.h"
#include "Veltor.Game/Content/SourceReference.h"
#include "Veltor.Game/Context/ContentContext.h"
#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Services/MapCacheEntry.h"
#include "Veltor.Game/Services/MapEntryDetails.h"
#include "Veltor.Game/Services/NotificationLog.h"
#include "Veltor.Game/Services/WidgetArgs.h"
#include "Veltor.Game/Services/WidgetNode.h"
#include "Veltor.Game/Services/WidgetRoot.h"
#include "Veltor.Game/Session/GameRecord.h"
#include "Veltor.Game/Session/PlayerRecord.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Logging/Logging.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/DrawItems/TextWidthTruncation.h"
#include "Veltor.Mods.Common/Helpers/ClockText.h"
#include "Veltor.Mods.Common/UI/Controls/ChoiceButtonControl.h"
#include "Veltor.Mods.Common/UI/Controls/ClickableControl.h"
#include "Veltor.Mods.Common/UI/Controls/ControlBindings.h"
#include "Veltor.Mods.Common/UI/Browsers/EngineReplayBrowserServices.h"
#include "Veltor.Mods.Common/UI/Displays/HintLabelControl.h"
#include "Veltor.Mods.Common/UI/Drawing/LabelFace.h"
#include "Veltor.Mods.Common/UI/Drawing/LabelFonts.h"
#include "Veltor.Mods.Common/UI/Lists/ListRowControl.h"
#include "Veltor.Mods.Common/UI/Maps/MapPreviewPanel.h"
#include "Veltor.Mods.Common/UI/Displays/PictureControl.h"
#include "Veltor.Mods.Common/UI/Browsers/ReplayBrowserEntry.h"
#include "Veltor.Mods.Common/UI/Browsers/ReplayBrowserServices.h"
#include "Veltor.Mods.Common/UI/Browsers/ReplayFilter.h"
#include "Veltor.Mods.Common/UI/RequiredWidget.h"
#include "Veltor.Mods.Common/UI/Lists/ScrollAreaControl.h"
#include "Veltor.Mods.Common/UI/Lists/ScrollAreaLayout.h"
#include "Veltor.Mods.Common/UI/StandardDialogs.h"
#include "Veltor.Mods.Common/UI/Displays/TextLabelControl.h"
#include "Veltor.Mods.Common/UI/UiProcessState.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <exception>
#include <filesystem>
#include <map>
#include <system_error>
#include <utility>

namespace Veltor::Common {

namespace ReplayBrowserPanelDetail {

constexpr std::string_view Owner = "The replay browser";

template <class T>
T& Child(WidgetNode& below, std::string_view id) {
    return RequiredWidget<T>(below, id, Owner);
}

// A cancel button closes its dialog only when it has an action.
void DoNothing() {}

// The filter outlives the panel: a browser opened later in the same process starts with the
// choices left by the earlier one. The reference is fetched anew at each use, so callbacks need
// not hold it.
ReplayFilter& Filter() { return UiProcessState::Current().Replays; }

// The outcome and faction filters are disabled by this test, since both describe the chosen player
// and mean nothing without one.
bool NoPlayerChosen() { return !ReplayFilter::IsSet(Filter().PlayerName); }

// A missing map and a map without details both count as unknown, so callers can compare the status
// without null checks of their own.
int32_t StatusOf(const MapCacheEntry* map) {
    const std::shared_ptr<const MapEntryDetails> details = map != nullptr ? map->Details() : nullptr;
    return details != nullptr ? details->Status : MapEntryDetails::UnknownStatus;
}

// The view points into the given optional's string and must not outlive it. CompareSource uses it
// just for the length of one call.
std::optional<std::string_view> PartView(const std::optional<std::string>& text) {
    return text ? std::optional<std::string_view>(*text) : std::nullopt;
}

// Callers read the result as a code: 0 means the replay belongs to this content, 1 means other
// content, and any other value is reported as another version.
int32_t CompareSource(const StorageKey& source, const GameRecord& game) {
    return SourceReference::CompareWith(source, PartView(game.SourcePartA), PartView(game.SourcePartB));
}

// The text is moved into the closure, so the label owns what it shows and the caller's string may
// go away.
template <class T>
void ShowText(T& label, std::string text) {
    label.TextSource = [text = std::move(text)]() -> std::optional<std::string> { return text; };
}

// What a row shows: the file's name, and whether it is damaged or
// incomplete.
std::string RowText(const ReplayBrowserEntry& entry) {
    // The name is put into a translated phrase for the two unsound conditions; a whole file shows
    // its bare name.
    switch (entry.Condition) {
    case ReplayCondition::Damaged:
        return LocalizeText(ReplayBrowserPanel::DamagedRowKey, {ReplayBrowserPanel::NameArgument, entry.DisplayName()});
    case ReplayCondition::Incomplete:
        return LocalizeText(ReplayBrowserPanel::IncompleteRowKey,
                            {ReplayBrowserPanel::NameArgument, entry.DisplayName()});
    case ReplayCondition::Whole: break;
    }
    return entry.DisplayName();
}

// Sets the row's own text and, where the template has a title label, a version bound through the
// truncation helper. The name is copied into the source, so a rename has to call this again:
// changing the entry alone leaves the old text in the row.
void BindRowName(ListRowControl& row, const std::string& name) {
    row.LabelTextSource = [name]() -> std::optional<std::string> { return name; };
    if (auto* label = row.GetById<HintLabelControl>(ReplayBrowserPanel::RowTitleId))
        BindTruncatedLabelText(*label, name);
}

const std::optional<std::string>& FlagCollectionText() {
    static const std::optional<std::string> text{std::string(ReplayBrowserPanel::FlagCollection)};
    return text;
}

// The option list of a text filter: distinct under the filter's comparer,
// sorted by it, with none first.
std::vector<std::optional<std::string>> TextOptions(std::vector<std::string> values) {
    // Sorting has to come first, because unique removes only neighbours that are equal. The sort
    // is stable, so of several values equal under the filter's comparer the one met first in the
    // input is the one kept. For example, Delta, Ridge, Delta becomes none, Delta, Ridge.
    std::stable_sort(values.begin(), values.end(), ReplayFilter::TextLess);
    values.erase(std::unique(values.begin(), values.end(), ReplayFilter::TextEquals), values.end());
    std::vector<std::optional<std::string>> options;
    options.reserve(values.size() + 1);
    options.emplace_back(std::nullopt);
    for (std::string& value : values) options.emplace_back(std::move(value));
    return options;
}

bool TextOptionChosen(const std::optional<std::string>& field, const std::optional<std::string>& option) {
    // The none option is the chosen one whenever the field is unset. Testing it first also means
    // the comparison below has a set option to read.
    if (!ReplayFilter::IsSet(option)) return !ReplayFilter::IsSet(field);
    return field && ReplayFilter::TextEquals(*field, *option);
}

} // namespace ReplayBrowserPanelDetail

// Callbacks capture in one of two ways. Those that act on the panel take this together with the
// live flag, while those that just read what is selected take the shared selection and so do not
// depend on the panel's lifetime.
ReplayBrowserPanel::ReplayBrowserPanel(WidgetNode& widget, std::shared_ptr<ReplayBrowserServices> services,
                                       Action onExit, Action onStart)
    : widget_(widget), onExit_(std::move(onExit)), onStart_(std::move(onStart)), services_(std::move(services)),
      selection_(std::make_shared<Selection>()) {
    using namespace ReplayBrowserPanelDetail;
    if (services_ == nullptr) throw ArgumentNullError("services");
    selection_->services = services_;
    // Gives the selection a map before any replay is chosen, so that the sources reading it below
    // have something to point at.
    selection_->map = &services_->Placeholder();

    playerList_ = &Child<ScrollAreaControl>(widget, PlayerListId);
    // The templates are children of the list that is emptied just below. Holding a shared pointer
    // to each keeps them alive for ShowPlayers, which builds its rows from them.
    teamTemplate_ = Child<WidgetNode>(*playerList_, TeamTemplateId).shared_from_this();
    playerTemplate_ = Child<WidgetNode>(*playerList_, PlayerTemplateId).shared_from_this();
    playerList_->RemoveChildren();

    Child<ClickableControl>(widget, BackButtonId).Activated = [this, live = live_] {
        if (!*live) return;
        // Leaving the window makes the rest of the loading pointless, so it is told to stop before
        // the window closes.
        flags_->CancelLoading.store(true);
        // Closing the window disposes this panel: the action is copied.
        const Action exit = onExit_;
        WidgetRoot::Instance().CloseWindow();
        if (exit) exit();
    };

    replayList_ = &Child<ScrollAreaControl>(widget, ReplayListId);
    rowTemplate_ = Child<WidgetNode>(widget, ReplayRowTemplateId).shared_from_this();

    ClickableControl& watch = Child<ClickableControl>(widget, WatchButtonId);
    // A damaged replay's watch tells what is wrong with it, whatever its map.
    watch.IsDisabled = [selection = selection_] {
        // The order matters: without an entry there is no condition to read, and a damaged replay
        // has to stay clickable before the map status is considered. Otherwise the button works
        // only when the replay's map is available.
        if (selection->entry == nullptr) return true;
        if (selection->entry->Condition == ReplayCondition::Damaged) return false;
        return StatusOf(selection->map) != MapEntryDetails::AvailableStatus;
    };
    watch.Activated = [this, live = live_] {
        if (*live) WatchSelected();
    };

    WidgetNode& previewHost = Child<WidgetNode>(widget, MapPreviewHostId);
    // One predicate hides both the preview and the information block while nothing is selected.
    const auto selected = [selection = selection_] { return selection->entry != nullptr; };
    previewHost.IsVisible = selected;
    Child<WidgetNode>(widget, ReplayInfoId).IsVisible = selected;

    // The preview's callbacks hold the selection, which holds the services
    // they need, so that they stay valid as long as the preview.
    const std::weak_ptr<Selection> weak = selection_;
    WidgetArgs args;
    args.Set(std::string(MapPreviewPanel::ServicesArgument), &services_->PreviewServices());
    args.Set(std::string(MapPreviewPanel::MouseDownArgument), MapPreviewPanel::MouseDownHandler());
    args.Set(std::string(MapPreviewPanel::MapSourceArgument), MapPreviewPanel::MapSource([selection = selection_] {
                 return MapPreviewPanel::MapAndFlags{selection->map, PreviewMapFlags};
             }));
    args.Set(std::string(MapPreviewPanel::OccupantsArgument), MapPreviewPanel::OccupantSource([selection = selection_] {
                 if (selection->entry == nullptr) return MapPreviewControl::OccupantTable();
                 // The table is rebuilt only when another entry is selected; until then the same
                 // one is returned. The entry's pointer is the key, so a change inside the same
                 // entry would not refresh it.
                 if (selection->occupantsOf != selection->entry) {
                     selection->occupantsOf = selection->entry;
                     selection->occupants.clear();
                     const GameRecord& game = *selection->entry->Game;
                     // Spawn point 0 means the player has no place to mark. Where two players name
                     // the same spawn point, try_emplace keeps the first in record order: with
                     // spawn points 3, 0, 3 the table holds a single occupant, the first player.
                     for (const std::shared_ptr<PlayerRecord>& player : game.Players())
                         if (player != nullptr && player->SpawnPoint != 0)
                             selection->occupants.try_emplace(
                                 player->SpawnPoint, SpawnOccupant{game.DisplayName(*player), player->FactionId,
                                                                   ArgbColor(static_cast<uint32_t>(player->Colour)),
                                                                   player->Team, player->SpawnPoint});
                 }
                 return selection->occupants;
             }));
    args.Set(std::string(MapPreviewPanel::DisabledSpawnsArgument),
             MapPreviewPanel::DisabledSpawnSource([selection = selection_]() -> const MapPreviewControl::SpawnSet& {
                 // Kept per entry like the occupants. The callback returns a reference, so the set
                 // has to live in the selection and not in a local.
                 if (selection->spawnsOf != selection->entry) {
                     selection->spawnsOf = selection->entry;
                     selection->spawns =
                         selection->entry != nullptr ? selection->entry->Game->SessionValues : std::set<int32_t>();
                 }
                 return selection->spawns;
             }));
    args.Set(std::string(MapPreviewPanel::ShowPlayersArgument), false);
    args.Set(std::string(MapPreviewPanel::ShowUnoccupiedArgument), false);
    args.Set(std::string(MapPreviewPanel::MapUpdatedArgument), MapPreviewPanel::MapUpdated([](const std::string&) {}));
    WidgetRoot::Instance().LoadWidget(MapPreviewLayoutId, &previewHost, args);

    Child<TextLabelControl>(widget, DurationId).TextSource = [selection = selection_]() -> std::optional<std::string> {
        if (selection->entry == nullptr) return std::string();
        // The text is formatted once per selected entry and then reused. The duration is cut to
        // whole 32-bit seconds before it becomes clock text.
        if (selection->durationOf != selection->entry) {
            selection->durationOf = selection->entry;
            const auto seconds = static_cast<int32_t>(selection->entry->Game->Duration().count());
            selection->duration = LocalizeText(DurationKey, {DurationArgument, FormatClockText(seconds, true)});
        }
        return selection->duration;
    };

    if (auto* state = widget.GetById<TextLabelControl>(StateId))
        state->TextSource = [selection = selection_]() -> std::optional<std::string> {
            const Entry& entry = selection->entry;
            // A whole replay needs no remark, so the label is empty for it just as it is without a
            // selection.
            if (entry == nullptr || entry->Condition == ReplayCondition::Whole) return std::string();
            if (entry->Condition == ReplayCondition::Damaged) return LocalizeText(DamagedStateKey);
            return LocalizeText(IncompleteStateKey, {FrameArgument, entry->LastFrame});
        };

    SetupFilterChoices();
    SetupEntryButtons();

    // Last: a window that failed above leaves no handler and no loading
    // behind.
    gameStartingHandler_ = ApplicationCore::MapStarting().Add([this, live = live_] {
        if (*live) OnGameStarting();
    });
    // Tells Dispose that there is a handler to remove; it stays false if the constructor fails
    // before the handler is added.
    subscribed_ = true;

    const std::optional<std::filesystem::path> folder = services_->ReplayFolder();
    std::error_code error;
    // The overload with an error code reports a missing or unreadable folder without throwing. The
    // loader is then not started, OnLoaded does not run and the list stays empty.
    if (folder && std::filesystem::is_directory(*folder, error) && !error)
        loader_.Start(
            *folder, services_->Source(), flags_, [](int32_t code) { NotifyProblem(code, LoadReasonKey(code)); },
            [this](std::vector<ReplayBrowserEntry> loaded) { OnLoaded(std::move(loaded)); });
}

// Harmless after an earlier Dispose, which the Disposed flag turns into a no-op.
ReplayBrowserPanel::~ReplayBrowserPanel() { Dispose(true); }

// The services are built from the loaded content, so the content has to exist first. The
// constructor itself takes any services, which keeps it independent of the engine's own.
std::unique_ptr<ReplayBrowserPanel> ReplayBrowserPanel::Create(WidgetNode& widget, const Action& onExit,
                                                               const Action& onStart) {
    ContentContext* content = ApplicationCore::Content();
    if (content == nullptr) throw InvalidOperationError("The replay browser needs loaded content.");
    return std::make_unique<ReplayBrowserPanel>(widget, std::make_shared<EngineReplayBrowserServices>(*content), onExit,
                                                onStart);
}

void ReplayBrowserPanel::Dispose(bool disposing) {
    // The Disposed flag makes a second call do nothing, so the game event handler is removed once
    // at most.
    if (!disposing || flags_->Disposed.load()) return;
    flags_->CancelLoading.store(true);
    // Loading is cancelled before the panel is marked as gone. The live flag lowered next is the
    // one the callbacks captured, so those that outlast the panel see the change and return.
    flags_->Disposed.store(true);
    *live_ = false;
    if (subscribed_) ApplicationCore::MapStarting().Remove(gameStartingHandler_);
    subscribed_ = false;
}

void ReplayBrowserPanel::OnGameStarting() {
    // Closing the window disposes this panel: the action is copied.
    const Action start = onStart_;
    WidgetRoot::Instance().CloseWindow();
    if (start) start();
}

// The rows have to exist before the next two steps: the text choices are collected from them, and
// applying the filter sets their visibility and picks the first selection.
void ReplayBrowserPanel::OnLoaded(std::vector<ReplayBrowserEntry> loaded) {
    replayList_->RemoveChildren();
    for (ReplayBrowserEntry& entry : loaded) AddEntry(std::make_shared<ReplayBrowserEntry>(std::move(entry)));
    SetupTextFilterChoices();
    ApplyFilter();
}

std::string_view ReplayBrowserPanel::LoadReasonKey(int32_t code) {
    return code == 1 ? OtherContentReasonKey : OtherVersionReasonKey;
}

// The code picks the notice and the caller picks the reason. Loading derives the reason from the
// same code, while watching passes one fixed reason.
void ReplayBrowserPanel::NotifyProblem(int32_t code, std::string_view reasonKey) {
    NotificationLog::AddLine(code == 1 ? IncompatibleNoticeKey : UnplayableNoticeKey,
                             {ReasonArgument, LocalizeText(reasonKey)});
}

std::vector<ReplayBrowserPanel::Entry> ReplayBrowserPanel::Entries() const {
    std::vector<Entry> entries;
    entries.reserve(rows_.size());
    for (const Row& row : rows_) entries.push_back(row.entry);
    return entries;
}

// Reads the flag the row's widget also reads. An entry that has no row counts as not visible.
bool ReplayBrowserPanel::IsVisible(const Entry& entry) const {
    for (const Row& row : rows_)
        if (row.entry == entry) return *row.visible;
    return false;
}

std::vector<ReplayBrowserPanel::Entry> ReplayBrowserPanel::VisibleEntries() const {
    std::vector<Entry> visible;
    for (const Row& row : rows_)
        if (*row.visible) visible.push_back(row.entry);
    return visible;
}

// The pointer refers into rows_, so it is valid only until a row is added or erased.
ReplayBrowserPanel::Row* ReplayBrowserPanel::RowOf(const ReplayBrowserEntry* entry) {
    for (Row& row : rows_)
        if (row.entry.get() == entry) return &row;
    return nullptr;
}

// Tests each row against the filter, then repairs the selection, then lays the list out. The
// source and the current time are read once, so that all rows are judged by the same values.
void ReplayBrowserPanel::ApplyFilter() {
    const ReplayFilter& filter = ReplayBrowserPanelDetail::Filter();
    const StorageKey source = services_->Source();
    // The records' start times are system seconds.
    const auto now = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
    // Writing through the shared flag is enough to show or hide the row, because the widget's
    // IsVisible reads the same bool.
    for (Row& row : rows_) *row.visible = filter.Matches(*row.entry, source, now);
    // A selection that still passes the filter is kept. With nothing selected the search is for
    // null, which matches no row because AddEntry refuses null entries, so the first visible row
    // is chosen in that case too.
    const Row* selected = RowOf(selection_->entry.get());
    if (selected == nullptr || !*selected->visible) SelectFirstVisible();
    // Hidden rows change the positions of those after them, so the layout is redone before the
    // scroll position is worked out.
    if (replayList_->Layout != nullptr) replayList_->Layout->Reflow();
    replayList_->ScrollToSelectedRow();
}

// Takes the first visible row in list order, or clears the selection when the filter hides them
// all.
void ReplayBrowserPanel::SelectFirstVisible() {
    for (const Row& row : rows_)
        if (*row.visible) {
            SelectEntry(row.entry);
            return;
        }
    SelectEntry(nullptr);
}

// Used after deletions. When the file could not be deleted the selection is still set, and it is
// left as it was.
void ReplayBrowserPanel::SelectFirstVisibleWhenNone() {
    if (selection_->entry == nullptr) SelectFirstVisible();
}

void ReplayBrowserPanel::AddEntry(Entry entry) {
    if (entry == nullptr || entry->Game == nullptr) throw ArgumentNullError("entry");
    // The raw pointer is only compared, never followed. The callback that selects the row holds
    // the entry itself, so the address cannot pass to another entry while that row exists.
    const ReplayBrowserEntry* raw = entry.get();
    std::shared_ptr<ListRowControl> row = ListRowControl::FromTemplateWithExtra(
        rowTemplate_.get(), [selection = selection_, raw] { return selection->entry.get() == raw; },
        [this, live = live_, entry] {
            if (*live) SelectEntry(entry);
        },
        [this, live = live_] {
            if (*live) WatchSelected();
        });
    // Shared by the row record and the widget, so the widget's callback needs no reference into
    // rows_, whose elements move as it grows.
    auto visible = std::make_shared<bool>(true);
    rows_.push_back({entry, row, visible});
    ReplayBrowserPanelDetail::BindRowName(*row, ReplayBrowserPanelDetail::RowText(*entry));
    row->IsVisible = [visible] { return *visible; };
    replayList_->AddChild(row);
}

// Changes the shared selection first, so that the preview and the labels follow, and then fills
// the player list. Null is a valid argument and means no selection.
void ReplayBrowserPanel::SelectEntry(Entry entry) {
    selection_->entry = entry;
    // The map pointer is set together with the entry, with the placeholder standing in for none,
    // so the preview does not pair one replay with another's map.
    selection_->map = entry != nullptr ? &services_->MapEntry(entry->Game->MapId) : &services_->Placeholder();
    if (entry == nullptr) return;
    // Remote details are asked for only when the status is unknown and the services permit the
    // query; a map with any other status needs none.
    if (ReplayBrowserPanelDetail::StatusOf(selection_->map) == MapEntryDetails::UnknownStatus &&
        services_->RemoteQueryAllowed())
        services_->QueryRemoteDetails(entry->Game->MapId);
    try {
        ShowPlayers(*entry);
    } catch (const std::exception& error) {
        WriteLogLine(LogChannel, fmt::format("{} {}", SelectionFailedText, entry->Path().string()));
        WriteLogLine(LogChannel, error.what());
        // A replay whose players cannot be shown is deselected rather than left half shown. The
        // nested call ends at the null test above, so it goes one level deep.
        SelectEntry(nullptr);
    }
}

// Groups come out in ascending team order, and players keep their record order within a team. The
// groups hold plain pointers into the game's records, so the game has to outlive them.
std::vector<ReplayBrowserPanel::PlayerGroup> ReplayBrowserPanel::GroupPlayersByTeam(const GameRecord& game) {
    std::map<int32_t, std::vector<const PlayerRecord*>> byTeam;
    for (const std::shared_ptr<PlayerRecord>& player : game.Players())
        if (player != nullptr) byTeam[player->Team].push_back(player.get());
    std::vector<PlayerGroup> groups;
    for (const auto& [team, players] : byTeam) {
        std::string header;
        // With one team there is nothing to tell apart, so a general header is used whatever its
        // number. Teams 0, 1, 1, 2 give three groups: no team, team 1 with two players, and team
        // 2.
        if (byTeam.size() == 1)
            header = LocalizeText(SingleTeamKey);
        else if (team > 0)
            header = LocalizeText(TeamKey, {TeamArgument, team});
        else
            header = LocalizeText(NoTeamKey);
        // Groups with the same header text are joined. Teams -1 and 0, for instance, both get the
        // no-team header, so the players of 0 are added after those of -1 and the header is shown
        // once.
        const auto same = std::find_if(groups.begin(), groups.end(), [&](const auto& g) { return g.first == header; });
        if (same != groups.end())
            same->second.insert(same->second.end(), players.begin(), players.end());
        else
            groups.emplace_back(std::move(header), players);
    }
    return groups;
}

void ReplayBrowserPanel::ShowPlayers(const ReplayBrowserEntry& entry) {
    using namespace ReplayBrowserPanelDetail;
    const GameRecord& game = *entry.Game;
    // The groups are built before the list is emptied, so a failure while grouping leaves the rows
    // in place.
    const std::vector<PlayerGroup> groups = GroupPlayersByTeam(game);
    playerList_->RemoveChildren();
    const std::vector<std::string> factions = services_->FactionIds();
    for (const auto& [header, players] : groups) {
        // An empty header text gets no row; its players are listed directly.
        if (!header.empty()) {
            // Team and player rows are for display: they never count as selected, and a click on
            // them does nothing.
            auto row = ListRowControl::FromTemplate(
                teamTemplate_.get(), [] { return false; }, [] {});
            if (auto* label = row->GetById<TextLabelControl>(TeamLabelId)) ShowText(*label, header);
            playerList_->AddChild(row);
        }
        for (const PlayerRecord* player : players) {
            auto row = ListRowControl::FromTemplate(
                playerTemplate_.get(), [] { return false; }, [] {});
            if (auto* label = row->GetById<TextLabelControl>(PlayerNameId)) {
                // The name is cut to the label's own width in the label's own font, so both come
                // from the template row just made.
                ShowText(*label, TruncateTextToWidth(game.DisplayName(*player), label->Bounds.Width,
                                                     LabelFonts::Get(label->FontName)));
                // A player recorded without a colour (a computer player of
                // a match set up in code has none) keeps the label's own:
                // text in the transparent colour 0 would not show at all.
                const ArgbColor colour(static_cast<uint32_t>(player->Colour));
                if (colour.A() != 0) label->TextColourSource = [colour] { return colour; };
            }
            if (auto* flag = row->GetById<PictureControl>(PlayerFlagId)) {
                flag->ImageCollectionSource = [] { return FlagCollectionText(); };
                // A replay may name a faction the loaded content does not have. It gets the
                // fallback flag, since no image can be expected under its own id.
                const bool known = std::find(factions.begin(), factions.end(), player->FactionId) != factions.end();
                flag->ImageNameSource = [name = known ? player->FactionId
                                                      : std::string(FallbackFlag)]() -> std::optional<std::string> {
                    return name;
                };
            }
            playerList_->AddChild(row);
        }
    }
}

// The problem goes to the log as well as to the dialog, so it can still be read after the dialog
// is dismissed.
void ReplayBrowserPanel::ShowUnplayable(const std::string& name, const std::string& problem) {
    WriteLogLine(LogChannel, fmt::format("The replay {} cannot be played: {}", name, problem));
    ShowConfirmationDialog(UnplayableTitleKey, UnplayableTextKey, {}, {NameArgument, name, ErrorArgument, problem}, {},
                           {}, ReplayBrowserPanelDetail::DoNothing, UnplayableDismissKey);
}

// Checks go from the file itself to its content key and then to its information block, and each
// failure ends the attempt before the replay is started.
void ReplayBrowserPanel::WatchSelected() {
    // A copy, not a reference into the selection: it keeps the entry alive for the messages below
    // even if the selection changes meanwhile.
    const Entry entry = selection_->entry;
    if (entry == nullptr) return;
    const std::filesystem::path path = entry->Path();
    // Read again: the file may have changed since the list was made.
    std::optional<ReplayBrowserEntry> fresh;
    try {
        // Examine reports bad file contents through the condition and does not throw for them, so
        // the catch is there for other failures.
        fresh = ReplayBrowserEntry::Examine(path, services_->Source());
    } catch (const std::exception& error) {
        ShowUnplayable(entry->DisplayName(), error.what());
        return;
    }
    if (fresh->Condition == ReplayCondition::Damaged) {
        ShowUnplayable(entry->DisplayName(), fresh->Problem);
        return;
    }
    // The comparison uses the record just read, not the one from the list, because the file may
    // have been replaced since.
    const int32_t code = ReplayBrowserPanelDetail::CompareSource(services_->Source(), *fresh->Game);
    if (code != 0) {
        NotifyProblem(code, WatchReasonKey);
        return;
    }
    // An incomplete recording has no information to check beyond its
    // content key and map, which the start and the watch button check.
    if (fresh->Condition == ReplayCondition::Whole && !services_->CheckPlayable(fresh->Block)) return;
    try {
        services_->StartReplay(path);
    } catch (const std::exception& error) {
        ShowUnplayable(entry->DisplayName(), error.what());
        return;
    }
    // Reached only after a successful start; the early returns above leave the loading running, as
    // the user is then still in the browser.
    flags_->CancelLoading.store(true);
    services_->ReportWatching();
}

// The dialog has already tested the name, but a file of that name may have appeared since. Rename
// then throws, the path stays as it was, and the row keeps its old text.
void ReplayBrowserPanel::RenameEntry(const Entry& entry, const std::string& newName) {
    try {
        entry->Rename(newName);
    } catch (const std::exception& error) {
        WriteLogLine(LogChannel, error.what());
        return;
    }
    // The entry object is changed in place, so the selection and the callbacks that hold it see
    // the new path. Only the row's copied text has to be bound again.
    if (Row* row = RowOf(entry.get()))
        ReplayBrowserPanelDetail::BindRowName(*row->row, ReplayBrowserPanelDetail::RowText(*entry));
}

// The file goes first and the row follows only if that succeeded, so a replay that could not be
// deleted remains in the list.
void ReplayBrowserPanel::DeleteEntry(const Entry& entry) {
    const std::filesystem::path path = entry->Path();
    std::error_code error;
    // A file that is gone already counts as deleted.
    std::filesystem::remove(path, error);
    if (error) {
        NotificationLog::AddLine(DeleteFailedKey, {FileArgument, path.string()});
        WriteLogLine(LogChannel, fmt::format("Deleting the replay {} failed: {}", path.string(), error.message()));
        return;
    }
    // The selection is cleared before the row goes, so it does not refer to an entry that is no
    // longer listed. Choosing a replacement is left to the caller, which may have more to delete.
    if (selection_->entry == entry) SelectEntry(nullptr);
    const auto found = std::find_if(rows_.begin(), rows_.end(), [&](const Row& row) { return row.entry == entry; });
    if (found == rows_.end()) return;
    replayList_->RemoveChild(found->row.get());
    rows_.erase(found);
}

// The follow-up action runs after the attempt whether or not the file could be deleted, so it must
// suit both cases.
void ReplayBrowserPanel::ConfirmDelete(const Entry& entry, Action after) {
    if (entry == nullptr) return;
    // The entry is captured by value. The delete button passes the selection's own pointer, which
    // DeleteEntry resets to null while it still needs the entry.
    ShowConfirmationDialog(
        DeleteTitleKey, DeleteTextKey, {}, {NameArgument, entry->DisplayName()},
        [this, live = live_, entry, after = std::move(after)] {
            if (!*live) return;
            DeleteEntry(entry);
            if (after) after();
        },
        DeleteAcceptKey, ReplayBrowserPanelDetail::DoNothing);
}

void ReplayBrowserPanel::ConfirmDeleteAll() {
    // The list is fixed when the dialog opens: exactly the replays counted in its text are
    // deleted, even if the filter changes before the user accepts.
    std::vector<Entry> listed = VisibleEntries();
    if (listed.empty()) return;
    // A single visible replay gets the ordinary question, which names the file instead of giving a
    // count.
    if (listed.size() == 1) {
        ConfirmDelete(listed.front(), [this] { SelectFirstVisibleWhenNone(); });
        return;
    }
    const auto count = static_cast<int32_t>(listed.size());
    ShowConfirmationDialog(
        DeleteAllTitleKey, DeleteAllTextKey, {}, {CountArgument, count},
        [this, live = live_, listed = std::move(listed)] {
            if (!*live) return;
            // A file that fails to delete does not stop the others. The new selection is made
            // after the loop, so no player list is built for a replay that is about to go.
            for (const Entry& entry : listed) DeleteEntry(entry);
            SelectFirstVisibleWhenNone();
        },
        DeleteAllAcceptKey, ReplayBrowserPanelDetail::DoNothing);
}

void ReplayBrowserPanel::SetupEntryButtons() {
    using namespace ReplayBrowserPanelDetail;
    const auto noSelection = [selection = selection_] { return selection->entry == nullptr; };
    ClickableControl& rename = Child<ClickableControl>(widget_, RenameButtonId);
    rename.IsDisabled = noSelection;
    rename.Activated = [this, live = live_] {
        // The live flag is read before the selection, which belongs to the panel. The copy keeps
        // the dialog tied to the replay it was opened for, whatever is selected later.
        const Entry entry = *live ? selection_->entry : nullptr;
        if (entry == nullptr) return;
        ShowTextInputDialog(
            RenameTitleKey, RenamePromptKey, entry->DisplayName(),
            [this, live, entry](const std::string& newName) {
                if (*live) RenameEntry(entry, newName);
            },
            {}, RenameAcceptKey, {}, [entry](const std::string& newName) { return entry->AcceptsNewName(newName); });
    };
    ClickableControl& remove = Child<ClickableControl>(widget_, DeleteButtonId);
    remove.IsDisabled = noSelection;
    remove.Activated = [this, live = live_] {
        if (*live) ConfirmDelete(selection_->entry, [this] { SelectFirstVisibleWhenNone(); });
    };
    ClickableControl& removeAll = Child<ClickableControl>(widget_, DeleteAllButtonId);
    removeAll.IsDisabled = [this] {
        // None of an empty list is visible, so the button is also disabled before any replay is
        // loaded.
        return std::none_of(rows_.begin(), rows_.end(), [](const Row& row) { return *row.visible; });
    };
    removeAll.Activated = [this, live = live_] {
        if (*live) ConfirmDeleteAll();
    };
}

namespace ReplayBrowserPanelDetail {

using FixedOption = std::pair<int32_t, std::string>;

// Binds a button to one numeric filter field, given as a member pointer so that one function
// serves them all. A layout may leave the button out, and the filter then simply has no control.
// With needsPlayer the button is disabled until a player is chosen.
void SetupFixedChoice(WidgetNode& widget, std::string_view id, int32_t ReplayFilter::*field,
                      const std::vector<std::pair<int32_t, std::string_view>>& captions, bool needsPlayer,
                      std::function<void()> apply) {
    auto* button = widget.GetById<ChoiceButtonControl>(id);
    if (button == nullptr) return;
    if (needsPlayer) button->IsDisabled = &NoPlayerChosen;
    auto options = std::make_shared<std::vector<FixedOption>>();
    // Value 0 stands for no restriction and takes the caption the button came with. It has to be
    // read here, because the label source is replaced further down.
    options->emplace_back(0, button->LabelTextSource ? button->LabelTextSource().value_or(std::string()) : "");
    for (const auto& [value, key] : captions) options->emplace_back(value, LocalizeText(key));
    auto byValue = std::make_shared<std::map<int32_t, std::string>>();
    // The vector keeps the order in which the options are listed, while this map finds the caption
    // for a stored value.
    for (const FixedOption& option : *options) byValue->try_emplace(option.first, option.second);
    button->LabelTextSource = [byValue, field]() -> std::optional<std::string> {
        const auto found = byValue->find(Filter().*field);
        return found != byValue->end() ? found->second : std::string();
    };
    // The button owns the callback set below. A shared pointer captured there would make the
    // button keep itself alive.
    const std::weak_ptr<ChoiceButtonControl> weak =
        std::static_pointer_cast<ChoiceButtonControl>(button->shared_from_this());
    button->PressStarted = [weak, options, field, apply = std::move(apply)](const PointerInput&) {
        const std::shared_ptr<ChoiceButtonControl> shown = weak.lock();
        if (shown == nullptr) return;
        shown->ShowOptions<FixedOption>(
            ReplayBrowserPanel::OptionTemplateId, ReplayBrowserPanel::OptionListHeight, *options,
            [field, apply](const FixedOption& option, const WidgetNode& rowTemplate) -> std::shared_ptr<WidgetNode> {
                auto row = ListRowControl::FromTemplate(
                    &rowTemplate, [field, value = option.first] { return Filter().*field == value; },
                    [field, value = option.first, apply] {
                        // The field is set before apply runs, because the filter is read again
                        // while the rows are tested.
                        Filter().*field = value;
                        apply();
                    });
                if (auto* label = row->GetById<TextLabelControl>(ReplayBrowserPanel::OptionLabelId))
                    ShowText(*label, option.second);
                return row;
            });
    };
}

// The counterpart for filters whose options come from the loaded replays, so it can run only once
// the rows exist. For a faction the stored value is the message key, while the translated text is
// only shown.
void SetupTextChoice(WidgetNode& widget, std::string_view id, std::optional<std::string> ReplayFilter::*field,
                     std::vector<std::string> values, bool isFaction, std::function<void()> apply) {
    auto* button = widget.GetById<ChoiceButtonControl>(id);
    if (button == nullptr) return;
    if (isFaction) button->IsDisabled = &NoPlayerChosen;
    // The raw values are sorted, so factions are ordered by their keys and not by their translated
    // names.
    auto options = std::make_shared<std::vector<std::optional<std::string>>>(TextOptions(std::move(values)));
    // Read before the label source is replaced below. A second call for the same button would take
    // the text then shown as the default caption, so each button should be set up once.
    const std::string defaultCaption =
        button->LabelTextSource ? button->LabelTextSource().value_or(std::string()) : std::string();
    // Factions are message keys.
    const auto shown = [isFaction, defaultCaption](const std::optional<std::string>& text) {
        if (!ReplayFilter::IsSet(text)) return defaultCaption;
        return isFaction ? LocalizeText(*text) : *text;
    };
    // The caption is worked out from the filter each time it is asked for, so a reset shows the
    // default again without touching the button.
    button->LabelTextSource = [field, shown]() -> std::optional<std::string> { return shown(Filter().*field); };
    const std::weak_ptr<ChoiceButtonControl> weak =
        std::static_pointer_cast<ChoiceButtonControl>(button->shared_from_this());
    using Option = std::optional<std::string>;
    button->PressStarted = [weak, options, field, shown, apply = std::move(apply)](const PointerInput&) {
        const std::shared_ptr<ChoiceButtonControl> held = weak.lock();
        if (held == nullptr) return;
        held->ShowOptions<Option>(
            ReplayBrowserPanel::OptionTemplateId, ReplayBrowserPanel::OptionListHeight, *options,
            [field, shown, apply](const Option& option, const WidgetNode& rowTemplate) -> std::shared_ptr<WidgetNode> {
                auto row = ListRowControl::FromTemplate(
                    &rowTemplate, [field, option] { return TextOptionChosen(Filter().*field, option); },
                    [field, option, apply] {
                        Filter().*field = option;
                        apply();
                    });
                if (auto* label = row->GetById<TextLabelControl>(ReplayBrowserPanel::OptionLabelId))
                    ShowText(*label, shown(option));
                return row;
            });
    };
}

} // namespace ReplayBrowserPanelDetail

// Sets up the choices that do not depend on the loaded replays, which is why the constructor can
// call it before loading starts.
void ReplayBrowserPanel::SetupFilterChoices() {
    using namespace ReplayBrowserPanelDetail;
    const auto apply = [this, live = live_] {
        if (*live) ApplyFilter();
    };
    SetupFixedChoice(widget_, GameKindButtonId, &ReplayFilter::GameKind, {{1, GameKindKeys[0]}, {2, GameKindKeys[1]}},
                     false, apply);
    SetupFixedChoice(widget_, DateButtonId, &ReplayFilter::DateRange,
                     {{1, DateKeys[0]}, {2, DateKeys[1]}, {3, DateKeys[2]}, {4, DateKeys[3]}}, false, apply);
    SetupFixedChoice(widget_, DurationButtonId, &ReplayFilter::Duration,
                     {{1, DurationKeys[0]}, {2, DurationKeys[1]}, {3, DurationKeys[2]}, {4, DurationKeys[3]}}, false,
                     apply);
    // The pairs are listed in display order, not by value: the menu shows 0, 2, 1, and choosing
    // the first caption stores 2.
    SetupFixedChoice(widget_, OutcomeButtonId, &ReplayFilter::Outcome, {{2, OutcomeKeys[0]}, {1, OutcomeKeys[1]}}, true,
                     apply);
    ClickableControl& reset = Child<ClickableControl>(widget_, ResetButtonId);
    reset.IsDisabled = [] { return Filter().IsDefault(); };
    reset.Activated = [apply] {
        // Replaces the whole filter, so the map, player and faction choices are cleared together
        // with the numeric ones.
        Filter() = ReplayFilter();
        apply();
    };
}

// Collects the values from all rows, including those the filter hides, so choosing one map does
// not remove the others from the menu. Repeated values are dropped later by TextOptions.
void ReplayBrowserPanel::SetupTextFilterChoices() {
    using namespace ReplayBrowserPanelDetail;
    const auto apply = [this, live = live_] {
        if (*live) ApplyFilter();
    };
    std::vector<std::string> maps;
    std::vector<std::string> players;
    std::vector<std::string> factions;
    for (const Row& row : rows_) {
        const GameRecord& game = *row.entry->Game;
        // A file that is not whole may not name its map.
        if (!game.MapName.empty()) maps.push_back(game.MapName);
        for (const std::shared_ptr<PlayerRecord>& player : game.Players()) {
            if (player == nullptr) continue;
            players.push_back(game.DisplayName(*player));
            if (!player->FactionId.empty()) factions.push_back(player->FactionId);
        }
    }
    SetupTextChoice(widget_, MapButtonId, &ReplayFilter::MapTitle, std::move(maps), false, apply);
    SetupTextChoice(widget_, PlayerButtonId, &ReplayFilter::PlayerName, std::move(players), false, apply);
    SetupTextChoice(widget_, FactionButtonId, &ReplayFilter::Faction, std::move(factions), true, apply);
}

// The type is described once, on the first call. The argument names are listed in the order of
// Create's parameters (widget, exit action, start action), and the two have to be changed
// together.
const TypeInfo& ReplayBrowserPanel::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<ReplayBrowserPanel>("ReplayBrowserPanelLogic")
            .Base<WidgetLogic>()
            .Constructor({WidgetArgKeys::Widget, OnExitArgument, OnStartArgument}, &ReplayBrowserPanel::Create);
    return info;
}

} // namespace Veltor::Common
