/*
 * Runs one side of a two-instance network match and records its progress in a JSON report. Run
 * checks the build, starts as host or client and queues the first tick; each tick then looks at
 * the session, takes whatever steps are due and queues the next one. The two sides pass their
 * identities through player names, agree on a pair of names, exchange a marker status and an
 * endpoint command, become ready and play to a target frame. Flags remember the steps already
 * taken. Succeed and Fail set done_, which ends the ticking.
 */
#include "Veltor.Game/Application/Matches/MatchCheckRunner.h"

#include "Veltor.Game/Application/Matches/MatchStarts.h"
#include "Veltor.Game/Network/FrameCommandManager.h"
#include "Veltor.Game/Network/MatchCheck/MatchCheckText.h"
#include "Veltor.Game/Network/NetworkConnection.h"
#include "Veltor.Game/Network/MatchCheck/PeerGame.h"
#include "Veltor.Game/Services/ProgressStatus.h"
#include "Veltor.Game/Session/SessionClient.h"
#include "Veltor.Game/Session/SessionInfo.h"
#include "Veltor.Game/Settings/ServerSettingsSection.h"
#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Files/AtomicFileWrite.h"
#include "Veltor.Game/Support/Crypto/RandomGuid.h"
#include "Veltor.Game/Support/Threading/EngineClock.h"
#include "Veltor.Game/Support/Text/AsciiCase.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Threading/GameThreadQueue.h"
#include "Veltor.Game/Support/Text/InvariantText.h"
#include "Veltor.Game/Support/Logging/Logging.h"
#include "Veltor.Game/Support/Files/PlatformPaths.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cctype>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace Veltor {

namespace {

constexpr std::string_view MatchCheckLogChannel = "network";

// Gives UTC to the second, such as 1970-01-01T00:00:00Z for time zero. The additions are needed
// because tm counts years from 1900 and months from 0.
std::string TimeText(std::chrono::system_clock::time_point time) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}Z", utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday,
                       utc.tm_hour, utc.tm_min, utc.tm_sec);
}

// Computer players take no part in the check.
bool IsPerson(const SessionClient& client) { return !client.IsBot(); }

// Tells whether the session already shows this exact status for the client. The steps wait on this
// rather than on having issued a command, and a client with no map text never matches.
bool HasMapStatus(const SessionClient& client, const std::string& mapId, int32_t kind, int32_t percent) {
    return client.IdentityText && *client.IdentityText == mapId && client.StatusA == kind && client.StatusB == percent;
}

std::string StatusText(const std::string& mapId, int32_t kind, int32_t percent) {
    return ProgressStatus(mapId, static_cast<MapStatusKind>(kind), percent).ToString();
}

} // namespace

// Fills in the services that need nothing from the caller. FindMap, StartHost, MapReady, the
// discovery functions and the connection events are not set here, and the code tests each of them
// before use.
MatchCheckRunner::Services MatchCheckRunner::DefaultServices() {
    Services services;
    services.QueueTick = [](std::function<void()> action) { QueueForNextTick(std::move(action)); };
    services.Clock = [] { return NowMilliseconds(); };
    services.RootFolder = PlatformPaths::EngineDirectory();
    services.ReportRoot = PlatformPaths::DefaultSupportDirectory();
    services.ServerSettings = [] { return ServerSettingsSection(); };
    services.Connect = [](const EndpointList& endpoint) -> FrameCommandManager& {
        return StartNetworkGame(endpoint, std::nullopt, false);
    };
    services.PrintLine = [](const std::string& line) {
        std::fputs((line + "\n").c_str(), stdout);
        std::fflush(stdout);
    };
    return services;
}

// Refuses invalid options before anything is touched, then starts the clock and creates the report
// folder, so a folder that cannot be created throws here. The report is named after the mode,
// which lets both sides of a run share one folder.
MatchCheckRunner::MatchCheckRunner(MatchCheckOptions options, Services services)
    : options_(std::move(options)), services_(std::move(services)) {
    if (!options_.Valid) throw ArgumentError("The match check options are not valid.", "options");
    if (!services_.Clock) services_.Clock = [] { return NowMilliseconds(); };
    startMs_ = services_.Clock();
    // The service clock measures durations, while the system clock only dates the report.
    startTime_ = std::chrono::system_clock::now();
    const std::filesystem::path folder = services_.ReportRoot / "Checks" / "network" / options_.RunName;
    std::filesystem::create_directories(folder);
    reportPath_ = folder / fmt::format("{}.json", options_.Mode);
    instanceText_ = NewRandomGuidText();
    roleText_ = std::string(options_.Mode == MatchCheckOptions::HostMode ? HostLabel : DirectLabel);
}

