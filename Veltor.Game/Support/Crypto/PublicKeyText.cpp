#include "Veltor.Game/Support/Crypto/PublicKeyText.h"

#include "Veltor.Game/Support/Text/CheckedMath.h"
#include "Veltor.Game/Support/Crypto/Base64.h"
#include "Veltor.Game/Support/Crypto/HexDigest.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/MemoryStream.h"
#include "Veltor.Game/Support/Streams/StreamHelpers.h"

#include <fmt/format.h>

#include <limits>

namespace Veltor {

namespace {

constexpr uint8_t SequenceTag = 0x30;
constexpr uint8_t BitStringTag = 0x03;
constexpr uint8_t IntegerTag = 0x02;

int32_t LengthBytes(int32_t n) {
    int32_t k = 1;
    while (k < 4 && (static_cast<uint32_t>(n) >> (8 * k)) != 0) ++k;
    return k;
}

void CheckLength(int32_t length) {
    if (length < 0)
        throw ArgumentOutOfRangeError("length", fmt::format("A DER length must not be negative: {}.", length));
}

void WriteInteger(Stream& out, const std::vector<uint8_t>& value) {
    out.WriteByte(IntegerTag);
    WriteDerLength(out, CheckedAdd<int32_t>(CheckedCast<int32_t>(value.size()), 1));
    out.WriteByte(0x00);
    out.Write(value);
}

std::vector<uint8_t> ReadInteger(Stream& in) {
    ReadUInt8(in);
    int32_t length = ReadDerLength(in);
    std::vector<uint8_t> value = ReadExactBytes(in, length);
    // Our writer puts a zero before every integer, DER only before one whose
    // top bit is set; either way it is a sign byte and not part of the value.
    // Other first bytes (the exponent 3 of another tool) belong to it.
    if (value.front() == 0x00) value.erase(value.begin());
    return value;
}

} // namespace

int32_t DerElementSize(int32_t contentLength) {
    CheckLength(contentLength);
    int32_t header = contentLength < 128 ? 2 : 2 + LengthBytes(contentLength);
    return CheckedAdd(contentLength, header);
}

void WriteDerLength(Stream& stream, int32_t length) {
    CheckLength(length);
    if (length < 128) {
        stream.WriteByte(static_cast<uint8_t>(length));
        return;
    }
    int32_t k = LengthBytes(length);
    uint8_t bytes[5];
    bytes[0] = static_cast<uint8_t>(0x80 + k);
    for (int32_t i = 0; i < k; ++i)
        bytes[1 + i] = static_cast<uint8_t>(static_cast<uint32_t>(length) >> (8 * (k - 1 - i)));
    stream.Write(std::span<const uint8_t>(bytes, static_cast<std::size_t>(1 + k)));
}

int32_t ReadDerLength(Stream& stream) {
    uint8_t first = ReadUInt8(stream);
    uint32_t length = first;
    if (first >= 0x80) {
        int32_t count = (first & 0x7C) != 0 ? 4 : first & 0x7F;
        uint8_t bytes[4] = {};
        FillExactly(stream, std::span<uint8_t>(bytes, static_cast<std::size_t>(count)));
        length = 0;
        for (int32_t i = 0; i < count; ++i) length = length << 8 | bytes[i];
    }
    int64_t remaining = std::numeric_limits<int32_t>::max();
    if (stream.CanSeek()) remaining = stream.Length() - stream.Position();
    if (length < 1 || static_cast<int64_t>(length) > remaining)
        throw FormatError(
            fmt::format("A DER length of {} does not fit the {} bytes that follow it.", length, remaining));
    return static_cast<int32_t>(length);
}

std::vector<uint8_t> PublicKeyDer(const RsaKeyParameters& key) {
    // Lengths of the content of each element, from the innermost out.
    int32_t modulusElement = DerElementSize(CheckedAdd<int32_t>(CheckedCast<int32_t>(key.Modulus.size()), 1));
    int32_t exponentElement = DerElementSize(CheckedAdd<int32_t>(CheckedCast<int32_t>(key.Exponent.size()), 1));
    int32_t rsaKeyContent = CheckedAdd(modulusElement, exponentElement);
    int32_t bitStringContent = CheckedAdd<int32_t>(1, DerElementSize(rsaKeyContent));
    int32_t outerContent =
        CheckedAdd<int32_t>(static_cast<int32_t>(AlgorithmIdentifier.size()), DerElementSize(bitStringContent));

    MemoryStream out;
    out.WriteByte(SequenceTag);
    WriteDerLength(out, outerContent);
    out.Write(AlgorithmIdentifier);
    out.WriteByte(BitStringTag);
    WriteDerLength(out, bitStringContent);
    out.WriteByte(0x00); // no unused bits
    out.WriteByte(SequenceTag);
    WriteDerLength(out, rsaKeyContent);
    WriteInteger(out, key.Modulus);
    WriteInteger(out, key.Exponent);
    return out.ToVector();
}

std::string PublicKeyPem(const RsaKeyParameters& key) {
    std::string base64 = Base64Encode(PublicKeyDer(key));
    std::string text;
    text.reserve(base64.size() + base64.size() / 64 + 64);
    text.append(PublicKeyPemHeader).push_back('\n');
    for (std::size_t i = 0; i < base64.size(); i += 64) text.append(base64, i, 64).push_back('\n');
    text.append(PublicKeyPemFooter);
    return text;
}

RsaKeyParameters PublicKeyFromPem(std::string_view text) {
    // Drop the first and the last line; base64 decoding skips the line breaks.
    // Line breaks and blanks after the footer are not a line of their own:
    // other tools end the footer with a line break, ours does not.
    const std::size_t end = text.find_last_not_of(" \t\r\n");
    text = text.substr(0, end == std::string_view::npos ? 0 : end + 1);
    std::size_t first = text.find('\n');
    std::size_t last = text.rfind('\n');
    std::string_view body = first == std::string_view::npos || last == first ? std::string_view()
                                                                             : text.substr(first + 1, last - first - 1);
    MemoryStream in(Base64Decode(body), false);

    ReadUInt8(in);
    ReadDerLength(in); // SubjectPublicKeyInfo
    ReadUInt8(in);
    ReadExactBytes(in, ReadDerLength(in)); // AlgorithmIdentifier content
    ReadUInt8(in);
    ReadDerLength(in); // BIT STRING
    ReadUInt8(in);     // unused bits
    ReadUInt8(in);
    ReadDerLength(in); // RSAPublicKey
    RsaKeyParameters key;
    key.Modulus = ReadInteger(in);
    key.Exponent = ReadInteger(in);
    return key;
}

std::string PublicKeyFingerprint(const RsaKeyParameters& key) {
    std::vector<uint8_t> bytes;
    bytes.reserve(key.Modulus.size() + key.Exponent.size());
    bytes.insert(bytes.end(), key.Modulus.begin(), key.Modulus.end());
    bytes.insert(bytes.end(), key.Exponent.begin(), key.Exponent.end());
    return HashHexOfBytes(bytes);
}

} // namespace Veltor
