#pragma once

// The text forms of the identity key's public part, as peers and the profile
// service exchange them: a DER SubjectPublicKeyInfo (rsaEncryption with NULL
// parameters, and an RSAPublicKey whose two INTEGERs always carry one leading
// zero byte, whatever their top bit), its PEM text, and the fingerprint.

#include "Veltor.Game/Support/Crypto/RsaKeyParameters.h"
#include "Veltor.Game/Support/Streams/Stream.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor {

// DER AlgorithmIdentifier of rsaEncryption (1.2.840.113549.1.1.1), NULL parameters.
inline constexpr std::array<uint8_t, 15> AlgorithmIdentifier = {0x30, 0x0D, 0x06, 0x09, 0x2A, 0x86, 0x48, 0x86,
                                                                0xF7, 0x0D, 0x01, 0x01, 0x01, 0x05, 0x00};

inline constexpr std::string_view PublicKeyPemHeader = "-----BEGIN PUBLIC KEY-----";
inline constexpr std::string_view PublicKeyPemFooter = "-----END PUBLIC KEY-----";

// Bytes of a whole tag-length-value element with `contentLength` bytes of
// content: 2 + n below 128, else 2 + n + the bytes of n. ArgumentOutOfRangeError
// for a negative length.
int32_t DerElementSize(int32_t contentLength);

// A DER length: one byte below 128, else 0x80 + k and the k big-endian bytes
// of the length without leading zeros. ArgumentOutOfRangeError when negative.
void WriteDerLength(Stream& stream, int32_t length);

// Reads a DER length (at most four length bytes). FormatError unless it lies
// in 1..the bytes left in the stream (a stream that cannot seek is checked
// against 1..2147483647 only); EndOfStreamError when the stream ends first.
int32_t ReadDerLength(Stream& stream);

// The DER SubjectPublicKeyInfo of the key (295 bytes for a 2048-bit key with
// exponent 65537).
std::vector<uint8_t> PublicKeyDer(const RsaKeyParameters& key);

// PublicKeyDer as PEM: the header line, base64 in lines of 64 characters,
// each ended by "\n", and the footer with no line break after it.
std::string PublicKeyPem(const RsaKeyParameters& key);

// Modulus and Exponent read back from PublicKeyPem text, or from the PEM of
// a SubjectPublicKeyInfo that another tool wrote: the first and the last line
// are dropped as header and footer (line breaks after the footer do not
// count), the lines between are base64. A leading 0x00 of an integer is
// dropped as its sign byte; any other first byte is kept. Tag bytes are not
// compared. FormatError for bad base64 or lengths, EndOfStreamError when the
// data ends early.
RsaKeyParameters PublicKeyFromPem(std::string_view text);

// The hexadecimal SHA-256 digest of Modulus followed by Exponent.
std::string PublicKeyFingerprint(const RsaKeyParameters& key);

} // namespace Veltor
