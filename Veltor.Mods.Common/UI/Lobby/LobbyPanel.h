#pragma once

// The logic of the game lobby window: the participants of a network game,
// or the one local player of a skirmish, see the slot list, choose the map
// and options, chat and start the match here. The panel keeps the lobby's
// state: the session's map entry (with a remote details query for a map
// the cache lacks), who holds which spawn point, whether the options differ
// from their defaults, the rich-presence status, the chat lines with their
// sounds, whether chat is available (and the cool-down while it is not),
// and the start status with the start request the host answers. It keeps
// the slot list in step with the session, one row per slot, reusing the
// rows whose kind did not change; and while the responsive layout is on
// it places the whole window for the screen, again when the screen
// changes.
//
// Its controls follow the page shown (slot list, options, music, server
// list, or one of the two confirmations): the map preview with the map
// command, the page bar, the map chooser, the slot menu of bots and team
// assignments, the options reset, start (with the force-start page for
// players not ready), leave, the chat mode and the chat input, and the
// settings.
//
// It hears the engine's session, game-start and connection events and the
// command manager's notices until it is disposed; a start request's
// time-out holds the panel only weakly. Game thread only.
//
// The logic settings of the window may name the chat row templates by
// message kind and the four notification sounds:
//
//     Logic: LobbyPanel
//         ChatTemplates:
//             Chat: CHAT_LINE_TEMPLATE
//             System: SYSTEM_LINE_TEMPLATE
//         ChatLineSound: ChatLine

#include "Veltor.Game/Network/StartCheck/StartCheckResult.h"
#include "Veltor.Game/Primitives/Int2Pair.h"
#include "Veltor.Game/Primitives/IntRect.h"
#include "Veltor.Game/Network/StartCheck/StartRequestTracker.h"
#include "Veltor.Game/Services/WidgetArgs.h"
#include "Veltor.Game/Services/WidgetLogic.h"
#include "Veltor.Game/Support/Event.h"
#include "Veltor.Game/Support/Values/LastResultCache.h"
#include "Veltor.Game/Support/Collections/OrderedMap.h"
#include "Veltor.Mods.Common/UI/Chat/ChatTabCompleter.h"
#include "Veltor.Mods.Common/UI/Layout/LobbyLayout.h"
#include "Veltor.Mods.Common/UI/Maps/SpawnOccupant.h"
#include "Veltor.Mods.Common/UI/UiMetrics.h"

#include <any>
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor {
class FrameCommandManager;
class FrameConnection;
class MapCacheEntry;
class MessageArgument;
class NotificationMessage;
class SessionClient;
class SessionSlot;
class StartCheckReport;
class UserSettings;
class WidgetNode;
class WorldRenderer;
struct KeyboardInput;
struct MapFaction;
} // namespace Veltor

namespace Veltor::Common {

class ChoiceButtonControl;
class ClickableControl;
class ColourPickerConfig;
class LabelFace;
class LobbyContent;
class ScrollAreaControl;
class ServerListPage;
class TextInputControl;
struct MenuOption;

class LobbyPanel final : public WidgetLogic {
public:
    enum class LobbyPage : int32_t {
        Slots = 0,
        Options = 1,
        Music = 2,
        Servers = 3,
        RemoveClientConfirmation = 4,
        ForceStartConfirmation = 5,
    };

