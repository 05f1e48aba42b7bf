#pragma once

// The replay browser window: the replay files of the running content, read
// on worker threads when the window opens and listed all at once, newest
// first; a filter (kept for the process, UiProcessState) narrows the list;
// the selected replay shows its map, duration and players by team; it can
// be watched, renamed or deleted, and every visible replay deleted at once.
//
// The first incompatible file of a loading run is named in one notice.
// Damaged and incomplete files are listed as such, with what can be read of
// them; watching a damaged one shows its error in a dialog.
// Leaving the window, watching a replay or disposing the panel stops the
// loading, after which nothing it posts changes the window. The window
// closes, and the start action runs, when a game starts while it is open.

#include "Veltor.Game/Services/WidgetLogic.h"
#include "Veltor.Game/Support/Event.h"
#include "Veltor.Mods.Common/UI/Maps/MapPreviewControl.h"
#include "Veltor.Mods.Common/UI/Browsers/ReplayEntryLoader.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Veltor {
class GameRecord;
class MapCacheEntry;
class PlayerRecord;
class WidgetNode;
} // namespace Veltor

namespace Veltor::Common {

class ListRowControl;
class ReplayBrowserServices;
class ScrollAreaControl;
struct ReplayBrowserEntry;

class ReplayBrowserPanel final : public WidgetLogic {
public:
    using Action = std::function<void()>;
    using Entry = std::shared_ptr<ReplayBrowserEntry>;

    static constexpr std::string_view OnExitArgument = "onExit";
    static constexpr std::string_view OnStartArgument = "onStart";

    static constexpr std::string_view BackButtonId = "BACK_BUTTON";
    static constexpr std::string_view ReplayListId = "REPLAY_LIST";
    static constexpr std::string_view ReplayRowTemplateId = "REPLAY_TEMPLATE";
    static constexpr std::string_view PlayerListId = "PLAYER_LIST";
    static constexpr std::string_view PlayerTemplateId = "PLAYER_TEMPLATE";
    static constexpr std::string_view TeamTemplateId = "TEAM_TEMPLATE";
    static constexpr std::string_view WatchButtonId = "WATCH_BUTTON";
    static constexpr std::string_view MapPreviewHostId = "MAP_PREVIEW_ROOT";
    static constexpr std::string_view ReplayInfoId = "REPLAY_INFO";
    static constexpr std::string_view DurationId = "DURATION";
    // Optional: what is wrong with the selected file.
    static constexpr std::string_view StateId = "REPLAY_STATE";
    static constexpr std::string_view RenameButtonId = "RENAME_BUTTON";
    static constexpr std::string_view DeleteButtonId = "DELETE_BUTTON";
    static constexpr std::string_view DeleteAllButtonId = "DELETE_ALL_BUTTON";
    // The map preview sub-window loaded into the preview host.
    static constexpr std::string_view MapPreviewLayoutId = "MAP_PREVIEW";
    // Children of a replay row, a player row and a team header.
    static constexpr std::string_view RowTitleId = "TITLE";
    static constexpr std::string_view PlayerNameId = "NAME";
    static constexpr std::string_view PlayerFlagId = "FLAG";
    static constexpr std::string_view TeamLabelId = "LABEL";
    static constexpr std::string_view FlagCollection = "flags";
    // The flag of a faction the content does not have.
    static constexpr std::string_view FallbackFlag = "Random";
    // The map flags the preview shows a replay's map with.
    static constexpr int32_t PreviewMapFlags = 2;

    // The filter buttons, their option rows and the reset.
    static constexpr std::string_view GameKindButtonId = "FILTER_GAME_KIND";
    static constexpr std::string_view DateButtonId = "FILTER_DATE";
    static constexpr std::string_view DurationButtonId = "FILTER_DURATION";
    static constexpr std::string_view OutcomeButtonId = "FILTER_OUTCOME";
    static constexpr std::string_view MapButtonId = "FILTER_MAP";
    static constexpr std::string_view PlayerButtonId = "FILTER_PLAYER";
    static constexpr std::string_view FactionButtonId = "FILTER_FACTION";
    static constexpr std::string_view ResetButtonId = "FILTER_RESET";
    static constexpr std::string_view OptionTemplateId = "LABEL_DROPDOWN_TEMPLATE";
    static constexpr std::string_view OptionLabelId = "LABEL";
    static constexpr int32_t OptionListHeight = 330;

