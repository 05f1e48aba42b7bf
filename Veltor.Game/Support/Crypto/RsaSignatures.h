#pragma once

// What the identity key does: make a key, sign and verify (RSASSA-PKCS1-v1_5
// over a SHA-256 digest, signatures as base64 text) and decrypt texts that
// were encrypted to it (PKCS #1 v1.5 padding, as the profile service sends
// them). Texts are signed and decrypted as UTF-8 bytes.
//
// Library failures raise CryptographicError; bad base64 raises FormatError.
// No message carries key material.

#include "Veltor.Game/Support/Crypto/RsaKeyParameters.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace Veltor {

// A fresh key pair from the system's random source (exponent 65537).
RsaKeyParameters GenerateRsaKey(int32_t bits = 2048);

// The base64 signature of the data's digest. CryptographicError when the
// key has no private part or its parts do not belong together (each
// signature is checked against the public part before it is handed out).
std::string SignBytes(const RsaKeyParameters& key, std::span<const uint8_t> data);
std::string SignText(const RsaKeyParameters& key, std::string_view text);

// True when the signature is the key's signature of the data; a signature
// of the wrong size or for other data gives false.
bool VerifyBytes(const RsaKeyParameters& key, std::span<const uint8_t> data, std::string_view signature);
bool VerifyText(const RsaKeyParameters& key, std::string_view text, std::string_view signature);

// The base64 cipher text decrypted with the private key, as text. Every
// failure to decrypt gives the same message, so that callers cannot tell a
// sender why (padding errors must not become an oracle).
std::string DecryptText(const RsaKeyParameters& key, std::string_view base64Text);

} // namespace Veltor
