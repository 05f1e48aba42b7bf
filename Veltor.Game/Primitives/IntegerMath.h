#pragma once

// Exact integer helpers of the simulation: integer square roots, division
// rounded away from zero, power-of-two rounding, the fixed-point sqrt(2)
// scalings of the diamond grid and a bit-subset test. All are pure functions.

#include <cstdint>

namespace Veltor {

struct Int2Pair;

// The rounding of IntegerSqrt. Any other value behaves like Floor.
enum class SqrtRounding : int32_t {
    Floor = 0,
    Nearest = 1,
    Ceiling = 2,
};

// Square roots computed digit by digit, without floating point. The signed
// overloads raise InvalidOperationError for a negative value.
int32_t IntegerSqrt(int32_t value, SqrtRounding mode = SqrtRounding::Floor);
uint32_t IntegerSqrt(uint32_t value, SqrtRounding mode = SqrtRounding::Floor);
int64_t IntegerSqrt(int64_t value, SqrtRounding mode = SqrtRounding::Floor);
uint64_t IntegerSqrt(uint64_t value, SqrtRounding mode = SqrtRounding::Floor);
inline int64_t IntegerSqrt64(int64_t value, SqrtRounding mode = SqrtRounding::Floor) {
    return IntegerSqrt(value, mode);
}

// a / b with an inexact quotient moved one step away from zero (7 / 2 = 4,
// -7 / 2 = -4). DivideByZeroError for b == 0, OverflowError for
// -2147483648 / -1.
int32_t DivideAwayFromZero(int32_t dividend, int32_t divisor);

// The smallest power of two >= n for 1 <= n <= 65536 (the callers' range:
// texture, surface and palette-row counts). Outside it the result is what
// the fixed sequence of shifts gives: n <= 0 gives 0 (-2147483648 gives
// itself) and 65537 gives 131071.
int32_t RoundUpToPowerOfTwo(int32_t n);
// RoundUpToPowerOfTwo of both components of a size.
Int2Pair RoundUpSizeToPowerOfTwo(Int2Pair size);

// (n & (n - 1)) == 0: true for 0, positive powers of two and -2147483648.
bool IsPowerOfTwoOrZero(int32_t n);

// x * sqrt(2) as (x * 46341) / 32768, truncated toward zero: 1024 -> 1448.
int32_t ScaleBySqrt2(int16_t value);

// x / sqrt(2) as (x * 23170) / 32768 in 64 bits, truncated toward zero: 1024 -> 724.
int32_t ScaleByInverseSqrt2(int32_t value);

// Whether every bit set in `bits` is set in `value` (true when bits is 0).
constexpr bool HasAllBits(int32_t value, int32_t bits) noexcept { return (bits & ~value) == 0; }

} // namespace Veltor
