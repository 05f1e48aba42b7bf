#pragma once

// The list of multiplayer games the player can join, with the selected
// game's details, embedded in the multiplayer window and the lobby's server
// page. Games come from the master server (one query at a time, on a
// worker), from the LAN probe's replies and from the discovery registry;
// games found locally replace listed ones of the same key. Rows are grouped
// by content (same content and version first), ordered by state and
// players, and filtered by the five filter bits of the game settings.
//
// Work off the game thread only copies, reads and posts: every step that
// comes back checks the request generation first, which Dispose ends, so a
// late answer after the window closed changes nothing but the merge list.

#include "Veltor.Game/Hosting/GameListing.h"
#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Services/WidgetLogic.h"
#include "Veltor.Game/Support/Collections/KeyedMergeList.h"
#include "Veltor.Game/Web/HttpClient.h"
#include "Veltor.Mods.Common/Server/LanDiscoveryProbe.h"
#include "Veltor.Mods.Common/UI/Lobby/ServerListPage.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <unordered_map>
#include <vector>

namespace Veltor {
class ContentContext;
class DiscoveryRegistry;
class GameSettings;
class MapCacheEntry;
class RequestGeneration;
class WidgetNode;
struct DiscoveredEntry;
} // namespace Veltor

namespace Veltor::Common {

class ClickableControl;
class HintLabelControl;
class ListRowControl;
class LobbyContent;
class MapPreviewControl;
class ScrollAreaControl;
class TextLabelControl;
class UiMetrics;

class ServerBrowserPanel final : public WidgetLogic, public ServerListPage {
public:
    using Entry = ServerListPage::Entry;
    using JoinAction = ServerListPage::JoinAction;

    // Widgets. Required: the list and its two row templates.
    static constexpr std::string_view ServerListId = "SERVER_LIST";
    static constexpr std::string_view HeaderTemplateId = "HEADER_TEMPLATE";
    static constexpr std::string_view ServerTemplateId = "SERVER_TEMPLATE";
    static constexpr std::string_view ProgressLabelId = "PROGRESS_LABEL";
    // Optional.
    static constexpr std::string_view DetailsPanelId = "SELECTED_SERVER";
    static constexpr std::string_view NoticeContainerId = "NOTICE_CONTAINER";
    // Required inside the notice container: one per version-check status
    // 2, 3 and 4.
    static constexpr std::string_view NoticeIds[3] = {"NOTICE_UPDATE", "NOTICE_UNSUPPORTED", "NOTICE_WITHDRAWN"};
    static constexpr std::string_view NoticeWatcherId = "NOTICE_WATCHER";
    static constexpr std::string_view JoinButtonId = "JOIN_BUTTON";
    static constexpr std::string_view FilterButtonId = "FILTERS_DROPDOWN";
    static constexpr std::string_view FilterPanelTemplateId = "FILTERS_PANEL";
    // The filter panel's check boxes, in the order of FilterBits.
    static constexpr std::string_view FilterBoxIds[5] = {"WAITING_FOR_PLAYERS", "EMPTY", "ALREADY_STARTED",
                                                         "PASSWORD_PROTECTED", "INCOMPATIBLE_VERSION"};
    static constexpr int32_t FilterBits[5] = {1, 2, 8, 4, 16};
    static constexpr std::string_view ReloadButtonId = "RELOAD_BUTTON";
    static constexpr std::string_view ReloadIconId = "RELOAD_ICON";
    static constexpr std::string_view ReloadTickerId = "ICON_ANIMATION";
    static constexpr std::string_view ReloadFramePrefix = "reload-frame-";
    static constexpr int32_t ReloadFrameCount = 12;
    static constexpr std::string_view PlayerCountId = "PLAYER_COUNT";
    static constexpr std::string_view MapPreviewId = "SELECTED_MAP_PREVIEW";
    static constexpr std::string_view MapTitleId = "SELECTED_MAP";
    static constexpr std::string_view AddressLabelId = "SELECTED_IP";
    static constexpr std::string_view StatusLabelId = "SELECTED_STATUS";
    static constexpr std::string_view VersionLabelId = "SELECTED_MOD_VERSION";
    static constexpr std::string_view PlayersLabelId = "SELECTED_PLAYERS";
    static constexpr std::string_view ClientContainerId = "CLIENT_LIST_CONTAINER";
    static constexpr std::string_view ClientListTemplateId = "MULTIPLAYER_CLIENT_LIST";
    static constexpr std::string_view ClientHeaderTemplateId = "CLIENT_HEADER_TEMPLATE";
    static constexpr std::string_view ClientRowTemplateId = "CLIENT_TEMPLATE";
    // Children of the rows.
    static constexpr std::string_view HeaderLabelId = "LABEL";
    static constexpr std::string_view RowTitleId = "TITLE";
    static constexpr std::string_view RowPasswordId = "PASSWORD_PROTECTED";
    static constexpr std::string_view RowAccessId = "REQUIRES_AUTHENTICATION";
    static constexpr std::string_view RowPlayersId = "PLAYERS";
    static constexpr std::string_view RowStateId = "STATUS";
    static constexpr std::string_view RowLocationId = "LOCATION";
    static constexpr std::string_view ClientNameId = "NAME";
    static constexpr std::string_view ClientFlagId = "FLAG";
    static constexpr std::string_view ClientNoFlagNameId = "NOFLAG_LABEL";

