#pragma once

// A decimal number as content writes prices and factors: a coefficient of
// up to 96 bits and a scale of 0 to 28 decimal places, so that 0.50 is 50
// with scale 2 and stays exactly that. Values compare by what they are worth
// (0.5 == 0.50); the text keeps the scale ("0.50").
//
// Text form: optional white space, an optional sign, digits with an optional
// decimal point and exponent ("12", "-0.25", "1.5e3"), optional white space.
// Digits beyond what 96 bits hold and places beyond 28 are rounded half to
// even; a value too large for 96 bits does not parse.

#include <cstdint>
#include <string>
#include <string_view>

namespace Veltor {

class Decimal128 {
public:
    static constexpr int32_t MaxScale = 28;

    constexpr Decimal128() noexcept = default;
    // The whole number.
    explicit Decimal128(int64_t value) noexcept;
    // unscaled / 10^scale; ArgumentOutOfRangeError for a scale outside 0..28.
    Decimal128(int64_t unscaled, int32_t scale);

    static bool TryParse(std::string_view text, Decimal128& value) noexcept;
    // FormatError for text that does not parse.
    static Decimal128 Parse(std::string_view text);

    // The value moved by that many decimal places to the right (a hundredth
    // of it for 2): the coefficient stays, the scale grows, and places beyond
    // 28 are rounded half to even.
    Decimal128 DividedByPowerOfTen(int32_t places) const noexcept;

    bool IsNegative() const noexcept { return negative_; }
    int32_t Scale() const noexcept { return scale_; }
    // The coefficient's low 64 bits and the 32 above them.
    uint64_t CoefficientLow() const noexcept { return low_; }
    uint32_t CoefficientHigh() const noexcept { return high_; }

    double ToDouble() const noexcept;
    std::string ToString() const;

    friend bool operator==(const Decimal128& a, const Decimal128& b) noexcept;

private:
    uint64_t low_ = 0;
    uint32_t high_ = 0;
    uint8_t scale_ = 0;
    bool negative_ = false;
};

} // namespace Veltor
