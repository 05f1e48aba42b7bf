#pragma once

// What the occupants of one cell mean to the may-enter test, so that most
// cells are answered without walking them: maskA holds the participants for
// whom some occupant is not an allied active ground mover, maskB the
// participants who may clear every occupant, and the flags tell which kinds
// of occupant are there. The all-zero value means nothing in the cell can
// block.

#include <cstdint>

namespace Veltor::Common {

struct OccupancySummary {
    // Some occupant is an active ground mover moving horizontally.
    static constexpr uint8_t MovingMover = 1;
    // Some occupant is anything else.
    static constexpr uint8_t OtherOccupant = 2;
    static constexpr uint8_t ActiveMover = 4;
    static constexpr uint8_t HasClearance = 8;
    // Some occupant is a temporary blocker while the world enables them.
    static constexpr uint8_t TemporaryBlocker = 0x10;
    // Some occupant lists this cell among its passable cells.
    static constexpr uint8_t PassableCell = 0x20;

    uint64_t MaskA = 0;
    uint64_t MaskB = 0;
    uint8_t Flags = 0;

    constexpr OccupancySummary() noexcept = default;
    constexpr OccupancySummary(uint64_t maskA, uint8_t flags, uint64_t maskB) noexcept
        : MaskA(maskA), MaskB(maskB), Flags(flags) {}

    constexpr bool operator==(const OccupancySummary&) const noexcept = default;
};

} // namespace Veltor::Common
