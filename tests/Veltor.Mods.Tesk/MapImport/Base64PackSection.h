#pragma once

// A legacy map section holding packed bytes as base64 text over numbered
// lines of 70 characters, as both legacy map families store their packs.

#include "Veltor.Game/Support/Crypto/Base64.h"

#include <fmt/format.h>

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace Veltor::Tesk::Testing {

inline std::string PackSection(std::string_view name, std::span<const uint8_t> packed) {
    const std::string text = Base64Encode(packed);
    std::string section = fmt::format("[{}]\n", name);
    for (std::size_t at = 0, line = 1; at < text.size(); at += 70, ++line)
        section += fmt::format("{}={}\n", line, text.substr(at, 70));
    return section;
}

} // namespace Veltor::Tesk::Testing
