#pragma once

// What an install cabinet's header says of one file.

#include <array>
#include <cstdint>
#include <string>

namespace Veltor::Common {

struct CabinetFileDescriptor {
    static constexpr uint16_t Split = 1; // the data spans volumes
    static constexpr uint16_t Unsupported = 2;
    static constexpr uint16_t Compressed = 4; // deflate chunks
    static constexpr uint16_t Invalid = 8;
    static constexpr uint8_t LinksToPrevious = 1; // stands for the file at LinkPrevious

    uint32_t FileIndex = 0;
    uint16_t Flags = 0;
    uint32_t ExpandedSize = 0;
    uint32_t CompressedSize = 0;
    uint32_t DataOffset = 0;
    std::array<uint8_t, 16> Digest{}; // kept, never checked
    uint32_t NameOffset = 0;
    uint32_t DirectoryIndex = 0;
    uint32_t LinkPrevious = 0;
    uint32_t LinkNext = 0;
    uint8_t LinkFlags = 0;
    uint16_t Volume = 0;
    std::string Name{};

    bool Has(uint16_t flag) const noexcept { return (Flags & flag) != 0; }
};

} // namespace Veltor::Common
