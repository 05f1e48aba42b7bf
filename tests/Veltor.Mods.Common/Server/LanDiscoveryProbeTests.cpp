/*
 * Checks how a client finds games on the local network: which addresses it probes, which replies
 * it accepts, and how the list of answers is kept. Most tests feed datagrams or send cycles to the
 * probe by hand, so that only the manual clock decides what is old. Changes of the list arrive
 * through a callback that the fixture records under a lock, and a probe that was started raises
 * them from its own work. One test runs the probe against a real beacon on loopback.
 */
#include "Veltor.Mods.Common/Server/LanDiscoveryProbe.h"

#include "Veltor.Mods.Common/Helpers/CompactLayoutSwitch.h"

#include "TestSupport/CapturedLog.h"
#include "Veltor.Game/Network/Discovery/LanBeacon.h"
#include "Veltor.Game/Network/Discovery/LanProbeCodec.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Threading/MillisecondClock.h"

#include "TestSupport/Network/LoopbackUdpSocket.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace Veltor::Common {
namespace LanDiscoveryProbeTests {

// Unwraps the result without checking it, so pass only text that is a valid address.
IpAddress Address(const char* text) { return *IpAddress::TryParse(text); }
IpAddress Loopback() { return IpAddress::V4({127, 0, 0, 1}); }

// An entry without a mask is a case of its own: it has no network broadcast address to derive.
LanInterfaceAddress Interface(const char* address, std::optional<const char*> mask, bool up = true,
                              bool loopback = false) {
    LanInterfaceAddress entry;
    entry.Name = "eth0";
    entry.Up = up;
    entry.Loopback = loopback;
    entry.Address = Address(address);
    if (mask) entry.Mask = Address(*mask);
    return entry;
}

std::vector<std::string> Texts(const std::vector<IpEndPoint>& endpoints) {
    std::vector<std::string> texts;
    for (const IpEndPoint& endpoint : endpoints) texts.push_back(endpoint.ToString());
    return texts;
}

std::vector<uint8_t> Reply(uint16_t port, std::string_view data) { return LanProbeCodec::BuildReply(port, data); }

// A UDP socket on 127.0.0.1 that counts what arrives.
class Listener {
public:
    // The socket's port ends up in port_, and Endpoint hands it to the probe as a target.
    Listener() { socket_ = Veltor::Testing::OpenLoopbackUdpSocket(port_); }
    ~Listener() { ::close(socket_); }
    IpEndPoint Endpoint() const { return IpEndPoint(Loopback(), port_); }
    // The datagrams that arrive within the wait.
    int32_t Drain(int waitMilliseconds = 200) {
        int32_t count = 0;
        std::array<uint8_t, 512> buffer{};
        pollfd waiting{socket_, POLLIN, 0};
        // The wait starts anew after each datagram, so this returns once the socket has been quiet
        // for that long. Where nothing is expected the tests pass a shorter wait.
        while (::poll(&waiting, 1, waitMilliseconds) > 0) {
            // Does not block if the datagram poll announced is gone by now. An empty datagram has
            // length 0 and still counts.
            if (::recv(socket_, buffer.data(), buffer.size(), MSG_DONTWAIT) >= 0) ++count;
        }
        return count;
    }

private:
    int socket_ = -1;
    uint16_t port_ = 0;
};

struct CompactOn final : CompactLayoutSwitch {
    bool CompactLayoutInUse() const override { return true; }
};

// A probe on loopback with hand-made endpoints and a manual clock; the
// changes it raises are recorded.
class LanDiscoveryProbeTest : public ::testing::Test {
protected:
    // The installed switch is shared by the tests of the process and points to an object local to
    // one of them, so it must not stay installed.
    void TearDown() override { CompactLayoutSwitch::Install(nullptr); }