    // Required children.
    // The visibility flag of the maps a lobby plays.
    static constexpr uint32_t LobbyMapFlag = 1;
    static constexpr std::string_view ChatListId = "CHAT_DISPLAY";
    static constexpr std::string_view ChatInputId = "CHAT_TEXTFIELD";
    // The slot list and its three row templates, which the panel takes out
    // of the list (required).
    static constexpr std::string_view SlotListId = "LOBBY_PLAYERS";
    static constexpr std::string_view EditableSlotTemplateId = "TEMPLATE_EDITABLE_PLAYER";
    static constexpr std::string_view ReadOnlySlotTemplateId = "TEMPLATE_NONEDITABLE_PLAYER";
    static constexpr std::string_view EmptySlotTemplateId = "TEMPLATE_EMPTY";
    // An empty slot's row: the button that takes the slot (required).
    static constexpr std::string_view JoinButtonId = "JOIN";
    // Required: the map area's container, the page container, the page bar
    // (the skirmish one in a skirmish) with its three buttons, the leave
    // and the chat mode buttons.
    static constexpr std::string_view OptionsTabId = "OPTIONS_TAB";
    static constexpr std::string_view SlotsTabId = "PLAYERS_TAB";
    static constexpr std::string_view MusicTabId = "MUSIC_TAB";
    static constexpr std::string_view ServersTabId = "SERVERS_TAB";
    static constexpr std::string_view SettingsButtonId = "SETTINGS_BUTTON";
    // The templates loaded into the map area and the page container; the
    // force-start page's inner notice, accept and cancel buttons (required).
    static constexpr std::string_view MapPreviewTemplateId = "MAP_PREVIEW";
    static constexpr std::string_view SlotPageTemplateId = "LOBBY_PLAYERS_PAGE";
    static constexpr std::string_view OptionsPageTemplateId = "LOBBY_OPTIONS_PAGE";
    static constexpr std::string_view MusicPageTemplateId = "LOBBY_MUSIC_PAGE";
    static constexpr std::string_view ForceStartPageTemplateId = "FORCE_START_PAGE";
    static constexpr std::string_view ForceStartNoticeId = "KICK_WARNING";
    static constexpr std::string_view ForceStartAcceptId = "OK_BUTTON";
    static constexpr std::string_view ForceStartCancelId = "CANCEL_BUTTON";
    // Windows opened from the lobby.
    static constexpr std::string_view MapChooserWindowId = "MAPCHOOSER_PANEL";
    static constexpr std::string_view SettingsWindowId = "SETTINGS_PANEL";
    static constexpr std::string_view PresenterArgument = "worldRenderer";
    // The chat input's limit, in UTF-16 code units.
    static constexpr int32_t ChatLengthLimit = 2500;
    // The slot menu: its rows, its height and its texts.
    static constexpr std::string_view SlotMenuRowTemplateId = "LABEL_DROPDOWN_TEMPLATE";
    static constexpr int32_t SlotMenuHeight = 175;
    static constexpr std::string_view BotsGroupKey = "label-slot-menu-bots";
    static constexpr std::string_view AddBotsKey = "label-slot-menu-add-bots";
    static constexpr std::string_view RemoveBotsKey = "label-slot-menu-remove-bots";
    static constexpr std::string_view TeamsGroupKey = "label-slot-menu-teams";
    // Argument CountArgument: the number of teams.
    static constexpr std::string_view TeamCountKey = "label-slot-menu-team-count";
    static constexpr std::string_view HumansVersusBotsKey = "label-slot-menu-humans-vs-bots";
    static constexpr std::string_view OwnTeamsKey = "label-slot-menu-own-teams";
    // The host's team assignments besides a number of teams.
    static constexpr int32_t HumansVersusBotsTeams = 1;
    static constexpr int32_t OwnTeamEach = 0;
    static constexpr std::string_view TeamChatKey = "label-chat-team";
    static constexpr std::string_view AllChatKey = "label-chat-all";
    static constexpr std::string_view SkirmishLeaveKey = "button-leave-skirmish";

