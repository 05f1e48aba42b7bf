#pragma once

// The ground of one map cell: a template of the tile set and a tile inside
// it. Stored packed as one int32, template id in bits 0..15 and tile index in
// bits 16..23, which is how tiles travel between the map and its tile set.

#include "Veltor.Game/Support/Values/MemberHash.h"

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>

namespace Veltor {

struct TerrainTileRef {
    uint16_t TemplateId = 0;
    uint8_t TileIndex = 0;

    constexpr TerrainTileRef() noexcept = default;
    constexpr TerrainTileRef(uint16_t templateId, uint8_t tileIndex) noexcept
        : TemplateId(templateId), TileIndex(tileIndex) {}

    // Bits 24..31 of the packed form are dropped.
    static constexpr TerrainTileRef FromPacked(int32_t packed) noexcept {
        auto bits = static_cast<uint32_t>(packed);
        return {static_cast<uint16_t>(bits & 0xFFFFu), static_cast<uint8_t>((bits >> 16) & 0xFFu)};
    }
    constexpr int32_t Packed() const noexcept {
        return static_cast<int32_t>(static_cast<uint32_t>(TemplateId) | static_cast<uint32_t>(TileIndex) << 16);
    }

    constexpr bool operator==(const TerrainTileRef&) const noexcept = default;
    // Both parts fit 16 bits, so their XOR does too.
    constexpr int32_t Hash() const noexcept { return (TemplateId ^ TileIndex) & 0xFFFF; }

    // "template,index".
    std::string ToString() const;
};

std::ostream& operator<<(std::ostream& out, const TerrainTileRef& tile);

} // namespace Veltor

template <>
struct std::hash<Veltor::TerrainTileRef> : Veltor::MemberHash<Veltor::TerrainTileRef> {};
