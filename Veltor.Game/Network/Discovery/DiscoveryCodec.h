#pragma once

// Pure encodings used around finding and joining games; nothing here opens a
// socket.
//
// - Local-network announcement of a hosted game (16-bit fields big-endian):
//       [uint16 M][M bytes magic text][uint16 port][int16 L][L bytes payload]
//   The payload is data-tree text whose first "Game" entry has an "Address"
//   child ending in ":port", the port players connect to.
// - Direct-connect link: "veltor-direct:" and the unpadded base64url form of
//   an IP end point's text ("192.168.1.10:1234", "[::1]:1234").
// - The IPv4 neighbours of a subnet, to probe one by one.
// - Chunked text: a long text compressed, base64-encoded and cut into keyed
//   pieces, for key/value stores that limit the length of a value.
//
// Builders raise argument errors for bad arguments; parsers never raise for
// bad input, they return false. All texts are UTF-8, and decoding is strict.

#include "Veltor.Game/Network/Sockets/IpAddress.h"
#include "Veltor.Game/Network/Sockets/IpEndPoint.h"
#include "Veltor.Game/Support/Collections/OrderedMap.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor {

class DiscoveryCodec {
public:
    static constexpr std::string_view MagicText = "VeltorGame";
    static constexpr std::string_view DirectLinkPrefix = "veltor-direct:";
    static constexpr std::string_view GameKey = "Game";
    static constexpr std::string_view AddressKey = "Address";

    static constexpr std::string_view VersionKey = "v";
    static constexpr std::string_view CountKey = "n";
    static constexpr std::string_view DigestKey = "h";
    static constexpr std::string_view ChunkKeyPrefix = "c";
    static constexpr int32_t MaxTextBytes = 32767;
    static constexpr int32_t MinChunkLength = 32;
    static constexpr int32_t MaxChunkLength = 220;
    static constexpr int32_t MaxChunks = 64;
    static constexpr int32_t MaxDecodedBytes = 65536;

    using KeyedTexts = OrderedMap<std::string, std::string>;

    // [uint16 byte count][bytes]; ArgumentError above MaxTextBytes bytes.
    static std::vector<uint8_t> EncodeText(std::string_view text);
    static std::vector<uint8_t> MagicHeader();

    // ArgumentOutOfRangeError for port 0.
    static std::vector<uint8_t> BuildAnnouncement(uint16_t port, std::string_view payload);
    static bool TryParseAnnouncement(std::span<const uint8_t> data, uint16_t& port, std::string& payload);
    // The announced game: the sender's address with the port its payload
    // names. The packet's own port field only has to be non-zero.
    static bool TryReadAnnouncedGame(std::span<const uint8_t> data, const std::optional<IpAddress>& sender,
                                     IpEndPoint& game, std::string& payload);
    static bool TryGetAnnouncedPort(std::string_view payload, int32_t& port);

    // ArgumentOutOfRangeError for port 0.
    static std::string MakeDirectLink(const IpEndPoint& endpoint);
    static bool IsDirectLink(std::string_view text);
    // False for another text, an undecodable link or one naming port 0.
    static bool TryParseDirectLink(std::string_view text, IpEndPoint& endpoint);

    // Every host address of the local address's subnet but its own, in
    // increasing order. A subnet of more than maxCount hosts is replaced by
    // the /24 around the local address, so a wide mask never means a sweep
    // of thousands. ArgumentOutOfRangeError for maxCount below 1,
    // ArgumentError for IPv6 addresses or a mask whose ones are not
    // contiguous from the top.
    static std::vector<IpAddress> SubnetHostAddresses(const IpAddress& local, const IpAddress& mask, int32_t maxCount);
    // The first four bytes, the first as the highest.
    static uint32_t AddressToUInt32(const IpAddress& address);
    static IpAddress UInt32ToAddress(uint32_t value);

    // The keyed pieces of the text: version, count, digest, then the chunks
    // in order. ArgumentOutOfRangeError for a chunk length outside
    // 32..220; InvalidOperationError when the text needs more than 64 chunks.
    static KeyedTexts EncodeChunks(std::string_view text, int32_t chunkLength);
    // The text back; false and a short error text for a set that is
    // incomplete, damaged or decompresses to more than 64 KiB.
    static bool TryDecodeChunks(const KeyedTexts& texts, std::string& text, std::string& error);

    // The first 8 bytes of the SHA-256 digest as 16 lower-case hex digits.
    static std::string ShortDigest(std::span<const uint8_t> bytes);
};

} // namespace Veltor