    // What the responsive layout places (all optional).
    static constexpr std::string_view ServerNameId = "SERVER_NAME";
    static constexpr std::string_view MapAreaId = "MAP_PREVIEW_ROOT";
    static constexpr std::string_view PageContainerId = "LOBBY_PAGES";
    static constexpr std::string_view ServerPageId = "SERVER_PAGE";
    static constexpr std::string_view SkirmishPageBarId = "SKIRMISH_TABS";
    static constexpr std::string_view NetworkPageBarId = "MULTIPLAYER_TABS";
    static constexpr std::string_view ChatAreaId = "LOBBY_CHAT";
    static constexpr std::string_view ChatModeButtonId = "CHAT_MODE";
    static constexpr std::string_view StartButtonId = "START_GAME_BUTTON";
    static constexpr std::string_view LeaveButtonId = "DISCONNECT_BUTTON";
    static constexpr std::string_view ChangeMapButtonId = "CHANGEMAP_BUTTON";
    static constexpr std::string_view SlotMenuButtonId = "SLOTS_DROPDOWNBUTTON";
    static constexpr std::string_view ResetOptionsButtonId = "RESET_OPTIONS_BUTTON";
    // The slot list's header (a child of the list's parent): a cell per
    // column, and the handicap and readiness headings a skirmish hides.
    static constexpr std::string_view SlotHeaderId = "LABEL_CONTAINER";
    static constexpr std::array<std::string_view, LobbyLayout::ColumnCount> SlotHeaderCellIds = {
        "LABEL_LOBBY_NAME",     "LABEL_LOBBY_COLOR", "LABEL_LOBBY_FACTION", "LABEL_LOBBY_TEAM",
        "LABEL_LOBBY_HANDICAP", "LABEL_LOBBY_SPAWN", "LABEL_LOBBY_STATUS"};
    static constexpr std::string_view HandicapHeadingId = "HANDICAP_HEADING";
    static constexpr std::string_view ReadinessHeadingId = "STATUS_HEADING";

    // The window arguments besides the widget, the manager (ServerJoinIds::
    // Manager) and the logic settings: the two actions (std::function<void()>)
    // and the skirmish flag (bool).
    static constexpr std::string_view ExitArgument = "onExit";
    static constexpr std::string_view StartArgument = "onStart";
    static constexpr std::string_view SkirmishArgument = "skirmish";
    // The lobby window, reopened after a retried connection.
    static constexpr std::string_view WindowId = "SERVER_LOBBY";

    // The logic settings' keys.
    static constexpr std::string_view ChatTemplatesKey = "ChatTemplates";
    static constexpr std::array<std::string_view, 4> NotificationKeys = {"ChatLineSound", "PlayerJoinedSound",
                                                                         "PlayerLeftSound", "SystemMessageSound"};
    static constexpr std::array<std::string_view, 4> DefaultNotificationNames = {"ChatLine", "PlayerJoined",
                                                                                 "PlayerLeft", "SystemMessage"};
    // The chat row templates' kind names: the notification log's kinds 0 to 6.
    static constexpr std::array<std::string_view, 7> ChatKindNames = {"Engine", "Joined", "Left",    "Chat",
                                                                      "Sender", "System", "Feedback"};
    // Argument CooldownArgument: whole seconds.
    static constexpr std::string_view ChatCooldownKey = "label-chat-cooldown";
    static constexpr std::string_view CooldownArgument = "seconds";
    static constexpr std::string_view ChatUnavailableKey = "label-chat-unavailable";
    // Between the map's title and the server's name in the presence details.
    static constexpr std::string_view PresenceSeparator = " - ";
    static constexpr std::string_view LogChannel = "lobby";

    // The time a start request waits for the host's answer.
    static constexpr int32_t StartTimeoutMs = 5000;