MatchCheckRunner::~MatchCheckRunner() {
    // Still set only when the check was dropped before it ended, since StopWatching clears it.
    if (unsubscribeEvents_) unsubscribeEvents_();
}

double MatchCheckRunner::ElapsedSeconds() const { return static_cast<double>(services_.Clock() - startMs_) / 1000.0; }

// Needs a runner owned by a shared pointer. The build is compared before any report is written or
// any connection made. Exceptions from here reach the caller, unlike those of a tick, and one
// thrown while starting leaves the starting report on disk.
void MatchCheckRunner::Run() {
    buildIdentity_ = ComputeBuildIdentity(services_.RootFolder);
    if (buildIdentity_ != options_.BuildIdentity)
        throw InvalidOperationError(
            fmt::format("This build is {}, but the check expects {}.", buildIdentity_, options_.BuildIdentity));
    localIdentity_.Role = options_.Mode;
    localIdentity_.RunIdentity = options_.RunIdentity;
    localIdentity_.Token = options_.OwnToken;
    localIdentity_.BuildIdentity = buildIdentity_;
    localIdentity_.InstanceText = instanceText_;
    candidateNames_ = localIdentity_.CandidateNames();
    // Until the peer is known, the local player shows these names in turn.
    activeNames_ = candidateNames_;
    WriteReport(StartingStatus, {});
    if (options_.Mode == MatchCheckOptions::HostMode)
        StartAsHost();
    else
        StartAsClient();
    QueueNextTick();
}

void MatchCheckRunner::QueueNextTick() {
    // The queued action holds a weak reference, so a waiting tick neither keeps the runner alive
    // nor touches one that is gone.
    std::weak_ptr<MatchCheckRunner> weak = weak_from_this();
    if (weak.expired()) throw InvalidOperationError("The match check runner must be shared to run.");
    services_.QueueTick([weak] {
        if (std::shared_ptr<MatchCheckRunner> runner = weak.lock()) runner->Tick();
    });
}

void MatchCheckRunner::StartAsHost() {
    // A missing FindMap is treated like a map that is not installed.
    std::optional<std::string> mapId = services_.FindMap ? services_.FindMap(options_.MapName) : std::nullopt;
    if (!mapId) throw InvalidOperationError(fmt::format("The check map \"{}\" is not installed.", options_.MapName));
    if (!services_.StartHost) throw InvalidOperationError("No game host can be started here.");
    ServerSettingsSection settings = services_.ServerSettings ? services_.ServerSettings() : ServerSettingsSection();
    // The name carries the run, the token and the build, the same kinds of values a discovering
    // client hands to FindPeerGame.
    settings.Name = PeerServerName(options_.RunName, options_.RunIdentity, options_.OwnToken, buildIdentity_);
    settings.Port = options_.Port;
    settings.Map = *mapId;
    // No spectators, hooks, bots or votes: the match holds the two instances only.
    settings.AllowSpectators = false;
    settings.InstallStartupHook = false;
    settings.LockBots = false;
    settings.EnableSingleplayer = false;
    settings.EnableVoteKick = false;
    settings.DisableTeamChat = true;
    const EndpointList endpoint = services_.StartHost(settings);
    addressText_ = endpoint.ToString();
    Connect(endpoint, addressText_, HostLabel);
}