    std::unique_ptr<LanDiscoveryProbe> MakeProbe(LanProbeEndpoints endpoints = {}) {
        LanDiscoveryProbe::Options options;
        options.Endpoints = std::move(endpoints);
        options.BindAddress = Loopback();
        // The probe keeps using the fixture's clock, and its callback uses the fixture's list, so
        // a probe must not outlive the test it was made in.
        options.Clock = &clock;
        auto probe = std::make_unique<LanDiscoveryProbe>(std::move(options));
        probe->AddRepliesChanged([this](const LanDiscoveryProbe::ReplyList& list) {
            // After Start the callback can come from another thread than the test's.
            std::lock_guard guard(lock);
            changes.push_back(list);
            changed.notify_all();
        });
        return probe;
    }
    std::size_t ChangeCount() {
        std::lock_guard guard(lock);
        return changes.size();
    }
    LanDiscoveryProbe::ReplyList WaitForChange() {
        std::unique_lock guard(lock);
        // The condition also covers a change that came before the wait began. After five seconds
        // the wait gives up and the result is null, so a missing answer fails the test instead of
        // hanging it.
        changed.wait_for(guard, std::chrono::seconds(5), [&] { return !changes.empty(); });
        return changes.empty() ? nullptr : changes.back();
    }

    Veltor::Testing::CapturedLog log;
    // Starts at a round number that the expected LastSeen values build on.
    ManualMillisecondClock clock{100000};
    std::mutex lock;
    std::condition_variable changed;
    std::vector<LanDiscoveryProbe::ReplyList> changes;
};

TEST_F(LanDiscoveryProbeTest, EndpointsComeFromTheUsableInterfaces) {
    // Nothing usable: still the limited broadcast.
    LanProbeEndpoints none = LanDiscoveryProbe::FindEndpoints([] {
        // One interface is down, one is marked as loopback, and one has a loopback address without
        // being marked.
        return std::vector{Interface("192.168.1.5", "255.255.255.0", false),
                           Interface("127.0.0.1", "255.0.0.0", true, true), Interface("127.0.0.2", std::nullopt)};
    });
    EXPECT_EQ(Texts(none.Broadcast), std::vector<std::string>{"255.255.255.255:35891"});
    EXPECT_TRUE(none.Hosts.empty());

    // Two private addresses of one /24, one of them listed twice, and a
    // public one whose network is broadcast but never scanned.
    LanProbeEndpoints two = LanDiscoveryProbe::FindEndpoints([] {
        return std::vector{Interface("192.168.1.5", "255.255.255.0"), Interface("192.168.1.9", "255.255.255.0"),
                           Interface("192.168.1.9", "255.255.255.0"), Interface("8.8.4.4", "255.255.0.0"),
                           Interface("10.0.0.7", std::nullopt)};
    });
    EXPECT_EQ(Texts(two.Broadcast),
              (std::vector<std::string>{"192.168.1.255:35891", "8.8.255.255:35891", "255.255.255.255:35891"}));
    const std::vector<std::string> hosts = Texts(two.Hosts);
    auto has = [&](const char* text) { return std::find(hosts.begin(), hosts.end(), text) != hosts.end(); };
    // 192.168.1.1-254 (each skipping only itself, together all of them) and
    // 10.0.0.1-254 but 7.
    EXPECT_EQ(hosts.size(), 254u + 253u);
    EXPECT_TRUE(has("192.168.1.5:35891"));
    EXPECT_TRUE(has("192.168.1.9:35891"));
    EXPECT_FALSE(has("10.0.0.7:35891"));
    EXPECT_FALSE(has("192.168.1.255:35891"));
    EXPECT_FALSE(has("8.8.4.5:35891"));
}

TEST_F(LanDiscoveryProbeTest, AFailingInterfaceListKeepsTheLimitedBroadcastAndLogsOnce) {
    LanProbeEndpoints endpoints =
        LanDiscoveryProbe::FindEndpoints([]() -> std::vector<LanInterfaceAddress> { throw IoError("no netlink"); });
    EXPECT_EQ(Texts(endpoints.Broadcast), std::vector<std::string>{"255.255.255.255:35891"});
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].find("no netlink"), std::string::npos);
}