    // The start status texts: keys of the kinds, the pairs (a long text
    // naming the client and a short count), the text that adds the others,
    // and their argument names.
    static constexpr std::string_view StartNotAllowedKey = "lobby-start-not-allowed";
    static constexpr std::string_view StartWaitingKey = "lobby-start-waiting";
    static constexpr std::string_view StartLockedKey = "lobby-start-locked";
    static constexpr std::string_view StartNotPreparedKey = "lobby-start-not-prepared";
    static constexpr std::string_view StartSlotEmptyKey = "lobby-start-slot-empty";
    static constexpr std::string_view StartNoPlayersKey = "lobby-start-no-players";
    static constexpr std::string_view StartTooFewPlayersKey = "lobby-start-too-few-players";
    static constexpr std::string_view StartBlockedKey = "lobby-start-blocked";
    static constexpr std::string_view StartMapNotReadyKey = "lobby-start-map-not-ready";
    static constexpr std::string_view StartMapNotReadyShortKey = "lobby-start-map-not-ready-count";
    static constexpr std::string_view StartDownloadingKey = "lobby-start-downloading";
    static constexpr std::string_view StartDownloadingShortKey = "lobby-start-downloading-count";
    static constexpr std::string_view StartFinishingKey = "lobby-start-finishing";
    static constexpr std::string_view StartFinishingShortKey = "lobby-start-finishing-count";
    static constexpr std::string_view StartMapUnusableKey = "lobby-start-map-unusable";
    static constexpr std::string_view StartMapUnusableShortKey = "lobby-start-map-unusable-count";
    static constexpr std::string_view StartAndOthersKey = "lobby-start-and-others";
    static constexpr std::string_view StartOthersCountKey = "lobby-start-clients-count";
    static constexpr std::string_view PlayerArgument = "player";
    static constexpr std::string_view CountArgument = "count";
    static constexpr std::string_view TextArgument = "text";
    static constexpr std::string_view ProgressArgument = "progress";

    using Action = std::function<void()>;
    // A client index to its name (the empty text for none).
    using ClientNameFunction = std::function<std::string(int32_t clientIndex)>;
    // A message key and its arguments to the text shown.
    using TranslateFunction = std::function<std::string(std::string_view key, std::span<const MessageArgument>)>;

    // The window's lookup error for a missing required control, page part
    // or row template; a ContentError for a chat template key that
    // names no message kind, and the loader's error for a template it
    // cannot build. The settings take the player's name and colour.
    LobbyPanel(WidgetNode& widget, std::shared_ptr<LobbyContent> content, WorldRenderer* presenter,
               UserSettings& userSettings, FrameCommandManager& manager, Action onExit, Action onStart, bool skirmish,
               const WidgetLogicSettings* settings);
    ~LobbyPanel() override;
    LobbyPanel(const LobbyPanel&) = delete;
    LobbyPanel& operator=(const LobbyPanel&) = delete;

    // The creation constructor: the loaded content and the shown world's
    // presenter of the application core.
    static std::unique_ptr<LobbyPanel> Create(WidgetNode& widget, FrameCommandManager& manager, const Action& onExit,
                                              const Action& onStart, const bool& skirmish,
                                              const std::shared_ptr<const WidgetLogicSettings>& settings);

    using WidgetLogic::Dispose;
    void Tick() override;

    // Session-changed handlers.
    void UpdateCurrentMap();
    void UpdatePresence();
    void RebuildSpawnOccupants();
    void RecomputeOptionsChanged();
    void MarkStartStatusStale() { ++statusVersion_; }
    // One row per slot of the session, in its order: an empty slot's, the
    // viewer's own (and for the admin the bots') editable row, or another
    // client's read-only row; a row of the right kind at its place is set
    // up again in place, rows past the slots go. Also whether team chat
    // reaches anyone, whether the map has spawn points enough, and the
    // names the chat completes. Nothing without a local client.
    void RefreshSlotRows();
    // Other events.
    void OnGameStarting();
    void OnConnectionStateChanged(FrameCommandManager* manager, const std::optional<std::string>& password,
                                  FrameConnection* connection);
    // A message kind without a row template is logged (once per kind) and
    // skipped.
    void AddChatLine(const NotificationMessage& message);

    bool ShowsOptionPage() const noexcept { return (mapStatusFlags_ & 2) != 0; }
    bool OptionsButtonDisabled() const noexcept {
        return !ShowsOptionPage() || page_ == LobbyPage::RemoveClientConfirmation ||
               page_ == LobbyPage::ForceStartConfirmation;
    }

    // Responsive layout -------------------------------------------------------------

