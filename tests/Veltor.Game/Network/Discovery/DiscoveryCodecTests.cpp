/*
 * Checks the discovery codec through its static functions: announcement packets, direct links,
 * subnet host lists, and texts split into keyed chunks. Most groups of tests take a valid round
 * trip first and then feed in damaged or borderline input, where a parser has to return false and
 * a builder has to throw. Output variables usually start with leftover values, so the tests also
 * prove that a failed parse resets them. The chunk tests get their input from two helpers that
 * produce the same text on each run, which makes the exact chunk limits testable.
 */
#include "Veltor.Game/Network/Discovery/DiscoveryCodec.h"

#include "Veltor.Game/Support/Crypto/Base64.h"
#include "Veltor.Game/Support/Errors.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Veltor {
namespace DiscoveryCodecTests {

// Dereferences the parse result unchecked, so the text must be a valid IPv4 or IPv6 literal; an
// empty optional here would be undefined behaviour, not a test failure.
IpAddress Address(std::string_view text) { return *IpAddress::TryParse(text); }

} // namespace DiscoveryCodecTests

// gtest finds PrintTo by argument-dependent lookup, which would not search the nested test
// namespace. That is why the namespace is closed before this function and reopened after it.
void PrintTo(const IpAddress& address, std::ostream* out) { *out << address.ToString(); }

