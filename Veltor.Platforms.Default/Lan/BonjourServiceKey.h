#pragma once

// The key of one DNS-SD service: its name, type and domain, each as
// unpadded base64url of its UTF-8 bytes, joined by '.'. Keys never parse
// as an IP endpoint, so they cannot be taken for probe keys.

#include <optional>
#include <string>
#include <string_view>

namespace Veltor::Platforms {

struct BonjourServiceKey {
    static constexpr const char* DefaultDomain = "local.";

    std::string Name;
    std::string Type;
    std::string Domain;

    // An empty domain is written as DefaultDomain.
    static std::string Make(std::string_view name, std::string_view type, std::string_view domain);
    // Exactly three parts that all decode to non-empty UTF-8 texts.
    static std::optional<BonjourServiceKey> TryParse(std::string_view key);

    static std::string EncodePart(std::string_view text);
    static std::optional<std::string> DecodePart(std::string_view part);
};

} // namespace Veltor::Platforms