    // Off: never. On: when nothing is laid out yet or the screen's
    // rectangle changed since.
    bool LayoutNeeded() const;
    // Places the window and everything in it for the current screen;
    // nothing while the responsive layout is off. NullReferenceError
    // without a renderer.
    void ApplyLayout();
    // The container takes the bounds; its children share its width in
    // count equal columns (the last takes the remainder), full height.
    static void SplitIntoColumns(WidgetNode& container, const IntRect& bounds, int32_t count);
    // The chat list, and the chat row's mode button and input, inside the
    // chat area.
    static void ApplyChatLayout(WidgetNode& chatArea, const LobbyLayout& layout, const UiMetrics& metrics);
    // The slot list's header and the list in the slot page, then the
    // templates' and every row's cells.
    void ApplySlotListLayout(const LobbyLayout& layout, const UiMetrics& metrics, bool skirmish);
    static void ApplySlotHeaderLayout(WidgetNode& header, const LobbyLayout& layout, bool skirmish);
    static void ApplySlotRowLayout(WidgetNode& row, const LobbyLayout& layout, const UiMetrics& metrics, bool skirmish);
    // The bounds of the parent's first descendant of that id, when there
    // is one; the descendant or null.
    static WidgetNode* PlaceChild(WidgetNode& parent, std::string_view id, const IntRect& rect);
    // Touch scrolling, and a scroll bar as wide as a control (none when
    // compact).
    static void ApplyScrollSettings(ScrollAreaControl& area, const UiMetrics& metrics);
    // Null before the first layout.
    const UiMetrics* Metrics() const noexcept { return metrics_ ? &*metrics_ : nullptr; }
    const LobbyLayout* Layout() const noexcept { return layout_ ? &*layout_ : nullptr; }

    // Start status and start requests ------------------------------------------

    // Computed again only after something it depends on changed.
    StartCheckResult CurrentStartStatus();
    // Nothing while a start is pending or the match may not start; else a
    // start request for the session's map, timed out after StartTimeoutMs.
    void RequestStart();
    // The start button's text for an admin: the waiting text while a start
    // is pending, the fallback while the match may start, else the status
    // text for the width (in the font). Made again only when the status,
    // the width, the font or the fallback changed.
    std::string StartButtonText(int32_t width, const LabelFace& font, const std::string& fallback);
    static std::string StartStatusText(const StartCheckResult& status, int32_t width, const LabelFace& font,
                                       const ClientNameFunction& nameOf, const TranslateFunction& translate);
    static std::string StartStatusPairText(const StartCheckResult& status, int32_t width, const LabelFace& font,
                                           const ClientNameFunction& nameOf, const TranslateFunction& translate,
                                           std::string_view longKey, std::string_view shortKey,
                                           std::span<const MessageArgument> extra);
    // The host's notices to the start tracker: a client whose answer no
    // longer holds, the answer to a request, and a new map.
    void OnStartNotice(int32_t clientIndex);
    void OnStartNoticeForMap(const StartCheckReport& report);
    void OnStartMapChanged();

    // Controls ---------------------------------------------------------------------

    // True while the match is being started, for anyone but the admin, on a
    // confirmation page, before the map is ready for the lobby, without a
    // local client and once the local client is ready.
    bool ConfigurationDisabled() const;
    // Without the responsive layout: the map is not here, a required slot
    // or every slot is empty, a lone player may not play, or spawn points
    // are short.
    bool StartBlocked() const;
    // With it: starting, not the admin, a start pending, a confirmation
    // page, or no local client.
    bool StartNotAllowed() const;
    // Whether a human player other than the admin is not ready.
    bool AnyPlayerNotReady() const;
    // The map command for the id, and the id kept as the server's map.
    void ChangeMap(const std::string& mapId);
    // The chooser's pick: nothing for the current map or one that is
    // neither here nor downloadable.
    void SelectMap(const std::string& mapId);
    void OpenMapChooser();
    // A map that is not here only refreshes the map folders; else the
    // start command.
    void RunStartStep();
    // The bots group (when a slot allows bots) and the team group (when a
    // slot with a team that may change is taken).
    OrderedMap<std::string, std::vector<std::shared_ptr<const MenuOption>>> SlotMenuGroups() const;
    // A bot of the map's first bot type in every free or bot-held slot that
    // allows bots; nothing when the map offers none.
    void AddBots() const;
    void RemoveBots() const;
    // The chat input's keys; each reports whether it took the key.
    bool SendChat();
    bool CompleteChat(const KeyboardInput& input);
    bool Starting() const noexcept { return starting_; }
    ServerListPage* ServerList() const noexcept { return serverList_; }