TEST_F(LanDiscoveryProbeTest, OnlyWholeRepliesOfOurTypeReachTheList) {
    auto probe = MakeProbe();
    const IpAddress sender = Address("192.168.1.20");
    std::vector<uint8_t> foreign = Reply(5000, "x");
    foreign[2] ^= 0x20; // another beacon type of the same length
    std::vector<uint8_t> pastTheEnd = Reply(5000, "abc");
    // The reply still announces three bytes of data but carries two.
    pastTheEnd.pop_back();
    std::vector<uint8_t> negative = Reply(5000, "");
    const std::size_t lengthAt = LanProbeCodec::BuildProbe().size() + 2;
    negative[lengthAt] = 0x80;
    // An empty datagram and a plain probe are part of the list too: the latter is what other
    // searching clients send. Such traffic is dropped without a log line.
    for (const auto& bad : {foreign, pastTheEnd, negative, std::vector<uint8_t>{}, LanProbeCodec::BuildProbe()})
        probe->OnDatagram(bad, sender);
    EXPECT_TRUE(probe->Replies()->empty());
    EXPECT_EQ(ChangeCount(), 0u);
    EXPECT_TRUE(log.Lines().empty());

    std::vector<uint8_t> trailing = Reply(5000, "game");
    // Extra bytes behind the announced data are ignored and do not make the reply invalid.
    trailing.push_back(0xFF);
    probe->OnDatagram(trailing, sender);
    ASSERT_EQ(probe->Replies()->size(), 1u);
    // The address is the sender's, the port is the one written in the reply.
    EXPECT_EQ(probe->Replies()->front().Endpoint.ToString(), "192.168.1.20:5000");
    EXPECT_EQ(probe->Replies()->front().Data, "game");
    EXPECT_EQ(probe->Replies()->front().LastSeen, 100000);
}

TEST_F(LanDiscoveryProbeTest, RepeatsRefreshAndNewDataReplacesTheEntry) {
    auto probe = MakeProbe();
    const IpAddress host = Address("10.0.0.2");
    probe->OnDatagram(Reply(4000, "b"), host);
    clock.Advance(1000);
    // The same data again only moves LastSeen on to 101000. The list looks the same to its
    // readers, so no change is raised.
    probe->OnDatagram(Reply(4000, "b"), host);
    EXPECT_EQ(ChangeCount(), 1u);
    EXPECT_EQ(probe->Replies()->front().LastSeen, 101000);
    // The endpoint identifies the entry: new data replaces the old text instead of adding a second
    // entry.
    probe->OnDatagram(Reply(4000, "a"), host);
    ASSERT_EQ(ChangeCount(), 2u);
    ASSERT_EQ(probe->Replies()->size(), 1u);
    EXPECT_EQ(probe->Replies()->front().Data, "a");

    // Another port of the same address is another entry; the list is sorted
    // by data, then by endpoint text.
    probe->OnDatagram(Reply(3000, "a"), host);
    probe->OnDatagram(Reply(9, "0"), Address("10.0.0.3"));
    std::vector<std::string> order;
    for (const LanGameReply& reply : *probe->Replies()) order.push_back(reply.Endpoint.ToString());
    // "0" sorts before "a", and the two entries with "a" are ordered by their endpoints.
    EXPECT_EQ(order, (std::vector<std::string>{"10.0.0.3:9", "10.0.0.2:3000", "10.0.0.2:4000"}));
    // Every change handed out a list of its own.
    EXPECT_EQ(changes[1]->size(), 1u);
}

TEST_F(LanDiscoveryProbeTest, PruningDropsOnlyAnswersOlderThanFiveSeconds) {
    auto probe = MakeProbe();
    probe->OnDatagram(Reply(1, "old"), Address("10.0.0.2"));
    clock.Advance(1);
    probe->OnDatagram(Reply(1, "new"), Address("10.0.0.3"));
    // Forgets the changes raised by the two replies, so that only those of pruning are counted.
    changes.clear();
    clock.Advance(LanDiscoveryProbe::ReplyExpiryMilliseconds - 1);
    probe->PruneReplies(); // the first is exactly 5 s old
    EXPECT_EQ(probe->Replies()->size(), 2u);
    EXPECT_EQ(ChangeCount(), 0u);
    // The first answer is now 5001 ms old and goes. The second is exactly 5000 ms old and stays,
    // as the first one did before.
    clock.Advance(1);
    probe->PruneReplies();
    ASSERT_EQ(ChangeCount(), 1u);
    ASSERT_EQ(changes[0]->size(), 1u);
    EXPECT_EQ(changes[0]->front().Data, "new");
}

