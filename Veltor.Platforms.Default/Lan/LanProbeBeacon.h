#pragma once

// Finds game servers on the local network that answer the UDP probe. Every
// 2 s the loop thread sends the probe to the primary targets (the private
// subnets' broadcast addresses and 255.255.255.255), and on every third
// pass also to the secondary ones (every host of those subnets). Replies
// arrive on a receive thread and fill a bounded table of peers (64 in all,
// 4 per address), each expiring 15 s after its last reply. The owner is
// told of every change with a sorted snapshot, outside the lock.
//
// Where the probes go comes from a target provider, so tests point the
// beacon at loopback; the default provider reads the real interfaces.

#include "Veltor.Game/Network/Discovery/DiscoveredEntry.h"
#include "Veltor.Game/Network/Sockets/IpAddress.h"
#include "Veltor.Game/Network/Sockets/IpEndPoint.h"
#include "Veltor.Platforms.Default/Lan/DiscoveryPolicy.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <thread>
#include <vector>

namespace Veltor {
class UdpBroadcastSocket;
}

namespace Veltor::Platforms {

struct ProbeTargets {
    std::vector<IpEndPoint> Primary;
    std::vector<IpEndPoint> Secondary;
};

class LanProbeBeacon {
public:
    using Snapshot = std::shared_ptr<const std::vector<DiscoveredEntry>>;
    using PeerCallback = std::function<void(LanProbeBeacon&, Snapshot)>;
    using TargetProvider = std::function<ProbeTargets()>;
    // UTC milliseconds.
    using Clock = std::function<int64_t()>;

    static constexpr const char* LanChannel = "lan";
    static constexpr int32_t PassMilliseconds = 2000;
    static constexpr int64_t PeerExpiryMilliseconds = DiscoveryPolicy::PeerExpiryMilliseconds;
    static constexpr int64_t LogIntervalMilliseconds = 30000;
    static constexpr int32_t MaxSubnetHosts = 1022;

    // ArgumentNullError for a null callback; InvalidOperationError when the
    // socket cannot be made or bound. The socket binds to bindAddress,
    // port 0.
    explicit LanProbeBeacon(PeerCallback callback, TargetProvider targets = InterfaceTargets, Clock clock = {},
                            IpAddress bindAddress = IpAddress());
    ~LanProbeBeacon();
    LanProbeBeacon(const LanProbeBeacon&) = delete;
    LanProbeBeacon& operator=(const LanProbeBeacon&) = delete;

    // Once; later calls do nothing.
    void Start();
    // Ends the loop. From one of the beacon's own threads (its callback) it
    // does not wait for itself: the destructor joins and closes then.
    void Stop();

    // A datagram from sender: a reply joins the table, anything else is
    // logged (at most once per 30 s).
    void OnDatagram(std::span<const uint8_t> datagram, const IpAddress& sender);
    void OnReply(const IpEndPoint& endpoint, const std::string& message);
    void ExpirePeers();

    Snapshot Peers() const;
    int32_t LocalPort() const { return localPort_; }
    int64_t ProbesSent() const { return probesSent_.load(); }

    // The private IPv4 subnets of the interfaces that are up (not loopback,
    // not container or virtual bridges): their broadcast addresses and
    // 255.255.255.255 as primary targets, their hosts as secondary ones.
    static ProbeTargets InterfaceTargets();

private:
    struct ProbePeer {
        DiscoveredEntry Reply;
        IpAddress Address;
        int64_t LastSeen = 0;
        int64_t LastChanged = 0;
    };

    void RunLoop(std::stop_token stop);
    void RunReceive(std::stop_token stop);
    int32_t SendTo(const std::vector<uint8_t>& probe, const std::vector<IpEndPoint>& targets);
    Snapshot TakeSnapshot() const;
    bool OwnThread() const;
    void JoinAndClose();
    int64_t Now() const;
    bool ThrottleLog(int64_t& last, int64_t now);

    PeerCallback callback_;
    TargetProvider targetProvider_;
    Clock clock_;
    std::unique_ptr<UdpBroadcastSocket> socket_;
    int32_t localPort_ = 0;
    std::jthread loopThread_;
    std::jthread receiveThread_;
    std::condition_variable wake_;
    bool wakeSet_ = false;
    mutable std::mutex lock_;
    std::map<std::string, ProbePeer> peers_;
    ProbeTargets targets_;
    std::atomic<bool> running_{false};
    bool started_ = false;
    int32_t passCounter_ = 0;
    int64_t lastNothingSentLog_ = INT64_MIN;
    int64_t lastBadDatagramLog_ = INT64_MIN;
    int64_t lastTableFullLog_ = INT64_MIN;
    std::atomic<int64_t> probesSent_{0};
};

} // namespace Veltor::Platforms