    // Argument DurationArgument: the clock text.
    static constexpr std::string_view DurationKey = "replay-browser-duration";
    static constexpr std::string_view DurationArgument = "time";
    static constexpr std::string_view SingleTeamKey = "replay-browser-players";
    // Argument TeamArgument: the team number.
    static constexpr std::string_view TeamKey = "replay-browser-team";
    static constexpr std::string_view TeamArgument = "team";
    static constexpr std::string_view NoTeamKey = "replay-browser-no-team";
    // Notices with the argument ReasonArgument (the localised reason): the
    // first for code 1, the second for the other codes.
    static constexpr std::string_view IncompatibleNoticeKey = "replay-browser-incompatible";
    static constexpr std::string_view UnplayableNoticeKey = "replay-browser-unplayable";
    static constexpr std::string_view ReasonArgument = "reason";
    // The reasons of a loading run (code 1 and the others) and of a watch.
    static constexpr std::string_view OtherContentReasonKey = "replay-browser-reason-content";
    static constexpr std::string_view OtherVersionReasonKey = "replay-browser-reason-version";
    static constexpr std::string_view WatchReasonKey = "replay-browser-reason-watch";
    static constexpr std::string_view RenameTitleKey = "replay-browser-rename-title";
    static constexpr std::string_view RenamePromptKey = "replay-browser-rename-prompt";
    static constexpr std::string_view RenameAcceptKey = "replay-browser-rename-accept";
    static constexpr std::string_view DeleteTitleKey = "replay-browser-delete-title";
    // Argument NameArgument: the file's name.
    static constexpr std::string_view DeleteTextKey = "replay-browser-delete-text";
    static constexpr std::string_view DeleteAcceptKey = "replay-browser-delete-accept";
    static constexpr std::string_view NameArgument = "name";
    static constexpr std::string_view DeleteAllTitleKey = "replay-browser-delete-all-title";
    // Argument CountArgument: the number of replays.
    static constexpr std::string_view DeleteAllTextKey = "replay-browser-delete-all-text";
    static constexpr std::string_view DeleteAllAcceptKey = "replay-browser-delete-all-accept";
    static constexpr std::string_view CountArgument = "count";
    // Argument FileArgument: the file's path.
    static constexpr std::string_view DeleteFailedKey = "replay-browser-delete-failed";
    // A damaged or incomplete file's row (argument NameArgument) and state
    // (argument FrameArgument: the last frame recorded).
    static constexpr std::string_view DamagedRowKey = "replay-browser-row-damaged";
    static constexpr std::string_view IncompleteRowKey = "replay-browser-row-incomplete";
    static constexpr std::string_view DamagedStateKey = "replay-browser-state-damaged";
    static constexpr std::string_view IncompleteStateKey = "replay-browser-state-incomplete";
    static constexpr std::string_view FrameArgument = "frame";
    // The dialog of a replay that cannot be played: arguments NameArgument
    // and ErrorArgument (the reading's or the start's error).
    static constexpr std::string_view UnplayableTitleKey = "replay-browser-unplayable-title";
    static constexpr std::string_view UnplayableTextKey = "replay-browser-unplayable-text";
    static constexpr std::string_view UnplayableDismissKey = "replay-check-dismiss";
    static constexpr std::string_view ErrorArgument = "error";
    static constexpr std::string_view FileArgument = "file";
    // The filter options' captions, by value (value 0 shows the button's own
    // caption).
    static constexpr std::string_view GameKindKeys[] = {"replay-filter-kind-single", "replay-filter-kind-multi"};
    static constexpr std::string_view DateKeys[] = {"replay-filter-date-day", "replay-filter-date-week",
                                                    "replay-filter-date-two-weeks", "replay-filter-date-month"};
    static constexpr std::string_view DurationKeys[] = {"replay-filter-duration-short", "replay-filter-duration-medium",
                                                        "replay-filter-duration-long", "replay-filter-duration-epic"};
    // Outcome codes 2 and 1, in the order the list shows them.
    static constexpr std::string_view OutcomeKeys[] = {"replay-filter-outcome-2", "replay-filter-outcome-1"};

    static constexpr std::string_view LogChannel = "debug";
    static constexpr std::string_view SelectionFailedText = "Could not show the replay details:";

