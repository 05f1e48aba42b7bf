#pragma once

// The first game's artwork draws 32 facings that are not evenly spaced: on
// the isometric view the facings near the diagonals lie closer together.
// The table holds, for each of the 32 stored facings, the angle (in 1024
// units a turn) where the next facing takes over; an angle at or past the
// last threshold wraps round to facing 0.

#include <array>
#include <cstdint>

namespace Veltor::Tesk {

inline constexpr int32_t ClassicFacingCount = 32;

extern const std::array<int32_t, ClassicFacingCount> ClassicFacingThresholds;

// For 32 facings, the first index whose threshold lies above the facing
// (taken modulo 1024), 0 when none does; any other count snaps to evenly
// spaced facings (DivideByZeroError for 0 or more than 1024).
int32_t QuantizeFacingByTable(int32_t facing, int32_t facings);

} // namespace Veltor::Tesk
