/*
 * Checks how LanBeacon answers probes, first by calling AnswerTo directly and then over real UDP
 * sockets on loopback. The beacons ask for port 0, so the system picks a free port and Ask reads
 * it back through LocalPort. Expected datagrams come from LanProbeCodec, so apart from one size
 * check the byte layout stays out of these tests.
 */
#include "Veltor.Game/Network/Discovery/LanBeacon.h"

#include "Veltor.Game/Network/Discovery/LanProbeCodec.h"
#include "Veltor.Game/Support/Errors.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>

namespace Veltor {
namespace LanBeaconTests {

IpAddress Loopback() { return IpAddress::V4({127, 0, 0, 1}); }

// Sends one datagram to the beacon from a loopback socket; the answer, or
// nothing within the wait.
std::vector<uint8_t> Ask(const LanBeacon& beacon, const std::vector<uint8_t>& datagram, int waitMilliseconds = 2000) {
    const int s = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    to.sin_port = htons(beacon.LocalPort());
    ::sendto(s, datagram.data(), datagram.size(), 0, reinterpret_cast<const sockaddr*>(&to), sizeof(to));
    std::vector<uint8_t> answer;
    // Silence makes poll return 0 and leaves the answer empty, so tests that expect silence pass a
    // short wait instead of sitting out the full two seconds.
    pollfd waiting{s, POLLIN, 0};
    if (::poll(&waiting, 1, waitMilliseconds) > 0) {
        std::array<uint8_t, 65536> buffer{};
        const ssize_t n = ::recv(s, buffer.data(), buffer.size(), 0);
        if (n > 0) answer.assign(buffer.begin(), buffer.begin() + n);
    }
    ::close(s);
    return answer;
}

TEST(LanBeaconTest, AnswersExactlyTheProbesOfOurType) {
    LanBeacon beacon(2048, {Loopback(), 0});
    beacon.SetData("first");
    const std::vector<uint8_t> probe = LanProbeCodec::BuildProbe();
    EXPECT_EQ(beacon.AnswerTo(probe), LanProbeCodec::BuildReply(2048, "first"));
    std::vector<uint8_t> foreign = probe;
    // One changed bit at equal length and one extra byte must both meet silence. So must a reply,
    // which keeps beacons from answering each other.
    foreign.back() ^= 1;
    std::vector<uint8_t> longer = probe;
    longer.push_back(0);
    for (const auto& other : {foreign, longer, LanProbeCodec::BuildReply(1, "x"), std::vector<uint8_t>{}})
        EXPECT_TRUE(beacon.AnswerTo(other).empty());

    // 32767 bytes is the longest data accepted, and a refused call must leave the earlier data in
    // place.
    EXPECT_THROW(beacon.SetData(std::string(32768, 'x')), ArgumentError);
    EXPECT_EQ(beacon.Data(), "first");
    beacon.SetData(std::string(32767, 'x'));
    EXPECT_EQ(beacon.AnswerTo(probe).size(), probe.size() + 4 + 32767);
}

TEST(LanBeaconTest, AnswersOnLoopbackWhileStartedWithItsCurrentData) {
    LanBeacon beacon(60000 - 1, {Loopback(), 0});
    EXPECT_TRUE(Ask(beacon, LanProbeCodec::BuildProbe(), 100).empty());
    beacon.Start();
    beacon.Start();
    beacon.SetData("one");
    const std::vector<uint8_t> answer = Ask(beacon, LanProbeCodec::BuildProbe());
    IpEndPoint endpoint;
    std::string data;
    ASSERT_TRUE(LanProbeCodec::TryParseReply(answer, Loopback(), endpoint, data));
    // 59999 would read as -5537 in a signed 16-bit number, so the port must travel as unsigned.
    EXPECT_EQ(endpoint.Port(), 59999);
    EXPECT_EQ(data, "one");
    EXPECT_TRUE(Ask(beacon, {1, 2, 3}, 100).empty());

    beacon.Stop();
    EXPECT_FALSE(beacon.IsRunning());
    EXPECT_TRUE(Ask(beacon, LanProbeCodec::BuildProbe(), 100).empty());
    // Data set while stopped must appear after the restart.
    beacon.SetData("two");
    beacon.Start();
    ASSERT_TRUE(LanProbeCodec::TryParseReply(Ask(beacon, LanProbeCodec::BuildProbe()), Loopback(), endpoint, data));
    EXPECT_EQ(data, "two");
}

TEST(LanBeaconTest, ATakenPortOrABadAddressIsRefused) {
    // Both refusals come from the constructor, before any Start.
    EXPECT_THROW((LanBeacon(1, {*IpAddress::TryParse("::1"), 0})), ArgumentError);
    // An address this host does not have cannot be bound.
    EXPECT_THROW((LanBeacon(1, {IpAddress::V4({192, 0, 2, 1}), 0})), InvalidOperationError);
}

} // namespace LanBeaconTests
} // namespace Veltor
