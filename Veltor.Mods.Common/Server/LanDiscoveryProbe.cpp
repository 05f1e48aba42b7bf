/*
 * One thread sends a probe to the broadcast addresses each cycle and prunes silent games, while
 * another receives the replies through the same socket and files them. They share the reply list,
 * an immutable snapshot behind a lock: a change builds a new list and swaps the pointer, so
 * readers keep theirs undisturbed. Listeners are told after the lock is released, and only when a
 * game appears, changes its data or expires. The target addresses are settled in the constructor,
 * and a stopped probe cannot be started again.
 */
#include "Veltor.Mods.Common/Server/LanDiscoveryProbe.h"

#include "Veltor.Mods.Common/Helpers/CompactLayoutSwitch.h"

#include "Veltor.Game/Network/Discovery/LanProbeCodec.h"
#include "Veltor.Game/Network/Sockets/UdpBroadcastSocket.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Logging/Logging.h"
#include "Veltor.Game/Support/Threading/MillisecondClock.h"
#include "Veltor.Game/Support/Threading/ThreadName.h"

#include <fmt/format.h>

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <set>

namespace Veltor::Common {

namespace {

constexpr const char* ProbeSendThreadName = "lan probe send";
constexpr const char* ProbeReceiveThreadName = "lan probe recv";
// The longest a receive waits before the loop looks at the stop flag again, and so about how long
// Stop may wait for an idle receive thread.
constexpr int ProbeReceivePollMilliseconds = 100;

IpAddress ProbeAddressOf(const sockaddr* address) {
    std::array<uint8_t, 4> bytes{};
    std::memcpy(bytes.data(), &reinterpret_cast<const sockaddr_in*>(address)->sin_addr.s_addr, 4);
    return IpAddress::V4(bytes);
}

void ProbeLog(std::string_view line) { WriteLogLine(LanDiscoveryProbe::LogChannel, line); }

} // namespace

LanDiscoveryProbe::LanDiscoveryProbe() : LanDiscoveryProbe(Options{}) {}

// A clock from the options is borrowed and must outlive the probe. The reply list starts empty
// rather than null, so the code below dereferences it unchecked.
LanDiscoveryProbe::LanDiscoveryProbe(Options options)
    : clock_(options.Clock ? options.Clock : &MillisecondClock::Steady()),
      socket_(std::make_unique<UdpBroadcastSocket>(options.BindAddress, 0, "LAN probe")),
      replies_(std::make_shared<const std::vector<LanGameReply>>()) {
    // Given endpoints are used as they are, without listing the interfaces.
    if (options.Endpoints) {
        endpoints_ = std::move(*options.Endpoints);
    } else {
        endpoints_ = FindEndpoints(options.Interfaces ? options.Interfaces : InterfaceLister(SystemInterfaces));
    }
}

LanDiscoveryProbe::~LanDiscoveryProbe() { Stop(); }

int32_t LanDiscoveryProbe::LocalPort() const { return socket_->LocalPort(); }

EventHandlerId LanDiscoveryProbe::AddRepliesChanged(RepliesChangedHandler handler) {
    return repliesChanged_.Add(std::move(handler));
}

bool LanDiscoveryProbe::RemoveRepliesChanged(EventHandlerId id) { return repliesChanged_.Remove(id); }

int64_t LanDiscoveryProbe::Now() const { return clock_->NowMilliseconds(); }

void LanDiscoveryProbe::Start() {
    if (started_ || stopped_) return;
    started_ = true;
    // Set before the threads start; a loop that saw false would end at once.
    running_.store(true);
    receiveThread_ = std::jthread([this](std::stop_token stop) {
        SetCurrentThreadName(ProbeReceiveThreadName);
        ReceiveLoop(stop);
    });
    sendThread_ = std::jthread([this](std::stop_token stop) {
        SetCurrentThreadName(ProbeSendThreadName);
        SendLoop(stop);
    });
    std::string addresses;
    for (const IpEndPoint& endpoint : endpoints_.Broadcast) {
        if (!addresses.empty()) addresses += ", ";
        addresses += endpoint.Address().ToString();
    }
    ProbeLog(fmt::format("LAN probe started, broadcasting to {}.", addresses));
}

// The order matters. The flag is cleared before the event is set, so the woken sender sees it and
// leaves its loop. The socket and the event go last, when neither thread can still use them. A
// second call, such as the destructor's after an explicit Stop, returns at once.
void LanDiscoveryProbe::Stop() {
    if (stopped_) return;
    stopped_ = true;
    running_.store(false);
    wakeEvent_.Set();
    if (sendThread_.joinable()) {
        sendThread_.request_stop();
        sendThread_.join();
    }
    if (receiveThread_.joinable()) {
        receiveThread_.request_stop();
        receiveThread_.join();
    }
    socket_->Close();
    wakeEvent_.Dispose();
}

// The returned list is never edited after it is published, so the caller may read it without the
// lock.
LanDiscoveryProbe::ReplyList LanDiscoveryProbe::Replies() const {
    std::lock_guard guard(lock_);
    return replies_;
}

void LanDiscoveryProbe::SendCycle() {
    static const std::vector<uint8_t> probe = LanProbeCodec::BuildProbe();
    int32_t sent = 0;
    std::string lastError;
    // A failing address does not keep the probe from the others; the last error is kept for the
    // warning.
    for (const IpEndPoint& endpoint : endpoints_.Broadcast) {
        std::string error;
        if (socket_->SendTo(probe, endpoint, error))
            ++sent;
        else
            lastError = std::move(error);
    }
    // The single-host scan runs on every HostScanEvery-th cycle. Counting starts at 1, so a value
    // of 5 would mean cycles 5, 10 and so on, not the first. Its results are ignored and do not
    // count as sent, so they cannot hold back the warning below.
    if (CompactLayoutSwitch::InUse()) {
        const int32_t cycle = cycleCounter_.fetch_add(1) + 1;
        if (cycle % HostScanEvery == 0) {
            std::string ignored;
            for (const IpEndPoint& endpoint : endpoints_.Hosts) socket_->SendTo(probe, endpoint, ignored);
        }
    }
    if (sent > 0) return;
    const int64_t now = Now();
    // The first failure is logged at once, as no warning time is set yet; later ones wait until
    // the interval has passed.
    if (lastWarningTime_ && now - *lastWarningTime_ <= WarningIntervalMilliseconds) return;
    lastWarningTime_ = now;
    ProbeLog(lastError.empty() ? std::string("The LAN probe reached no broadcast address.")
                               : fmt::format("The LAN probe reached no broadcast address: {}", lastError));
}

void LanDiscoveryProbe::SendLoop(std::stop_token stop) {
    while (running_.load() && !stop.stop_requested()) {
        try {
            SendCycle();
            // Pruning follows the wait, so replies to the probe just sent can renew their games
            // first. Stop cuts the wait short through the event.
            wakeEvent_.WaitOne(std::chrono::milliseconds(CycleMilliseconds));
            PruneReplies();
        } catch (const std::exception& e) {
            // Only a disposed wake event ends up here once Stop ran.
            if (!running_.load()) break;
            ProbeLog(fmt::format("The LAN probe cycle failed: {}", e.what()));
        }
    }
}

void LanDiscoveryProbe::ReceiveLoop(std::stop_token stop) {
    // Larger than the biggest UDP payload, so no datagram is cut off.
    std::vector<uint8_t> buffer(65536);
    while (running_.load() && !stop.stop_requested()) {
        const UdpBroadcastSocket::Received received = socket_->ReceiveFrom(buffer, ProbeReceivePollMilliseconds);
        if (!received.Ok) {
            // A closed socket ends the loop anyway; a refused probe (an ICMP
            // answer to a host scan) is no news either.
            const int error = received.Error;
            // EAGAIN and EWOULDBLOCK mean just that nothing arrived in time. The loop then goes
            // round and tests the stop flag.
            if (error != 0 && error != EAGAIN && error != EWOULDBLOCK && error != EBADF && error != ECONNREFUSED &&
                error != EINTR)
                ProbeLog(fmt::format("The LAN probe could not receive: {}", std::strerror(error)));
            continue;
        }
        // An exception that left the thread's function would end the process, so a bad reply costs
        // only itself.
        try {
            OnDatagram(std::span<const uint8_t>(buffer.data(), received.Size), received.From.Address());
        } catch (const std::exception& e) {
            ProbeLog(fmt::format("A LAN probe reply failed: {}", e.what()));
        }
    }
}

void LanDiscoveryProbe::OnDatagram(std::span<const uint8_t> datagram, const IpAddress& sender) {
    LanGameReply reply;
    if (!LanProbeCodec::TryParseReply(datagram, sender, reply.Endpoint, reply.Data)) return;
    // The time comes from the probe's own clock on arrival, the same one PruneReplies compares
    // with.
    reply.LastSeen = Now();
    AddReply(std::move(reply));
}

void LanDiscoveryProbe::AddReply(LanGameReply reply) {
    ReplyList changedList;
    // Copied because the reply is moved into the list before the log line needs its endpoint.
    const IpEndPoint endpoint = reply.Endpoint;
    {
        std::lock_guard guard(lock_);
        const auto known = std::find_if(replies_->begin(), replies_->end(),
                                        [&](const LanGameReply& listed) { return listed.Endpoint == endpoint; });
        // A full list turns away unknown endpoints only; listed games can still be renewed.
        if (known == replies_->end() && replies_->size() >= MaxReplies) return;
        // Worked out before the reply is moved and the old list, into which the iterator points,
        // is replaced.
        const bool changed = known == replies_->end() || known->Data != reply.Data;
        auto list = std::make_shared<std::vector<LanGameReply>>();
        list->reserve(replies_->size() + 1);
        for (const LanGameReply& listed : *replies_)
            if (listed.Endpoint != endpoint) list->push_back(listed);
        list->push_back(std::move(reply));
        std::stable_sort(list->begin(), list->end(), [](const LanGameReply& a, const LanGameReply& b) {
            if (a.Data != b.Data) return a.Data < b.Data;
            return a.Endpoint.ToString() < b.Endpoint.ToString();
        });
        // Swapped in even when the data is the same: the new LastSeen must be stored, or a game
        // that keeps answering would expire.
        replies_ = list;
        if (changed) changedList = replies_;
    }
    if (!changedList) return;
    ProbeLog(fmt::format("LAN game answered from {}", endpoint.ToString()));
    // Outside the lock, so a handler can call Replies, which takes it.
    repliesChanged_.Raise(changedList);
}

void LanDiscoveryProbe::PruneReplies() {
    ReplyList kept;
    {
        std::lock_guard guard(lock_);
        const int64_t cutoff = Now() - ReplyExpiryMilliseconds;
        auto list = std::make_shared<std::vector<LanGameReply>>();
        for (const LanGameReply& listed : *replies_)
            if (listed.LastSeen >= cutoff) list->push_back(listed);
        // The new list is a filtered copy, so an equal size means nothing expired and listeners
        // need not hear of it. A reply seen exactly at the cutoff stays.
        if (list->size() == replies_->size()) return;
        replies_ = list;
        kept = replies_;
    }
    repliesChanged_.Raise(kept);
}

LanProbeEndpoints LanDiscoveryProbe::FindEndpoints(const InterfaceLister& interfaces) {
    std::vector<IpAddress> broadcasts;
    std::vector<IpAddress> hosts;
    std::set<std::string> seenBroadcasts;
    std::set<std::string> seenHosts;
    // Two interfaces on one network give the same addresses; the set drops repeats while the
    // vector keeps the order found.
    auto add = [](std::vector<IpAddress>& list, std::set<std::string>& seen, const IpAddress& address) {
        if (seen.insert(address.ToString()).second) list.push_back(address);
    };
    static const IpAddress hostMask = IpAddress::V4({255, 255, 255, 0});
    try {
        for (const LanInterfaceAddress& entry : interfaces()) {
            if (!entry.Up || entry.Loopback) continue;
            // The first byte is tested as well, for a loopback address on an interface not flagged
            // as one.
            if (!entry.Address.IsV4() || entry.Address.Bytes()[0] == 127) continue;
            if (entry.Mask)
                add(broadcasts, seenBroadcasts, LanProbeCodec::BroadcastAddressOf(entry.Address, *entry.Mask));
            if (LanProbeCodec::IsPrivateAddress(entry.Address))
                for (const IpAddress& host : LanProbeCodec::SubnetHosts(entry.Address, hostMask, 254))
                    add(hosts, seenHosts, host);
        }
    } catch (const std::exception& e) {
        ProbeLog(fmt::format("The network interfaces could not be listed: {}", e.what()));
    }
    // Added outside the try block, so that a target remains even when the interfaces could not be
    // listed.
    add(broadcasts, seenBroadcasts, IpAddress::V4({255, 255, 255, 255}));
    LanProbeEndpoints endpoints;
    for (const IpAddress& address : broadcasts) endpoints.Broadcast.emplace_back(address, LanProbeCodec::DiscoveryPort);
    for (const IpAddress& address : hosts) endpoints.Hosts.emplace_back(address, LanProbeCodec::DiscoveryPort);
    return endpoints;
}

std::vector<LanInterfaceAddress> LanDiscoveryProbe::SystemInterfaces() {
    ifaddrs* interfaces = nullptr;
    if (getifaddrs(&interfaces) != 0)
        throw InvalidOperationError(fmt::format("getifaddrs failed: {}", std::strerror(errno)));
    std::vector<LanInterfaceAddress> addresses;
    for (ifaddrs* entry = interfaces; entry != nullptr; entry = entry->ifa_next) {
        // An interface may have no address at all, so null is tested before the family.
        if (entry->ifa_addr == nullptr || entry->ifa_addr->sa_family != AF_INET) continue;
        LanInterfaceAddress address;
        address.Name = entry->ifa_name != nullptr ? entry->ifa_name : "";
        // Both flags are needed: IFF_UP says the interface is enabled, IFF_RUNNING that it is
        // operational.
        address.Up = (entry->ifa_flags & IFF_UP) != 0 && (entry->ifa_flags & IFF_RUNNING) != 0;
        address.Loopback = (entry->ifa_flags & IFF_LOOPBACK) != 0;
        address.Address = ProbeAddressOf(entry->ifa_addr);
        // Without an IPv4 mask the field stays unset, and FindEndpoints derives no broadcast
        // address from the entry, though a private address still adds its hosts.
        if (entry->ifa_netmask != nullptr && entry->ifa_netmask->sa_family == AF_INET)
            address.Mask = ProbeAddressOf(entry->ifa_netmask);
        addresses.push_back(std::move(address));
    }
    // The list belongs to the caller of getifaddrs; the loop has copied what it needs from it by
    // now.
    freeifaddrs(interfaces);
    return addresses;
}

} // namespace Veltor::Common
