/*
 * Runs LanProbeBeacon in two ways. The end-to-end tests start it against a Responder, a thread
 * with its own loopback UDP socket, and wait until the beacon's callback has delivered a snapshot.
 * The table tests never start it: they hand replies and raw datagrams straight to the beacon and
 * move its clock by hand, so limits and expiry are checked without sleeping.
 */
#include "Veltor.Platforms.Default/Lan/LanProbeBeacon.h"

#include "Veltor.Game/Network/Discovery/LanProbeCodec.h"
#include "Veltor.Game/Support/Errors.h"

#include "TestSupport/Network/LoopbackUdpSocket.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <condition_variable>
#include <cstring>
#include <mutex>

namespace Veltor::Platforms {
namespace LanProbeBeaconTests {

IpAddress Loopback() { return IpAddress::V4({127, 0, 0, 1}); }

// Collects the snapshots the beacon hands out.
struct PeerLog {
    std::mutex lock;
    std::condition_variable changed;
    std::vector<LanProbeBeacon::Snapshot> snapshots;

    // The returned lambda keeps a pointer to this log, so the log must outlive the beacon; the
    // tests declare it first for that reason.
    LanProbeBeacon::PeerCallback Callback() {
        return [this](LanProbeBeacon&, LanProbeBeacon::Snapshot snapshot) {
            std::lock_guard guard(lock);
            snapshots.push_back(std::move(snapshot));
            changed.notify_all();
        };
    }
    LanProbeBeacon::Snapshot WaitForFirst() {
        std::unique_lock guard(lock);
        // The condition is also tested before the first wait, so a snapshot that arrived earlier
        // is not missed. After five seconds without one the caller gets null instead of hanging.
        changed.wait_for(guard, std::chrono::seconds(5), [&] { return !snapshots.empty(); });
        return snapshots.empty() ? nullptr : snapshots.front();
    }
};

// A probe responder on 127.0.0.1 that answers one probe.
class Responder {
public:
    explicit Responder(std::string message) : message_(std::move(message)) {
        uint16_t port = 0;
        socket_ = Veltor::Testing::OpenLoopbackUdpSocket(port);
        port_ = port;
        // Started last, because AnswerOne reads socket_ as soon as it runs.
        thread_ = std::jthread([this] { AnswerOne(); });
    }
    ~Responder() {
        // The join comes before the close so that AnswerOne never works on a closed descriptor.
        // When no probe arrives this can take the full five seconds of its poll.
        thread_.join();
        ::close(socket_);
    }
    int32_t Port() const { return port_; }
    bool SawProbe() const { return sawProbe_; }

private:
    void AnswerOne() {
        pollfd waiting{socket_, POLLIN, 0};
        if (::poll(&waiting, 1, 5000) <= 0) return;
        uint8_t buffer[512];
        sockaddr_in from{};
        socklen_t length = sizeof(from);
        const ssize_t got = ::recvfrom(socket_, buffer, sizeof(buffer), 0, reinterpret_cast<sockaddr*>(&from), &length);
        const std::vector<uint8_t> probe = LanProbeCodec::BuildProbe();
        // The length is compared first, so a failed receive (-1) or a short datagram gives false
        // without comparing bytes that never arrived.
        sawProbe_ = got == static_cast<ssize_t>(probe.size()) && std::memcmp(buffer, probe.data(), probe.size()) == 0;
        const std::vector<uint8_t> reply = LanProbeCodec::BuildReply(7777, message_);
        ::sendto(socket_, reply.data(), reply.size(), 0, reinterpret_cast<sockaddr*>(&from), length);
    }

    std::string message_;
    int socket_ = -1;
    int32_t port_ = 0;
    bool sawProbe_ = false;
    std::jthread thread_;
};

TEST(LanProbeBeaconTest, ALoopbackResponderIsFoundWithinOnePass) {
    PeerLog log;
    Responder responder("hello");
    const int32_t port = responder.Port();
    LanProbeBeacon beacon(
        log.Callback(),
        [port] {
            return ProbeTargets{{IpEndPoint(Loopback(), port)}, {}};
        },
        {}, Loopback());
    beacon.Start();
    LanProbeBeacon::Snapshot first = log.WaitForFirst();
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(first->size(), 1u);
    // The key joins the sender's address with the port carried inside the reply (7777), not the
    // ephemeral port the responder listens on.
    EXPECT_EQ((*first)[0], DiscoveredEntry("127.0.0.1:7777", "hello"));
    beacon.Stop();
    EXPECT_TRUE(responder.SawProbe());
    beacon.Stop(); // a second stop does nothing
}

class LanProbeTableTest : public testing::Test {
protected:
    // The clock lambda reads now_ through this, so a test moves the beacon's time by changing the
    // field.
    LanProbeTableTest()
        : beacon_(
              log_.Callback(), [] { return ProbeTargets{}; }, [this] { return now_; }, Loopback()) {}