    // Images: the icons by whether the game can be joined, the flags.
    static constexpr std::string_view PasswordImages[2] = {"protected", "protected-disabled"};
    static constexpr std::string_view AccessImages[2] = {"authentication", "authentication-disabled"};
    static constexpr std::string_view FlagCollection = "flags";
    static constexpr std::string_view FallbackFlag = "Random";
    static constexpr int32_t AccessIconGap = 5;

    static constexpr std::string_view PlayerCountSeparator = " / ";
    static constexpr std::string_view SpectatorCountSeparator = " + ";
    static constexpr std::string_view PhraseSeparator = ", ";
    static constexpr std::string_view NameSeparator = "\n";
    static constexpr std::size_t TooltipNameLimit = 10;

    // Texts; the numeric phrases take the argument "count" ("minutes" for
    // the play time, "team" for a team).
    static constexpr std::string_view StartedStateKey = "server-list-state-started";
    static constexpr std::string_view WaitingStateKey = "server-list-state-waiting";
    static constexpr std::string_view NoServerSelectedKey = "server-list-no-server-selected";
    static constexpr std::string_view MapSearchingKey = "server-list-map-searching";
    static constexpr std::string_view MapUnknownKey = "server-list-map-unknown";
    static constexpr std::string_view PlayersCountKey = "server-list-players-count";
    static constexpr std::string_view BotsCountKey = "server-list-bots-count";
    static constexpr std::string_view SpectatorsCountKey = "server-list-spectators-count";
    static constexpr std::string_view MinutesKey = "server-list-minutes-played";
    static constexpr std::string_view WaitingProtectedKey = "server-list-waiting-protected";
    static constexpr std::string_view WaitingOpenKey = "server-list-waiting-open";
    static constexpr std::string_view StateThreeKey = "server-list-state-finished";
    static constexpr std::string_view OtherStateKey = "server-list-state-unknown";
    static constexpr std::string_view FailedKey = "server-list-failed";
    static constexpr std::string_view NoGamesKey = "server-list-no-games";
    static constexpr std::string_view TotalPlayersKey = "server-list-total-players";
    static constexpr std::string_view FurtherClientsKey = "server-list-further-clients";
    static constexpr std::string_view PlayersGroupKey = "server-list-players";
    static constexpr std::string_view TeamGroupKey = "server-list-team";
    static constexpr std::string_view NoTeamGroupKey = "server-list-no-team";
    static constexpr std::string_view SpectatorsGroupKey = "server-list-spectators";

    // The interface colours, in the order of the fields.
    static constexpr std::string_view ColourNames[8] = {"ServerListIncompatibleVersionColour",
                                                        "ServerListIncompatibleProtectedColour",
                                                        "ServerListProtectedColour",
                                                        "ServerListIncompatibleWaitingColour",
                                                        "ServerListWaitingColour",
                                                        "ServerListIncompatibleStartedColour",
                                                        "ServerListStartedColour",
                                                        "ServerListIncompatibleGameColour"};