    // The widget's lookup error for a missing required child; a missing
    // filter button is skipped.
    ReplayBrowserPanel(WidgetNode& widget, std::shared_ptr<ReplayBrowserServices> services, Action onExit,
                       Action onStart);
    ~ReplayBrowserPanel() override;
    ReplayBrowserPanel(const ReplayBrowserPanel&) = delete;
    ReplayBrowserPanel& operator=(const ReplayBrowserPanel&) = delete;

    // The running engine's (InvalidOperationError without loaded content).
    static std::unique_ptr<ReplayBrowserPanel> Create(WidgetNode& widget, const Action& onExit, const Action& onStart);

    // Each row's visibility from the filter; a hidden or missing selection
    // moves to the first visible entry.
    void ApplyFilter();
    void SelectFirstVisible();
    void AddEntry(Entry entry);
    // None clears the selection.
    void SelectEntry(Entry entry);
    // A damaged file's or a failed start's error is shown in a dialog, and
    // the browser stays.
    void WatchSelected();
    void RenameEntry(const Entry& entry, const std::string& newName);
    void DeleteEntry(const Entry& entry);
    // Posts the notice of the code with the localised reason.
    static void NotifyProblem(int32_t code, std::string_view reasonKey);
    // The reason a loading run gives for the code.
    static std::string_view LoadReasonKey(int32_t code);
    // The record's players by team number, ascending, under their localised
    // headers (the single-team header for one team); teams whose headers
    // are equal (every team of 0 and below) share one group.
    using PlayerGroup = std::pair<std::string, std::vector<const PlayerRecord*>>;
    static std::vector<PlayerGroup> GroupPlayersByTeam(const GameRecord& game);

    // The entries in loading order and whether each row shows.
    std::vector<Entry> Entries() const;
    bool IsVisible(const Entry& entry) const;
    const Entry& Selected() const noexcept { return selection_->entry; }
    MapCacheEntry* SelectedMap() const noexcept { return selection_->map; }
    // Waits for the loading run (tests).
    void JoinLoading() { loader_.Join(); }

    using WidgetLogic::Dispose;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

    // What the map preview's callbacks read: they may outlive the panel.
    struct Selection {
        Entry entry;
        MapCacheEntry* map = nullptr;
        std::shared_ptr<ReplayBrowserServices> services;
        // The preview's values of the entry they were made for.
        Entry occupantsOf;
        MapPreviewControl::OccupantTable occupants;
        Entry spawnsOf;
        MapPreviewControl::SpawnSet spawns;
        Entry durationOf;
        std::string duration;
    };

protected:
    void Dispose(bool disposing) override;

private:
    struct Row {
        Entry entry;
        std::shared_ptr<ListRowControl> row;
        // Read by the row's visibility test.
        std::shared_ptr<bool> visible;
    };

    void OnGameStarting();
    static void ShowUnplayable(const std::string& name, const std::string& problem);
    void OnLoaded(std::vector<ReplayBrowserEntry> loaded);
    void ShowPlayers(const ReplayBrowserEntry& entry);
    void SetupEntryButtons();
    void SetupFilterChoices();
    void SetupTextFilterChoices();
    void ConfirmDelete(const Entry& entry, Action after);
    void ConfirmDeleteAll();
    // Selects the first visible entry when nothing is selected.
    void SelectFirstVisibleWhenNone();
    Row* RowOf(const ReplayBrowserEntry* entry);
    std::vector<Entry> VisibleEntries() const;

    WidgetNode& widget_;
    ScrollAreaControl* replayList_ = nullptr;
    ScrollAreaControl* playerList_ = nullptr;
    std::shared_ptr<WidgetNode> playerTemplate_;
    std::shared_ptr<WidgetNode> teamTemplate_;
    std::shared_ptr<WidgetNode> rowTemplate_;
    std::vector<Row> rows_;
    Action onExit_;
    Action onStart_;
    std::shared_ptr<ReplayBrowserServices> services_;
    std::shared_ptr<Selection> selection_;
    std::shared_ptr<ReplayEntryLoader::Flags> flags_ = std::make_shared<ReplayEntryLoader::Flags>();
    EventHandlerId gameStartingHandler_{};
    bool subscribed_ = false;
    // Dialogs may outlive the window; their actions test this first.
    std::shared_ptr<bool> live_ = std::make_shared<bool>(true);
    // Last: destroying the panel first stops and joins the loading.
    ReplayEntryLoader loader_;
};

} // namespace Veltor::Common