    // State ------------------------------------------------------------------------

    const MapCacheEntry& CurrentMap() const noexcept { return *currentMap_; }
    LobbyPage Page() const noexcept { return page_; }
    void SetPage(LobbyPage page) noexcept { page_ = page; }
    int32_t MapStatusFlags() const noexcept { return mapStatusFlags_; }
    bool ChatAvailable() const noexcept { return chatAvailable_; }
    bool OptionsChanged() const noexcept { return optionsChanged_; }
    bool SpawnPointsShort() const noexcept { return spawnPointsShort_; }
    void SetSpawnPointsShort(bool value) noexcept;
    bool TeamChat() const noexcept { return teamChat_; }
    void SetTeamChat(bool value) noexcept { teamChat_ = value && !teamChatUnavailable_; }
    bool TeamChatUnavailable() const noexcept { return teamChatUnavailable_; }
    void SetTeamChatUnavailable(bool value) noexcept;
    int32_t StatusVersion() const noexcept { return statusVersion_; }
    const StartRequestTracker& StartTracker() const noexcept { return startTracker_; }
    // Who holds each spawn point, by its number.
    const std::map<int32_t, SpawnOccupant>& SpawnOccupants() const noexcept { return spawnOccupants_; }
    const OrderedMap<std::string, MapFaction>& Factions() const noexcept { return *factions_; }
    const std::array<std::string, 4>& NotificationNames() const noexcept { return notificationNames_; }
    // The chat input's completer: no commands; the slot list sets the names.
    ChatTabCompleter& TabCompleter() noexcept { return tabCompleter_; }
    ScrollAreaControl& SlotList() const noexcept { return *slotList_; }
    // The content's colour rules, or the default ones.
    const ColourPickerConfig& ColourPicker() const noexcept { return *colourPicker_; }
    // The details text of the rich presence: the map's title and the
    // server's name.
    std::string PresenceDetails() const;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    void Dispose(bool disposing) override;

private:
    // What the time-out of a start request and every posted step hold: the
    // panel while it lives and is not disposed.
    struct Life {
        LobbyPanel* Panel = nullptr;
        bool Disposed = false;
    };

    void Subscribe();
    void Unsubscribe();
    void LoadChatTemplates(const WidgetLogicSettings* settings);
    // The slot list and its templates in the slot page; they stay in the
    // list until the constructor cannot fail any more.
    void FindSlotTemplates(WidgetNode& slotPage);
    // Binds every control of the window, in order, with the settings'
    // chat templates on the way.
    void BindControls(const WidgetLogicSettings* settings);
    void BindMapArea();
    void BindPages();
    void BindPageBar();
    void BindStart();
    void BindChat();
    // A function of the panel while it lives, else the fallback.
    template <class R, class F>
    std::function<R()> WhileAlive(R fallback, F f) const;
    bool PageIs(LobbyPage page) const noexcept { return page_ == page; }
    bool OnConfirmationPage() const noexcept {
        return page_ == LobbyPage::RemoveClientConfirmation || page_ == LobbyPage::ForceStartConfirmation;
    }
    void PlayNotification(const std::string& name) const;
    // The entry's status as it stands: its map's own when it has one.
    static int32_t EntryStatus(const MapCacheEntry& map);
    // The panel while it lives and is not disposed, else null.
    static LobbyPanel* Alive(const std::weak_ptr<Life>& life);
    // Sets the page, while the panel lives.
    std::function<void()> PageSetter(LobbyPage page) const;
    void SetupEmptyRow(WidgetNode& row, const SessionSlot& slot, bool admin);
    void SetupEditableRow(WidgetNode& row, const SessionSlot& slot, const SessionClient& client);
    void SetupReadOnlyRow(WidgetNode& row, const SessionSlot& slot, const SessionClient& client, bool admin);
    void ResetStartTracker();
    std::string MakeStartButtonText(int32_t width, const LabelFace& font, const std::string& fallback);
    void OnStartTimeout(int64_t number);

