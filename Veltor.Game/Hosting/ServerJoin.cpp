// The joining of a client: the greeting, the handshake checks, the profile
// rules, the admission into the lobby and the drop.

#include "Veltor.Game/Hosting/Server.h"

#include "Veltor.Game/Content/SourceReference.h"
#include "Veltor.Game/DataTree/MessageArgument.h"
#include "Veltor.Game/Hosting/FrameLatencyTracker.h"
#include "Veltor.Game/Hosting/HostHooks.h"
#include "Veltor.Game/Hosting/ServerConnection.h"
#include "Veltor.Game/Network/Commands/CommandRecordWriter.h"
#include "Veltor.Game/Network/Commands/EngineCommandNames.h"
#include "Veltor.Game/Network/FramePackets.h"
#include "Veltor.Game/Network/Messages/HandshakeRequest.h"
#include "Veltor.Game/Network/Messages/HandshakeResponse.h"
#include "Veltor.Game/Network/Sockets/TcpStreamSocket.h"
#include "Veltor.Game/Settings/PlayerSettings.h"
#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Support/Logging/Logging.h"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace Veltor {

namespace {

// Compares without an early exit, so the time taken says nothing about
// how much of a guessed password was right.
bool ConstantTimeEquals(std::string_view a, std::string_view b) noexcept {
    // Unequal lengths count as a difference from the start. The padding with zeros would not show
    // it alone: "a" against "a" plus a zero byte gives 0 for each pair.
    unsigned char difference = a.size() == b.size() ? 0 : 1;
    const std::size_t length = std::max(a.size(), b.size());
    for (std::size_t i = 0; i < length; ++i) {
        const unsigned char x = i < a.size() ? static_cast<unsigned char>(a[i]) : 0;
        const unsigned char y = i < b.size() ? static_cast<unsigned char>(b[i]) : 0;
        difference |= static_cast<unsigned char>(x ^ y);
    }
    return difference == 0;
}

bool Contains(const std::vector<int32_t>& list, int32_t value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

} // namespace

// Takes a socket from arrival to the sent handshake request. The client is not in the lobby yet;
// that happens once its answer passes ValidateHandshake.
void Server::HandleNewConnection(std::unique_ptr<TcpStreamSocket> socket) {
    // A socket that arrives after the lobby closed is closed with it.
    if (State() != LobbyState || !socket) return;
    const IpEndPoint remote = socket->RemoteEndPoint();
    const std::string endPoint = remote.ToString();
    // Checked before the connection object exists, so a refused socket costs neither an id nor a
    // thread.
    if (!IsWithinConnectionLimits(remote)) {
        socket->Close();
        return;
    }
    try {
        auto connection = std::make_shared<ServerConnection>(*this, std::move(socket), MakeAuthToken());
        {
            std::lock_guard lock(ownedLock_);
            // The owner must hold the connection before Start, since its thread uses
            // shared_from_this and may end at once.
            owned_.push_back(connection);
        }
        connection->Start();
        // The greeting is 8 bytes: the low byte of the protocol version, three zeros, then the
        // connection's id with its lowest byte first. Id 258 is sent as 2, 1, 0, 0.
        std::vector<uint8_t> greeting(8, 0);
        greeting[0] = static_cast<uint8_t>(ProtocolVersion);
        const auto id = static_cast<uint32_t>(connection->Id);
        for (int i = 0; i < 4; ++i) greeting[4 + i] = static_cast<uint8_t>(id >> (8 * i));
        connection->TrySend(std::move(greeting));

        HandshakeRequest request;
        request.ContentId = content_.ContentId;
        request.ContentVersion = content_.ContentVersion;
        SourceReference::TryGetParts(content_.ContentKey, request.KeyId, request.KeyName);
        // The same token goes to the profile lookup later, together with the client's signature.
        request.AuthToken = connection->AuthToken;
        CommandRecord command =
            CommandRecord::CreateNamed(std::string(EngineCommandNames::HandshakeRequest), true, request.Serialize());
        command.SetForm(CommandRecord::ShortForm);
        SendToClient(*connection, 0, FramePacketBuilder(0, 0, CommandRecordWriter::Write(command)));
        // Joins the list last, after greeting and request were handed over. The connection limits
        // and the deadlines look at this list. The move empties the local pointer, so nothing may
        // use it afterwards.
        connections_.push_back(std::move(connection));
    } catch (const std::exception& error) {
        WriteLogLine(LogChannel, fmt::format("Could not set up the connection of {}: {}", endPoint, error.what()));
    }
}

// Only a network host has limits, and a limit of 0 or less is switched off. The new socket is not
// in connections_ yet, so with MaxConnections at 8 the eighth is admitted while 7 are held, and
// the ninth is refused.
bool Server::IsWithinConnectionLimits(const IpEndPoint& endPoint) const {
    if (!IsNetworkHost()) return true;
    const std::string address = endPoint.Address().ToString();
    if (settings_.MaxConnections > 0 && connections_.size() >= static_cast<std::size_t>(settings_.MaxConnections)) {
        WriteLogLine(LogChannel, fmt::format("Refused the connection of {}: the host holds {} connections already.",
                                             endPoint.ToString(), connections_.size()));
        return false;
    }
    // Compares the address alone, so several connections from one machine count together. Those
    // that have not finished the handshake count too.
    const auto fromAddress = std::count_if(connections_.begin(), connections_.end(), [&](const auto& connection) {
        return connection->EndPoint.Address().ToString() == address;
    });
    if (settings_.MaxConnectionsPerAddress > 0 && fromAddress >= settings_.MaxConnectionsPerAddress) {
        WriteLogLine(LogChannel, fmt::format("Refused the connection of {}: {} connections from {} are open already.",
                                             endPoint.ToString(), fromAddress, address));
        return false;
    }
    return true;
}

std::string Server::DescribeConnection(const ServerConnection& connection) {
    std::optional<std::string> name;
    {
        // Held only while the name is copied. DropClient calls this with lobbyLock_ already held,
        // so the same thread must be able to take that lock twice.
        std::lock_guard lock(lobbyLock_);
        if (const SessionClient* client = lobbyInfo_.ClientWithIndex(connection.Id)) name = client->Name;
    }
    return name ? fmt::format("client {} ({}) at {}", connection.Id, *name, connection.EndPoint.ToString())
                : fmt::format("client {} at {}", connection.Id, connection.EndPoint.ToString());
}

// The reason goes to the log and toldText to the client. The description must come before
// DropClient, which removes the lobby entry that holds the name, and the error must be queued
// before the connection closes, because a closing connection takes no more packets.
void Server::DropClientFor(ServerConnection& connection, std::string_view reason, std::string_view toldText) {
    WriteLogLine(LogChannel, fmt::format("Dropped {}: {}", DescribeConnection(connection), reason));
    if (!connection.IsClosing()) SendCommandTo(connection, EngineCommandNames::ServerError, toldText);
    DropClient(connection);
}

// Applies two separate limits: one on the time until the handshake is accepted, and one on silence
// in the lobby afterwards. A timeout of 0 or less turns its check off.
void Server::CheckConnectionDeadlines() {
    if (!IsNetworkHost()) return;
    const bool inLobby = State() == LobbyState;
    // A copy, because DropClientFor erases from connections_ and would invalidate a loop over the
    // list itself.
    const auto snapshot = connections_;
    for (const auto& connection : snapshot) {
        if (connection->IsClosing()) continue;
        if (!connection->Validated) {
            // Measured from the connection's start, so bytes that arrive in the meantime do not
            // extend the time. With a timeout of 10000, a client not validated after 10001 ms is
            // dropped.
            if (settings_.ConnectTimeout > 0 && connection->ConnectionTimer() > settings_.ConnectTimeout)
                DropClientFor(*connection,
                              fmt::format("no handshake within {} ms of connecting", settings_.ConnectTimeout),
                              HandshakeTimeoutText);
            continue;
        }
        // Silence counts from the connection's start until it first speaks.
        const int64_t silent = connection->LastResponseTime.load() == 0 ? connection->ConnectionTimer()
                                                                        : connection->TimeSinceLastResponse();
        if (inLobby && settings_.KickIdleClients && settings_.IdleTimeout > 0 && silent > settings_.IdleTimeout)
            DropClientFor(*connection, fmt::format("silent in the lobby for {} ms", settings_.IdleTimeout), SilentText);
    }
}

// The text is queued first, since DropClient closes the connection. Close still lets queued
// packets go out, so the client can learn why it was refused.
void Server::Refuse(ServerConnection& connection, std::string_view commandName, std::string_view text) {
    SendCommandTo(connection, commandName, text);
    DropClient(connection);
}

// Runs the checks in a fixed order, and the first that fails decides what the client is told:
// running game, password, content, version, key, protocol, then bans. A client that passes goes to
// AcceptIntoLobby, either directly or by way of the profile lookup and CheckProfileAccess.
void Server::ValidateHandshake(ServerConnection& connection, std::string_view responseText,
                               std::string_view commandName) {
    const std::string endPoint = connection.EndPoint.ToString();
    if (State() == PlayingState) {
        WriteLogLine(LogChannel, fmt::format("{} tried to join a running game.", endPoint));
        Refuse(connection, EngineCommandNames::ServerError, GameStartedText);
        return;
    }
    const HandshakeResponse response = HandshakeResponse::Parse(responseText, commandName);
    // An empty password in the settings turns the check off. A response without one is compared as
    // empty text, so it fails and is told that a password is required, not that it was wrong.
    if (!settings_.Password.empty() &&
        !ConstantTimeEquals(settings_.Password, response.Password.value_or(std::string()))) {
        Refuse(connection, EngineCommandNames::PasswordError,
               response.HasPassword() ? WrongPasswordText : PasswordRequiredText);
        return;
    }
    // Both sides are optional: two missing ids match, while a missing one differs from any that is
    // set, even an empty one.
    if (content_.ContentId != response.ContentId) {
        WriteLogLine(LogChannel, fmt::format("{} runs other content.", endPoint));
        Refuse(connection, EngineCommandNames::ServerError, IncompatibleContentText);
        return;
    }
    if (content_.ContentVersion != response.ContentVersion) {
        WriteLogLine(LogChannel, fmt::format("{} runs another version of the content.", endPoint));
        Refuse(connection, EngineCommandNames::ServerError, VersionMismatchText);
        return;
    }
    // The views point into response, which outlives the comparison. A missing part stays missing
    // and does not become empty text.
    const auto view = [](const std::optional<std::string>& text) {
        return text ? std::optional<std::string_view>(*text) : std::nullopt;
    };
    if (content_.ContentKey.CompareWith(view(response.KeyId), view(response.KeyName)) != 0) {
        WriteLogLine(LogChannel, fmt::format("{} has another content key.", endPoint));
        Refuse(connection, EngineCommandNames::ServerError, VersionMismatchText);
        return;
    }
    if (response.ProtocolNumber != HandshakeResponse::CurrentProtocolNumber) {
        WriteLogLine(LogChannel, fmt::format("{} speaks protocol {}.", endPoint, response.ProtocolNumber));
        Refuse(connection, EngineCommandNames::ServerError, ProtocolMismatchText);
        return;
    }

    const SessionClient& proposed = *response.Client;
    // Starts from a fresh client and takes over only the name, after sanitising, and the two
    // values. Index, address and state are the host's own, so a proposal cannot set them, and the
    // slot and admin right are settled in AcceptIntoLobby.
    SessionClient client;
    client.Name = PlayerSettings::SanitizeName(proposed.Name.value_or(std::string()));
    client.Address = connection.EndPoint.Address().ToString();
    if (IsNetworkHost() && settings_.ShareAnonymizedIPs)
        client.AnonymizedAddress = SessionInfo::AnonymizeAddress(*client.Address);
    if (describeAddress_) client.AddressInfo = describeAddress_(connection.EndPoint.Address());
    client.Index = connection.Id;
    client.PreferredValue = proposed.PreferredValue;
    client.AssignedValue = proposed.AssignedValue;
    client.ChoiceText = std::string(SessionClient::DefaultChoiceText);
    client.State = ClientState::NotReady;

    // Bans compare the address as text and need an exact match. An address on both lists gets the
    // text of the permanent ban.
    const bool banned = std::find(settings_.Ban.begin(), settings_.Ban.end(), *client.Address) != settings_.Ban.end();
    if (banned || std::find(tempBans_.begin(), tempBans_.end(), *client.Address) != tempBans_.end()) {
        WriteLogLine(LogChannel, fmt::format("{} is banned.", endPoint));
        Refuse(connection, EngineCommandNames::ServerError, banned ? BannedText : TempBannedText);
        return;
    }

    // Other than on a network host, no lookup takes place and the fingerprint is taken as the
    // response gives it.
    if (!IsNetworkHost()) {
        client.ProfileText = response.Fingerprint;
        AcceptIntoLobby(connection, std::move(client));
        return;
    }
    // A proof needs both parts, and an empty one counts as missing.
    const bool hasProof =
        response.Fingerprint && !response.Fingerprint->empty() && response.Signature && !response.Signature->empty();
    if (hasProof && lookupProfile_) {
        std::shared_ptr<ServerConnection> shared = connection.shared_from_this();
        // The answer may come later and from another thread, so it only posts an action, and the
        // check itself runs on the host thread. The shared pointer keeps the connection alive
        // until then and names it for the event. The client is moved out on the first call, so
        // done is meant to be called once.
        auto done = [this, shared, client](std::optional<HostProfile> profile) mutable {
            PostAction([shared, client = std::move(client), profile](
                           Server& server) mutable { server.CheckProfileAccess(*shared, std::move(client), profile); },
                       shared);
        };
        lookupProfile_(*response.Fingerprint, *response.Signature, connection.AuthToken, endPoint, std::move(done));
        return;
    }
    // Reached without a full proof or without a lookup function. A filled allow list requires a
    // profile just as RequireProfile does.
    if (type_ == DedicatedType && (settings_.RequireProfile || !settings_.ProfileAllowList.empty())) {
        WriteLogLine(LogChannel, fmt::format("{} has no profile.", endPoint));
        Refuse(connection, EngineCommandNames::ServerError, AuthenticationRequiredText);
        return;
    }
    AcceptIntoLobby(connection, std::move(client));
}

void Server::CheckProfileAccess(ServerConnection& connection, SessionClient client,
                                std::optional<HostProfile> profile) {
    // The connection may have been dropped while the lookup ran. Its result is then ignored, so
    // that no client enters the lobby without a connection in the list.
    if (std::find(connections_.begin(), connections_.end(), connection.shared_from_this()) == connections_.end())
        return;
    // The fingerprint comes from the lookup's result, not from the client's response. Without a
    // profile ProfileText stays unset.
    if (profile && !profile->Fingerprint.empty()) client.ProfileText = profile->Fingerprint;
    // The profile lists and RequireProfile bind dedicated hosts only; elsewhere a failed lookup
    // still leads into the lobby.
    if (type_ != DedicatedType) {
        AcceptIntoLobby(connection, std::move(client));
        return;
    }
    const bool missing = !profile && (settings_.RequireProfile || !settings_.ProfileAllowList.empty());
    const bool banned = profile && Contains(settings_.ProfileBanList, profile->ProfileId);
    const bool notAllowed =
        !settings_.ProfileAllowList.empty() && (!profile || !Contains(settings_.ProfileAllowList, profile->ProfileId));
    std::string_view reason;
    // The order matters because the cases overlap. With an allow list of only 7, no profile is
    // both missing and not allowed, and is reported as missing; profile 9 is not allowed; profile
    // 7 gets in unless the ban list names it too, as the ban is tested first.
    if (missing)
        reason = AuthenticationRequiredText;
    else if (banned)
        reason = ProfileBannedText;
    else if (notAllowed)
        reason = ProfileNotAllowedText;
    else {
        AcceptIntoLobby(connection, std::move(client));
        return;
    }
    WriteLogLine(LogChannel, fmt::format("Refused {}: {}", connection.EndPoint.ToString(), reason));
    Refuse(connection, EngineCommandNames::ServerError, reason);
}

// Seats the client and tells everyone. The lock is held to the end, also across Refuse, whose
// DropClient takes it again, so it must allow that on one thread.
void Server::AcceptIntoLobby(ServerConnection& connection, SessionClient client) {
    std::lock_guard lock(lobbyLock_);
    const SessionSlot* slot = lobbyInfo_.MatchOpenSlot();
    client.Slot = slot ? std::optional<std::string>(slot->Key) : std::nullopt;
    // Tested before the client is added: the first to join becomes admin, and so does one that
    // joins a lobby left without an admin.
    client.IsAdmin = std::none_of(lobbyInfo_.Clients.begin(), lobbyInfo_.Clients.end(),
                                  [](const SessionClient& c) { return c.IsAdmin; });
    if (!slot && !lobbyInfo_.GlobalSettings.AllowsSpectators) {
        Refuse(connection, EngineCommandNames::ServerError, NoSeatText);
        return;
    }
    // Without an open slot the client joins as a spectator and its assigned value is overwritten
    // with -1. A slot's defaults may change the client, so they are applied before the fields
    // below are copied.
    if (!slot)
        client.AssignedValue = -1;
    else if (content_.ApplySlotDefaults)
        content_.ApplySlotDefaults(slot->Key, client);
    // Copied now because the client is moved into the list next.
    const bool isAdmin = client.IsAdmin;
    const std::string name = client.Name.value_or(std::string());
    const std::optional<std::string> profile = client.ProfileText;
    lobbyInfo_.Clients.push_back(std::move(client));
    // Ends the handshake deadline for this connection; from here on the limit on silence applies.
    connection.Validated = true;
    if (!isAdmin && settings_.JoinChatDelay > 0)
        chatFloodLimiter_.SendCooldownNotice(connection, settings_.JoinChatDelay);
    WriteLogLine(LogChannel, fmt::format("Client {} joined from {}.", connection.Id, connection.EndPoint.ToString()));
    if (profile) WriteLogLine(LogChannel, fmt::format("Client {} has the profile {}.", connection.Id, *profile));
    // The hooks run when the client is already in the list but before the sync, so what they
    // change in the lobby goes out with it.
    CallHooks<ClientJoinedHook>([&](ClientJoinedHook& hook) { hook.OnClientJoined(*this, connection); });
    SyncLobbyInfo();
    const MessageArgument arguments[] = {"name", name};
    BroadcastMessage(JoinedKey, arguments);
    if (type_ == DedicatedType && !content_.SupportDirectory.empty()) {
        try {
            const std::filesystem::path path = content_.SupportDirectory / MessageOfTheDayFile;
            // The first join creates the file with the default text, and the read below then sends
            // that text to the same client. An emptied file sends nothing.
            if (!std::filesystem::exists(path)) {
                std::filesystem::create_directories(content_.SupportDirectory);
                std::ofstream(path) << DefaultMessageOfTheDay;
            }
            std::ifstream file(path);
            const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
            if (!text.empty()) SendCommandTo(connection, EngineCommandNames::HostText, text);
        } catch (const std::exception& error) {
            WriteLogLine(LogChannel, fmt::format("The message of the day could not be read: {}", error.what()));
        }
    }
    const SessionGlobalSettings& global = lobbyInfo_.GlobalSettings;
    if ((global.StateFlags & LobbyNoticeFlag) != 0) SendMessageTo(connection, LobbyNoticeKey);
    // Returns early, so a client that gets this message does not get the map notice.
    if (!global.AllowsSinglePlayer) {
        SendMessageTo(connection, TwoHumansRequiredKey);
        return;
    }
    if (content_.MapCallsForNotice && content_.MapCallsForNotice()) SendMessageTo(connection, MapNoticeKey);
}

// Removes a connection and, if it was admitted, its lobby client, then settles what that changes
// for the others: admin, game state and the host's own end.
void Server::DropClient(ServerConnection& connection) {
    // Holds the connection until the end of the method, since erasing it from connections_ gives
    // up one of its owners. The erase below also needs it for the comparison.
    std::shared_ptr<ServerConnection> keep = connection.shared_from_this();
    {
        std::unique_lock lock(lobbyLock_);
        if (latencyTracker_) latencyTracker_->RemoveClient(connection.Id);
        std::erase(connections_, keep);
        SessionClient* client = lobbyInfo_.ClientWithIndex(connection.Id);
        // No lobby client means that it was never admitted or was already removed, so a second
        // call for the same connection ends here. The log line is written only if the connection
        // was not closing before.
        if (client == nullptr) {
            lock.unlock();
            if (!connection.IsClosing())
                WriteLogLine(LogChannel, fmt::format("Closed the connection of {}.", DescribeConnection(connection)));
            connection.Close();
            return;
        }
        WriteLogLine(LogChannel, fmt::format("{} left.", DescribeConnection(connection)));
        // A copy, because the erase below makes the pointer into Clients invalid, while the admin
        // right and other fields are still needed.
        const SessionClient leaving = *client;
        const std::string name = leaving.Name.value_or(std::string());
        if (State() == PlayingState && leaving.IsObserver()) {
            const MessageArgument arguments[] = {"name", name};
            BroadcastMessage(ObserverLeftKey, arguments);
        } else if (State() == PlayingState) {
            const MessageArgument arguments[] = {"name", name, "value", leaving.SlotValueB};
            // The arguments are pairs of name and value, so 4 entries are two pairs. With a
            // SlotValueB of 0 or less only the first pair, the name, is passed.
            BroadcastMessage(PlayerLeftKey,
                             std::span<const MessageArgument>(arguments, leaving.SlotValueB > 0 ? 4 : 2));
        } else {
            const MessageArgument arguments[] = {"name", name};
            BroadcastMessage(LeftKey, arguments);
        }
        std::erase_if(lobbyInfo_.Clients, [&](const SessionClient& c) { return c.Index == connection.Id; });
        // A dedicated host outlives its admin. In the lobby the bots that the admin controlled go
        // first, then the human with the lowest index takes over: of 5, 3 and 8 it is 3. If nobody
        // is left, the next to join becomes admin.
        if (type_ == DedicatedType && leaving.IsAdmin && State() == LobbyState) {
            std::erase_if(lobbyInfo_.Clients,
                          [&](const SessionClient& c) { return c.IsBot() && c.BotControllerIndex == connection.Id; });
            SessionClient* next = nullptr;
            for (SessionClient& c : lobbyInfo_.Clients)
                if (!c.IsBot() && (next == nullptr || c.Index < next->Index)) next = &c;
            if (next != nullptr) {
                next->IsAdmin = true;
                const MessageArgument arguments[] = {"name", next->Name.value_or(std::string())};
                BroadcastMessage(NewAdminKey, arguments);
            }
        }
        // Five bytes: the marker 0xBF and the client's id, lowest byte first. It is dispatched for
        // the frame after the connection's LastFrame, so 120 gives 121, and the outcome below
        // records the same frame as LeaveFrame.
        std::vector<uint8_t> payload(5);
        payload[0] = 0xBF;
        const auto id = static_cast<uint32_t>(connection.Id);
        for (int i = 0; i < 4; ++i) payload[1 + i] = static_cast<uint8_t>(id >> (8 * i));
        DispatchHostData(payload, connection.LastFrame + 1);
        if (gameStarted_)
            for (PlayerOutcome& outcome : playerOutcomes_)
                if (outcome.ClientIndex == connection.Id) outcome.LeaveFrame = connection.LastFrame + 1;
        // The leaving connection was erased above, so it does not count here.
        const bool anyValidated = AnyValidatedConnection();
        // Comes before the hooks, so OnHostEmptied runs after the return to the lobby has been
        // called.
        if (!anyValidated && type_ == DedicatedType && State() == PlayingState) ReturnToLobby();
        if (!anyValidated) CallHooks<HostEmptiedHook>([&](HostEmptiedHook& hook) { hook.OnHostEmptied(*this); });
        if (anyValidated || type_ == DedicatedType) SyncLobbyClients();
        // On other hosts the admin's leaving ends the hosting, in whatever state it is.
        if (type_ != DedicatedType && leaving.IsAdmin) SetState(StoppingState);
    }
    // Closed after the lock is released. Packets queued up to this point still go out before the
    // thread ends.
    connection.Close();
}

} // namespace Veltor
