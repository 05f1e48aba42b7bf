/*
 * Runs two threads over one UDP socket: one sends probes and then drops silent peers, the other
 * polls for datagrams and passes replies through OnDatagram to OnReply. Both meet in the peer
 * table, the throttle times and the wake flag, which lock_ guards. A change to the table yields a
 * non-null snapshot, taken under the lock and handed to the callback after its release. Shutdown
 * from another thread clears the running flag, wakes the send loop, joins both threads and closes
 * the socket last.
 */
#include "Veltor.Platforms.Default/Lan/LanProbeBeacon.h"

#include "Veltor.Platforms.Default/Lan/DiscoveryPolicy.h"
#include "Veltor.Platforms.Default/Lan/LanLog.h"

#include "Veltor.Game/Network/Discovery/LanProbeCodec.h"
#include "Veltor.Game/Network/Sockets/UdpBroadcastSocket.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Logging/Logging.h"
#include "Veltor.Game/Support/Threading/ThreadName.h"

#include <fmt/format.h>

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <poll.h>
#include <strings.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <set>

namespace Veltor::Platforms {

namespace {

constexpr const char* LoopThreadName = "lan probe";
constexpr const char* ReceiveThreadName = "lan probe recv";
// Container and virtual-machine bridges lead to no players.
constexpr const char* ExcludedInterfacePrefixes[] = {"docker", "veth", "virbr"};
constexpr const char* DefaultMask = "255.255.255.0";
// Bounds how long the receive thread takes to notice a stop, since nothing else wakes it from its
// poll.
constexpr int ReceivePollMilliseconds = 100;

int64_t UtcMilliseconds() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

IpAddress FromSockaddr(const sockaddr_in& address) {
    std::array<uint8_t, 4> bytes{};
    std::memcpy(bytes.data(), &address.sin_addr.s_addr, 4);
    return IpAddress::V4(bytes);
}

} // namespace

LanProbeBeacon::LanProbeBeacon(PeerCallback callback, TargetProvider targets, Clock clock, IpAddress bindAddress)
    : callback_(std::move(callback)), targetProvider_(std::move(targets)), clock_(std::move(clock)) {
    if (!callback_) throw ArgumentNullError("The probe beacon needs a peer callback", "callback");
    if (!targetProvider_) throw ArgumentNullError("The probe beacon needs a target provider", "targets");
    socket_ = std::make_unique<UdpBroadcastSocket>(bindAddress, 0, "LAN probe");
    // Port 0 lets the system choose the port, so the number is known only once the socket is
    // bound.
    localPort_ = socket_->LocalPort();
}

// The threads must be joined here, not by their own destructors: wake_, lock_ and peers_ are
// declared after them and so would be destroyed while the loops still use them.
LanProbeBeacon::~LanProbeBeacon() {
    running_.store(false);
    {
        std::lock_guard guard(lock_);
        wakeSet_ = true;
    }
    wake_.notify_all();
    JoinAndClose();
}

int64_t LanProbeBeacon::Now() const { return clock_ ? clock_() : UtcMilliseconds(); }

// The caller holds lock_, which guards the time passed in as last. INT64_MIN means never logged
// and is tested first, because subtracting it would overflow. After a line at 100000, one at
// 130000 is suppressed and one at 130001 is written.
bool LanProbeBeacon::ThrottleLog(int64_t& last, int64_t now) {
    if (last != INT64_MIN && now - last <= LogIntervalMilliseconds) return false;
    last = now;
    return true;
}

void LanProbeBeacon::Start() {
    if (started_) return;
    started_ = true;
    // Set before the threads exist, or a loop could read false and end at once.
    running_.store(true);
    receiveThread_ = std::jthread([this](std::stop_token stop) {
        SetCurrentThreadName(ReceiveThreadName);
        RunReceive(stop);
    });
    loopThread_ = std::jthread([this](std::stop_token stop) {
        SetCurrentThreadName(LoopThreadName);
        RunLoop(stop);
    });
    LogLan("LAN probe started");
}

// A thread that was never started has the empty id, which matches no running thread, so this is
// false before Start.
bool LanProbeBeacon::OwnThread() const {
    const std::thread::id self = std::this_thread::get_id();
    return self == loopThread_.get_id() || self == receiveThread_.get_id();
}

void LanProbeBeacon::Stop() {
    running_.store(false);
    {
        // The flag changes under the lock so that the loop cannot miss it between testing the flag
        // and falling asleep.
        std::lock_guard guard(lock_);
        wakeSet_ = true;
    }
    wake_.notify_all();
    // A thread cannot join itself, and the other thread may still be on the
    // socket: both are left to the destructor.
    if (OwnThread()) return;
    JoinAndClose();
}

// Callers clear running_ and set wakeSet_ first: request_stop does not wake the condition
// variable, so the join could otherwise last a whole pass. Threads that never ran or are already
// joined are skipped.
void LanProbeBeacon::JoinAndClose() {
    if (OwnThread()) return;
    if (loopThread_.joinable()) {
        loopThread_.request_stop();
        loopThread_.join();
    }
    if (receiveThread_.joinable()) {
        receiveThread_.request_stop();
        receiveThread_.join();
    }
    // Closed only after both joins, since either thread may be using the socket until then.
    socket_->Close();
}

// A target that fails is left out of the count and does not keep the rest from being tried.
int32_t LanProbeBeacon::SendTo(const std::vector<uint8_t>& probe, const std::vector<IpEndPoint>& targets) {
    int32_t sent = 0;
    std::string ignored;
    for (const IpEndPoint& target : targets)
        if (socket_->SendTo(probe, target, ignored)) ++sent;
    probesSent_.fetch_add(sent);
    return sent;
}

void LanProbeBeacon::RunLoop(std::stop_token stop) {
    const std::vector<uint8_t> probe = LanProbeCodec::BuildProbe();
    while (running_.load() && !stop.stop_requested()) {
        const int32_t n = passCounter_++;
        try {
            // Targets are refreshed on the same passes that sweep the secondary list; the passes
            // between reuse the stored primary list. If the provider throws, the old targets stay
            // and this pass sends nothing.
            if (DiscoveryPolicy::IsEveryThird(n)) targets_ = targetProvider_();
            int32_t sent = SendTo(probe, targets_.Primary);
            if (DiscoveryPolicy::IsEveryThird(n)) sent += SendTo(probe, targets_.Secondary);
            if (sent == 0) {
                bool log = false;
                {
                    std::lock_guard guard(lock_);
                    log = ThrottleLog(lastNothingSentLog_, Now());
                }
                if (log) LogLan("The LAN probe reached no address this pass");
            }
        } catch (const std::exception& e) {
            LogLan(fmt::format("The LAN probe pass failed: {}", e.what()));
        }
        {
            std::unique_lock guard(lock_);
            wake_.wait_for(guard, std::chrono::milliseconds(PassMilliseconds), [&] { return wakeSet_; });
            wakeSet_ = false;
        }
        // A wait ended by Stop leaves here, without another expiry and its callback.
        if (!running_.load()) break;
        ExpirePeers();
    }
}

void LanProbeBeacon::RunReceive(std::stop_token stop) {
    // Large enough for any UDP datagram, so no reply is cut short.
    std::vector<uint8_t> buffer(65536);
    while (running_.load() && !stop.stop_requested()) {
        const UdpBroadcastSocket::Received received = socket_->ReceiveFrom(buffer, ReceivePollMilliseconds);
        if (!received.Ok) continue;
        try {
            OnDatagram(std::span<const uint8_t>(buffer.data(), received.Size), received.From.Address());
        } catch (const std::exception& e) {
            LogLan(fmt::format("A LAN probe reply failed: {}", e.what()));
        }
    }
}

void LanProbeBeacon::OnDatagram(std::span<const uint8_t> datagram, const IpAddress& sender) {
    IpEndPoint endpoint;
    std::string message;
    if (LanProbeCodec::TryParseReply(datagram, sender, endpoint, message)) {
        OnReply(endpoint, message);
        return;
    }
    bool log = false;
    {
        std::lock_guard guard(lock_);
        log = ThrottleLog(lastBadDatagramLog_, Now());
    }
    if (log) LogLan(fmt::format("Dropped a datagram from {} that is no probe reply", sender.ToString()));
}

void LanProbeBeacon::OnReply(const IpEndPoint& endpoint, const std::string& message) {
    const std::string key = LanProbeCodec::KeyOf(endpoint);
    const int64_t now = Now();
    Snapshot snapshot;
    std::string logLine;
    {
        std::lock_guard guard(lock_);
        auto found = peers_.find(key);
        if (found != peers_.end()) {
            ProbePeer& peer = found->second;
            // Refreshed even when the text is unchanged or its update is held back, so a server
            // that keeps answering does not expire. A held-back text is taken from a later reply.
            peer.LastSeen = now;
            if (peer.Reply.Info != message && DiscoveryPolicy::IntervalPassed(now - peer.LastChanged)) {
                peer.Reply = DiscoveredEntry(key, message);
                peer.LastChanged = now;
                snapshot = TakeSnapshot();
            }
        } else {
            const auto sameAddress = std::count_if(peers_.begin(), peers_.end(), [&](const auto& listed) {
                return listed.second.Address == endpoint.Address();
            });
            // Only new keys meet the limit; listed peers are still refreshed when the table is
            // full. With four ports listed for one address, a fifth is dropped.
            if (!DiscoveryPolicy::WithinPeerLimit(static_cast<int32_t>(peers_.size()),
                                                  static_cast<int32_t>(sameAddress))) {
                if (ThrottleLog(lastTableFullLog_, now))
                    logLine = fmt::format("The LAN probe table is full: {} dropped", key);
            } else {
                peers_.emplace(key, ProbePeer{DiscoveredEntry(key, message), endpoint.Address(), now, now});
                snapshot = TakeSnapshot();
                logLine = fmt::format("LAN game found: {}", key);
            }
        }
    }
    if (!logLine.empty()) LogLan(logLine);
    // Called without the lock because lock_ is not recursive: a callback that asks for Peers()
    // would otherwise deadlock.
    if (snapshot) callback_(*this, snapshot);
}

void LanProbeBeacon::ExpirePeers() {
    Snapshot snapshot;
    {
        std::lock_guard guard(lock_);
        // A peer exactly at the cutoff stays: at 100000 the cutoff is 85000, so 85000 is kept and
        // 84999 removed.
        const int64_t cutoff = Now() - PeerExpiryMilliseconds;
        const std::size_t removed =
            std::erase_if(peers_, [&](const auto& listed) { return listed.second.LastSeen < cutoff; });
        if (removed > 0) snapshot = TakeSnapshot();
    }
    if (snapshot) callback_(*this, snapshot);
}

LanProbeBeacon::Snapshot LanProbeBeacon::Peers() const {
    std::lock_guard guard(lock_);
    return TakeSnapshot();
}

// The caller holds lock_. An empty table gives a shared empty list, not null, because callers read
// null as no change and the owner would never hear that the last peer left.
LanProbeBeacon::Snapshot LanProbeBeacon::TakeSnapshot() const {
    static const Snapshot empty = std::make_shared<const std::vector<DiscoveredEntry>>();
    if (peers_.empty()) return empty;
    // std::map orders its keys by byte, which is the ordinal order.
    auto entries = std::make_shared<std::vector<DiscoveredEntry>>();
    for (const auto& [key, peer] : peers_) entries->push_back(peer.Reply);
    return entries;
}

ProbeTargets LanProbeBeacon::InterfaceTargets() {
    std::set<std::string> seenPrimary, seenSecondary;
    ProbeTargets targets;
    auto add = [](std::vector<IpEndPoint>& list, std::set<std::string>& seen, const IpAddress& address) {
        // Two interfaces on one subnet yield the same addresses; the set keeps each from being
        // probed twice in a pass.
        if (seen.insert(address.ToString()).second) list.emplace_back(address, LanProbeCodec::DiscoveryPort);
    };
    ifaddrs* interfaces = nullptr;
    if (getifaddrs(&interfaces) == 0) {
        for (ifaddrs* entry = interfaces; entry != nullptr; entry = entry->ifa_next) {
            // getifaddrs may list an interface without an address, so the pointer is tested before
            // its family is read.
            if (entry->ifa_addr == nullptr || entry->ifa_addr->sa_family != AF_INET) continue;
            if ((entry->ifa_flags & IFF_UP) == 0 || (entry->ifa_flags & IFF_LOOPBACK) != 0) continue;
            // Compares only the prefix, ignoring case, so docker0 is left out as well.
            const bool excluded = std::any_of(
                std::begin(ExcludedInterfacePrefixes), std::end(ExcludedInterfacePrefixes),
                [&](const char* prefix) { return strncasecmp(entry->ifa_name, prefix, std::strlen(prefix)) == 0; });
            if (excluded) continue;
            const IpAddress address = FromSockaddr(*reinterpret_cast<const sockaddr_in*>(entry->ifa_addr));
            if (address.Bytes()[0] == 127 || !LanProbeCodec::IsPrivateAddress(address)) continue;
            IpAddress mask = *IpAddress::TryParse(DefaultMask);
            if (entry->ifa_netmask != nullptr && entry->ifa_netmask->sa_family == AF_INET)
                mask = FromSockaddr(*reinterpret_cast<const sockaddr_in*>(entry->ifa_netmask));
            add(targets.Primary, seenPrimary, LanProbeCodec::BroadcastAddressOf(address, mask));
            // A failed sweep costs only this interface's hosts; its broadcast address is already
            // listed and the next interfaces still follow.
            try {
                for (const IpAddress& host : LanProbeCodec::SubnetHosts(address, mask, MaxSubnetHosts))
                    add(targets.Secondary, seenSecondary, host);
            } catch (const std::exception& e) {
                LogLan(fmt::format("No subnet sweep for {}: {}", address.ToString(), e.what()));
            }
        }
        freeifaddrs(interfaces);
    } else {
        LogLan(fmt::format("The network interfaces could not be listed: {}", std::strerror(errno)));
    }
    // Added even when the interfaces cannot be listed, so the primary list is never empty.
    add(targets.Primary, seenPrimary, IpAddress::V4({255, 255, 255, 255}));
    return targets;
}

} // namespace Veltor::Platforms
