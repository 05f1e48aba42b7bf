#include "Veltor.Game/Support/Crypto/HexDigest.h"

#include "Veltor.Game/Support/Crypto/OpenSslKey.h"

#include <openssl/evp.h>

#include <memory>
#include <vector>

namespace Veltor {

namespace {

constexpr char UpperDigits[] = "0123456789ABCDEF";
constexpr char LowerDigits[] = "0123456789abcdef";

using DigestContext = std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)>;

// Feeds whatever `feed` hands over into one SHA-256 digest.
template <class Feed>
std::string DigestHex(Feed feed) {
    DigestContext context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    if (!context || EVP_DigestInit_ex(context.get(), EVP_sha256(), nullptr) != 1) ThrowCryptoError("Starting a digest");
    feed([&](const void* data, std::size_t size) {
        if (size > 0 && EVP_DigestUpdate(context.get(), data, size) != 1) ThrowCryptoError("Digesting");
    });
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_DigestFinal_ex(context.get(), digest, &length) != 1) ThrowCryptoError("Finishing a digest");
    return BytesToHex(std::span<const uint8_t>(digest, length), HexCase::Lower);
}

} // namespace

std::string BytesToHex(std::span<const uint8_t> bytes, HexCase letterCase) {
    const char* digits = letterCase == HexCase::Lower ? LowerDigits : UpperDigits;
    std::string text(bytes.size() * 2, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        text[2 * i] = digits[bytes[i] >> 4];
        text[2 * i + 1] = digits[bytes[i] & 0x0F];
    }
    return text;
}

std::string HashHexOfBytes(std::span<const uint8_t> bytes) {
    return DigestHex([&](auto update) { update(bytes.data(), bytes.size()); });
}

std::string HashHexOfStream(Stream& stream) {
    return DigestHex([&](auto update) {
        std::vector<uint8_t> chunk(65536);
        while (int32_t n = stream.Read(chunk)) update(chunk.data(), static_cast<std::size_t>(n));
    });
}

std::string HashHexOfText(std::string_view text) {
    return DigestHex([&](auto update) { update(text.data(), text.size()); });
}

} // namespace Veltor
