#pragma once

// A number as Fluent shows and selects it: the value (an exact 64-bit
// integer, signed or unsigned, or a double) with the digit options that
// decide its text.
//
// Rounding: a double is first taken in its shortest decimal form (the one
// that reads back to the same double, so 1.005 is "1.005", not the binary
// value just below it), then rounded to MaximumFractionDigits with halves
// away from zero. Trailing fraction zeros are dropped down to
// MinimumFractionDigits; the integer part is padded with zeros to
// MinimumIntegerDigits. A value that rounds to zero shows no minus sign.
// NaN shows as "NaN" and the infinities as "∞" and "-∞". Digits are always
// the Latin 0-9; the separators come from the locale.

#include <cstdint>
#include <string>
#include <variant>

namespace Veltor {

class FluentLocale;

struct FluentNumberOptions {
    static constexpr int32_t MaxIntegerDigits = 21;
    static constexpr int32_t MaxFractionDigits = 100;

    int32_t MinimumIntegerDigits = 1;
    int32_t MinimumFractionDigits = 0;
    int32_t MaximumFractionDigits = 3;
    bool UseGrouping = true;

    friend bool operator==(const FluentNumberOptions&, const FluentNumberOptions&) = default;
};

// The rounded digits of a number, without separators.
struct FluentNumberDigits {
    bool Finite = true;
    bool IsNaN = false;
    bool Negative = false;
    std::string Integer;  // at least one digit when finite
    std::string Fraction; // the fraction digits shown, possibly none
};

class FluentNumber {
public:
    using ValueType = std::variant<int64_t, uint64_t, double>;

    FluentNumber() = default;
    explicit FluentNumber(int64_t value, FluentNumberOptions options = {}) : value_(value), options_(options) {}
    explicit FluentNumber(uint64_t value, FluentNumberOptions options = {}) : value_(value), options_(options) {}
    explicit FluentNumber(double value, FluentNumberOptions options = {}) : value_(value), options_(options) {}
    FluentNumber(ValueType value, FluentNumberOptions options) : value_(value), options_(options) {}

    const ValueType& Value() const noexcept { return value_; }
    const FluentNumberOptions& Options() const noexcept { return options_; }
    FluentNumber WithOptions(FluentNumberOptions options) const { return FluentNumber(value_, options); }

    FluentNumberDigits Digits() const;
    // The digits with the locale's separators.
    std::string Format(const FluentLocale& locale) const;

    // Whether both hold the same mathematical value (options do not count):
    // the integer 1, the unsigned 1 and the double 1.0 are equal.
    bool SameValue(const FluentNumber& other) const noexcept;

    friend bool operator==(const FluentNumber& a, const FluentNumber& b) {
        return a.value_ == b.value_ && a.options_ == b.options_;
    }

private:
    ValueType value_ = int64_t{0};
    FluentNumberOptions options_;
};

} // namespace Veltor
