#pragma once

// Local-network game discovery: a DNS-SD browser for games advertised with
// our service type, the UDP probe beacon for servers that answer probes,
// and the advertisement of the local game (its TXT record and a listener
// whose connections are bridged to the game port). Browser and listener
// failures are retried with backoff, at most five times; a browser that is
// ready but finds nothing is restarted on the watchdog's schedule; a
// listener that is never advertised within 3 s counts as failed.
// Generations make callbacks of a replaced browser or listener harmless.
//
// Public calls may come from any thread; backend callbacks and delayed
// retries run on the serial queue. Components are released, bridges closed
// and Changed raised only outside the lock.

#include "Veltor.Game/Network/Discovery/DiscoveredEntry.h"
#include "Veltor.Game/Support/Event.h"
#include "Veltor.Platforms.Default/Lan/ConnectionBridge.h"
#include "Veltor.Platforms.Default/Lan/DnsSdBackend.h"
#include "Veltor.Platforms.Default/Lan/LanDiscoverySettings.h"
#include "Veltor.Platforms.Default/Lan/LanProbeBeacon.h"
#include "Veltor.Platforms.Default/Lan/SerialDispatchQueue.h"

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace Veltor::Platforms {

class LanDiscoveryService {
public:
    static constexpr const char* ServiceType = "_veltor._tcp";
    static constexpr const char* InstancePrefix = "Veltor-";
    static constexpr int32_t MaxTxtEntries = 180;

    using GameList = std::shared_ptr<const std::vector<DiscoveredEntry>>;
    using TxtEntries = std::vector<std::pair<std::string, std::string>>;
    using BeaconFactory = std::function<std::unique_ptr<LanProbeBeacon>(LanProbeBeacon::PeerCallback)>;

    // The queue must outlive the service (SharedQueue() does). Without a
    // factory the beacon probes the real interfaces.
    LanDiscoveryService(std::shared_ptr<DnsSdBackend> backend, LanDiscoverySettings settings,
                        SerialDispatchQueue& queue = SharedQueue(), BeaconFactory beaconFactory = {});
    ~LanDiscoveryService();
    LanDiscoveryService(const LanDiscoveryService&) = delete;
    LanDiscoveryService& operator=(const LanDiscoveryService&) = delete;

    static SerialDispatchQueue& SharedQueue();

    EventHandlerId AddChanged(std::function<void()> handler) { return changed_.Add(std::move(handler)); }
    bool RemoveChanged(EventHandlerId id) { return changed_.Remove(id); }
    // The advertised games, sorted by key; never null.
    GameList Games() const;

    // ObjectDisposedError after Dispose. Does nothing while browsing is off
    // in the settings.
    void StartBrowsing();
    void StopBrowsing();
    // ArgumentOutOfRangeError for a port outside 1..65535; ObjectDisposedError
    // after Dispose. Does nothing while advertising is off in the settings.
    void StartAdvertising(const TxtEntries& entries, int32_t gamePort);
    void UpdateAdvertisement(const TxtEntries& entries);
    void StopAdvertising();
    // An endpoint key gives its address and port; a service key of our type
    // gives the loopback end of a new tunnel to it.
    bool TryResolve(const std::string& key, IpEndPoint& endpoint);

    void Suspend();
    void Resume();
    void Dispose();

    const std::string& InstanceName() const { return instanceName_; }
    int32_t ListenerAttempts() const;
    bool HasListener() const;
    bool HasBrowser() const;
    bool HasBeacon() const;
    // Every discovered entry, probe replies included.
    std::vector<DiscoveredEntry> AllDiscovered() const;

private:
    struct Guard;
    struct Released {
        std::unique_ptr<DnsSdBrowser> Browser;
        std::unique_ptr<DnsSdListener> Listener;
        std::unique_ptr<LanProbeBeacon> Beacon;
        std::vector<std::unique_ptr<ConnectionBridge>> Bridges;
        std::vector<std::string> Log;
        bool Changed = false;
    };

    void Finish(Released& released);
    void ResetBrowser();
    void ResetListener();
    void StartBrowserLocked(Released& released);
    void StartBeaconLocked();
    void StartListenerLocked(Released& released);
    void ApplyAdvertisement(DnsSdListener& listener);
    bool RemoveBonjourEntries();
    bool HasBonjourEntry() const;
    void RebuildSnapshot();
    void ScheduleBrowserRetry(Released& released);
    void ScheduleListenerRetry(Released& released);
    void ArmBrowserWatchdog(Released& released);
    void ArmAdvertisementCheck();
    void Post(int64_t delay, std::function<void(LanDiscoveryService&)> task);

    void OnBrowserState(int64_t generation, DnsSdBrowserState state, const std::string& error);
    void OnBrowseChange(int64_t generation, const std::optional<DnsSdBrowseResult>& removed,
                        const std::optional<DnsSdBrowseResult>& added);
    void OnProbePeers(LanProbeBeacon& beacon, const LanProbeBeacon::Snapshot& peers);
    void OnListenerState(int64_t generation, DnsSdListenerState state, const std::string& error, int32_t port);
    void OnAdvertisedEndpoint(int64_t generation, const std::string& endpoint, bool added);
    void OnNewConnection(int64_t generation, int socket);
    void OnBridgeClosed(ConnectionBridge& bridge);
    void TearDownLocked(Released& released);

    std::shared_ptr<DnsSdBackend> backend_;
    LanDiscoverySettings settings_;
    SerialDispatchQueue* queue_;
    BeaconFactory beaconFactory_;
    std::shared_ptr<Guard> guard_;

    mutable std::mutex lock_;
    std::map<std::string, DiscoveredEntry> discovered_;
    std::set<std::string> advertisedEndpoints_;
    std::vector<std::unique_ptr<ConnectionBridge>> bridges_;
    std::vector<std::unique_ptr<ConnectionBridge>> closedBridges_;
    std::string instanceName_;
    GameList games_;
    std::unique_ptr<DnsSdBrowser> browser_;
    std::unique_ptr<LanProbeBeacon> beacon_;
    std::unique_ptr<DnsSdListener> listener_;
    TxtEntries advertisedEntries_;
    Event<> changed_;
    int32_t gamePort_ = 0;
    bool browseRequested_ = false;
    bool advertiseRequested_ = false;
    bool suspended_ = false;
    bool disposed_ = false;
    int64_t browserGeneration_ = 0;
    int64_t listenerGeneration_ = 0;
    int32_t browserRetryAttempt_ = 0;
    int32_t listenerRetryAttempt_ = 0;
    int32_t browserWatchdogCount_ = 0;
    bool browserRetryPending_ = false;
    bool listenerRetryPending_ = false;
    int64_t advertisementEpoch_ = 0;
    DnsSdBrowserState browserState_ = DnsSdBrowserState::Setup;
};

} // namespace Veltor::Platforms
