#pragma once

// Finds game hosts on the local network for the server list. Every 2 s the
// send thread sends the probe datagram (LanProbeCodec) to the broadcast
// address of each local IPv4 network and to 255.255.255.255, all on the
// discovery port; while the compact layout is in use it counts its cycles
// and on every fifth also sends the probe to every other host of each
// private /24 the device is on. One receive is outstanding while the probe
// runs; each reply of our beacon type replaces the earlier one of its
// endpoint. The list is sorted by data, then by endpoint text, holds at
// most MaxReplies answers and drops those not repeated for 5 s (steady
// clock). RepliesChanged is raised with a new list, outside the lock, on
// the send thread (pruning) or the receive thread (new answers): handlers
// hand the work over to the thread that needs it and never call Stop.
//
// Every target is injectable: the interface list that the endpoints are
// computed from, the endpoints themselves and the socket's bind address.

#include "Veltor.Game/Network/Sockets/IpAddress.h"
#include "Veltor.Game/Network/Sockets/IpEndPoint.h"
#include "Veltor.Game/Support/Event.h"
#include "Veltor.Game/Support/Threading/WaitHandle.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <thread>
#include <vector>

namespace Veltor {
class MillisecondClock;
class UdpBroadcastSocket;
} // namespace Veltor

namespace Veltor::Common {

struct LanGameReply {
    // The sender's address with the port the answer advertises.
    IpEndPoint Endpoint;
    std::string Data;
    // Steady milliseconds of the probe's clock when the answer was parsed.
    int64_t LastSeen = 0;

    friend bool operator==(const LanGameReply&, const LanGameReply&) = default;
};

// One IPv4 address of a network interface, as the system lists it.
struct LanInterfaceAddress {
    std::string Name;
    bool Up = false;
    bool Loopback = false;
    IpAddress Address;
    std::optional<IpAddress> Mask;
};

struct LanProbeEndpoints {
    std::vector<IpEndPoint> Broadcast;
    std::vector<IpEndPoint> Hosts;
};

class LanDiscoveryProbe {
public:
    using ReplyList = std::shared_ptr<const std::vector<LanGameReply>>;
    using RepliesChangedHandler = std::function<void(const ReplyList&)>;
    // May raise: the probe logs the failure and uses what it returned before.
    using InterfaceLister = std::function<std::vector<LanInterfaceAddress>()>;

    static constexpr const char* LogChannel = "lan";
    static constexpr int64_t CycleMilliseconds = 2000;
    static constexpr int32_t HostScanEvery = 5;
    static constexpr int64_t ReplyExpiryMilliseconds = 5000;
    static constexpr int64_t WarningIntervalMilliseconds = 30000;
    // Any host of the network can answer; answers of new endpoints beyond
    // this many are dropped.
    static constexpr std::size_t MaxReplies = 64;

    struct Options {
        // Without a lister the system's interfaces are read.
        InterfaceLister Interfaces;
        // Replaces the endpoints computed from the interfaces.
        std::optional<LanProbeEndpoints> Endpoints;
        IpAddress BindAddress = IpAddress::V4({0, 0, 0, 0});
        // Without a clock the steady clock serves; it must outlive the probe.
        const MillisecondClock* Clock = nullptr;
    };

    // Opens the socket (address reuse and broadcast on, bound to the bind
    // address and an ephemeral port) and computes the endpoints; sends and
    // receives nothing yet. InvalidOperationError when the socket cannot be
    // made or bound, ArgumentError for a bind address that is not IPv4.
    LanDiscoveryProbe();
    explicit LanDiscoveryProbe(Options options);
    ~LanDiscoveryProbe();
    LanDiscoveryProbe(const LanDiscoveryProbe&) = delete;
    LanDiscoveryProbe& operator=(const LanDiscoveryProbe&) = delete;

    EventHandlerId AddRepliesChanged(RepliesChangedHandler handler);
    bool RemoveRepliesChanged(EventHandlerId id);

    // Starts the receive and send threads; later calls do nothing.
    void Start();
    // Ends both threads and closes the socket; the send thread may still
    // prune once before it ends. The probe is not started again. The
    // destructor stops a probe that is still running.
    void Stop();

    // The current answers; never null.
    ReplyList Replies() const;
    const std::vector<IpEndPoint>& BroadcastEndpoints() const { return endpoints_.Broadcast; }
    const std::vector<IpEndPoint>& HostEndpoints() const { return endpoints_.Hosts; }
    int32_t CycleCounter() const { return cycleCounter_.load(); }
    int32_t LocalPort() const;

    // The send thread's work, callable by itself so tests need not wait.
    // One cycle's sends: the broadcasts, the counted host scan, the warning.
    void SendCycle();
    // Drops the answers older than the expiry; raises RepliesChanged only
    // when one went.
    void PruneReplies();
    // A received datagram: a reply of our beacon type joins the list,
    // anything else is dropped without a word.
    void OnDatagram(std::span<const uint8_t> datagram, const IpAddress& sender);

    // The endpoints of the interfaces: each up, non-loopback interface's
    // IPv4 addresses (loopback ones skipped) give their network's broadcast
    // address when a mask is known, and the private ones every other host
    // of their /24; 255.255.255.255 is always last among the broadcasts.
    // Each address is held once, all with the discovery port. A lister
    // that raises is logged; what it gave before is kept (nothing).
    static LanProbeEndpoints FindEndpoints(const InterfaceLister& interfaces);
    // The system's interfaces (getifaddrs); raises when they cannot be read.
    static std::vector<LanInterfaceAddress> SystemInterfaces();

private:
    void SendLoop(std::stop_token stop);
    void ReceiveLoop(std::stop_token stop);
    void AddReply(LanGameReply reply);
    int64_t Now() const;

    const MillisecondClock* clock_;
    std::unique_ptr<UdpBroadcastSocket> socket_;
    LanProbeEndpoints endpoints_;
    WaitHandle wakeEvent_{EventResetMode::Auto};
    mutable std::mutex lock_;
    ReplyList replies_;
    Event<const ReplyList&> repliesChanged_;
    std::atomic<bool> running_{false};
    bool started_ = false;
    bool stopped_ = false;
    std::atomic<int32_t> cycleCounter_{0};
    std::optional<int64_t> lastWarningTime_;
    std::jthread sendThread_;
    std::jthread receiveThread_;
};

} // namespace Veltor::Common