    static constexpr std::string_view LogChannel = "web";
    static constexpr int32_t QueryConnectTimeoutMilliseconds = 5000;
    static constexpr int32_t QueryTimeoutMilliseconds = 15000;

    // 0 fetching, 1 failed, 2 no games, 3 the list is shown.
    enum SearchStatus : int32_t { Fetching = 0, Failed = 1, NoGames = 2, Shown = 3 };

    // What the panel reads and uses of the engine; every part may be left
    // empty, which turns what needs it off.
    struct Services {
        // The running content as the listings are read against it.
        GameListing::LocalContent Local;
        std::string EngineVersion;
        // The master server's list; empty: no query (the list shows what
        // the local sources find).
        std::string ServerListAddress;
        HttpClientFactory Clients;
        // Runs the query on a worker.
        std::function<void(std::function<void()>)> RunOnWorker;
        // The map entries, the remote details and the factions.
        std::shared_ptr<LobbyContent> Maps;
        std::shared_ptr<DiscoveryRegistry> Registry;
        // None: no probe (always none in the responsive layout).
        std::optional<LanDiscoveryProbe::Options> Probe;
        std::function<int32_t()> VersionCheckStatus;
        GameSettings* Settings = nullptr;
        std::function<void()> SaveSettings;
        // Loads a template below the parent (WidgetRoot::LoadWidget).
        std::function<std::shared_ptr<WidgetNode>(std::string_view id, WidgetNode* parent)> LoadWidget;
        std::function<std::optional<ArgbColor>(std::string_view name)> Colour;
        bool Responsive = false;
        std::function<std::pair<int32_t, int32_t>()> ScreenSize;
        // InstanceSessionId unless set.
        std::optional<std::string> OwnId;
    };

    // The services of the loaded content and the running program.
    static Services ServicesOf(ContentContext& content);

    // NullReferenceError without the list, a row template or the progress
    // label, without a notice label of a present notice container, and for
    // a client list template that is no scroll area or lacks its templates.
    ServerBrowserPanel(WidgetNode& widget, Services services, JoinAction onJoin);
    ~ServerBrowserPanel() override;
    ServerBrowserPanel(const ServerBrowserPanel&) = delete;
    ServerBrowserPanel& operator=(const ServerBrowserPanel&) = delete;

    static std::unique_ptr<ServerBrowserPanel> Create(WidgetNode& widget, const JoinAction& onJoin);

    // Refresh and sources (game thread).
    void RequestRefresh() override;
    void ReadRegistry();
    void UpdateLanEntries(const std::vector<LanGameReply>& replies);
    void UpdateRegistryEntries(const std::vector<DiscoveredEntry>& records);
    void MergeSources();
    void ShowEntries(std::optional<std::vector<Entry>> entries);

    // Rows. A game's row is made once and reused while the list holds the
    // same listing (listings are never changed in place), and a group's
    // header while its label stays: a LAN change then costs the merge and
    // the order, not 2 000 rows cloned again.
    std::vector<std::shared_ptr<WidgetNode>> BuildRows(const std::vector<Entry>& entries,
                                                       std::shared_ptr<ListRowControl>& nextRow);
    bool IsFiltered(const GameListing& entry) const;
    int32_t GroupOrder(const GameListing& entry) const;
    static int32_t ListOrder(const GameListing& entry);
    std::string StateText(const GameListing* entry) const;
    ArgbColor StateColour(const GameListing& entry, const TextLabelControl& label, bool darkened) const;
    std::string PlayersText(const GameListing& entry) const;
    // The players cell's tooltip: the names, the first nine and a phrase
    // for the rest beyond ten.
    std::string PlayersTooltip(const GameListing& entry) const;

    // Details.
    void SelectServer(Entry entry);
    static bool ApplyDetailsLayout(WidgetNode* detailsPanel, const UiMetrics* metrics, bool hasServer,
                                   std::size_t clientCount, bool hasClientContainer, bool hasClientList);

