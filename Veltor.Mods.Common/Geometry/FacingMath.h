#pragma once

// Facing helpers shared by the turning actions, mounts and renderers:
// stepping a facing towards a desired one, tolerance tests, snapping to one
// of N evenly spaced facings and what is left over after snapping. Pure
// integer arithmetic on 1024 units a turn (TurnAngle) or 256 (byte facings).

#include "Veltor.Game/Primitives/TurnAngle.h"

#include <cstdint>

namespace Veltor::Common {

// Moves the facing by step towards desired along the shorter way, landing
// on desired once it is closer than the step. Exactly opposite facings turn
// down (by -step).
TurnAngle TurnFacingTowards(TurnAngle facing, TurnAngle desired, int32_t step);
// The same on 256 units; the result is in 0..255.
uint8_t TurnByteFacingTowards(int32_t facing, int32_t desired, int32_t step);
// +1 when the shorter way to desired raises the angle, -1 otherwise (equal
// facings give -1).
int32_t TurnDirectionTowards(TurnAngle facing, TurnAngle desired);
// Whether the two facings lie within tolerance of each other, either way.
bool FacingWithinTolerance(TurnAngle facing, TurnAngle other, int32_t tolerance);

// The index of the nearest of `count` facings, index 0 centred on angle 0.
// A count whose step 1024 / count is 0 (0 included) raises DivideByZeroError.
// Where count does not divide 1024 the index can equal count.
int32_t QuantizeFacing(int32_t facing, int32_t count);
// The snapped facing as an angle: index times step.
TurnAngle QuantizeFacingAngle(int32_t facing, int32_t count);
// The signed deviation of the facing from its snapped angle, normalised
// (a negative deviation reads near 1024).
TurnAngle FacingQuantizationOffset(int32_t facing, int32_t count);
// The deviation snapped down to a multiple of 1024 / residualCount, taken on
// its normalised value. DivideByZeroError for a zero residual step.
TurnAngle QuantizeResidualFacing(int32_t facing, int32_t count, int32_t residualCount);

// value modulo 256 in 0..255.
uint8_t NormalizeByteFacing(int32_t value);

} // namespace Veltor::Common
