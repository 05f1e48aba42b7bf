#pragma once

// The game host's extension that runs the lobby's text commands
// (LobbyCommand): it looks the command word up, checks whether the sender
// may send it in the lobby's state, and runs its handler under the lobby
// lock. Its tick sends the clients' changed map status records (throttled
// by ClientRecordTable), runs the vote-kick tracker and logs the count of
// refused status reports. It also sets the lobby up when the host starts
// (the map pool, the first map, the slots, the option states), greets a
// joining client and resets the lobby when the host empties. Host thread
// only.

#include "Veltor.Game/Hosting/HostHooks.h"
#include "Veltor.Game/Map/PlayerReference.h"
#include "Veltor.Game/Network/Commands/EngineCommandNames.h"
#include "Veltor.Game/Network/StartCheck/StartCheckResult.h"
#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Services/ProgressStatus.h"
#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Game/Support/Collections/OrderedMap.h"
#include "Veltor.Mods.Common/Server/ClientRecordTable.h"
#include "Veltor.Mods.Common/Server/LobbyCommand.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Veltor {
class LobbyMapRules;
class SessionSlot;
class SessionGlobalSettings;
}

namespace Veltor::Common {

class LobbyRequestHandlers final : public Object,
                                   public LobbyCommandHook,
                                   public HostTickHook,
                                   public HostStartedHook,
                                   public ClientJoinedHook,
                                   public HostEmptiedHook,
                                   public HostShutdownHook {
public:
    static constexpr int64_t ResendIntervalMs = 250;
    static constexpr int64_t RejectLogIntervalMs = 5000;
    // The longest piece of a peer's text that goes into a log line.
    static constexpr std::size_t LoggedTextLength = 120;
    // What a status report's argument text follows.
    static constexpr std::string_view StatusPrefix = "MapStatus ";
    // The faction a client gets when it picks none that the map offers.
    static constexpr std::string_view RandomFactionKey = "Random";

    // The messages the handlers answer with, and their argument names.
    static constexpr std::string_view CommandArgument = "command";
    static constexpr std::string_view PlayerArgument = "player";
    static constexpr std::string_view OptionArgument = "option";
    static constexpr std::string_view ValueArgument = "value";
    static constexpr std::string_view MalformedCommandKey = "malformed-command";
    static constexpr std::string_view UnavailableInGameKey = "command-unavailable-in-game";
    static constexpr std::string_view NotWhileReadyKey = "not-while-ready";
    static constexpr std::string_view SlotAdminOnlyKey = "admin-slot-commands";
    static constexpr std::string_view StartNotAllowedKey = "start-not-allowed";
    static constexpr std::string_view RequiredSlotEmptyKey = "start-required-slot-empty";
    static constexpr std::string_view TooFewPlayersKey = "start-too-few-players";
    static constexpr std::string_view StartBlockedKey = "start-blocked";
    static constexpr std::string_view StartRefusedKey = "start-refused";
    // Status 15 (nobody in a slot) is told with an order, not a message.
    static constexpr std::string_view NoPlayersOrder = "StartRefused";
    static constexpr std::string_view NoPlayersText = "NoPlayers";
    // The order that carries the answer to a start request for a map.
    static constexpr std::string_view StartReplyOrder = EngineCommandNames::StartReply;
    static constexpr std::string_view RenamedKey = "player-renamed";
    static constexpr std::string_view UnknownFactionKey = "invalid-faction";
    static constexpr std::string_view SpawnNotAllowedKey = "spawn-clear-not-allowed";
    static constexpr std::string_view SpawnTakenKey = "spawn-taken";
    static constexpr std::string_view SpawnReservedKey = "spawn-reserved";
    static constexpr std::string_view OptionAdminOnlyKey = "admin-option-commands";
    static constexpr std::string_view InvalidOptionKey = "invalid-option";
    static constexpr std::string_view LockedOptionKey = "option-locked";
    static constexpr std::string_view OptionChangedKey = "option-changed";
    static constexpr std::string_view OptionSettingKey = "option-setting";
    static constexpr std::string_view SlotOccupiedKey = "slot-occupied-by-player";
    static constexpr std::string_view UnknownBotKey = "invalid-bot-type";
    static constexpr std::string_view MapAdminOnlyKey = "admin-change-map";
    static constexpr std::string_view MapSearchingKey = "searching-map";
    static constexpr std::string_view MapUnavailableKey = "map-unavailable";
    static constexpr std::string_view MapChangedKey = "map-changed";
    // The more-players notice is the host's own (Server::TwoHumansRequiredKey),
    // as are the map-flag notice (Server::LobbyNoticeKey) and the no-bots
    // notice (Server::MapNoticeKey).
    static constexpr std::string_view MapArgument = "map";
    static constexpr std::string_view AdminArgument = "admin";
    static constexpr std::string_view CountArgument = "count";
    static constexpr std::string_view TeamsAdminOnlyKey = "admin-assign-teams";
    static constexpr std::string_view InvalidTeamCountKey = "invalid-team-count";
    static constexpr std::string_view KickAdminOnlyKey = "admin-kick";
    static constexpr std::string_view NoSuchClientKey = "no-such-client";
    static constexpr std::string_view KickSelfKey = "cannot-kick-self";
    static constexpr std::string_view KickInGameKey = "cannot-kick-now";
    static constexpr std::string_view KickedKey = "admin-kicked";
    static constexpr std::string_view BannedKey = "admin-banned";
    static constexpr std::string_view VoteKickDisabledKey = "vote-kick-disabled";
    static constexpr std::string_view VotedOutKey = "voted-out";
    static constexpr std::string_view AdminTransferAdminOnlyKey = "admin-transfer-admin";
    static constexpr std::string_view NoSuchAdminClientKey = "no-such-client-for-admin";
    static constexpr std::string_view NewAdminKey = "new-admin-chosen";
    static constexpr std::string_view ReplaceNotHereKey = "lobby-replace-not-on-this-server";
    static constexpr std::string_view ReplaceAdminOnlyKey = "admin-replace-lobby";
    static constexpr std::string_view ReplaceRefusedKey = "lobby-replace-refused";
    static constexpr std::string_view SpectatorsAdminOnlyKey = "admin-allow-spectators";
    static constexpr std::string_view MoveAdminOnlyKey = "admin-move-to-spectators";
    static constexpr std::string_view NoSpectatorsKey = "spectators-not-allowed";
    // The name a replacing lobby text is parsed under.
    static constexpr std::string_view ReplacedLobbySource = "lobby command";
    // A client that must leave is sent this order, then dropped; its text
    // tells why.
    static constexpr std::string_view RemovalOrder = "ServerError";
    static constexpr std::string_view SlotClosedText = "Your slot was closed by the host";
    static constexpr std::string_view MapChangedText = "The host changed the map to one without a slot for you";
    static constexpr std::string_view KickedText = "You were removed from the lobby";

    // The 25 command words; a text starting with one of the two prefixes
    // (a vote kick or a kick) passes the gate in every state.
    static constexpr std::string_view KickPrefix = LobbyCommandNames::KickPrefix;
    static constexpr std::string_view VoteKickPrefix = LobbyCommandNames::VoteKickPrefix;

    LobbyRequestHandlers();

    // The server's entry point: false for a missing connection or client,
    // a refused command and an unknown word.
    bool InterpretCommand(Server& server, ServerConnection* connection, SessionClient* client, std::string_view text);
    bool InterpretLobbyCommand(Server& server, ServerConnection& connection, SessionClient* client,
                               std::string_view text) override {
        return InterpretCommand(server, &connection, client, text);
    }
    // The permission gate, under the lobby lock.
    bool CheckCommandAllowed(Server& server, ServerConnection& connection, const SessionClient& client,
                             std::string_view text);
    // The slot check of the slot commands: the slot exists and, when asked,
    // the sender is admin.
    bool ValidateSlotRequest(Server& server, ServerConnection& connection, const SessionClient& client,
                             std::string_view slotKey, bool adminRequired);
    // The text up to the first blank (all of it without one).
    static std::string_view FirstWord(std::string_view text) noexcept;
    // The ready set: the commands a ready client may still send.
    static bool IsAllowedWhileReady(std::string_view word) noexcept;

    // Status reports and the tick ---------------------------------------------

    // The report of the argument text when it parses and is about the map.
    static std::optional<ProgressStatus> TryParseStatusReport(std::string_view text, std::string_view mapId);
    // The engine's answer (0 refused, 1 unchanged, 2 or more changed) and,
    // for a change, the client's record after it.
    static std::pair<int32_t, std::optional<ProgressRecord>>
    EvaluateStatusReport(SessionClient* client, const std::optional<std::string>& mapId, std::string_view text);
    // Queues the client's record (humans with a reported map only).
    void RememberClient(const SessionClient& client);
    // After a change of the lobby's options: hosts that check maps make
    // every client that has the map not ready (1 without it), others all
    // not ready. The caller holds the lobby lock.
    void ResetReadyStates(Server& server);
    void Tick(Server& server);
    void OnHostTick(Server& server) override { Tick(server); }
    // A human client's status becomes the fresh status of the map.
    static void RefreshMapStatus(SessionClient* client, std::string_view mapId);
    // The same for every human client; false (nothing done) when the map is
    // the same. ArgumentError for a map id no status can name.
    static bool RefreshMapStatusForAll(std::span<SessionClient> clients, std::string_view oldMapId,
                                       std::string_view newMapId);
    static bool CanSetReadyState(bool mapCheckRequired, const SessionClient* client,
                                 const std::optional<std::string>& mapId, int32_t state);
    // The indices of the human clients without a slot (none unless wanted).
    static std::vector<int32_t> SpectatorIndices(std::span<const SessionClient> clients, bool wanted);
    static bool IsZeroOrOne(int32_t value) noexcept { return static_cast<uint32_t>(value) < 2u; }

    int32_t RejectedReports() const noexcept { return rejectedReports_; }
    int64_t LastRejectLog() const noexcept { return lastRejectLog_; }
    ClientRecordTable& ClientRecords() noexcept { return clientRecords_; }

    // Game start ---------------------------------------------------------------

    // Trigger 0: an admin's start of a named map; 1: the start command; 2:
    // the start after a ready or slot change.
    static StartCheckResult CheckStartConditions(Server& server, int32_t trigger, bool allow);
    static void ReportStartRefusal(Server& server, ServerConnection& connection, const StartCheckResult& status);
    static void StartWhenAllReady(Server& server);

    // Client settings ----------------------------------------------------------

    // The colour itself when the rules' colour manager finds it usable for
    // the client, else a usable one near it (the manager's complaints go to
    // the connection, when one is given).
    static ArgbColor SanitizeColour(Server& server, ArgbColor colour, int32_t clientIndex,
                                    ServerConnection* connection);
    static std::string FactionOrDefault(std::string_view faction, std::span<const std::string> allowed);

    // Slots and the map --------------------------------------------------------

    // A lobby map change as it was asked for: who asked (a connection id,
    // the client's index and name then) and the lobby's map at the time.
    struct MapChangeRequest {
        int32_t ConnectionId = 0;
        int32_t ClientIndex = 0;
        std::string ClientName;
        std::optional<std::string> OldMapId;
    };
    // Applies the map unless the lobby's map changed since the request:
    // slots rebuilt from the map, occupants moved into them in order (those
    // left over, and bots the new slot does not take, removed; humans
    // without a slot dropped on a real change), factions, colours, options
    // and messages. Host thread, under the lobby lock.
    void ApplyMapChange(Server& server, const MapChangeRequest& request, std::string_view mapId);
    // The map-unavailable message to the requester's connection, when it is
    // still there. Host thread.
    static void NotifyMapUnavailable(Server& server, const MapChangeRequest& request);
    // Gives the client the defaults of the map's player definition of the
    // slot (the content's doing).
    static void ApplyPlayerDefinition(Server& server, std::string_view slotKey, SessionClient& client);
    // The first connection whose lobby client has that index; null for
    // none (a bot's index included).
    static ServerConnection* ConnectionOfClient(Server& server, int32_t index);
    // Sends the connection the removal order with the text and drops it.
    static void RemoveFromLobby(Server& server, ServerConnection& connection, std::string_view text);

    // Options ------------------------------------------------------------------

    // Fills the settings' option states from the map's options, keeping the
    // preferred values the map allows.
    static void ApplyMapOptions(Server& server, SessionGlobalSettings& settings, const LobbyMapRules* rules);

    // The rules of the lobby's selected map; null without any.
    static std::shared_ptr<const LobbyMapRules> MapRulesOf(Server& server);
    // Milliseconds since the first time the extension met the server.
    int64_t ElapsedMilliseconds(const Server& server);

    // Server hooks and the map pool -----------------------------------------

    static constexpr std::string_view NoInitialMapText = "The server has no map to start with";
    static constexpr std::string_view PoolLookupText = "Looking up {} map(s) of the map pool in the map repository";
    static constexpr std::string_view PoolMissingText = "These maps of the map pool are missing: ";
    static constexpr std::string_view PoolMissingSeparator = ", ";
    // The order that tells a joining client the map pool.
    static constexpr std::string_view MapPoolOrder = EngineCommandNames::MapPool;
    static constexpr std::string_view BriefingOpening = "Briefing: ";
    static constexpr std::string_view BriefingClosing = " (end of briefing)";
    // The flag-word bit of the maps a default pool takes.
    static constexpr int32_t DefaultPoolFlag = 1;
    static constexpr int64_t PoolWaitLimitMs = 10000;
    static constexpr int64_t PoolWaitStepMs = 100;

    // The host has started: the pool, the first map, its slots and option
    // states. InvalidOperationError when there is no map to start with.
    void OnHostStarted(Server& server) override;
    // A client has joined: the pool, a fresh map status, a usable colour
    // and the briefing.
    void OnClientJoined(Server& server, ServerConnection& connection) override;
    // The host has emptied: the lobby's bookkeeping is cleared and its
    // slots are made again from the map.
    void OnHostEmptied(Server& server) override;
    // The host is stopping: map lookups that answer later are ignored.
    void OnHostShutdown(Server& server) override;
    // Dedicated hosts only: the allowed maps, waiting up to PoolWaitLimitMs
    // for the remote lookup of the pool maps the host lacks.
    void LoadMapPool(Server& server);
    static std::optional<std::string> ChooseInitialMap(Server& server);
    // The lobby's slots become those of the map's playable definitions, in
    // the map's order.
    static void BuildSlots(Server& server);
    static std::optional<std::string> MapBriefingText(Server& server);
    // None for no slot, or a slot the map does not define.
    static std::optional<PlayerReference> PlayerDefinitionOfSlot(Server& server, const SessionSlot* slot);
    // How the pool's wait sleeps (milliseconds); the thread's sleep unless
    // replaced.
    void SetSleep(std::function<void(int64_t)> sleep) { sleep_ = std::move(sleep); }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    // What a map lookup's answer reaches the host through, until it stops.
    struct HostLink;

    std::function<void(int64_t)> sleep_;
    std::shared_ptr<HostLink> hostLink_;
    OrderedMap<std::string, LobbyCommand::Handler> commandTable_;
    ClientRecordTable clientRecords_{ResendIntervalMs};
    std::optional<int64_t> clockStart_;
    int32_t rejectedReports_ = 0;
    int64_t lastRejectLog_ = 0;

    friend class LobbyCommand;
};

} // namespace Veltor::Common
