#pragma once

// Integer helpers with defined results for every input.
//
// The simulation builds with -fwrapv, so plain + - * on int32 wrap around.
// What -fwrapv does not define goes through here: arithmetic that the rules
// say must fail on overflow, division (INT_MIN / -1 traps, / 0 is undefined),
// shifts by out-of-range counts and float-to-int conversion of values the
// target cannot hold.

#include "Veltor.Game/Support/Errors.h"

#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <type_traits>
#include <utility>

namespace Veltor {

namespace Detail {
// The failures, raised out of line: the checks stay small enough to inline
// into the simulation's hot loops, which divide every tick.
[[noreturn, gnu::cold]] void RaiseOverflow();
[[noreturn, gnu::cold]] void RaiseDivideByZero();
} // namespace Detail

// a + b, raising OverflowError when the result does not fit T.
template <std::integral T>
constexpr T CheckedAdd(T a, T b) {
    T result;
    if (__builtin_add_overflow(a, b, &result)) [[unlikely]]
        Detail::RaiseOverflow();
    return result;
}

// a - b, raising OverflowError when the result does not fit T.
template <std::integral T>
constexpr T CheckedSubtract(T a, T b) {
    T result;
    if (__builtin_sub_overflow(a, b, &result)) [[unlikely]]
        Detail::RaiseOverflow();
    return result;
}

// a * b, raising OverflowError when the result does not fit T.
template <std::integral T>
constexpr T CheckedMultiply(T a, T b) {
    T result;
    if (__builtin_mul_overflow(a, b, &result)) [[unlikely]]
        Detail::RaiseOverflow();
    return result;
}

// -a, raising OverflowError for the smallest value of a signed T.
template <std::signed_integral T>
constexpr T CheckedNegate(T a) {
    if (a == std::numeric_limits<T>::min()) [[unlikely]]
        Detail::RaiseOverflow();
    return static_cast<T>(-a);
}

// |a|, raising OverflowError for the smallest value of a signed T.
template <std::signed_integral T>
constexpr T CheckedAbs(T a) {
    return a < 0 ? CheckedNegate(a) : a;
}

// Conversion to a narrower or differently signed type, raising OverflowError
// when the value does not fit.
template <std::integral To, std::integral From>
constexpr To CheckedCast(From value) {
    if (!std::in_range<To>(value)) [[unlikely]]
        Detail::RaiseOverflow();
    return static_cast<To>(value);
}

// a / b truncated toward zero. Raises DivideByZeroError for b == 0 and
// OverflowError for the smallest signed value divided by -1.
template <std::integral T>
constexpr T Divide(T a, T b) {
    if (b == 0) [[unlikely]]
        Detail::RaiseDivideByZero();
    if constexpr (std::is_signed_v<T>) {
        if (a == std::numeric_limits<T>::min() && b == -1) [[unlikely]]
            Detail::RaiseOverflow();
    }
    return static_cast<T>(a / b);
}

// a % b with the sign of a. Same failures as Divide: the remainder of the
// smallest signed value by -1 raises OverflowError, as the division would.
template <std::integral T>
constexpr T Remainder(T a, T b) {
    if (b == 0) [[unlikely]]
        Detail::RaiseDivideByZero();
    if constexpr (std::is_signed_v<T>) {
        if (a == std::numeric_limits<T>::min() && b == -1) [[unlikely]]
            Detail::RaiseOverflow();
    }
    return static_cast<T>(a % b);
}

// Shifts whose count is masked to the width of T (n & 31 or n & 63), so any
// count is defined. Right shifts of signed values are arithmetic.
template <std::integral T>
constexpr T ShiftLeft(T value, int count) {
    constexpr int mask = std::numeric_limits<std::make_unsigned_t<T>>::digits - 1;
    using U = std::make_unsigned_t<T>;
    return static_cast<T>(static_cast<U>(value) << (count & mask));
}

template <std::integral T>
constexpr T ShiftRight(T value, int count) {
    constexpr int mask = std::numeric_limits<std::make_unsigned_t<T>>::digits - 1;
    return static_cast<T>(value >> (count & mask));
}

// Unsigned (logical) right shift of a signed value, count masked.
template <std::signed_integral T>
constexpr T ShiftRightLogical(T value, int count) {
    using U = std::make_unsigned_t<T>;
    constexpr int mask = std::numeric_limits<U>::digits - 1;
    return static_cast<T>(static_cast<U>(value) >> (count & mask));
}

// Float to integer, truncating toward zero, with defined results outside the
// range of To: values beyond the range saturate to its limits and NaN gives 0.
// (This is what the arm64 conversion instructions do, so it matches the
// platform the engine first shipped on.)
template <std::integral To, std::floating_point From>
constexpr To SaturatingCast(From value) {
    if (value != value) return 0; // NaN
    // max() rounds to a power of two in float; anything at or above it does
    // not fit (or truncates to max() in double), so both cases saturate here.
    if (value >= static_cast<From>(std::numeric_limits<To>::max())) return std::numeric_limits<To>::max();
    if (value <= static_cast<From>(std::numeric_limits<To>::min())) return std::numeric_limits<To>::min();
    return static_cast<To>(value);
}

// Integer to a narrower integer, values beyond the range of To held at its
// limits.
template <std::integral To, std::integral From>
constexpr To SaturatingCast(From value) {
    if (std::cmp_greater(value, std::numeric_limits<To>::max())) return std::numeric_limits<To>::max();
    if (std::cmp_less(value, std::numeric_limits<To>::min())) return std::numeric_limits<To>::min();
    return static_cast<To>(value);
}

// Round to the nearest integer value, halves to the even neighbour
// (2.5 -> 2, 3.5 -> 4, -2.5 -> -2). Not std::round, which rounds halves away
// from zero.
template <std::floating_point T>
T RoundHalfEven(T value) {
    return std::nearbyint(value);
}

// RoundHalfEven followed by SaturatingCast.
template <std::integral To, std::floating_point From>
To RoundToInteger(From value) {
    return SaturatingCast<To>(RoundHalfEven(value));
}

} // namespace Veltor