    IpEndPoint At(int32_t a, int32_t port) {
        return IpEndPoint(IpAddress::V4({10, 0, 0, static_cast<uint8_t>(a)}), port);
    }
    std::size_t Count() const { return beacon_.Peers()->size(); }

    // The order of these fields matters: beacon_ uses the log and the clock value, so it is built
    // after them and destroyed before them.
    PeerLog log_;
    int64_t now_ = 1'000'000;
    LanProbeBeacon beacon_;
};

TEST_F(LanProbeTableTest, TheTableHoldsSixtyFourServersAndFourPortsPerAddress) {
    for (int32_t port = 1; port <= 5; ++port) beacon_.OnReply(At(1, port), "x");
    EXPECT_EQ(Count(), 4u);
    for (int32_t a = 2; a <= 80; ++a) beacon_.OnReply(At(a, 100), "x");
    EXPECT_EQ(Count(), 64u);
    // One snapshot per accepted peer; a refused reply publishes nothing.
    EXPECT_EQ(log_.snapshots.size(), 64u);
    // Sorted by key, ordinally.
    const auto snapshot = beacon_.Peers(); // held: the beacon may publish a new one
    const auto& peers = *snapshot;
    EXPECT_TRUE(std::is_sorted(peers.begin(), peers.end(), [](const auto& a, const auto& b) { return a.Key < b.Key; }));
}

TEST_F(LanProbeTableTest, ChangesAreTakenAtMostOncePerSecondAndSilentPeersExpire) {
    beacon_.OnReply(At(1, 5), "one");
    // Exactly 1000 ms after the last change is late enough. Counted from the first reply, "two" is
    // taken at 1000, "three" is dropped at 1500 and taken at 2000, which makes three snapshots.
    now_ += 1000;
    beacon_.OnReply(At(1, 5), "two");
    now_ += 500;
    beacon_.OnReply(At(1, 5), "three"); // too soon after the last change
    EXPECT_EQ((*beacon_.Peers())[0].Info, "two");
    now_ += 500;
    beacon_.OnReply(At(1, 5), "three");
    EXPECT_EQ((*beacon_.Peers())[0].Info, "three");
    EXPECT_EQ(log_.snapshots.size(), 3u);

    now_ += 15000;
    beacon_.ExpirePeers();
    EXPECT_EQ(Count(), 1u); // exactly 15 s is not yet expired
    now_ += 1;
    beacon_.ExpirePeers();
    EXPECT_EQ(Count(), 0u);
    // Expiry publishes too, so listeners learn that the table is now empty.
    EXPECT_TRUE(log_.snapshots.back()->empty());
}

TEST_F(LanProbeTableTest, DatagramsThatAreNoRepliesAreDropped) {
    const std::vector<uint8_t> junk{1, 2, 3};
    beacon_.OnDatagram(junk, Loopback());
    // A probe is a valid message of the same protocol but not a reply, so it must not add a peer.
    beacon_.OnDatagram(LanProbeCodec::BuildProbe(), Loopback());
    EXPECT_EQ(Count(), 0u);
    beacon_.OnDatagram(LanProbeCodec::BuildReply(9, "ok"), Loopback());
    EXPECT_EQ(Count(), 1u);
}

TEST(LanProbeBeaconStopTest, StopFromTheCallbackDoesNotWaitForItself) {
    Responder responder("x");
    const int32_t port = responder.Port();
    std::atomic<bool> stopped{false};
    // The callback calls Stop from inside the beacon's own call. If Stop waited there for the
    // callback to finish, it would never return and stopped would stay false.
    auto beacon = std::make_unique<LanProbeBeacon>(
        [&](LanProbeBeacon& self, LanProbeBeacon::Snapshot) {
            self.Stop();
            stopped = true;
        },
        [port] {
            return ProbeTargets{{IpEndPoint(Loopback(), port)}, {}};
        },
        LanProbeBeacon::Clock{}, Loopback());
    beacon->Start();
    // Polls for at most five seconds, 500 rounds of 10 ms.
    for (int i = 0; i < 500 && !stopped; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(stopped);
    beacon.reset(); // the owner joins
}

TEST(LanProbeBeaconStaticTest, ANullCallbackIsRefused) {
    // The refusal comes from the constructor, before anything is started.
    EXPECT_THROW(LanProbeBeacon(nullptr, [] { return ProbeTargets{}; }), ArgumentNullError);
}

} // namespace LanProbeBeaconTests
} // namespace Veltor::Platforms
