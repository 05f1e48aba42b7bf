/*
 * Turns game announcements, join links, subnet ranges and long texts into bytes or strings and
 * back, keeping no state between calls except one cached header. Announcements are built from
 * length-prefixed texts, and reading one runs through the packet check first and then the port
 * lookup inside its payload. Chunked text is deflated, digested over the compressed bytes,
 * base64-encoded and cut; decoding undoes these steps in reverse and checks the digest before it
 * inflates. Parsers reset their outputs on entry and fill them only after the last check, so a
 * false result leaves no half-read value behind.
 */
#include "Veltor.Game/Network/Discovery/DiscoveryCodec.h"

#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/Support/Crypto/Base64.h"
#include "Veltor.Game/Support/Crypto/HexDigest.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/InflatingReadStream.h"
#include "Veltor.Game/Support/Text/InvariantText.h"
#include "Veltor.Game/Support/Streams/MemoryStream.h"
#include "Veltor.Game/Support/Text/Utf8Text.h"

#include <fmt/format.h>
#include <zlib.h>

#include <algorithm>
#include <array>

namespace Veltor {

namespace {

// These texts leave through the error output of TryDecodeChunks. The 64 KiB named in one of them
// has to agree with MaxDecodedBytes.
constexpr std::string_view VersionError = "The chunked text has no version 1.";
constexpr std::string_view CountError = "The chunked text has no valid chunk count.";
constexpr std::string_view MissingChunkError = "A chunk of the chunked text is missing.";
constexpr std::string_view DigestError = "The chunked text does not match its digest.";
constexpr std::string_view TooLongError = "The chunked text decompresses to more than 64 KiB.";
constexpr std::string_view DecodeError = "The chunked text could not be decoded.";

uint16_t ReadBigEndian16(std::span<const uint8_t> data, std::size_t offset) {
    // The bytes are promoted to int before the shift, so the high byte is not lost: 0x04, 0xD2
    // gives 1234. The caller must have checked that offset + 1 lies inside the data.
    return static_cast<uint16_t>(data[offset] << 8 | data[offset + 1]);
}

void AppendBigEndian16(std::vector<uint8_t>& bytes, uint16_t value) {
    bytes.push_back(static_cast<uint8_t>(value >> 8));
    bytes.push_back(static_cast<uint8_t>(value & 0xFF));
}

// The span only borrows the characters, so the text must outlive its use.
std::span<const uint8_t> AsBytes(std::string_view text) {
    return std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

// Raw deflate at the fastest level: the inflating stream reads it back.
std::vector<uint8_t> Deflate(std::span<const uint8_t> input) {
    z_stream z{};
    // Negative window bits select raw deflate, without the zlib header and checksum. Damage to the
    // data is therefore caught by the separate digest.
    if (deflateInit2(&z, Z_BEST_SPEED, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw InvalidOperationError("The compressor could not be started.");
    // The bound depends on the stream's parameters, so it can only be asked for after
    // deflateInit2.
    std::vector<uint8_t> output(deflateBound(&z, static_cast<uLong>(input.size())));
    z.next_in = const_cast<Bytef*>(input.data());
    z.avail_in = static_cast<uInt>(input.size());
    z.next_out = output.data();
    z.avail_out = static_cast<uInt>(output.size());
    const int result = deflate(&z, Z_FINISH);
    const std::size_t written = output.size() - z.avail_out;
    // Releases the compressor before the result is examined, so the throwing path below frees it
    // too.
    deflateEnd(&z);
    // deflateBound covers a single Z_FINISH call, so anything else is a fault.
    if (result != Z_STREAM_END) throw InvalidOperationError(fmt::format("The compressor failed ({}).", result));
    output.resize(written);
    return output;
}

// False when the data inflates to more than the limit; FormatError for
// damaged data.
bool InflateLimited(const std::vector<uint8_t>& compressed, std::string& text) {
    MemoryStream source(compressed, false);
    InflatingReadStream inflater(source);
    std::array<uint8_t, 4096> block;
    text.clear();
    for (;;) {
        const int32_t count = inflater.Read(std::span<uint8_t>(block));
        if (count <= 0) return true;
        // Tested before appending, so the text never grows past the limit, however far a small
        // input would expand. Exactly 65536 bytes still pass. On refusal the text keeps what was
        // read so far, which is why the caller hands in a local string.
        if (text.size() + static_cast<std::size_t>(count) > static_cast<std::size_t>(DiscoveryCodec::MaxDecodedBytes))
            return false;
        text.append(reinterpret_cast<const char*>(block.data()), static_cast<std::size_t>(count));
    }
}

// Refuses the empty text, signs and blanks, so "+3" is no count; leading zeros pass.
bool IsPlainDigits(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

} // namespace

std::vector<uint8_t> DiscoveryCodec::EncodeText(std::string_view text) {
    // The limit is the largest signed 16-bit value, because TryParseAnnouncement reads the length
    // as signed and refuses negative ones. It also keeps the narrowing cast below lossless.
    if (text.size() > static_cast<std::size_t>(MaxTextBytes))
        throw ArgumentError(fmt::format("The text of {} bytes is longer than {} bytes.", text.size(), MaxTextBytes),
                            "text");
    std::vector<uint8_t> bytes;
    bytes.reserve(2 + text.size());
    AppendBigEndian16(bytes, static_cast<uint16_t>(text.size()));
    bytes.insert(bytes.end(), text.begin(), text.end());
    return bytes;
}

std::vector<uint8_t> DiscoveryCodec::MagicHeader() { return EncodeText(MagicText); }

std::vector<uint8_t> DiscoveryCodec::BuildAnnouncement(uint16_t port, std::string_view payload) {
    if (port == 0) throw ArgumentOutOfRangeError("port", "An announced game needs a port other than 0.");
    // The magic text has 10 bytes, so the port lands at offset 12, the payload length at 14 and
    // the payload at 16.
    std::vector<uint8_t> bytes = MagicHeader();
    AppendBigEndian16(bytes, port);
    std::vector<uint8_t> text = EncodeText(payload);
    bytes.insert(bytes.end(), text.begin(), text.end());
    return bytes;
}

bool DiscoveryCodec::TryParseAnnouncement(std::span<const uint8_t> data, uint16_t& port, std::string& payload) {
    port = 0;
    payload.clear();
    static const std::vector<uint8_t> magic = MagicHeader();
    // The size test comes first, so that the comparison and both 16-bit reads stay inside the
    // packet. The shortest one accepted has 16 bytes and an empty payload.
    if (data.size() < magic.size() + 4 || !std::equal(magic.begin(), magic.end(), data.begin())) return false;
    const uint16_t announcedPort = ReadBigEndian16(data, magic.size());
    const auto length = static_cast<int16_t>(ReadBigEndian16(data, magic.size() + 2));
    // The length must match exactly: a cut packet and one with trailing bytes are both refused. A
    // length field of 0xFFFF reads as -1 and fails here, before it is converted to size_t.
    if (announcedPort == 0 || length < 0 || data.size() != magic.size() + 4 + static_cast<std::size_t>(length))
        return false;
    std::string_view text(reinterpret_cast<const char*>(data.data() + magic.size() + 4),
                          static_cast<std::size_t>(length));
    if (!IsValidUtf8(text)) return false;
    port = announcedPort;
    payload = text;
    return true;
}

bool DiscoveryCodec::TryReadAnnouncedGame(std::span<const uint8_t> data, const std::optional<IpAddress>& sender,
                                          IpEndPoint& game, std::string& payload) {
    game = IpEndPoint();
    payload.clear();
    if (!sender) return false;
    uint16_t announcedPort = 0;
    // Parsed into a local, so the caller's payload stays empty when the port lookup fails.
    std::string text;
    if (!TryParseAnnouncement(data, announcedPort, text)) return false;
    int32_t port = 0;
    if (!TryGetAnnouncedPort(text, port)) return false;
    game = IpEndPoint(*sender, port);
    payload = std::move(text);
    return true;
}

bool DiscoveryCodec::TryGetAnnouncedPort(std::string_view payload, int32_t& port) {
    port = 0;
    try {
        std::vector<TextEntry> entries = ParseTextString(payload, SharedText("announcement"), true);
        // The first matching entry decides; when it has no usable address, later ones are not
        // tried.
        auto game =
            std::find_if(entries.begin(), entries.end(), [](const TextEntry& entry) { return entry.Key() == GameKey; });
        if (game == entries.end()) return false;
        const TextEntry* address = game->Node().EntryWithKey(AddressKey);
        if (address == nullptr) return false;
        std::string_view value = address->Node().Value().View();
        // Searching from the end finds the port separator even in an IPv6 form: "[::1]:1234"
        // yields 1234. A text that ends in the colon is refused below, as it has no port digits.
        const std::size_t colon = value.rfind(':');
        if (value.empty() || colon == std::string_view::npos || colon == value.size() - 1) return false;
        int32_t parsed = 0;
        if (!InvariantText::TryParseInt32(value.substr(colon + 1), parsed) || parsed < 1 || parsed > 65535)
            return false;
        port = parsed;
        return true;
    } catch (const Error&) {
        return false; // text that is not data-tree text announces nothing
    }
}

std::string DiscoveryCodec::MakeDirectLink(const IpEndPoint& endpoint) {
    if (endpoint.Port() < 1 || endpoint.Port() > 65535)
        throw ArgumentOutOfRangeError("endpoint",
                                      fmt::format("A direct link needs a port in 1..65535, not {}.", endpoint.Port()));
    std::string encoded = Base64Encode(AsBytes(endpoint.ToString()));
    while (!encoded.empty() && encoded.back() == '=') encoded.pop_back();
    std::replace(encoded.begin(), encoded.end(), '+', '-');
    std::replace(encoded.begin(), encoded.end(), '/', '_');
    return std::string(DirectLinkPrefix) + encoded;
}

bool DiscoveryCodec::IsDirectLink(std::string_view text) { return text.starts_with(DirectLinkPrefix); }

bool DiscoveryCodec::TryParseDirectLink(std::string_view text, IpEndPoint& endpoint) {
    endpoint = IpEndPoint();
    if (!IsDirectLink(text)) return false;
    std::string rest(text.substr(DirectLinkPrefix.size()));
    // Four base64 characters carry three bytes, so a remainder of 2 or 3 can be padded again,
    // while a single left-over character holds only 6 bits and no whole byte.
    if (rest.empty() || rest.size() % 4 == 1) return false;
    std::replace(rest.begin(), rest.end(), '-', '+');
    std::replace(rest.begin(), rest.end(), '_', '/');
    while (rest.size() % 4 != 0) rest.push_back('=');
    try {
        std::vector<uint8_t> bytes = Base64Decode(rest);
        std::string_view decoded(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        if (!IsValidUtf8(decoded)) return false;
        std::optional<IpEndPoint> parsed = IpEndPoint::TryParse(decoded);
        if (!parsed || parsed->Port() == 0) return false;
        endpoint = *parsed;
        return true;
    } catch (const Error&) {
        return false;
    }
}

std::vector<IpAddress> DiscoveryCodec::SubnetHostAddresses(const IpAddress& local, const IpAddress& mask,
                                                           int32_t maxCount) {
    if (maxCount < 1)
        throw ArgumentOutOfRangeError("maxCount",
                                      fmt::format("The most addresses to list must be at least 1, not {}.", maxCount));
    if (!local.IsV4()) throw ArgumentError(fmt::format("'{}' is not an IPv4 address.", local.ToString()), "local");
    if (!mask.IsV4()) throw ArgumentError(fmt::format("'{}' is not an IPv4 mask.", mask.ToString()), "mask");
    const uint32_t m = AddressToUInt32(mask);
    if (((0u - m) & ~m) != 0)
        throw ArgumentError(fmt::format("The mask {} is not contiguous.", mask.ToString()), "mask");
    const uint32_t a = AddressToUInt32(local);
    // 64-bit so that the ends of the address space cannot wrap around.
    int64_t network = a & m;
    int64_t broadcast = a | ~m;
    // True for /31 and /32, where nothing lies between the two ends and the list comes out empty.
    const bool noHosts = broadcast <= network + 1;
    if (!noHosts && broadcast - network - 1 > maxCount) {
        network = a & 0xFFFFFF00u;
        broadcast = network | 0xFF;
    }
    std::vector<IpAddress> addresses;
    for (int64_t value = network + 1; value < broadcast; ++value)
        if (value != a) addresses.push_back(UInt32ToAddress(static_cast<uint32_t>(value)));
    return addresses;
}

uint32_t DiscoveryCodec::AddressToUInt32(const IpAddress& address) {
    std::span<const uint8_t> bytes = address.Bytes();
    return static_cast<uint32_t>(bytes[0]) << 24 | static_cast<uint32_t>(bytes[1]) << 16 |
           static_cast<uint32_t>(bytes[2]) << 8 | bytes[3];
}

IpAddress DiscoveryCodec::UInt32ToAddress(uint32_t value) {
    return IpAddress::V4({static_cast<uint8_t>(value >> 24), static_cast<uint8_t>(value >> 16),
                          static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value)});
}

DiscoveryCodec::KeyedTexts DiscoveryCodec::EncodeChunks(std::string_view text, int32_t chunkLength) {
    if (chunkLength < MinChunkLength || chunkLength > MaxChunkLength)
        throw ArgumentOutOfRangeError("chunkLength", fmt::format("The chunk length {} is not in {}..{}.", chunkLength,
                                                                 MinChunkLength, MaxChunkLength));
    const std::vector<uint8_t> compressed = Deflate(AsBytes(text));
    const std::string encoded = Base64Encode(compressed);
    const std::size_t length = static_cast<std::size_t>(chunkLength);
    // Rounds up: 500 characters in chunks of 220 give 719 / 220 = 3 chunks, of 220, 220 and 60.
    const std::size_t count = (encoded.size() + length - 1) / length;
    if (count == 0 || count > static_cast<std::size_t>(MaxChunks))
        throw InvalidOperationError(fmt::format("The text needs {} chunks of {} characters; at most {} are allowed.",
                                                count, chunkLength, MaxChunks));
    KeyedTexts texts;
    texts.Add(std::string(VersionKey), "1");
    texts.Add(std::string(CountKey), std::to_string(count));
    texts.Add(std::string(DigestKey), ShortDigest(compressed));
    // Keys count from 0 without padding (c0, c1, c10), and the decoder builds the same names.
    // substr shortens the last piece by itself.
    for (std::size_t i = 0; i < count; ++i)
        texts.Add(fmt::format("{}{}", ChunkKeyPrefix, i), encoded.substr(i * length, length));
    return texts;
}

bool DiscoveryCodec::TryDecodeChunks(const KeyedTexts& texts, std::string& text, std::string& error) {
    text.clear();
    error.clear();
    // Every refusal goes through here, so a false result comes with an empty text and a reason.
    const auto fail = [&](std::string_view message) {
        text.clear();
        error = message;
        return false;
    };
    const std::string* version = texts.Find(std::string(VersionKey));
    if (version == nullptr || *version != "1") return fail(VersionError);
    const std::string* countText = texts.Find(std::string(CountKey));
    int32_t count = 0;
    // The range check bounds the loop below to 64 lookups, whatever number the set claims.
    if (countText == nullptr || !IsPlainDigits(*countText) || !InvariantText::TryParseInt32(*countText, count) ||
        count < 1 || count > MaxChunks)
        return fail(CountError);
    std::string encoded;
    // Chunks are fetched by key, so the order in which the store returns them does not matter.
    // Chunks numbered at or above the count are ignored.
    for (int32_t i = 0; i < count; ++i) {
        const std::string* chunk = texts.Find(fmt::format("{}{}", ChunkKeyPrefix, i));
        if (chunk == nullptr) return fail(MissingChunkError);
        encoded += *chunk;
    }
    try {
        const std::vector<uint8_t> compressed = Base64Decode(encoded);
        const std::string* digest = texts.Find(std::string(DigestKey));
        // Compared before inflating, so altered data is reported as a digest mismatch and not as a
        // decoding error. A missing digest counts as a mismatch.
        if (digest == nullptr || *digest != ShortDigest(compressed)) return fail(DigestError);
        std::string decoded;
        if (!InflateLimited(compressed, decoded)) return fail(TooLongError);
        if (!IsValidUtf8(decoded)) return fail(DecodeError);
        text = std::move(decoded);
        return true;
    } catch (const Error&) {
        return fail(DecodeError);
    }
}

// Encoder and decoder both call this, and the decoder compares the strings exactly; a change of
// length or letter case would make sets written earlier unreadable.
std::string DiscoveryCodec::ShortDigest(std::span<const uint8_t> bytes) { return HashHexOfBytes(bytes).substr(0, 16); }

} // namespace Veltor