    std::string ProgressText() const;
    int32_t Status() const noexcept { return searchStatus_; }
    bool QueryActive() const noexcept { return queryActive_; }
    int32_t PlayerCount() const noexcept { return playerCount_; }
    const Entry& CurrentServer() const noexcept { return currentServer_; }
    const MapCacheEntry* CurrentMap() const noexcept { return currentMap_; }
    int32_t JoinButtonY() const noexcept { return joinButtonY_; }
    bool ShowNotices() const noexcept { return showNotices_; }
    LanDiscoveryProbe* Probe() noexcept { return lanProbe_.get(); }
    const std::shared_ptr<KeyedMergeList<Entry>>& Entries() const noexcept { return entries_; }
    ScrollAreaControl* ClientList() const noexcept { return clientList_; }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    void Dispose(bool disposing) override;

private:
    struct QueryOwner;

    void BindFilters(WidgetNode& widget);
    void BindReload(WidgetNode& widget);
    void BindDetails(WidgetNode& widget);
    void NoticeStep();
    void CompleteQuery(bool ok);
    void ShowRows(std::optional<std::vector<Entry>> entries, std::vector<std::shared_ptr<WidgetNode>> rows,
                  std::shared_ptr<ListRowControl> nextRow);
    std::shared_ptr<ListRowControl> GameRow(const Entry& entry);
    int32_t FilterFlags() const;
    void ToggleFilter(int32_t bit);
    ArgbColor ColourOf(std::string_view name) const;
    std::string DisplayName(const ClientSummary& client) const;
    int32_t SpawnCount() const;
    std::optional<UiMetrics> Metrics() const;
    bool IsCurrent(int32_t generation) const;

    std::string noServerSelectedText_;
    std::string mapStatusText_;
    std::string mapClassText_;
    std::string startedStateText_;
    std::string waitingStateText_;
    std::string waitingProtectedText_;
    std::string waitingOpenText_;
    std::string stateThreeText_;
    std::string otherStateText_;
    Services services_;
    std::string ownId_;
    std::unique_ptr<LanDiscoveryProbe> lanProbe_;
    std::shared_ptr<KeyedMergeList<Entry>> entries_;
    std::shared_ptr<RequestGeneration> requestGeneration_;
    std::vector<Entry> lanEntries_;
    std::vector<Entry> registryEntries_;
    ScrollAreaControl* serverList_;
    std::shared_ptr<WidgetNode> serverRowTemplate_;
    std::shared_ptr<WidgetNode> headerRowTemplate_;
    WidgetNode* noticeContainer_ = nullptr;
    WidgetNode* detailsPanel_ = nullptr;
    WidgetNode* clientContainer_ = nullptr;
    ScrollAreaControl* clientList_ = nullptr;
    std::shared_ptr<WidgetNode> clientRowTemplate_;
    std::shared_ptr<WidgetNode> clientHeaderTemplate_;
    MapPreviewControl* mapPreview_ = nullptr;
    ClickableControl* joinButton_ = nullptr;
    TextLabelControl* progressLabel_ = nullptr;
    JoinAction onJoin_;
    Entry currentServer_;
    MapCacheEntry* currentMap_ = nullptr;
    ArgbColor incompatibleVersionColour_;
    ArgbColor incompatibleProtectedColour_;
    ArgbColor protectedColour_;
    ArgbColor incompatibleWaitingColour_;
    ArgbColor waitingColour_;
    ArgbColor incompatibleStartedColour_;
    ArgbColor startedColour_;
    ArgbColor incompatibleGameColour_;
    int32_t joinButtonY_ = 0;
    bool showNotices_ = false;
    int32_t playerCount_ = 0;
    int32_t searchStatus_ = Fetching;
    bool queryActive_ = false;
    bool disposed_ = false;
    uint64_t registryHandler_ = 0;
    bool registrySubscribed_ = false;
    // The rows of the last BuildRows, by listing and by group label.
    std::unordered_map<const GameListing*, std::pair<Entry, std::shared_ptr<ListRowControl>>> gameRows_;
    std::unordered_map<std::string, std::shared_ptr<ListRowControl>> headerRows_;
    // What the preview shows of the selected game.
    std::shared_ptr<std::map<int32_t, ArgbColor>> occupants_;
    std::shared_ptr<std::set<int32_t>> disabledSpawns_;
};

} // namespace Veltor::Common
