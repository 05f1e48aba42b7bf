/*
 * Pins down the probe and reply format, the endpoint keys, the IPv4 subnet arithmetic and the TXT
 * form of the game info. Replies are built with BuildReply, parsed back and then damaged one
 * property at a time. The codec calls share no state, so the tests can run in any order.
 */
#include "Veltor.Game/Network/Discovery/LanProbeCodec.h"

#include "Veltor.Game/Network/Discovery/DiscoveryCodec.h"
#include "Veltor.Game/Network/Discovery/LanGameInfo.h"
#include "Veltor.Game/Support/Errors.h"

#include <gtest/gtest.h>

namespace Veltor {
namespace LanProbeCodecTests {

// The text must be a valid address, because the result is dereferenced without a check.
IpAddress Address(const char* text) { return *IpAddress::TryParse(text); }

TEST(LanProbeCodecTest, AReplyStartsWithTheProbeAndNamesTheSendersAddressWithItsPort) {
    const std::vector<uint8_t> probe = LanProbeCodec::BuildProbe();
    std::vector<uint8_t> reply = LanProbeCodec::BuildReply(4321, "game one");
    // Has to stop the test on failure, since std::equal below reads as many bytes from the reply
    // as the probe has.
    ASSERT_GT(reply.size(), probe.size());
    EXPECT_TRUE(std::equal(probe.begin(), probe.end(), reply.begin()));
    reply.push_back(0xEE); // trailing bytes are ignored

    IpEndPoint endpoint;
    std::string message;
    ASSERT_TRUE(LanProbeCodec::TryParseReply(reply, Address("127.0.0.1"), endpoint, message));
    // The address comes from the caller's argument and only the port from the datagram.
    EXPECT_EQ(endpoint, IpEndPoint(Address("127.0.0.1"), 4321));
    EXPECT_EQ(message, "game one");
    EXPECT_EQ(LanProbeCodec::KeyOf(endpoint), "127.0.0.1:4321");
}

TEST(LanProbeCodecTest, DamagedRepliesAreRefused) {
    const std::vector<uint8_t> good = LanProbeCodec::BuildReply(80, "abc");
    const std::size_t l = LanProbeCodec::BuildProbe().size();
    std::vector<std::vector<uint8_t>> bad;
    bad.push_back({});
    bad.push_back(LanProbeCodec::BuildProbe());
    bad.emplace_back(good.begin(), good.end() - 1); // text cut short
    auto wrongType = good;
    wrongType[2] ^= 0x20;
    bad.push_back(wrongType);
    auto negative = good;
    // A reply is the probe, four bytes and the text, so with "abc" it has l + 7 bytes. This
    // changes the third of those four bytes and leaves the size alone.
    negative[l + 2] = 0x80;
    bad.push_back(negative);
    auto notUtf8 = good;
    // 0xFF occurs nowhere in valid UTF-8, and the length still matches, so only the text check can
    // refuse this one.
    notUtf8.back() = 0xFF;
    bad.push_back(notUtf8);
    bad.push_back(LanProbeCodec::BuildReply(0, "abc")); // no port to join
    for (const auto& datagram : bad) {
        IpEndPoint endpoint;
        // Filled beforehand to prove that a failed parse clears the output.
        std::string message = "stale";
        EXPECT_FALSE(LanProbeCodec::TryParseReply(datagram, Address("10.0.0.2"), endpoint, message));
        EXPECT_TRUE(message.empty());
    }
}

TEST(LanProbeCodecTest, ProbeKeysAreEndpointTextsAndServiceKeysAreNot) {
    EXPECT_TRUE(LanProbeCodec::IsProbeKey("127.0.0.1:1"));
    EXPECT_TRUE(LanProbeCodec::IsProbeKey("[::1]:65535"));
    for (const char* other : {"YQ.Yg.Yw", "127.0.0.1", "", "1.2.3.4:99999", "host:80", "MTI3.MA.MA"})
        EXPECT_FALSE(LanProbeCodec::IsProbeKey(other)) << other;
}

TEST(LanProbeCodecTest, SubnetHostsListTheSubnetUpToTheLimit) {
    // The mask leaves two host bits: .8 is the network, .11 the broadcast address and .10 the
    // caller itself, so only .9 remains and the limit of 10 is not reached.
    auto hosts = LanProbeCodec::SubnetHosts(Address("192.168.1.10"), Address("255.255.255.252"), 10);
    ASSERT_EQ(hosts.size(), 1u);
    EXPECT_EQ(hosts[0], Address("192.168.1.9"));
}

TEST(LanProbeCodecTest, BroadcastAddressesAndPrivateRanges) {
    EXPECT_EQ(
        LanProbeCodec::BroadcastAddressOf(*IpAddress::TryParse("192.168.5.7"), *IpAddress::TryParse("255.255.252.0")),
        *IpAddress::TryParse("192.168.7.255"));
    EXPECT_THROW(LanProbeCodec::BroadcastAddressOf(*IpAddress::TryParse("::1"), *IpAddress::TryParse("255.0.0.0")),
                 ArgumentError);
    EXPECT_THROW(LanProbeCodec::BroadcastAddressOf(*IpAddress::TryParse("10.0.0.1"), *IpAddress::TryParse("::")),
                 ArgumentError);
    for (const char* yes : {"10.1.2.3", "172.16.0.1", "172.31.255.255", "192.168.0.1"})
        EXPECT_TRUE(LanProbeCodec::IsPrivateAddress(*IpAddress::TryParse(yes))) << yes;
    for (const char* no : {"172.32.0.1", "192.169.0.1", "8.8.8.8", "127.0.0.1", "fd00::1"})
        EXPECT_FALSE(LanProbeCodec::IsPrivateAddress(*IpAddress::TryParse(no))) << no;
}

TEST(LanGameInfoTest, TxtChunksGiveTheInfoTextOrAReason) {
    DiscoveryCodec::KeyedTexts chunks = DiscoveryCodec::EncodeChunks("Game:\n\tName: Test", 64);
    std::map<std::string, std::string> txt;
    for (std::size_t i = 0; i < chunks.Count(); ++i) txt.emplace(chunks.At(i).first, chunks.At(i).second);
    std::string info, reason;
    ASSERT_TRUE(LanGameInfo::TryParseTxt(txt, info, reason)) << reason;
    EXPECT_EQ(info, "Game:\n\tName: Test");
    // Removes the entry with the smallest key; the rest must then fail with a reason, not give a
    // partial text.
    txt.erase(txt.begin());
    EXPECT_FALSE(LanGameInfo::TryParseTxt(txt, info, reason));
    EXPECT_FALSE(reason.empty());
}

} // namespace LanProbeCodecTests
} // namespace Veltor