// With discovery on, this only subscribes and asks; the connection is made later, from
// OnDiscovered, and the ticks report waiting until then. Otherwise it connects at once to the
// endpoint given in the options.
void MatchCheckRunner::StartAsClient() {
    if (options_.Discover != 0) {
        if (!services_.SubscribeDiscovery || !services_.StartDiscoveryQuery)
            throw InvalidOperationError("No game discovery is available for the check.");
        roleText_ = std::string(DiscoveredLabel);
        // Set before subscribing, so that an answer arriving during the calls below finds the flag
        // set and Connect can clear it.
        discoverySubscribed_ = true;
        std::weak_ptr<MatchCheckRunner> weak = weak_from_this();
        services_.SubscribeDiscovery([weak](const DiscoveredEntry& answer) {
            if (std::shared_ptr<MatchCheckRunner> runner = weak.lock()) runner->OnDiscovered(answer);
        });
        services_.StartDiscoveryQuery();
        WriteReport(WaitingStatus, {});
        return;
    }
    std::optional<EndpointList> endpoint;
    if (!options_.TryGetEndpoint(endpoint))
        throw InvalidOperationError(fmt::format("The check endpoint \"{}\" is no host and port.", options_.Endpoint));
    Connect(*endpoint, options_.Endpoint, DirectLabel);
}

void MatchCheckRunner::OnDiscovered(const DiscoveredEntry& answer) {
    // Further answers may come after the first match or after the end, and they must not start a
    // second connection.
    if (done_ || manager_ != nullptr) return;
    const std::vector<DiscoveredEntry> games = {answer};
    PeerGame game;
    std::string error;
    // Each answer is judged alone. No match and no error means some other game, and the wait goes
    // on; an error ends the check.
    if (FindPeerGame(options_.RunName, options_.RunIdentity, options_.PeerToken, buildIdentity_, &games, game, error)) {
        // Kept before connecting, because Connect writes a report that includes these values.
        peerToken_ = game.Token();
        peerBuildIdentity_ = game.BuildIdentity();
        peerInstanceText_ = game.InstanceText();
        std::optional<EndpointList> endpoint;
        std::string host;
        int32_t port = 0;
        if (ParseEndpointText(game.PeerText(), host, port))
            Connect(EndpointList::CreateSingle(host, port), game.PeerText(), DiscoveredLabel);
        else
            Fail(fmt::format("The discovered game's address \"{}\" is no host and port.", game.PeerText()));
    } else if (!error.empty()) {
        Fail(error);
    }
}

// Joins the endpoint once; later calls do nothing. The manager is borrowed from the service and
// must outlive its use here. The address and the label are kept for the report.
void MatchCheckRunner::Connect(const EndpointList& endpoint, const std::string& address, std::string_view label) {
    if (manager_ != nullptr) return;
    manager_ = &services_.Connect(endpoint);
    if (services_.SubscribeConnectionEvents) {
        std::weak_ptr<MatchCheckRunner> weak = weak_from_this();
        unsubscribeEvents_ =
            services_.SubscribeConnectionEvents(*manager_, [weak](const MatchCheckConnectionEvent& event) {
                if (std::shared_ptr<MatchCheckRunner> runner = weak.lock()) runner->OnConnectionEvent(event);
            });
    }
    addressText_ = address;
    roleText_ = std::string(label);
    connectMs_ = services_.Clock() - startMs_;
    if (label == DiscoveredLabel) {
        // Cleared before the stop call, so StopWatching does not stop discovery a second time.
        discoverySubscribed_ = false;
        if (services_.StopDiscovery) services_.StopDiscovery();
    }
    WriteReport(ConnectedStatus, {});
}

// Writes at most one report for each whole second: ticks at 3.2 and 3.9 seconds share second 3,
// and the next report comes at 4. Returns false once the time limit is reached, without writing,
// so that the caller can give its own reason.
bool MatchCheckRunner::ReportSecond(std::string_view status) {
    const double elapsed = ElapsedSeconds();
    if (elapsed >= options_.TimeoutSeconds) return false;
    const auto second = static_cast<int32_t>(std::floor(elapsed));
    if (second != lastReportedSecond_) {
        lastReportedSecond_ = second;
        WriteReport(status, {});
    }
    return true;
}

void MatchCheckRunner::Tick() {
    if (done_) return;
    try {
        TickSteps();
    } catch (const std::exception& error) {
        // Whatever a tick meets ends the check with its reason.
        if (!done_) Fail(error.what());
    }
}