    std::shared_ptr<LobbyContent> content_;
    Action onStart_;
    Action onExit_;
    FrameCommandManager* manager_;
    WorldRenderer* presenter_;
    UserSettings* userSettings_;
    WidgetNode* widget_;
    ScrollAreaControl* chatList_;
    std::map<int32_t, std::shared_ptr<WidgetNode>> chatRowTemplates_;
    std::set<int32_t> missingTemplatesLogged_;
    TextInputControl* chatInput_;
    LastResultCache<int32_t, std::string> chatCooldownText_;
    std::string chatUnavailableText_;
    std::unique_ptr<OrderedMap<std::string, MapFaction>> factions_;
    std::unique_ptr<ColourPickerConfig> defaultColourPicker_;
    const ColourPickerConfig* colourPicker_ = nullptr;
    ScrollAreaControl* slotList_ = nullptr;
    std::shared_ptr<WidgetNode> editableSlotTemplate_;
    std::shared_ptr<WidgetNode> readOnlySlotTemplate_;
    std::shared_ptr<WidgetNode> emptySlotTemplate_;
    std::optional<UiMetrics> metrics_;
    std::optional<LobbyLayout> layout_;
    IntRect layoutScreen_;
    Int2Pair layoutScreenSize_;
    ChatTabCompleter tabCompleter_;
    MapCacheEntry* currentMap_;
    StartRequestTracker startTracker_;
    std::map<int32_t, SpawnOccupant> spawnOccupants_;
    std::array<std::string, 4> notificationNames_;
    bool skirmish_;
    LobbyPage page_ = LobbyPage::Slots;
    int32_t mapStatusFlags_ = 0;
    bool chatAvailable_ = false;
    bool teamChatUnavailable_ = false;
    bool spawnPointsShort_ = false;
    bool teamChat_ = false;
    bool presencePending_ = true;
    bool optionsChanged_ = false;
    int32_t statusVersion_ = 0;
    int32_t cachedStatusVersion_ = -1;
    StartCheckResult cachedStatus_ = StartCheckResult::Ok();
    struct StartTextKey {
        int32_t Version = 0;
        int32_t Width = 0;
        const LabelFace* Font = nullptr;
        std::string Fallback;
        friend bool operator==(const StartTextKey&, const StartTextKey&) = default;
    };
    LastResultCache<StartTextKey, std::string> startButtonText_;
    bool disposed_ = false;
    std::shared_ptr<Life> life_;

    // The controls' shared state.
    ChoiceButtonControl* slotMenuButton_ = nullptr;
    ServerListPage* serverList_ = nullptr;
    ClickableControl* startButton_ = nullptr;
    ClickableControl* chatModeButton_ = nullptr;
    std::function<std::optional<std::string>()> startFallbackText_;
    std::string teamChatText_;
    std::string allChatText_;
    bool starting_ = false;

    std::array<EventHandlerId, 6> sessionHandlers_{};
    EventHandlerId gameStartingHandler_ = 0;
    EventHandlerId connectionHandler_ = 0;
    EventHandlerId chatHandler_ = 0;
    EventHandlerId clientNoticeHandler_ = 0;
    EventHandlerId startReplyHandler_ = 0;
};

} // namespace Veltor::Common