TEST_F(LanDiscoveryProbeTest, TheListIsCappedAndKnownEndpointsStillUpdate) {
    auto probe = MakeProbe();
    // Five more endpoints than the list takes: the surplus is left out and no older entry is
    // pushed out for it.
    for (uint16_t port = 1; port <= LanDiscoveryProbe::MaxReplies + 5; ++port)
        probe->OnDatagram(Reply(port, "g"), Address("10.0.0.2"));
    EXPECT_EQ(probe->Replies()->size(), LanDiscoveryProbe::MaxReplies);
    probe->OnDatagram(Reply(1, "changed"), Address("10.0.0.2"));
    EXPECT_EQ(probe->Replies()->size(), LanDiscoveryProbe::MaxReplies);
    // "changed" sorts before "g", so the updated entry has moved to the front.
    EXPECT_EQ(probe->Replies()->front().Data, "changed"); // sorted by data
}

TEST_F(LanDiscoveryProbeTest, HostsAreScannedEveryFifthCountedCycleOnlyWithTheCompactLayout) {
    // Two sockets keep the kinds of target apart, so each can be counted on its own.
    Listener broadcast;
    Listener hosts;
    auto probe = MakeProbe({{broadcast.Endpoint()}, {hosts.Endpoint()}});
    for (int i = 0; i < 5; ++i) probe->SendCycle();
    // Cycles without the compact layout do not count, so switching it on later starts from zero
    // and not from five.
    EXPECT_EQ(probe->CycleCounter(), 0);
    EXPECT_EQ(broadcast.Drain(), 5);
    EXPECT_EQ(hosts.Drain(50), 0);

    CompactOn on;
    CompactLayoutSwitch::Install(&on);
    for (int i = 0; i < 4; ++i) probe->SendCycle();
    EXPECT_EQ(hosts.Drain(50), 0);
    // The fifth counted cycle, and the first to reach the hosts.
    probe->SendCycle();
    EXPECT_EQ(probe->CycleCounter(), 5);
    EXPECT_EQ(hosts.Drain(), 1);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(LanDiscoveryProbeTest, AFailedCycleWarnsAtMostOncePerThirtySeconds) {
    // An IPv6 endpoint cannot be reached from the IPv4 socket.
    auto probe = MakeProbe({{IpEndPoint(Address("::1"), 35891)}, {}});
    probe->SendCycle();
    // Exactly the interval after the first warning is still too early, so the second failure stays
    // silent. One millisecond later the third is logged.
    clock.Advance(LanDiscoveryProbe::WarningIntervalMilliseconds);
    probe->SendCycle();
    EXPECT_EQ(log.Lines().size(), 1u);
    clock.Advance(1);
    probe->SendCycle();
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_NE(log.Lines()[1].find("::1"), std::string::npos);
}

TEST_F(LanDiscoveryProbeTest, ABeaconOnLoopbackIsFoundAndStopEndsEverything) {
    LanBeacon beacon(4321, {Loopback(), 0});
    beacon.SetData("lan text");
    beacon.Start();
    // The beacon was given port 0, so its real port is known only after Start.
    auto probe = MakeProbe({{IpEndPoint(Loopback(), beacon.LocalPort())}, {}});
    probe->Start();
    // Calling Start or Stop a second time must change nothing.
    probe->Start();
    LanDiscoveryProbe::ReplyList list = WaitForChange();
    ASSERT_TRUE(list);
    ASSERT_EQ(list->size(), 1u);
    // Port 4321 comes from the beacon's reply and differs from the port the probe was sent to: it
    // is where the game is reached.
    EXPECT_EQ(list->front().Endpoint.ToString(), "127.0.0.1:4321");
    EXPECT_EQ(list->front().Data, "lan text");
    probe->Stop();
    probe->Stop();
    // The answer may be pruned once on the way out, never later.
    const std::size_t afterStop = ChangeCount();
    // Far past the expiry of the answer, so a probe that was still at work would prune it and
    // raise another change.
    clock.Advance(60000);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(ChangeCount(), afterStop);
}

TEST(LanDiscoveryProbeStaticTest, ABindAddressMustBeIpv4) {
    LanDiscoveryProbe::Options options;
    options.BindAddress = Address("::1");
    // With the endpoints given, the bind address is the only thing left to refuse.
    options.Endpoints = LanProbeEndpoints{};
    EXPECT_THROW(LanDiscoveryProbe probe(std::move(options)), ArgumentError);
}

} // namespace LanDiscoveryProbeTests
} // namespace Veltor::Common
