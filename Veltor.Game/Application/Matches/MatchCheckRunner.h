#pragma once

// The unattended network match check: two instances of the engine, one
// hosting (mode 1) and one joining (mode 2), find each other, recognise
// each other by their lobby player names, agree on a start and simulate the
// match together until the world reaches the frame target. The runner works
// on the game thread, one step per logic tick, and rewrites a JSON report
// of its progress at every stage (support folder / "Checks" / "network" /
// run name / "<mode>.json").
//
// What it needs of the rest of the engine (the game host, the map cache,
// discovery, the game-thread queue, the clock) comes through Services, so
// that a check can be run against loopback stand-ins.

#include "Veltor.Game/Network/Discovery/DiscoveredEntry.h"
#include "Veltor.Game/Network/Sockets/EndpointList.h"
#include "Veltor.Game/Network/MatchCheck/MatchCheckOptions.h"
#include "Veltor.Game/Network/MatchCheck/MatchIdentity.h"
#include "Veltor.Game/Network/Sockets/NetworkEndpoint.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor {

class FrameCommandManager;
class ServerSettingsSection;
class SessionClient;

// One event of the manager's connection as the check sees it.
struct MatchCheckConnectionEvent {
    std::string Text;
    int32_t Kind = 0;
    int32_t Client = 0;
    int32_t Code = 0;
    int32_t Value = 0;
};

class MatchCheckRunner : public std::enable_shared_from_this<MatchCheckRunner> {
public:
    static constexpr std::string_view StartingStatus = "starting";
    static constexpr std::string_view WaitingStatus = "waiting";
    static constexpr std::string_view ConnectedStatus = "connected";
    static constexpr std::string_view RunningStatus = "running";
    static constexpr std::string_view SuccessStatus = "success";
    static constexpr std::string_view FailureStatus = "failure";
    static constexpr std::string_view HostLabel = "host";
    static constexpr std::string_view DirectLabel = "direct client";
    static constexpr std::string_view DiscoveredLabel = "discovered client";
    static constexpr std::string_view RenamePrefix = "name ";
    static constexpr std::string_view StatePrefix = "state ";
    static constexpr std::string_view FailedLinePrefix = "The network match check failed (mode ";
    static constexpr std::string_view FailedLineSeparator = "): ";
    static constexpr std::string_view NoConnectionText = "none";
    static constexpr int32_t MarkerKind = 3;
    static constexpr int32_t MarkerPercent = 42;
    static constexpr int32_t ConfirmationEventKind = 10;

    struct Services {
        // Runs the action at the next logic step (QueueForNextTick).
        std::function<void(std::function<void()>)> QueueTick;
        // Milliseconds of a monotonic clock.
        std::function<int64_t()> Clock;
        // The installation's root folder, for the build identity.
        std::filesystem::path RootFolder;
        // Where the run's report folder is made.
        std::filesystem::path ReportRoot;
        // The id of the first map of the content's map cache with that name.
        std::function<std::optional<std::string>(std::string_view mapName)> FindMap;
        // The map is in the map cache and can be played.
        std::function<bool(std::string_view mapId)> MapReady;
        // Starts the in-engine game host; the endpoint to join it at.
        std::function<EndpointList(const ServerSettingsSection& settings)> StartHost;
        // The server section the host copy starts from.
        std::function<ServerSettingsSection()> ServerSettings;
        // Connects to a host (StartNetworkGame without password or replay).
        std::function<FrameCommandManager&(const EndpointList& endpoint)> Connect;
        // Discovery: subscribe a handler, start and end a query, unsubscribe.
        std::function<void(std::function<void(const DiscoveredEntry&)>)> SubscribeDiscovery;
        std::function<void()> StartDiscoveryQuery;
        std::function<void()> StopDiscovery;
        // The connection events of the manager, until the returned action is called.
        std::function<std::function<void()>(FrameCommandManager&,
                                            std::function<void(const MatchCheckConnectionEvent&)>)>
            SubscribeConnectionEvents;
        // Where the failure line goes (standard output).
        std::function<void(const std::string&)> PrintLine;
    };