// Does one round of the check. Every path that ends it returns without queueing another tick. The
// order across the two sides is: names agree, the client shows the marker, the host answers with
// the first pair and waits for its confirming event, the host becomes ready, the client restores
// its status and becomes ready, and the host sends the second pair. A step may wait many ticks for
// its condition.
void MatchCheckRunner::TickSteps() {
    if (manager_ == nullptr) {
        if (!ReportSecond(WaitingStatus)) return Fail("The check timed out before it connected.");
        return QueueNextTick();
    }
    // A connection of another type has no such state and skips this test.
    if (const auto* network = dynamic_cast<const NetworkConnection*>(&manager_->Connection());
        network != nullptr && network->State() == ConnectionState::NotConnected)
        return Fail(network->ErrorText().value_or("The connection to the host failed."));

    SessionInfo& session = manager_->GameSetup();
    const std::string mapId = session.GlobalSettings.MapId.value_or(std::string());
    std::vector<const SessionClient*> clients;
    // Bots are left out, so the limit of two counts people only.
    for (const SessionClient& client : session.Clients)
        if (IsPerson(client)) clients.push_back(&client);
    const SessionClient* local = manager_->LocalClient();
    if (local != nullptr) LocalNameStep(local->Name.value_or(std::string()));
    if (clients.size() > 2) return Fail(fmt::format("The match has {} clients instead of 2.", clients.size()));

    // Worked out afresh each tick, so a peer that leaves or takes a foreign name is no longer
    // confirmed, while peerFound_ stays set.
    peerConfirmed_ = false;
    const SessionClient* peer = nullptr;
    if (local != nullptr && clients.size() == 2) {
        for (const SessionClient* client : clients)
            if (client->Index != local->Index) {
                peer = client;
                break;
            }
        if (peer != nullptr) PeerNameStep(peer->Name.value_or(std::string()));
        // The name step may have failed the check, and nothing more may be issued after that.
        if (done_) return;
    }
    // Tested ahead of the general time limit below, so the report says that the peer was missing.
    if (!peerFound_ && ElapsedSeconds() >= options_.TimeoutSeconds) return Fail("The peer was not found in time.");

    const bool ready = !mapId.empty() && services_.MapReady && services_.MapReady(mapId);
    // Tests a single bit: flags of 6 pass and flags of 5 do not.
    const bool bit = (session.GlobalSettings.StateFlags & 2) != 0;
    const std::string localName = local != nullptr ? local->Name.value_or(std::string()) : std::string();
    const bool nameOk = NamesAgreeAll(peerFound_, peerRenamed_, peerConfirmed_, expectedName_, localName,
                                      requestedName_.value_or(std::string()));
    const bool isHost = options_.Mode == MatchCheckOptions::HostMode;
    constexpr int32_t Available = 5;
    if (local != nullptr) {
        // The client starts the exchange, and only from the full normal status, so that the marker
        // is a visible change. The flag is set first and keeps later ticks from sending it again.
        if (!isHost && nameOk && ready && bit && !markerSent_ && HasMapStatus(*local, mapId, Available, 100)) {
            markerSent_ = true;
            Issue(StatusText(mapId, MarkerKind, MarkerPercent));
        }
        // Sending is not enough: the marker counts as applied when the session shows it on the
        // local client.
        if (!isHost && markerSent_ && HasMapStatus(*local, mapId, MarkerKind, MarkerPercent)) markerApplied_ = true;
        // The host answers only after seeing the marker on the peer itself, which shows that the
        // client's command reached this side.
        if (isHost && nameOk && ready && bit && !hostMarkerSent_ && peer != nullptr &&
            HasMapStatus(*local, mapId, Available, 100) && HasMapStatus(*peer, mapId, MarkerKind, MarkerPercent)) {
            peerIndex_ = peer->Index;
            // The map id takes the host part and 1 the port part; OnConnectionEvent expects
            // exactly these two back.
            firstPair_ = NetworkEndpoint(mapId, 1);
            Issue(firstPair_->ToString());
            hostMarkerSent_ = true;
        }
        // The client keeps the marker until the host is ready. The host becomes ready only after
        // its confirmation, so restoring the status earlier could hide the marker before the host
        // had seen it.
        if (!isHost && markerApplied_ && !clientStatusRestored_ && peer != nullptr &&
            peer->State == ClientState::Ready) {
            clientStatusRestored_ = true;
            Issue(StatusText(mapId, Available, 100));
        }
        // Each side has its own proof that the exchange worked: the event for the host, the
        // restored status for the client.
        const bool confirmed = isHost ? hostConfirmed_ : clientStatusRestored_;
        if (ready && nameOk && bit && confirmed && HasMapStatus(*local, mapId, Available, 100) && !stateSent_ &&
            local->State != ClientState::Ready) {
            stateSent_ = true;
            Issue(std::string(StatePrefix) + "2");
        }
        if (isHost && hostConfirmed_ && !hostFinalSent_ && peerFound_ && peerConfirmed_ && local->IsReady() &&
            clients.size() == 2) {
            // The port part is 2 this time, which sets this command apart from the first pair.
            secondPair_ = NetworkEndpoint(mapId, 2);
            hostFinalSent_ = true;
            Issue(secondPair_->ToString());
        }
    }
    // Comes before the success test, so a match that has diverged fails even at its target frame.
    if (manager_->IsOutOfSync()) return Fail("The two instances lost synchronisation.");
    const SimulationWorld* world = manager_->World();
    // The frame target alone is not enough: the peer must still be there under an accepted name in
    // this same tick.
    if (peerFound_ && peerConfirmed_ && clients.size() == 2 && world != nullptr && manager_->NetworkFrame() != 0 &&
        world->FrameNumber() >= options_.FrameTarget)
        return Succeed();
    if (!ReportSecond(manager_->NetworkFrame() != 0 ? RunningStatus : ConnectedStatus))
        return Fail("The check timed out before the match reached its frame target.");
    QueueNextTick();
}

