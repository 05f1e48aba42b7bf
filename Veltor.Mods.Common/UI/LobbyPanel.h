#pragma once

// The logic of the game lobby window: the participants of a network game,
// or the one local player of a skirmish, see the slot list, choose the map
// and options, chat and start the match here. The panel keeps the lobby's
// state: the session's map entry (with a remote details query for a map
// the cache lacks), who holds which spawn point, whether the options differ
// from their defaults, the rich-presence status, the chat lines with their
// sounds, whether chat is available (and the cool-down while it is not),
// and the start status with the start request the host answers.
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

#include "Veltor.Game/Network/StartCheckResult.h"
#include "Veltor.Game/Network/StartRequestTracker.h"
#include "Veltor.Game/Services/WidgetArgs.h"
#include "Veltor.Game/Services/WidgetLogic.h"
#include "Veltor.Game/Support/Event.h"
#include "Veltor.Game/Support/LastResultCache.h"
#include "Veltor.Game/Support/OrderedMap.h"
#include "Veltor.Mods.Common/UI/ChatTabCompleter.h"
#include "Veltor.Mods.Common/UI/SpawnOccupant.h"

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

namespace Veltor {
class FrameCommandManager;
class FrameConnection;
class MapCacheEntry;
class MessageArgument;
class NotificationMessage;
class StartCheckReport;
class WidgetNode;
class WorldRenderer;
struct MapFaction;
} // namespace Veltor

namespace Veltor::Common {

class LabelFace;
class LobbyContent;
class ScrollAreaControl;
class TextInputControl;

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
    static constexpr std::string_view ChatListId = "CHAT_DISPLAY";
    static constexpr std::string_view ChatInputId = "CHAT_TEXTFIELD";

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

    // The window's lookup error for a missing chat list or input; a
    // ContentError for a chat template key that names no message kind, and
    // the loader's error for a template it cannot build.
    LobbyPanel(WidgetNode& widget, std::shared_ptr<LobbyContent> content, WorldRenderer* presenter,
               FrameCommandManager& manager, Action onExit, Action onStart, bool skirmish,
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
    void ResetStartTracker();
    std::string MakeStartButtonText(int32_t width, const LabelFace& font, const std::string& fallback);
    void OnStartTimeout(int64_t number);

    std::shared_ptr<LobbyContent> content_;
    Action onStart_;
    Action onExit_;
    FrameCommandManager* manager_;
    WorldRenderer* presenter_;
    WidgetNode* widget_;
    ScrollAreaControl* chatList_;
    std::map<int32_t, std::shared_ptr<WidgetNode>> chatRowTemplates_;
    std::set<int32_t> missingTemplatesLogged_;
    TextInputControl* chatInput_;
    LastResultCache<int32_t, std::string> chatCooldownText_;
    std::string chatUnavailableText_;
    std::unique_ptr<OrderedMap<std::string, MapFaction>> factions_;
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

    std::array<EventHandlerId, 6> sessionHandlers_{};
    EventHandlerId gameStartingHandler_ = 0;
    EventHandlerId connectionHandler_ = 0;
    EventHandlerId chatHandler_ = 0;
    EventHandlerId clientNoticeHandler_ = 0;
    EventHandlerId startReplyHandler_ = 0;
};

} // namespace Veltor::Common
