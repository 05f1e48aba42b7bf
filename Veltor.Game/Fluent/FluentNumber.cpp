/*
 * Produces the digits a number is shown with, its text in a locale, and an exact comparison of
 * values across number types. Digits does the main work: it takes decimal text from the value,
 * then rounds, trims, pads and settles the sign, in that order. Format adds separators to that
 * result, and FluentLocale picks plural categories from the same digits, so both see the number as
 * displayed. SameValue bypasses text and options and compares the stored values.
 */
#include "Veltor.Game/Fluent/FluentNumber.h"

#include "Veltor.Game/Fluent/FluentLocale.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace Veltor {

namespace {

std::string UnsignedText(uint64_t value) {
    char buffer[24];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    (void)ec;
    return std::string(buffer, end);
}

FluentNumberOptions Clamped(FluentNumberOptions o) {
    o.MinimumIntegerDigits = std::clamp(o.MinimumIntegerDigits, 1, FluentNumberOptions::MaxIntegerDigits);
    o.MinimumFractionDigits = std::clamp(o.MinimumFractionDigits, 0, FluentNumberOptions::MaxFractionDigits);
    // The minimum is clamped first because it is the lower bound here, and it wins a conflict: a
    // minimum of 5 with the default maximum of 3 gives a maximum of 5.
    o.MaximumFractionDigits =
        std::clamp(o.MaximumFractionDigits, o.MinimumFractionDigits, FluentNumberOptions::MaxFractionDigits);
    return o;
}

// Adds one unit in the last place of the digit string; true when it carries
// out of the first digit.
bool Increment(std::string& digits) {
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return false;
        }
        *it = '0';
    }
    // An empty string also carries, so rounding to no fraction digits passes the unit on to the
    // integer part.
    return true;
}

// The range test comes before the cast, since casting a double outside int64 is undefined; its
// negated form also turns NaN away.
bool EqualsInteger(double d, int64_t i) noexcept {
    // 2^63 is exact as a double; integers of doubles in [-2^63, 2^63) fit int64.
    if (!(d >= -9223372036854775808.0 && d < 9223372036854775808.0) || d != std::trunc(d)) return false;
    return static_cast<int64_t>(d) == i;
}

bool EqualsUnsigned(double d, uint64_t u) noexcept {
    if (!(d >= 0.0 && d < 18446744073709551616.0) || d != std::trunc(d)) return false;
    return static_cast<uint64_t>(d) == u;
}

// A negative value would wrap to a large unsigned one in the cast, so it is refused first.
bool IntegersEqual(int64_t i, uint64_t u) noexcept { return i >= 0 && static_cast<uint64_t>(i) == u; }

} // namespace

FluentNumberDigits FluentNumber::Digits() const {
    const FluentNumberOptions o = Clamped(options_);
    FluentNumberDigits d;
    if (const auto* i = std::get_if<int64_t>(&value_)) {
        d.Negative = *i < 0;
        // Negating as unsigned also works for the smallest int64, whose magnitude 2^63 does not
        // fit int64.
        d.Integer = UnsignedText(d.Negative ? 0 - static_cast<uint64_t>(*i) : static_cast<uint64_t>(*i));
    } else if (const auto* u = std::get_if<uint64_t>(&value_)) {
        d.Integer = UnsignedText(*u);
    } else {
        double v = std::get<double>(value_);
        if (std::isnan(v)) {
            d.Finite = false;
            d.IsNaN = true;
            return d;
        }
        d.Negative = std::signbit(v);
        if (std::isinf(v)) {
            d.Finite = false;
            return d;
        }
        // The shortest fixed form of the largest double has 309 digits.
        char buffer[400];
        auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(v), std::chars_format::fixed);
        (void)ec;
        std::string_view text(buffer, static_cast<std::size_t>(end - buffer));
        std::size_t point = text.find('.');
        d.Integer = std::string(text.substr(0, point));
        if (point != std::string_view::npos) d.Fraction = std::string(text.substr(point + 1));
    }

    const auto maxFraction = static_cast<std::size_t>(o.MaximumFractionDigits);
    if (d.Fraction.size() > maxFraction) {
        // The first dropped digit decides. With two digits kept, 1.005 becomes 1.01; 9.996 turns
        // "99" into "00", carries "9" into "0", and the inserted 1 gives "10".
        bool up = d.Fraction[maxFraction] >= '5';
        d.Fraction.resize(maxFraction);
        if (up && Increment(d.Fraction) && Increment(d.Integer)) d.Integer.insert(d.Integer.begin(), '1');
    }
    // Trimming follows rounding, which can leave new zeros behind, like the "00" of 9.996.
    const auto minFraction = static_cast<std::size_t>(o.MinimumFractionDigits);
    while (d.Fraction.size() > minFraction && d.Fraction.back() == '0') d.Fraction.pop_back();
    d.Fraction.resize(std::max(d.Fraction.size(), minFraction), '0');
    const auto minInteger = static_cast<std::size_t>(o.MinimumIntegerDigits);
    if (d.Integer.size() < minInteger) d.Integer.insert(0, minInteger - d.Integer.size(), '0');

    auto isZero = [](const std::string& s) { return s.find_first_not_of('0') == std::string::npos; };
    // Looks at the rounded digits, so -0.0004 with three fraction digits shows as "0", as does
    // -0.0.
    if (d.Negative && isZero(d.Integer) && isZero(d.Fraction)) d.Negative = false;
    return d;
}

std::string FluentNumber::Format(const FluentLocale& locale) const {
    FluentNumberDigits d = Digits();
    if (d.IsNaN) return "NaN";
    std::string text = d.Negative ? "-" : "";
    if (!d.Finite) return text + "\xE2\x88\x9E"; // U+221E
    const std::size_t n = d.Integer.size();
    // Padding zeros count towards grouping: 1 with MinimumIntegerDigits 4 gives "0,001" in
    // English.
    bool group = options_.UseGrouping && n >= 3 + static_cast<std::size_t>(locale.MinimumGroupingDigits());
    for (std::size_t i = 0; i < n; ++i) {
        if (group && i > 0 && (n - i) % 3 == 0) text += locale.GroupSeparator();
        text += d.Integer[i];
    }
    if (!d.Fraction.empty()) {
        text += locale.DecimalSeparator();
        text += d.Fraction;
    }
    return text;
}

// Converting integers to double for the comparison would lose digits: 2^53 + 1 would equal
// 9007199254740992.0. Mixed pairs therefore go through the exact helpers above. NaN equals
// nothing, itself included.
bool FluentNumber::SameValue(const FluentNumber& other) const noexcept {
    return std::visit(
        [](auto a, auto b) -> bool {
            using A = decltype(a);
            using B = decltype(b);
            if constexpr (std::is_same_v<A, B>)
                return a == b;
            else if constexpr (std::is_same_v<A, double> && std::is_same_v<B, int64_t>)
                return EqualsInteger(a, b);
            else if constexpr (std::is_same_v<A, int64_t> && std::is_same_v<B, double>)
                return EqualsInteger(b, a);
            else if constexpr (std::is_same_v<A, double>)
                return EqualsUnsigned(a, b);
            else if constexpr (std::is_same_v<B, double>)
                return EqualsUnsigned(b, a);
            else if constexpr (std::is_same_v<A, int64_t>)
                return IntegersEqual(a, b);
            else
                return IntegersEqual(b, a);
        },
        value_, other.value_);
}

} // namespace Veltor