// Moves the local player through the active names. A requested name must be seen on two ticks
// before the next is asked for, which gives the peer time to read it. With three names the index
// runs 0, 1, 2 and back to 0; with one it stays 0 and the same name is requested again. It rests
// once both sides carry the agreed names.
void MatchCheckRunner::LocalNameStep(const std::string& localName) {
    if (activeNames_.empty()) return;
    if (peerRenamed_ && !expectedName_.empty() && localName == expectedName_ && requestedName_ == expectedName_) return;
    if (requestedName_) {
        // The rename has not reached the session yet, so asking for another now would skip a name.
        if (localName != *requestedName_) return;
        if (++nameAttempts_ < 2) return;
        nameAttempts_ = 0;
        nameIndex_ = (nameIndex_ + 1) % static_cast<int32_t>(activeNames_.size());
        RequestName(activeNames_[static_cast<std::size_t>(nameIndex_)]);
        return;
    }
    RequestName(activeNames_[0]);
}

void MatchCheckRunner::RequestName(const std::string& name) {
    // Remembered because the session shows the new name only later, and LocalNameStep compares
    // against it.
    requestedName_ = name;
    Issue(std::string(RenamePrefix) + name);
}

// Reads the peer's identity from the names it shows. An agreed pair name settles the matter;
// otherwise the name must be a chunk of this run from the opposite role. Chunks are gathered until
// they decode, then the identity is checked and the agreed name becomes the only active one. Names
// that fit neither form are ignored rather than failed, since the peer may not have been renamed
// yet.
void MatchCheckRunner::PeerNameStep(const std::string& peerName) {
    if (peerFound_ && MatchIdentity::IsExpectedPairName(peerName, peerIdentity_, localIdentity_)) {
        peerRenamed_ = peerConfirmed_ = true;
        return;
    }
    int32_t role = 0, index = 0, count = 0;
    std::string data;
    // The host looks for role 2 and the client for role 1, so a side does not take its own chunks
    // for the peer's.
    const int32_t opposite = options_.Mode == MatchCheckOptions::HostMode ? 2 : 1;
    if (!MatchIdentity::ParseNameChunk(peerName, options_.RunIdentity, role, index, count, data) || role != opposite)
        return;
    if (peerFound_) {
        const std::vector<std::string> names = peerIdentity_.CandidateNames();
        // A known peer may still be showing its chunks, having not yet decoded this side; that
        // counts as confirmed but not as renamed.
        peerConfirmed_ = std::find(names.begin(), names.end(), peerName) != names.end();
        return;
    }
    // The peer shows one chunk at a time, so they add up over many ticks.
    seenNames_.insert(peerName);
    MatchIdentity decoded;
    std::string error;
    if (!MatchIdentity::DecodePairing(seenNames_, options_.RunIdentity, decoded, error)) {
        // An empty error means that more chunks are needed, and the next ticks go on collecting.
        if (!error.empty()) return Fail(error);
        return;
    }
    // A decoded identity can still be the wrong one: the role, run, token and build must all be
    // those expected.
    if (decoded.Role != opposite || decoded.RunIdentity != options_.RunIdentity ||
        decoded.Token != options_.PeerToken || decoded.BuildIdentity != buildIdentity_)
        return Fail("The peer's identity does not belong to this run.");
    // Only a peer found by discovery announced its instance before.
    if (roleText_ == DiscoveredLabel && !peerInstanceText_.empty() &&
        !AsciiEqualsIgnoringCase(decoded.InstanceText, peerInstanceText_))
        return Fail("The peer's instance is not the one discovery found.");
    peerIdentity_ = decoded;
    peerFound_ = peerConfirmed_ = true;
    // The own identity goes first here, and the peer's goes first when its name is checked above,
    // so each side can work out both names.
    expectedName_ = MatchIdentity::ExpectedPairName(localIdentity_, peerIdentity_);
    // Replaces the chunks, so LocalNameStep turns to the agreed name once the current one has been
    // shown long enough.
    activeNames_ = {expectedName_};
    nameIndex_ = 0;
    nameAttempts_ = 0;
    peerToken_ = decoded.Token;
    peerBuildIdentity_ = decoded.BuildIdentity;
    peerInstanceText_ = decoded.InstanceText;
}

