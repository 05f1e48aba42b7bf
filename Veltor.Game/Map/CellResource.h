#pragma once

// The resource of one map cell: its kind (0 = none) and its density. Stored
// packed as one uint16, kind in bits 0..7 and density in bits 8..15.

#include "Veltor.Game/Support/Values/MemberHash.h"

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>

namespace Veltor {

struct CellResource {
    uint8_t Kind = 0;
    uint8_t Density = 0;

    constexpr CellResource() noexcept = default;
    constexpr CellResource(uint8_t kind, uint8_t density) noexcept : Kind(kind), Density(density) {}

    static constexpr CellResource FromPacked(uint16_t packed) noexcept {
        return {static_cast<uint8_t>(packed & 0xFFu), static_cast<uint8_t>(packed >> 8)};
    }
    constexpr uint16_t Packed() const noexcept { return static_cast<uint16_t>(Kind | Density << 8); }

    constexpr bool operator==(const CellResource&) const noexcept = default;
    constexpr int32_t Hash() const noexcept { return Kind ^ Density; }

    // "kind,density".
    std::string ToString() const;
};

std::ostream& operator<<(std::ostream& out, const CellResource& resource);

} // namespace Veltor

template <>
struct std::hash<Veltor::CellResource> : Veltor::MemberHash<Veltor::CellResource> {};
