#pragma once

// The bridge between RsaKeyParameters and the cryptography library's keys,
// for the helpers in this folder (and for benchmarks that compare with the
// library used directly).

#include "Veltor.Game/Support/Crypto/RsaKeyParameters.h"

#include <openssl/evp.h>

#include <memory>
#include <string_view>

namespace Veltor {

struct EvpKeyDeleter {
    void operator()(EVP_PKEY* key) const noexcept { EVP_PKEY_free(key); }
};
using EvpKey = std::unique_ptr<EVP_PKEY, EvpKeyDeleter>;

struct EvpKeyContextDeleter {
    void operator()(EVP_PKEY_CTX* context) const noexcept { EVP_PKEY_CTX_free(context); }
};
using EvpKeyContext = std::unique_ptr<EVP_PKEY_CTX, EvpKeyContextDeleter>;

enum class RsaKeyPart { Public, Private };

// A library key of the parameters; CryptographicError when they do not make
// one (a private key needs at least D besides Modulus and Exponent).
EvpKey ImportRsaKey(const RsaKeyParameters& key, RsaKeyPart part);

// Every part of a library RSA key; the private parts are padded to the
// lengths that go with the modulus (D as long as it, the rest half as long).
RsaKeyParameters ExportRsaKey(const EVP_PKEY* key);

// Raises CryptographicError "<what> failed: <library reason>" and clears the
// library's error queue. The reasons name no key material.
[[noreturn]] void ThrowCryptoError(std::string_view what);

} // namespace Veltor
