#pragma once

// The smallest mono 16-bit wave file: two samples, whose four bytes are the
// tag given, so a test can tell which file a sound was made from.

#include <algorithm>
#include <cstdint>
#include <string>

namespace Veltor::Common::Testing {

inline std::string TinyWave(const std::string& tag = std::string(4, '\0')) {
    std::string w = "RIFF";
    const auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) w += static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    const auto u16 = [&](uint16_t v) {
        w += static_cast<char>(v & 0xFF);
        w += static_cast<char>(v >> 8);
    };
    u32(40);
    w += "WAVEfmt ";
    u32(16);
    u16(1);     // PCM
    u16(1);     // mono
    u32(8000);  // samples per second
    u32(16000); // bytes per second
    u16(2);     // bytes per sample frame
    u16(16);    // bits per sample
    w += "data";
    u32(4);
    return w + tag.substr(0, 4) + std::string(4 - std::min<std::size_t>(tag.size(), 4), '\0');
}

} // namespace Veltor::Common::Testing
