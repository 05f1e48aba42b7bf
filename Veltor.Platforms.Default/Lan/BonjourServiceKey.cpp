#include "Veltor.Platforms.Default/Lan/BonjourServiceKey.h"

#include "Veltor.Game/Support/Crypto/Base64.h"
#include "Veltor.Game/Support/Text/Utf8Text.h"

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

namespace Veltor::Platforms {

std::string BonjourServiceKey::EncodePart(std::string_view text) {
    std::string encoded =
        Base64Encode(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
    std::replace(encoded.begin(), encoded.end(), '+', '-');
    std::replace(encoded.begin(), encoded.end(), '/', '_');
    while (!encoded.empty() && encoded.back() == '=') encoded.pop_back();
    return encoded;
}

std::optional<std::string> BonjourServiceKey::DecodePart(std::string_view part) {
    // Only the url alphabet: the standard decoder would also skip spaces.
    const bool urlAlphabet = std::all_of(part.begin(), part.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    });
    if (!urlAlphabet || part.size() % 4 == 1) return std::nullopt;
    std::string text(part);
    std::replace(text.begin(), text.end(), '-', '+');
    std::replace(text.begin(), text.end(), '_', '/');
    while (text.size() % 4 != 0) text.push_back('=');
    try {
        const std::vector<uint8_t> bytes = Base64Decode(text);
        std::string decoded(bytes.begin(), bytes.end());
        if (!IsValidUtf8(decoded)) return std::nullopt;
        return decoded;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::string BonjourServiceKey::Make(std::string_view name, std::string_view type, std::string_view domain) {
    return EncodePart(name) + "." + EncodePart(type) + "." + EncodePart(domain.empty() ? DefaultDomain : domain);
}

std::optional<BonjourServiceKey> BonjourServiceKey::TryParse(std::string_view key) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t dot = key.find('.', start);
        parts.push_back(key.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    if (parts.size() != 3) return std::nullopt;
    BonjourServiceKey result;
    std::string* fields[] = {&result.Name, &result.Type, &result.Domain};
    for (std::size_t i = 0; i < 3; ++i) {
        std::optional<std::string> decoded = DecodePart(parts[i]);
        if (!decoded || decoded->empty()) return std::nullopt;
        *fields[i] = std::move(*decoded);
    }
    return result;
}

} // namespace Veltor::Platforms
