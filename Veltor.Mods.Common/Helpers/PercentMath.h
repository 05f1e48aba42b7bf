#pragma once

// Stacked percentage modifiers (100 = unchanged), the scaling of a shot's
// inaccuracy, picks from the rules' one- or two-value ranges and a clamp
// against up to three limits. Results are the same bits on every
// participant: exact integer arithmetic, draws only from the caller's
// generator and only as many as stated.

#include "Veltor.Game/Primitives/Int3Offset.h"
#include "Veltor.Game/Primitives/WorldLength.h"

#include <cstdint>
#include <span>

namespace Veltor {
class MtRandom;
}

namespace Veltor::Common {

struct ProjectileLaunchArgs;

enum class InaccuracyKind : int32_t {
    RelativeToRange = 0,  // full at the weapon's range, shrinking towards the source
    PerCellTravelled = 1, // per 1024 world units of distance
    Absolute = 2,
};

// value times every percentage / 100, computed exactly and truncated toward
// zero once at the end. OverflowError when the product leaves the int32
// range, or on the way leaves the 28-digit decimal range (about 7.9e28).
int32_t ApplyPercentModifiers(int32_t value, std::span<const int32_t> percentages);
// The same, held at the int32 limits (by the sign of the exact product)
// where that one raises OverflowError: for results that must not stop a
// world tick.
int32_t SaturatingPercentModifiers(int32_t value, std::span<const int32_t> percentages);

// The inaccuracy after the launch's inaccuracy modifiers, scaled by kind
// with the source-to-target distance. ArgumentOutOfRangeError for a kind
// outside 0..2; DivideByZeroError for a modified weapon range of 0;
// NullReferenceError for RelativeToRange without a weapon.
int32_t ScaleInaccuracy(int32_t inaccuracy, InaccuracyKind kind, const ProjectileLaunchArgs& args);

// Rules ranges: no values gives zero, one gives that value, two a draw from
// the first (inclusive) to the second (exclusive); further values are
// ignored. The generator is touched (and must be non-null) only for a draw,
// and a range of one value returns its low end without drawing.
int32_t PickFromIntRange(MtRandom* random, std::span<const int32_t> values);
WorldLength PickFromUnitRange(MtRandom* random, std::span<const WorldLength> values);
// Draws X, then Y, then Z.
Int3Offset PickFromOffsetRange(MtRandom* random, std::span<const Int3Offset> values);

// The requested amount (any when negative) cut to what each limit still
// allows, never below 0. A limit below 1 is no limit; limit C counts both
// count B and the extra count.
int32_t ClampToLimits(int32_t requested, int32_t countA, int32_t countB, int32_t limitA, int32_t limitB, int32_t limitC,
                      int32_t extraCount);

} // namespace Veltor::Common