void MatchCheckRunner::Issue(std::string text) {
    // Needs a manager, so this may be called only after Connect.
    manager_->IssueCommand(CommandRecord::CreateImmediate(std::move(text)));
}

// Matters only to the host, and only between its first pair and the end. The first event must
// repeat the marker: right kind, the peer's index, the marker percentage as code, and the pair's
// map id and number. Anything else fails the check, and so does any further event once the
// confirmation has come.
void MatchCheckRunner::OnConnectionEvent(const MatchCheckConnectionEvent& event) {
    if (options_.Mode != MatchCheckOptions::HostMode || !hostMarkerSent_ || done_) return;
    if (!hostConfirmed_ && event.Kind == ConfirmationEventKind && event.Client == peerIndex_ &&
        event.Code == MarkerPercent && firstPair_ && event.Value == firstPair_->Port() &&
        event.Text == firstPair_->Host()) {
        hostConfirmed_ = true;
        return;
    }
    Fail(fmt::format("An unexpected connection event (kind {}, client {}, code {}) arrived.", event.Kind, event.Client,
                     event.Code));
}

void MatchCheckRunner::StopWatching() {
    if (unsubscribeEvents_) {
        // Taken out and cleared before the call, so that a nested call finds nothing left to do.
        std::function<void()> unsubscribe = std::move(unsubscribeEvents_);
        unsubscribeEvents_ = nullptr;
        unsubscribe();
    }
    if (discoverySubscribed_) {
        discoverySubscribed_ = false;
        if (services_.StopDiscovery) services_.StopDiscovery();
    }
}

void MatchCheckRunner::Succeed() {
    // Set first, so that callbacks arriving during the clean-up are ignored.
    done_ = true;
    StopWatching();
    WriteReport(SuccessStatus, {});
}

// Ends the check with a reason, which goes to the report, the log and, where a printer is set, the
// console. The report is written before the line is logged or printed, so whoever reacts to the
// line finds it in place.
void MatchCheckRunner::Fail(const std::string& reason) {
    done_ = true;
    StopWatching();
    WriteReport(FailureStatus, reason);
    const std::string line = fmt::format("{}{}{}{}", FailedLinePrefix, options_.Mode, FailedLineSeparator, reason);
    WriteLogLine(MatchCheckLogChannel, line);
    if (services_.PrintLine) services_.PrintLine(line);
}

