#include "Veltor.Game/Support/Crypto/Base64.h"

#include "Veltor.Game/Support/Errors.h"

#include <fmt/format.h>
#include <openssl/evp.h>

#include <limits>

namespace Veltor {

namespace {

bool IsAlphabet(char c) noexcept {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

bool IsSkipped(char c) noexcept { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

} // namespace

std::string Base64Encode(std::span<const uint8_t> bytes) {
    if (bytes.empty()) return {};
    if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max() / 4 * 3))
        throw ArgumentOutOfRangeError("bytes", fmt::format("{} bytes are too many to encode at once.", bytes.size()));
    std::string text(4 * ((bytes.size() + 2) / 3), '\0');
    int n =
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), bytes.data(), static_cast<int>(bytes.size()));
    text.resize(static_cast<std::size_t>(n));
    return text;
}

std::vector<uint8_t> Base64Decode(std::string_view text) {
    std::string packed;
    packed.reserve(text.size());
    for (char c : text)
        if (!IsSkipped(c)) packed.push_back(c);

    if (packed.size() % 4 != 0)
        throw FormatError(fmt::format("Base64 text of {} characters is not made of groups of four.", packed.size()));
    if (packed.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()))
        throw FormatError(fmt::format("Base64 text of {} characters is too long.", packed.size()));
    std::size_t padding = 0;
    if (!packed.empty() && packed.back() == '=') padding = packed[packed.size() - 2] == '=' ? 2 : 1;
    for (std::size_t i = 0; i < packed.size() - padding; ++i)
        if (!IsAlphabet(packed[i]))
            throw FormatError(fmt::format("Base64 text holds a character that is not in its alphabet at {}.", i));

    std::vector<uint8_t> bytes(packed.size() / 4 * 3);
    if (packed.empty()) return bytes;
    int n = EVP_DecodeBlock(bytes.data(), reinterpret_cast<const unsigned char*>(packed.data()),
                            static_cast<int>(packed.size()));
    if (n < 0) throw FormatError("Base64 text could not be decoded.");
    bytes.resize(static_cast<std::size_t>(n) - padding);
    return bytes;
}

} // namespace Veltor