    // The engine's own services: the game-thread queue, the engine clock, the
    // support folder and StartNetworkGame. Hosting, the map cache and
    // discovery must be given.
    static Services DefaultServices();

    // Makes the report folder. The options must be Valid (ArgumentError).
    MatchCheckRunner(MatchCheckOptions options, Services services);
    ~MatchCheckRunner();
    MatchCheckRunner(const MatchCheckRunner&) = delete;
    MatchCheckRunner& operator=(const MatchCheckRunner&) = delete;

    // Checks the build identity, starts the host or the client and queues
    // the first tick. InvalidOperationError for another build identity, a
    // missing map or an endpoint that does not parse: the check does not
    // start. The runner must be owned by a shared_ptr.
    void Run();
    void Tick();
    void OnDiscovered(const DiscoveredEntry& answer);
    void OnConnectionEvent(const MatchCheckConnectionEvent& event);
    void Succeed();
    void Fail(const std::string& reason);
    void WriteReport(std::string_view status, std::string_view detail);

    bool Done() const noexcept { return done_; }
    const std::filesystem::path& ReportPath() const noexcept { return reportPath_; }
    const std::vector<std::string>& ActiveNames() const noexcept { return activeNames_; }
    const std::optional<std::string>& RequestedName() const noexcept { return requestedName_; }
    const std::string& InstanceText() const noexcept { return instanceText_; }
    const MatchIdentity& LocalIdentity() const noexcept { return localIdentity_; }
    bool PeerFound() const noexcept { return peerFound_; }

private:
    double ElapsedSeconds() const;
    void StartAsHost();
    void StartAsClient();
    void Connect(const EndpointList& endpoint, const std::string& address, std::string_view label);
    void QueueNextTick();
    bool ReportSecond(std::string_view status);
    void LocalNameStep(const std::string& localName);
    void PeerNameStep(const std::string& peerName);
    void RequestName(const std::string& name);
    void Issue(std::string text);
    void StopWatching();
    void TickSteps();

    MatchCheckOptions options_;
    Services services_;
    int64_t startMs_ = 0;
    std::filesystem::path reportPath_;
    std::string instanceText_;
    std::set<std::string> seenNames_;
    std::string buildIdentity_;
    MatchIdentity localIdentity_;
    MatchIdentity peerIdentity_;
    std::vector<std::string> candidateNames_;
    std::vector<std::string> activeNames_;
    std::string expectedName_;
    FrameCommandManager* manager_ = nullptr;
    std::string roleText_;
    std::string addressText_;
    std::string peerToken_;
    std::string peerBuildIdentity_;
    std::string peerInstanceText_;
    std::optional<std::string> requestedName_;
    std::chrono::system_clock::time_point startTime_;
    int64_t connectMs_ = -1;
    bool discoverySubscribed_ = false;
    std::function<void()> unsubscribeEvents_;
    bool peerFound_ = false;
    bool peerRenamed_ = false;
    bool peerConfirmed_ = false;
    bool markerSent_ = false;
    bool markerApplied_ = false;
    bool clientStatusRestored_ = false;
    bool hostMarkerSent_ = false;
    bool hostConfirmed_ = false;
    bool stateSent_ = false;
    bool hostFinalSent_ = false;
    std::optional<NetworkEndpoint> firstPair_;
    std::optional<NetworkEndpoint> secondPair_;
    int32_t nameIndex_ = 0;
    int32_t nameAttempts_ = 0;
    int32_t peerIndex_ = -1;
    bool done_ = false;
    int32_t lastReportedSecond_ = -1;
};

// Reads the match check options from the launch values; valid ones start a
// runner (kept until the process ends) and give true. Invalid ones print
// "Network match check: <reason>" and give false; none asked for gives false.
bool StartMatchCheckFromLaunchValues(const MatchCheckOptions::Lookup& launchValues,
                                     const MatchCheckRunner::Services& services);

} // namespace Veltor
