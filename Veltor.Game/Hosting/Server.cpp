/*
 * Runs a game host around one event queue. An accept thread per listener, the connections and the
 * map checks post events, and the host thread takes them one at a time, so their handlers never
 * overlap; between events it does the periodic work of deadlines, hooks, votes and speed factors.
 * The lobby and the list of owned connections have locks of their own, since other threads may
 * reach them. Stopping sets the state, wakes the waiting threads and then joins them.
 */
#include "Veltor.Game/Hosting/Server.h"

#include "Veltor.Game/Content/SourceReference.h"
#include "Veltor.Game/Hosting/CommandStreamRecorder.h"
#include "Veltor.Game/Hosting/FrameLatencyTracker.h"
#include "Veltor.Game/Hosting/HostHooks.h"
#include "Veltor.Game/Hosting/KickPoll.h"
#include "Veltor.Game/Session/GameRecord.h"
#include "Veltor.Game/Hosting/MapStatusCache.h"
#include "Veltor.Game/Hosting/ServerConnection.h"
#include "Veltor.Game/Hosting/ServerEvent.h"
#include "Veltor.Game/Network/Sockets/AddressLookup.h"
#include "Veltor.Game/Network/FramePackets.h"
#include "Veltor.Game/Network/Sockets/PortMapping.h"
#include "Veltor.Game/Network/Replays/ReplayRecorder.h"
#include "Veltor.Game/Network/Sockets/TcpListener.h"
#include "Veltor.Game/Network/Sockets/TcpStreamSocket.h"
#include "Veltor.Game/Primitives/MtRandom.h"
#include "Veltor.Game/Support/Crypto/Base64.h"
#include "Veltor.Game/Settings/UserSettings.h"
#include "Veltor.Game/Support/Crypto/RandomBytes.h"
#include "Veltor.Game/Support/Crypto/RandomGuid.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Threading/GameThreadQueue.h"
#include "Veltor.Game/Support/Logging/Logging.h"
#include "Veltor.Game/Support/Threading/MillisecondClock.h"
#include "Veltor.Game/Support/Threading/ThreadName.h"
#include "Veltor.Game/Support/Types/TypeRegistry.h"

#include <fmt/format.h>

#include <chrono>
#include <ctime>
#include <algorithm>
#include <exception>
#include <iterator>