// Writes the whole state anew at every call and may run at any stage: without a manager the counts
// and frames are 0 and the map comes from the options. Both the wanted values and the seen ones
// are included, such as peerToken beside peerTokenSeen, so a mismatch can be read from the report
// alone.
void MatchCheckRunner::WriteReport(std::string_view status, std::string_view detail) {
    // ordered_json keeps the values in the order they are set.
    nlohmann::ordered_json report;
    const auto* network =
        manager_ != nullptr ? dynamic_cast<const NetworkConnection*>(&manager_->Connection()) : nullptr;
    const SessionInfo* session = manager_ != nullptr ? &manager_->GameSetup() : nullptr;
    int32_t people = 0, readyPeople = 0;
    if (session != nullptr)
        for (const SessionClient& client : session->Clients)
            if (IsPerson(client)) {
                ++people;
                if (client.State == ClientState::Ready) ++readyPeople;
            }
    const SimulationWorld* world = manager_ != nullptr ? manager_->World() : nullptr;
    report["status"] = std::string(status);
    report["mode"] = options_.Mode;
    report["runName"] = options_.RunName;
    report["detail"] = std::string(detail);
    report["discover"] = options_.Discover != 0;
    report["role"] = roleText_;
    report["connectMs"] = connectMs_;
    report["buildIdentity"] = buildIdentity_;
    report["expectedBuildIdentity"] = options_.BuildIdentity;
    report["runIdentity"] = options_.RunIdentity;
    report["instance"] = instanceText_;
    report["ownToken"] = options_.OwnToken;
    report["peerToken"] = options_.PeerToken;
    report["peerTokenSeen"] = peerToken_;
    report["peerBuildIdentity"] = peerBuildIdentity_;
    report["peerInstance"] = peerInstanceText_;
    report["peerFound"] = peerFound_;
    report["peerRenamed"] = peerRenamed_;
    report["markerSent"] = markerSent_;
    report["markerApplied"] = markerApplied_;
    report["hostMarkerSent"] = hostMarkerSent_;
    report["hostConfirmed"] = hostConfirmed_;
    report["clientStatusRestored"] = clientStatusRestored_;
    report["startTime"] = TimeText(startTime_);
    // The state is written as the text of its number; other connection types, and no connection at
    // all, get the fixed text.
    report["connectionState"] = network != nullptr ? InvariantText::ToText(static_cast<int32_t>(network->State()))
                                                   : std::string(NoConnectionText);
    report["clients"] = people;
    report["readyClients"] = readyPeople;
    report["networkFrame"] = manager_ != nullptr ? manager_->NetworkFrame() : 0;
    report["localFrame"] = manager_ != nullptr ? manager_->LocalFrame() : 0;
    report["worldFrame"] = world != nullptr ? world->FrameNumber() : 0;
    report["outOfSync"] = manager_ != nullptr && manager_->IsOutOfSync();
    report["map"] = session != nullptr ? session->GlobalSettings.MapId.value_or(std::string()) : options_.MapName;
    // Before a connection there is only the endpoint from the options to show.
    report["address"] = !addressText_.empty() ? addressText_ : options_.Endpoint;
    report["now"] = TimeText(std::chrono::system_clock::now());
    // Reasons may carry text from outside: invalid UTF-8 is replaced, not thrown.
    const std::string text = report.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
    // The path is the same each time, so the file holds the latest report, not a history.
    WriteFileAtomically(reportPath_, text);
}

// Returns true once a check has been started, not when it has passed. Invalid options without an
// error text return false silently, and those with one also print it. An exception from the
// runner's constructor or from Run goes on to the caller.
bool StartMatchCheckFromLaunchValues(const MatchCheckOptions::Lookup& launchValues,
                                     const MatchCheckRunner::Services& services) {
    MatchCheckOptions options = MatchCheckOptions::FromLookup(launchValues);
    if (!options.Valid) {
        if (!options.Error.empty()) {
            const std::string line = "Network match check: " + options.Error;
            if (services.PrintLine)
                services.PrintLine(line);
            else
                std::puts(line.c_str());
        }
        return false;
    }
    // Runs until the process ends; the queued ticks keep no reference.
    static std::vector<std::shared_ptr<MatchCheckRunner>> runners;
    auto runner = std::make_shared<MatchCheckRunner>(std::move(options), services);
    // Stored before Run, because the queued ticks find the runner only while something owns it.
    runners.push_back(runner);
    runner->Run();
    return true;
}

} // namespace Veltor