namespace DiscoveryCodecTests {

const std::string GamePayload = "Game:\n    Name: Test\n    Address: 0.0.0.0:4500\n";

// The six bytes after the magic are two for the port, two for the payload length and two for "ab".
// Port 0x1234 has two different bytes, so a swapped byte order would show.
TEST(DiscoveryCodec, AnnouncementRoundTripsWithBigEndianFields) {
    std::vector<uint8_t> packet = DiscoveryCodec::BuildAnnouncement(0x1234, "ab");
    const std::vector<uint8_t> magic = DiscoveryCodec::MagicHeader();
    ASSERT_EQ(packet.size(), magic.size() + 6);
    // The magic has the form of an encoded text itself: a two-byte big-endian length, then the
    // characters.
    EXPECT_EQ(magic[0], 0);
    EXPECT_EQ(magic[1], DiscoveryCodec::MagicText.size());
    EXPECT_EQ(packet[magic.size()], 0x12);
    EXPECT_EQ(packet[magic.size() + 1], 0x34);
    EXPECT_EQ(packet[magic.size() + 2], 0);
    EXPECT_EQ(packet[magic.size() + 3], 2);

    uint16_t port = 0;
    std::string payload;
    ASSERT_TRUE(DiscoveryCodec::TryParseAnnouncement(packet, port, payload));
    EXPECT_EQ(port, 0x1234);
    EXPECT_EQ(payload, "ab");

    EXPECT_THROW(DiscoveryCodec::BuildAnnouncement(0, "x"), ArgumentOutOfRangeError);
    // The length must fit a signed 16-bit number: 32767 bytes pass and give 32769 with the two
    // length bytes, while 32768 would set the sign bit.
    EXPECT_THROW(DiscoveryCodec::EncodeText(std::string(32768, 'x')), ArgumentError);
    EXPECT_EQ(DiscoveryCodec::EncodeText(std::string(32767, 'x')).size(), 32769u);
}

TEST(DiscoveryCodec, MalformedAnnouncementsAreRejected) {
    const std::vector<uint8_t> good = DiscoveryCodec::BuildAnnouncement(4500, "abc");
    const std::size_t magic = DiscoveryCodec::MagicHeader().size();
    std::vector<std::vector<uint8_t>> cases;
    cases.push_back({});
    // Three bytes after the magic hold the port and only half of the length field.
    cases.push_back(std::vector<uint8_t>(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(magic + 3)));
    std::vector<uint8_t> longer = good;
    longer.push_back('d'); // one byte more than the length field says
    cases.push_back(longer);
    // The length field still says 3 while two payload bytes remain.
    cases.push_back(std::vector<uint8_t>(good.begin(), good.end() - 1));
    std::vector<uint8_t> wrongMagic = good;
    // Index 2 is the first character after the two length bytes of the magic, so the length stays
    // right and only the text differs.
    wrongMagic[2] ^= 0x20;
    cases.push_back(wrongMagic);
    std::vector<uint8_t> portZero = good;
    // Both bytes have to be cleared, because 4500 is 0x1194 and either byte alone would leave a
    // nonzero port.
    portZero[magic] = portZero[magic + 1] = 0;
    cases.push_back(portZero);
    std::vector<uint8_t> negative = good; // 0x8003 reads as a negative length
    negative[magic + 2] = 0x80;
    cases.push_back(negative);
    std::vector<uint8_t> badUtf8 = good;
    // 0xFF never occurs in UTF-8. The length still matches, so only the check of the text can
    // refuse this packet.
    badUtf8.back() = 0xFF;
    cases.push_back(badUtf8);

    for (std::size_t i = 0; i < cases.size(); ++i) {
        uint16_t port = 7;
        std::string payload = "left";
        EXPECT_FALSE(DiscoveryCodec::TryParseAnnouncement(cases[i], port, payload)) << i;
        EXPECT_EQ(port, 0) << i;
        EXPECT_EQ(payload, "") << i;
    }
}

TEST(DiscoveryCodec, AnnouncedGameIsTheSenderWithThePayloadsPort) {
    // The packet's own port is 1 and the payload's is 4500, so the expected end point shows which
    // of the two is used.
    const std::vector<uint8_t> packet = DiscoveryCodec::BuildAnnouncement(1, GamePayload);
    IpEndPoint game;
    std::string payload;
    ASSERT_TRUE(DiscoveryCodec::TryReadAnnouncedGame(packet, Address("127.0.0.1"), game, payload));
    EXPECT_EQ(game, IpEndPoint(Address("127.0.0.1"), 4500));
    EXPECT_EQ(payload, GamePayload);
    // Without a sender address there is no end point to report, even though the packet itself is
    // well formed.
    EXPECT_FALSE(DiscoveryCodec::TryReadAnnouncedGame(packet, std::nullopt, game, payload));
    EXPECT_FALSE(DiscoveryCodec::TryReadAnnouncedGame(DiscoveryCodec::BuildAnnouncement(1, "Other: x"),
                                                      Address("127.0.0.1"), game, payload));
}

TEST(DiscoveryCodec, AnnouncedPortComesFromTheFirstGameEntry) {
    // Port is the value expected after the call, also on failure, where the initial -1 must have
    // become 0.
    struct Case {
        std::string Payload;
        bool Found;
        int32_t Port;
    };
    // The port is what follows the last colon, with spaces around it ignored: "[::1]:65535" gives
    // 65535 and "x: 7 " gives 7. The host part may be any text, but a value without a colon, such
    // as "4500", has no port. Accepted ports run from 1 to 65535.
    const Case cases[] = {
        {GamePayload, true, 4500},
        {"Game:\n    Address: [::1]:65535\nGame:\n    Address: x:1\n", true, 65535},
        {"Game:\n    Address: x: 7 \n", true, 7},
        {"Game:\n    Name: x\nGame:\n    Address: x:9\n", false, 0}, // only the first entry counts
        {"Game:\n    Address: x:0\n", false, 0},
        {"Game:\n    Address: x:65536\n", false, 0},
        {"Game:\n    Address: x:\n", false, 0},
        {"Game:\n    Address: 4500\n", false, 0},
        {"Game:\n    Address:\n", false, 0},
        {"Games:\n    Address: x:1\n", false, 0},
        {"Game:\n            Address: x:1\n", false, 0}, // not data-tree text
        {"", false, 0},
    };
    for (const Case& c : cases) {
        int32_t port = -1;
        EXPECT_EQ(DiscoveryCodec::TryGetAnnouncedPort(c.Payload, port), c.Found) << c.Payload;
        EXPECT_EQ(port, c.Port) << c.Payload;
    }
}

TEST(DiscoveryCodec, DirectLinksCarryIpv4AndIpv6EndPoints) {
    for (const IpEndPoint& endpoint : {IpEndPoint(Address("127.0.0.1"), 4500), IpEndPoint(Address("::1"), 1),
                                       IpEndPoint(Address("fe80::1:2"), 65535)}) {
        const std::string link = DiscoveryCodec::MakeDirectLink(endpoint);
        EXPECT_TRUE(DiscoveryCodec::IsDirectLink(link));
        // The search starts behind the prefix, because the ban on padding, '+' and '/' concerns
        // the encoded part only.
        EXPECT_EQ(link.find_first_of("=+/", DiscoveryCodec::DirectLinkPrefix.size()), std::string::npos) << link;
        IpEndPoint parsed;
        ASSERT_TRUE(DiscoveryCodec::TryParseDirectLink(link, parsed)) << link;
        EXPECT_EQ(parsed, endpoint);
    }
    EXPECT_THROW(DiscoveryCodec::MakeDirectLink(IpEndPoint(Address("127.0.0.1"), 0)), ArgumentOutOfRangeError);
}

TEST(DiscoveryCodec, BadDirectLinksDoNotParse) {
    // Encodes any text as a link body without the checks of MakeDirectLink, which would refuse
    // port 0, for example. Padding is stripped so that it is not the reason for a rejection.
    const auto link = [](std::string_view text) {
        std::string encoded =
            Base64Encode(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
        while (!encoded.empty() && encoded.back() == '=') encoded.pop_back();
        return std::string(DiscoveryCodec::DirectLinkPrefix) + encoded;
    };
    const std::string prefix(DiscoveryCodec::DirectLinkPrefix);
    // Five base64 characters cannot be valid, since the fifth carries only 6 bits and a byte needs
    // 8. The uppercase case reuses the body of a valid link, which leaves the prefix as its only
    // error.
    const std::string cases[] = {
        link("127.0.0.1:0"),                                           // port 0
        link("127.0.0.1"),                                             // no port is port 0
        link("localhost:80"),                                          // a name, not an address
        link("\xFF\xFE:80"),                                           // not UTF-8
        prefix,                                                        // nothing after the prefix
        prefix + "QUJDR",                                              // length 1 modulo 4
        prefix + "!!!!",                                               // not base64
        "VELTOR-DIRECT:" + link("127.0.0.1:80").substr(prefix.size()), // the prefix is matched exactly
        "127.0.0.1:80",
    };
    for (const std::string& text : cases) {
        IpEndPoint parsed(Address("127.0.0.1"), 9);
        EXPECT_FALSE(DiscoveryCodec::TryParseDirectLink(text, parsed)) << text;
        EXPECT_EQ(parsed, IpEndPoint()) << text;
    }
}

TEST(DiscoveryCodec, SubnetHostsOfASlash24LeaveOutTheLocalAddress) {
    const std::vector<IpAddress> hosts =
        DiscoveryCodec::SubnetHostAddresses(Address("192.168.1.10"), Address("255.255.255.0"), 1000);
    ASSERT_EQ(hosts.size(), 253u);
    EXPECT_EQ(hosts.front(), Address("192.168.1.1"));
    EXPECT_EQ(hosts[8], Address("192.168.1.9"));
    EXPECT_EQ(hosts[9], Address("192.168.1.11"));
    EXPECT_EQ(hosts.back(), Address("192.168.1.254"));
}

// MaxCount is compared with the host count before the local address is taken out, so a /30 with
// its two hosts exceeds a maximum of 1. It does not cap the fallback, which still returns 253
// addresses. Masks /31 and /32 leave no host between network and broadcast address and give an
// empty list, not the fallback.
TEST(DiscoveryCodec, SubnetHostsFallBackToTheSlash24OrAreEmpty) {
    struct Case {
        const char* Mask;
        int32_t MaxCount;
        std::size_t Count;
        const char* First;
    };
    const Case cases[] = {
        {"255.255.0.0", 1000, 253, "192.168.1.1"}, // too many hosts: the /24 instead
        {"0.0.0.0", 1000, 253, "192.168.1.1"},
        {"255.255.0.0", 65534, 65533, "192.168.0.1"}, // exactly maxCount hosts: kept
        {"255.255.255.252", 2, 1, "192.168.1.9"},     // /30 around .10: .9 and .10, without .10
        {"255.255.255.252", 1, 253, "192.168.1.1"},   // two hosts are more than one
        {"255.255.255.254", 1000, 0, nullptr},
        {"255.255.255.255", 1000, 0, nullptr},
    };
    for (const Case& c : cases) {
        const std::vector<IpAddress> hosts =
            DiscoveryCodec::SubnetHostAddresses(Address("192.168.1.10"), Address(c.Mask), c.MaxCount);
        EXPECT_EQ(hosts.size(), c.Count) << c.Mask;
        // A failed size expectation does not end the test, so the list may be empty here, and
        // front() on an empty vector is undefined.
        if (c.First != nullptr && !hosts.empty()) {
            EXPECT_EQ(hosts.front(), Address(c.First)) << c.Mask;
        }
    }
    // The top of the address space must not wrap around.
    EXPECT_TRUE(DiscoveryCodec::SubnetHostAddresses(Address("255.255.255.255"), Address("255.255.255.255"), 1).empty());
    EXPECT_EQ(DiscoveryCodec::SubnetHostAddresses(Address("255.255.255.1"), Address("255.255.255.0"), 1000).size(),
              253u);
}

TEST(DiscoveryCodec, SubnetHostArgumentsAreChecked) {
    EXPECT_THROW(DiscoveryCodec::SubnetHostAddresses(Address("192.168.1.10"), Address("255.0.255.0"), 10),
                 ArgumentError);
    EXPECT_THROW(DiscoveryCodec::SubnetHostAddresses(Address("192.168.1.10"), Address("0.255.255.255"), 10),
                 ArgumentError);
    EXPECT_THROW(DiscoveryCodec::SubnetHostAddresses(Address("192.168.1.10"), Address("255.255.255.0"), 0),
                 ArgumentOutOfRangeError);
    EXPECT_THROW(DiscoveryCodec::SubnetHostAddresses(Address("::1"), Address("255.255.255.0"), 10), ArgumentError);
    EXPECT_THROW(DiscoveryCodec::SubnetHostAddresses(Address("192.168.1.10"), Address("::"), 10), ArgumentError);
}

TEST(DiscoveryCodec, AddressesConvertToAndFromBigEndianNumbers) {
    // The first octet is the highest byte: 192 is C0, 168 is A8, 1 is 01 and 10 is 0A.
    // Neighbouring addresses thus become neighbouring numbers.
    EXPECT_EQ(DiscoveryCodec::AddressToUInt32(Address("192.168.1.10")), 0xC0A8010Au);
    EXPECT_EQ(DiscoveryCodec::UInt32ToAddress(0xC0A8010Au), Address("192.168.1.10"));
}

// Random letters compress badly, so the number of chunks follows the length.
std::string IncompressibleText(std::size_t length) {
    // The fixed seed makes each shorter text a prefix of each longer one, which the search for the
    // longest fitting text builds on.
    std::string text;
    uint32_t state = 12345;
    for (std::size_t i = 0; i < length; ++i) {
        state = state * 1103515245u + 12345u;
        // Yields '!' to 'z', plain ASCII and so valid UTF-8. The first state is 3554416254; its
        // upper half 54236 leaves 56 modulo 90, so the text begins with 'Y'.
        text.push_back(static_cast<char>('!' + (state >> 16) % 90));
    }
    return text;
}

// The longest incompressible text that still fits the given number of chunks.
std::string TextNeedingChunks(std::size_t chunks, int32_t chunkLength) {
    // Encodes a text of the given length and reads the chunk count back from entry "n". The error
    // for too many chunks becomes SIZE_MAX, which compares as not fitting; an invalid chunkLength
    // still throws out of the helper.
    const auto chunksOf = [&](std::size_t length) -> std::size_t {
        try {
            return std::stoul(DiscoveryCodec::EncodeChunks(IncompressibleText(length), chunkLength).Get("n"));
        } catch (const InvalidOperationError&) {
            return SIZE_MAX; // more than the encoder allows
        }
    };
    // Binary search that relies on the chunk count not falling as the text grows. Length 1 is
    // taken to fit without a test, and a true answer above 20000 would be cut to 20000.
    std::size_t low = 1, high = 20000;
    while (low < high) {
        // Rounds up so that the range shrinks: with low 4 and high 5, rounding down would give 4
        // and low = mid would repeat forever.
        const std::size_t mid = (low + high + 1) / 2;
        if (chunksOf(mid) <= chunks)
            low = mid;
        else
            high = mid - 1;
    }
    return IncompressibleText(low);
}

TEST(DiscoveryCodec, ChunkedTextsRoundTripInKeyOrder) {
    // The two-byte character makes sure that text outside ASCII survives the trip as well.
    const std::string text = "Lobby: caf\xC3\xA9 " + IncompressibleText(500);
    const DiscoveryCodec::KeyedTexts texts = DiscoveryCodec::EncodeChunks(text, 32);
    // Three header entries and at least one chunk must exist before the entries are read by index;
    // the chunk count is therefore Count() - 3.
    ASSERT_GE(texts.Count(), 4u);
    EXPECT_EQ(texts.At(0).first, DiscoveryCodec::VersionKey);
    EXPECT_EQ(texts.At(0).second, "1");
    EXPECT_EQ(texts.At(1).first, DiscoveryCodec::CountKey);
    EXPECT_EQ(texts.At(1).second, std::to_string(texts.Count() - 3));
    EXPECT_EQ(texts.At(2).first, DiscoveryCodec::DigestKey);
    EXPECT_EQ(texts.At(2).second.size(), 16u);
    EXPECT_EQ(texts.At(3).first, "c0");
    // Stops before the last entry, because the final chunk holds the remainder and may be shorter.
    for (std::size_t i = 3; i + 1 < texts.Count(); ++i) EXPECT_EQ(texts.At(i).second.size(), 32u);

    std::string decoded, error;
    ASSERT_TRUE(DiscoveryCodec::TryDecodeChunks(texts, decoded, error)) << error;
    EXPECT_EQ(decoded, text);
    EXPECT_EQ(error, "");

    ASSERT_TRUE(DiscoveryCodec::TryDecodeChunks(DiscoveryCodec::EncodeChunks("", 32), decoded, error));
    EXPECT_EQ(decoded, "");
}

TEST(DiscoveryCodec, SixtyFourChunksPassAndSixtyFiveRaise) {
    const std::string fits = TextNeedingChunks(64, 220);
    DiscoveryCodec::KeyedTexts texts = DiscoveryCodec::EncodeChunks(fits, 220);
    EXPECT_EQ(texts.Get("n"), "64");
    std::string decoded, error;
    EXPECT_TRUE(DiscoveryCodec::TryDecodeChunks(texts, decoded, error)) << error;
    EXPECT_EQ(decoded, fits);
    // One more byte than fits in 64 chunks needs 65.
    EXPECT_THROW(DiscoveryCodec::EncodeChunks(IncompressibleText(fits.size() + 1), 220), InvalidOperationError);

    // Chunk lengths from 32 to 220 are accepted, both ends included.
    EXPECT_THROW(DiscoveryCodec::EncodeChunks("x", 31), ArgumentOutOfRangeError);
    EXPECT_THROW(DiscoveryCodec::EncodeChunks("x", 221), ArgumentOutOfRangeError);
    EXPECT_NO_THROW(DiscoveryCodec::EncodeChunks("x", 220));
}

TEST(DiscoveryCodec, DamagedChunkSetsFailWithAnErrorText) {
    const DiscoveryCodec::KeyedTexts good = DiscoveryCodec::EncodeChunks(IncompressibleText(300), 64);
    using Change = void (*)(DiscoveryCodec::KeyedTexts&);
    // Each change damages one entry of an otherwise valid set. The lambdas capture nothing, which
    // lets them convert to the plain function pointer type of the array.
    const Change changes[] = {
        [](DiscoveryCodec::KeyedTexts& t) { t.Remove("v"); },
        [](DiscoveryCodec::KeyedTexts& t) { t.Set("v", "2"); },
        [](DiscoveryCodec::KeyedTexts& t) { t.Set("n", "65"); },
        [](DiscoveryCodec::KeyedTexts& t) { t.Set("n", "0"); },
        [](DiscoveryCodec::KeyedTexts& t) { t.Set("n", "+4"); },
        [](DiscoveryCodec::KeyedTexts& t) { t.Set("n", " 4"); },
        [](DiscoveryCodec::KeyedTexts& t) { t.Remove("c1"); },
        [](DiscoveryCodec::KeyedTexts& t) { t.Set("h", "0000000000000000"); },
        [](DiscoveryCodec::KeyedTexts& t) { t.Set("c0", "****" + t.Get("c0").substr(4)); },
        [](DiscoveryCodec::KeyedTexts& t) { t.Remove("h"); },
    };
    for (std::size_t i = 0; i < std::size(changes); ++i) {
        // A fresh copy for each case keeps the damage from adding up.
        DiscoveryCodec::KeyedTexts texts = good;
        changes[i](texts);
        std::string decoded = "left", error;
        EXPECT_FALSE(DiscoveryCodec::TryDecodeChunks(texts, decoded, error)) << i;
        EXPECT_EQ(decoded, "") << i;
        EXPECT_FALSE(error.empty()) << i;
    }
}

// A run of one letter compresses so well that the chunk limit is not reached, which leaves the
// decoded size as the deciding limit: 65536 bytes pass and 65537 fail. The encoder accepts both,
// so the limit is enforced on decoding.
TEST(DiscoveryCodec, ChunkSetsThatInflateBeyondTheLimitFail) {
    std::string decoded, error;
    ASSERT_TRUE(
        DiscoveryCodec::TryDecodeChunks(DiscoveryCodec::EncodeChunks(std::string(65536, 'a'), 64), decoded, error));
    EXPECT_EQ(decoded.size(), 65536u);
    EXPECT_FALSE(
        DiscoveryCodec::TryDecodeChunks(DiscoveryCodec::EncodeChunks(std::string(65537, 'a'), 64), decoded, error));
    EXPECT_FALSE(error.empty());
    // 0xC3 opens a two-byte UTF-8 sequence, but '(' is no continuation byte. The encoder lets this
    // through and decoding refuses it.
    EXPECT_FALSE(DiscoveryCodec::TryDecodeChunks(DiscoveryCodec::EncodeChunks("\xC3(", 64), decoded, error));
}

TEST(DiscoveryCodec, ShortDigestIsTheStartOfSha256) {
    // SHA-256("abc") = ba7816bf8f01cfea...
    const uint8_t abc[] = {'a', 'b', 'c'};
    // The 16 hex digits are the first 8 bytes of the hash. The input is an array of three bytes
    // because a string literal would add its terminating zero and change the digest.
    EXPECT_EQ(DiscoveryCodec::ShortDigest(abc), "ba7816bf8f01cfea");
}

} // namespace DiscoveryCodecTests
} // namespace Veltor