namespace Veltor {

Server::Server(std::span<const IpEndPoint> endPoints, ServerSettingsSection settings, HostContent content, int32_t type)
    : Server(endPoints, std::move(settings), std::move(content), type, Options{}) {}

// Everything the threads use is set up before the first of them starts, at the end of the body.
// Throws when no listener could be opened.
Server::Server(std::span<const IpEndPoint> endPoints, ServerSettingsSection settings, HostContent content, int32_t type,
               Options options)
    : clock_(options.Clock != nullptr ? *options.Clock : MillisecondClock::Steady()), eventWaitMs_(options.EventWaitMs),
      acceptWaitMs_(options.AcceptWaitMs), random_(std::make_unique<MtRandom>(clock_)), settings_(std::move(settings)),
      content_(std::move(content)), type_(type), lookupProfile_(std::move(options.LookupProfile)),
      describeAddress_(std::move(options.DescribeAddress)), console_(options.Console), chatFloodLimiter_(*this) {
    qualityTimerStart_ = clock_.NowMilliseconds();
    // Cleaned here, before the name is copied into the lobby's settings further down.
    settings_.Name = UserSettings::SanitizeServerName(settings_.Name, options.PlayerName);
    // A describer given in the options wins over the built-in lookup, whatever the setting says.
    if (!describeAddress_ && settings_.EnableGeoIP) describeAddress_ = &AddressLookup::Describe;
    kickPoll_ = std::make_unique<KickPoll>(*this);
    allowedMaps_ = std::move(options.AllowedMaps);
    // The cache calls back on its check thread, so the new status is posted and handled on the
    // host thread. Lint checks are on only for a dedicated host that asks for them; for other
    // hosts a map's status is settled on its first request.
    mapStatuses_ = std::make_unique<MapStatusCache>(
        content_.MapChecks,
        [this](std::string mapId, int32_t status) {
            PostAction([mapId = std::move(mapId), status](Server& host) { host.OnMapStatusChanged(mapId, status); });
        },
        type_ == DedicatedType && settings_.EnableLintChecks);
    // One failed end point is logged and tolerated as long as another listens: of two addresses
    // with one in use, the host runs on the other. The last failure is kept to be thrown when none
    // is left.
    std::exception_ptr lastFailure;
    for (const IpEndPoint& endPoint : endPoints) {
        try {
            listeners_.push_back(std::make_unique<TcpListener>(endPoint));
        } catch (const std::exception& error) {
            lastFailure = std::current_exception();
            WriteLogLine(LogChannel, fmt::format("Could not listen on {}: {}", endPoint.ToString(), error.what()));
        }
    }
    if (listeners_.empty()) {
        if (lastFailure) std::rethrow_exception(lastFailure);
        // Reached only for an empty list of end points, where there is no failure to pass on.
        throw ArgumentError("The host was given no end point to listen on.", "endPoints");
    }

    const auto now = std::chrono::system_clock::now().time_since_epoch();
    // Microseconds times ten give units of 100 ns, and the cast keeps the low 32 bits, so a seed
    // may be negative: 300 seconds make 3,000,000,000, which becomes -1,294,967,296.
    randomSeed_ = static_cast<int32_t>(std::chrono::duration_cast<std::chrono::microseconds>(now).count() * 10);

    // The same port number is asked for outside and inside; the host loop takes the mapping back
    // when it ends.
    if (IsNetworkHost()) PortMapping::TryForward(settings_.Port, settings_.Port);

    if (content_.Types != nullptr)
        for (const std::string& name : content_.ServerExtensionNames)
            extensions_.Add(std::shared_ptr<Object>(content_.Types->Create(name)));
    // Added after the content's own extensions, which are created by name above.
    for (auto& extension : options.Extensions) extensions_.Add(std::move(extension));

    // Filled without the lobby lock, as no accept or host thread runs yet.
    SessionGlobalSettings& global = lobbyInfo_.GlobalSettings;
    global.RandomSeed = randomSeed_;
    global.AllowsSinglePlayer = settings_.EnableSingleplayer || type_ != DedicatedType;
    global.SyncReportEnabled = settings_.EnableSyncReports;
    global.ServerName = settings_.Name;
    global.AllowsSpectators = settings_.AllowSpectators;
    global.GameId = NewRandomGuidText();
    global.Dedicated = type_ == DedicatedType;
    SourceReference::TryGetParts(content_.ContentKey, global.KeyId, global.KeyName);

    replayDirectory_ = std::move(options.ReplayDirectory);
    // Opened before the threads start, so the host loop finds the recorder in place from its first
    // event.
    if (type_ == DedicatedType && settings_.RecordReplays) OpenHostReplay();

    for (auto& listener : listeners_) {
        // The thread keeps a plain pointer: the listener is held by a unique_ptr, so it stays at
        // its address, and the destructor joins the thread before the listeners go.
        TcpListener* raw = listener.get();
        acceptThreads_.emplace_back([this, raw] { RunAccept(*raw); });
    }
    hostThread_ = std::jthread([this] { RunLoop(); });
}

// The host thread is joined first, because its loop ends the game, runs the shutdown hooks and
// closes the connections it still lists. The check and accept threads follow, as both post to this
// object's queue and must end before it is destroyed.
Server::~Server() {
    SetStopping();
    if (hostThread_.joinable()) hostThread_.join();
    // Their results are posted to a loop that has ended: nothing runs them.
    if (mapStatuses_) mapStatuses_->WaitForChecks();
    for (auto& thread : acceptThreads_)
        if (thread.joinable()) thread.join();
    // Taken out under the lock and joined without it. Closing comes before joining, since a
    // connection left open could keep its threads, and so this join, waiting.
    std::vector<std::shared_ptr<ServerConnection>> owned;
    {
        std::lock_guard lock(ownedLock_);
        owned.swap(owned_);
    }
    for (auto& connection : owned) {
        connection->Close();
        connection->Join();
    }
}

void Server::SetStopping() {
    // Set before the two wake-ups: a thread woken earlier could still read the old state and go
    // back to waiting until its time runs out.
    SetState(StoppingState);
    acceptWake_.Signal();
    // Wakes the loop from its wait for an event.
    Post(std::make_shared<ServerEvent>("wake", nullptr, [](Server&) {}));
}

// Gives one pair per entry, in the source's order; nothing is left out. An entry whose Value is
// one of the two keys gets that key's replacement text, the others keep their own. One bad entry
// throws, and no list is returned.
std::vector<std::pair<std::string, int32_t>> Server::CollectFilteredEntries(const FilteredEntrySource& source) {
    std::vector<std::pair<std::string, int32_t>> entries;
    entries.reserve(source.Entries.size());
    for (const std::shared_ptr<const Object>& object : source.Entries) {
        // Tested apart from the cast, which gives null for a null entry too: the message of the
        // cast error reads the object's type.
        if (object == nullptr) throw NullReferenceError("An entry of the start-up's entry source is null.");
        const auto* entry = dynamic_cast<const NumberedEntry*>(object.get());
        if (entry == nullptr)
            throw InvalidCastError(fmt::format("An entry of the start-up's entry source is a {}, not a NumberedEntry.",
                                               object->Type().Name()));
        // A null Value matches neither key, even when a key is null as well. When both keys are
        // equal, the first replacement is used.
        if (entry->Value != nullptr && entry->Value == source.FirstKey)
            entries.emplace_back(source.FirstReplacement, entry->Number);
        else if (entry->Value != nullptr && entry->Value == source.SecondKey)
            entries.emplace_back(source.SecondReplacement, entry->Number);
        else
            entries.emplace_back(entry->Text, entry->Number);
    }
    return entries;
}

std::vector<IpEndPoint> Server::ListenEndPoints() const {
    std::vector<IpEndPoint> result;
    for (const auto& listener : listeners_) result.push_back(listener->LocalEndPoint());
    return result;
}

int32_t Server::NextRandom() { return random_->Next(); }

// Takes ownership and destroys the save held before; null just removes it.
void Server::SetGameSave(std::unique_ptr<CommandStreamRecorder> save) { gameSave_ = std::move(save); }

void Server::SetHostReplay(std::unique_ptr<ReplayRecorder> replay) { hostReplay_ = std::move(replay); }

SessionClient* Server::ClientOf(const ServerConnection* connection) {
    if (connection == nullptr) return nullptr;
    std::lock_guard lock(lobbyLock_);
    // A connection's Id is also the index of its client in the lobby.
    return lobbyInfo_.ClientWithIndex(connection->Id);
}

void Server::Post(std::shared_ptr<ServerEvent> event) { events_.TryAdd(std::move(event)); }

void Server::PostClientFrame(std::shared_ptr<ServerConnection> connection, int32_t frame,
                             std::vector<uint8_t> payload) {
    // Read before the move empties the pointer. The event owns the connection, so the plain
    // pointer stays valid while the handler runs, and an error there drops this client.
    auto* raw = connection.get();
    Post(std::make_shared<ServerEvent>("client frame", std::move(connection),
                                       [raw, frame, payload = std::move(payload)](Server& server) mutable {
                                           // The payload is moved out, not copied, so the event
                                           // can deliver its frame only once.
                                           server.HandleClientFrame(*raw, frame, std::move(payload));
                                       }));
}

bool Server::AnyValidatedConnection() const noexcept {
    for (const auto& connection : connections_)
        if (connection->Validated) return true;
    return false;
}

void Server::PostPingSamples(std::shared_ptr<ServerConnection> connection, std::vector<int32_t> samples, uint8_t) {
    auto* raw = connection.get();
    Post(std::make_shared<ServerEvent>(
        "ping samples", std::move(connection),
        [raw, samples = std::move(samples)](Server& server) { server.UpdateConnectionQuality(*raw, samples); }));
}

void Server::PostConnectionClosed(std::shared_ptr<ServerConnection> connection) {
    // Here the handler's own reference, not the event, keeps the connection alive until the drop
    // has run.
    auto* raw = connection.get();
    // No connection on the event: an error in the drop must not drop again.
    Post(std::make_shared<ServerEvent>(
        "connection closed", nullptr,
        [raw, keep = std::move(connection)](Server& server) { server.DropClient(*raw); }));
}

// With a connection given, an action that throws gets that client dropped; without one the error
// is only logged.
void Server::PostAction(std::function<void(Server&)> action, std::shared_ptr<ServerConnection> connection) {
    Post(std::make_shared<ServerEvent>("action", std::move(connection), std::move(action)));
}

// Runs on the listener's own thread and only hands sockets over; the host thread does everything
// else with them. A host that is not dedicated leaves the loop, and stops listening, once its
// state is no longer the lobby.
void Server::RunAccept(TcpListener& listener) {
    SetCurrentThreadName(fmt::format("Host accept {} listener", listener.LocalEndPoint().ToString()));
    // A dedicated host goes back to its lobby after each match: it keeps
    // listening, and turns away who comes while a game runs.
    while (State() == LobbyState || (type_ == DedicatedType && State() == PlayingState)) {
        try {
            // The wait is bounded, so a change of state is noticed after acceptWaitMs_ at the
            // latest, even with no wake-up.
            if (!listener.WaitPending(acceptWaitMs_, acceptWake_.Descriptor())) continue;
            std::unique_ptr<TcpStreamSocket> socket = listener.Accept();
            if (!socket) continue;
            // A std::function must be copyable and a unique_ptr is not, so the socket travels in a
            // shared holder and is moved out on the host thread.
            auto holder = std::make_shared<std::unique_ptr<TcpStreamSocket>>(std::move(socket));
            Post(std::make_shared<ServerEvent>("accepted socket", nullptr, [holder](Server& server) {
                server.HandleNewConnection(std::move(*holder));
            }));
        } catch (const std::exception& error) {
            WriteLogLine(LogChannel,
                         fmt::format("Accepting on {} failed: {}", listener.LocalEndPoint().ToString(), error.what()));
        }
    }
    listener.Stop();
}

// Keeps one event's error from ending the host loop. The drop has a guard of its own, because it
// runs inside the handler, where the outer try no longer catches.
void Server::RunEvent(const ServerEvent& event) {
    try {
        event.Run(*this);
    } catch (const std::exception& error) {
        WriteLogLine(LogChannel, event.Connection ? fmt::format("A {} event of {} failed: {}", event.Kind,
                                                                DescribeConnection(*event.Connection), error.what())
                                                  : fmt::format("A {} event failed: {}", event.Kind, error.what()));
        if (event.Connection) {
            try {
                DropClient(*event.Connection);
            } catch (const std::exception& dropError) {
                WriteLogLine(LogChannel, fmt::format("Dropping the client failed too: {}", dropError.what()));
            }
        }
    }
}

void Server::RunLoop() {
    SetCurrentThreadName("Game host");
    // Wraps each hook by itself, so one that throws is logged and the remaining hooks still get
    // their call.
    const auto guarded = [](std::string_view what, auto&& call) {
        try {
            call();
        } catch (const std::exception& error) {
            WriteLogLine(LogChannel, fmt::format("A host {} hook failed: {}", what, error.what()));
        }
    };
    CallHooks<HostStartedHook>([&](HostStartedHook& hook) { guarded("start", [&] { hook.OnHostStarted(*this); }); });
    WriteLogLine(LogChannel, fmt::format("Hosting content {}", content_.ContentId.value_or(std::string())));
    {
        std::lock_guard lock(lobbyLock_);
        WriteLogLine(LogChannel,
                     fmt::format("Initial map {}", lobbyInfo_.GlobalSettings.MapId.value_or(std::string())));
    }
    while (State() != StoppingState) {
        // Takes at most one event per pass, so the periodic work below runs after each event under
        // load and at least after each timeout when idle.
        if (std::optional<std::shared_ptr<ServerEvent>> event = events_.TryTake(eventWaitMs_)) RunEvent(**event);
        guarded("deadline", [&] { CheckConnectionDeadlines(); });
        ReapFinishedConnections();
        if (type_ == DedicatedType) guarded("delayed action", [] { RunDueDelayedActions(); });
        CallHooks<HostTickHook>([&](HostTickHook& hook) { guarded("tick", [&] { hook.OnHostTick(*this); }); });
        if (State() == PlayingState) guarded("vote", [&] { kickPoll_->Tick(); });
        // The state is read again for each step, since an event, a hook or the vote may have ended
        // the game earlier in the same pass.
        if (State() == PlayingState && latencyTracker_) {
            guarded("speed factor", [&] {
                for (const auto& [client, factor] : latencyTracker_->SpeedFactors()) {
                    const auto found = std::find_if(connections_.begin(), connections_.end(),
                                                    [client = client](const auto& c) { return c->Id == client; });
                    // The tracker names clients by index, and one of them may have left or not be
                    // validated yet; such a client is skipped.
                    if (found == connections_.end() || !(*found)->Validated) continue;
                    // A reference of its own holds the connection through the send, even if it is
                    // taken off the list meanwhile.
                    std::shared_ptr<ServerConnection> connection = *found;
                    SendToClient(*connection, client, BuildSpeedFactorPacket(factor));
                }
            });
        }
    }
    // Runs on any stop, from the lobby too. The connections are closed last, so ending the game
    // and the shutdown hooks still find them listed.
    guarded("game end", [&] { EndGame(); });
    if (IsNetworkHost()) PortMapping::TryRemove();
    CallHooks<HostShutdownHook>(
        [&](HostShutdownHook& hook) { guarded("shutdown", [&] { hook.OnHostShutdown(*this); }); });
    for (auto& connection : connections_) connection->Close();
    connections_.clear();
}

void Server::ReapFinishedConnections() {
    std::vector<std::shared_ptr<ServerConnection>> finished;
    {
        std::lock_guard lock(ownedLock_);
        // Moves the finished connections to the back and keeps the order of the rest: A done, B
        // running, C done becomes B, A, C, and the last two are taken out. The joins follow
        // without the lock.
        const auto done = std::stable_partition(owned_.begin(), owned_.end(),
                                                [](const auto& connection) { return !connection->HasFinished(); });
        finished.assign(std::make_move_iterator(done), std::make_move_iterator(owned_.end()));
        owned_.erase(done, owned_.end());
    }
    // Their threads have closed their sockets and are ending: the joins are
    // short, and the last reference may then go on any thread.
    for (const auto& connection : finished) connection->Join();
}

void Server::OpenHostReplay() {
    std::filesystem::path directory = replayDirectory_;
    // Without a directory from the options, the default one for this content and version is used.
    if (directory.empty())
        directory =
            ReplayRecorder::DefaultDirectory(content_.ContentId.value_or(std::string()),
                                             content_.ContentVersion.value_or(std::string()), content_.ContentKey);
    hostReplay_ = std::make_unique<ReplayRecorder>(
        [] {
            const std::time_t now = std::time(nullptr);
            std::tm parts{};
            ::localtime_r(&now, &parts);
            char text[64];
            std::strftime(text, sizeof text, "Host-%Y-%m-%dT%H%M%S", &parts);
            return std::string(text);
        },
        directory);
    // Needs the recorder made just above, so it comes last.
    RecordHostHandshake();
}

std::string Server::MakeAuthToken() {
    // The token is what a client signs to prove its profile: it comes from
    // the cryptographic generator, not from the host's seeded generator,
    // which anyone who knows the start time could replay.
    return Base64Encode(RandomBytes(AuthTokenBytes));
}

} // namespace Veltor
