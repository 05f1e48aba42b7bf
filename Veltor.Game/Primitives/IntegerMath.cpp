#include "Veltor.Game/Primitives/IntegerMath.h"

#include "Veltor.Game/Primitives/Int2Pair.h"

#include "Veltor.Game/Support/Errors.h"

#include <fmt/format.h>

#include <cmath>
#include <limits>

namespace Veltor {

namespace {

// Below 2^52 a value converts to a double exactly, and the double's square
// root (correctly rounded on every processor) is never rounded up to the
// next integer, so its integer part is the root rounded down; the check
// after it only guards that reasoning.
constexpr uint64_t ExactDoubleSqrtLimit = uint64_t{1} << 52;

template <class U>
U SqrtUnsigned(U value, SqrtRounding mode) {
    constexpr int width = std::numeric_limits<U>::digits;
    U root = 0;
    U rem = value;
    if (static_cast<uint64_t>(value) < ExactDoubleSqrtLimit) {
        root = static_cast<U>(std::sqrt(static_cast<double>(value)));
        if (root * root > value) --root;
        rem = value - root * root;
    } else {
        // The largest power of four not above the value: where the
        // digit-by-digit loop starting at 2^(width-2) would first find
        // bit <= value.
        const int top =
            width - 1 - (width == 64 ? __builtin_clzll(value) : __builtin_clz(static_cast<uint32_t>(value)));
        U bit = U(1) << (top & ~1);
        while (bit != 0) {
            // Branch-free form of: if (rem >= root + bit) { rem -= root + bit; root = root / 2 + bit; } else root /= 2;
            U trial = root + bit;
            U take = U(0) - U(rem >= trial);
            rem -= trial & take;
            root = (root >> 1) + (bit & take);
            bit >>= 2;
        }
    }
    switch (mode) {
    case SqrtRounding::Nearest:
        if (rem > root) ++root;
        break;
    case SqrtRounding::Ceiling:
        if (static_cast<U>(root * root) < value) ++root;
        break;
    default: break;
    }
    return root;
}

[[noreturn]] void ThrowNegative(int64_t value) {
    throw InvalidOperationError(fmt::format("Cannot take the square root of a negative number: {}", value));
}

} // namespace

int32_t IntegerSqrt(int32_t value, SqrtRounding mode) {
    if (value < 0) ThrowNegative(value);
    return static_cast<int32_t>(SqrtUnsigned(static_cast<uint32_t>(value), mode));
}

uint32_t IntegerSqrt(uint32_t value, SqrtRounding mode) { return SqrtUnsigned(value, mode); }

int64_t IntegerSqrt(int64_t value, SqrtRounding mode) {
    if (value < 0) ThrowNegative(value);
    return static_cast<int64_t>(SqrtUnsigned(static_cast<uint64_t>(value), mode));
}

uint64_t IntegerSqrt(uint64_t value, SqrtRounding mode) { return SqrtUnsigned(value, mode); }

int32_t DivideAwayFromZero(int32_t dividend, int32_t divisor) {
    if (divisor == 0) throw DivideByZeroError();
    if (dividend == std::numeric_limits<int32_t>::min() && divisor == -1) throw OverflowError();
    int32_t q = dividend / divisor;
    if (q * divisor == dividend) return q;
    return (dividend < 0) == (divisor < 0) ? q + 1 : q - 1;
}

int32_t RoundUpToPowerOfTwo(int32_t n) {
    int32_t v = n - 1; // wraps for -2147483648 (-fwrapv)
    v |= v >> 1;
    v |= v >> 2;
    v |= v >> 4;
    v |= v >> 8;
    return v + 1;
}

Int2Pair RoundUpSizeToPowerOfTwo(Int2Pair size) { return {RoundUpToPowerOfTwo(size.X), RoundUpToPowerOfTwo(size.Y)}; }

bool IsPowerOfTwoOrZero(int32_t n) { return (n & (n - 1)) == 0; }

int32_t ScaleBySqrt2(int16_t value) { return (int32_t{value} * 46341) / 32768; }

int32_t ScaleByInverseSqrt2(int32_t value) { return static_cast<int32_t>((int64_t{value} * 23170) / 32768); }

} // namespace Veltor
