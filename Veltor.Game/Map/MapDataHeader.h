#pragma once

// The header of a map's binary cell data:
//
//   offset 0  uint8   format, 1 or 2
//          1  uint16  width
//          3  uint16  height
//          5  uint32  tiles offset       (format 2 only)
//          9  uint32  heights offset     (format 2 only)
//         13  uint32  resources offset   (format 2 only)
//
// Format 1 has its tiles at byte 5, no heights, and its resources right
// after the tiles. Offsets count from the start of the file; 0 means the
// section is absent. Little-endian throughout.

#include <cstdint>

namespace Veltor {

class Stream;

struct MapDataHeader {
    uint8_t Format = 0;
    uint32_t TilesOffset = 0;
    uint32_t HeightsOffset = 0;
    uint32_t ResourcesOffset = 0;

    static constexpr int32_t Format1Size = 5;
    static constexpr int32_t Format2Size = 17;

    // Reads the header of a map of the given size. ContentError when the
    // stored size differs or the format is not 1 or 2 (the message names
    // it); EndOfStreamError when the stream ends first.
    static MapDataHeader Read(Stream& stream, int32_t width, int32_t height);

    constexpr bool operator==(const MapDataHeader&) const noexcept = default;
};

} // namespace Veltor
