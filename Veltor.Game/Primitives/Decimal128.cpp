/*
 * Turns text into a coefficient with a scale and back, and rescales and compares such values. The
 * work is done on a 128-bit integer, which is split into a low 64-bit and a high 32-bit part when
 * stored, so a coefficient has to be below 2^96 by then. Rounding judges all dropped digits
 * together, half to even. A coefficient of zero is stored without a minus sign.
 */
#include "Veltor.Game/Primitives/Decimal128.h"

#include "Veltor.Game/Support/Text/AsciiChars.h"
#include "Veltor.Game/Support/Errors.h"

#include <fmt/format.h>

#include <algorithm>
#include <string>
#include <cstdlib>

namespace Veltor {

namespace {

__extension__ using UInt128 = unsigned __int128;

constexpr UInt128 CoefficientLimit = UInt128(1) << 96; // exclusive

// value / 10 rounded half to even, with `sticky` telling whether digits
// already dropped below this one were non-zero.
UInt128 DivideByTenRounded(UInt128 value, bool& sticky) noexcept {
    UInt128 quotient = value / 10;
    auto remainder = static_cast<uint32_t>(value % 10);
    // A remainder of 5 is a tie only if nothing non-zero was dropped before it: 25 gives 2, as 2
    // is even, but 25 with sticky set gives 3.
    bool up = remainder > 5 || (remainder == 5 && (sticky || (quotient & 1) != 0));
    sticky = sticky || remainder != 0;
    return up ? quotient + 1 : quotient;
}

// Drops places from the coefficient with one rounding at the end.
UInt128 DropPlaces(UInt128 coefficient, int32_t places) noexcept {
    if (places <= 0) return coefficient;
    // A coefficient below 2^96 has at most 29 digits; returning here also keeps a huge places from
    // driving the loop.
    if (places > 40) return 0; // below half a unit of the last place kept
    bool sticky = false;
    // All but the last place are cut without rounding. 2501 less three places becomes 25 with
    // sticky set, then 3; rounding at each step would go 250, 25, 2.
    for (int32_t i = 1; i < places; ++i) {
        sticky = sticky || coefficient % 10 != 0;
        coefficient /= 10;
    }
    return DivideByTenRounded(coefficient, sticky);
}

} // namespace

// Negating in unsigned arithmetic gives the smallest int64 its magnitude of 2^63, which a signed
// negation could not hold.
Decimal128::Decimal128(int64_t value) noexcept
    : low_(value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value)), negative_(value < 0) {}

Decimal128::Decimal128(int64_t unscaled, int32_t scale) : Decimal128(unscaled) {
    // Checked before the narrowing to a byte, which would turn a scale of 256 into 0.
    if (scale < 0 || scale > MaxScale)
        throw ArgumentOutOfRangeError(fmt::format("A decimal scale of {} is outside 0..{}.", scale, MaxScale), "scale");
    scale_ = static_cast<uint8_t>(scale);
}

// Writes value only on success, so the caller's old value survives a false result.
bool Decimal128::TryParse(std::string_view text, Decimal128& value) noexcept {
    while (!text.empty() && IsNumberWhiteSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsNumberWhiteSpace(text.back())) text.remove_suffix(1);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }

    // digits [. digits] [e [sign] digits], at least one mantissa digit. The
    // value is digits x 10^power, the digits without their leading zeros.
    std::string digits;
    int64_t power = 0;
    int32_t mantissaDigits = 0;
    std::size_t i = 0;
    // Leading zeros count as mantissa digits but are not stored, while those after the point still
    // lower power: 0.05 gives the digit 5 with power -2.
    auto take = [&](char c, bool fraction) {
        ++mantissaDigits;
        if (fraction) --power;
        if (!digits.empty() || c != '0') digits.push_back(c);
    };
    while (i < text.size() && IsAsciiDigit(text[i])) take(text[i++], false);
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && IsAsciiDigit(text[i])) take(text[i++], true);
    }
    if (mantissaDigits == 0) return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        bool negativeExponent = false;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) negativeExponent = text[i++] == '-';
        std::size_t start = i;
        int64_t exponent = 0;
        while (i < text.size() && IsAsciiDigit(text[i])) {
            // The cap keeps a long run of exponent digits from overflowing.
            exponent = std::min<int64_t>(exponent * 10 + (text[i] - '0'), 1'000'000'000);
            ++i;
        }
        if (i == start) return false;
        power += negativeExponent ? -exponent : exponent;
    }
    if (i != text.size()) return false;

    Decimal128 result;
    if (digits.empty()) { // zero, with the places it was written with
        // 0.00 keeps scale 2, while 0e5 would have a negative scale and gets 0. The sign is not
        // carried over.
        result.scale_ = static_cast<uint8_t>(std::clamp<int64_t>(-power, 0, MaxScale));
        value = result;
        return true;
    }

    // Keep as many leading digits as the scale limit and 96 bits allow,
    // rounding the rest away half to even; the scale is what remains of
    // -power after the dropped digits.
    const auto count = static_cast<int64_t>(digits.size());
    // Places beyond MaxScale have to go in any case; the loop drops further digits only while the
    // coefficient is too large.
    int64_t drop = std::max<int64_t>(0, -power - MaxScale);
    UInt128 coefficient = 0;
    // Each pass starts again from the original digits, so a value is never rounded twice. The
    // check against the limit follows the rounding, because rounding up can itself reach 2^96.
    for (;;) {
        const int64_t keep = count - drop;
        // Thirty digits stay well inside 128 bits, so the coefficient cannot overflow before it is
        // compared with the limit.
        bool fits = keep <= 30;
        coefficient = 0;
        if (fits && keep > 0)
            for (int64_t k = 0; k < keep; ++k) coefficient = coefficient * 10 + static_cast<UInt128>(digits[k] - '0');
        // keep may be 0, where the first digit alone decides: 6e-29 rounds up to 1e-28, while
        // 5e-29 is a tie and goes to the even 0.
        if (fits && keep >= 0 && drop > 0) {
            const int32_t first = digits[keep] - '0';
            bool laterNonZero = false;
            for (int64_t k = keep + 1; k < count && !laterNonZero; ++k) laterNonZero = digits[k] != '0';
            if (first > 5 || (first == 5 && (laterNonZero || (coefficient & 1) != 0))) ++coefficient;
        } else if (keep < 0) {
            coefficient = 0; // below half a unit of the last place kept
        }
        fits = fits && coefficient < CoefficientLimit;
        if (fits) break;
        // Only places after the point may be dropped; with none left, the next digit would belong
        // to the whole number.
        if (-(power + drop) <= 0) return false; // a whole number too large
        ++drop;
    }
    int64_t scale = -(power + drop);
    // A power still positive is multiplied in: 1.5e3 arrives as 15 with scale -2 and becomes 1500
    // with scale 0. The coefficient is non-zero here, so even a capped exponent soon meets the
    // limit.
    for (; scale < 0; ++scale) {
        if (coefficient * 10 >= CoefficientLimit) return false;
        coefficient *= 10;
    }

    result.low_ = static_cast<uint64_t>(coefficient);
    result.high_ = static_cast<uint32_t>(coefficient >> 64);
    result.scale_ = static_cast<uint8_t>(scale);
    result.negative_ = negative && coefficient != 0;
    value = result;
    return true;
}

Decimal128 Decimal128::Parse(std::string_view text) {
    Decimal128 value;
    if (!TryParse(text, value)) throw FormatError(fmt::format("'{}' is not a valid decimal number.", text));
    return value;
}

Decimal128 Decimal128::DividedByPowerOfTen(int32_t places) const noexcept {
    if (places <= 0) return *this;
    UInt128 coefficient = (static_cast<UInt128>(high_) << 64) | low_;
    int32_t scale = scale_ + places;
    // With scale 27 and 3 places the sum is 30, so two digits are rounded away and the scale stays
    // at 28.
    if (scale > MaxScale) {
        coefficient = DropPlaces(coefficient, scale - MaxScale);
        scale = MaxScale;
    }
    Decimal128 result;
    result.low_ = static_cast<uint64_t>(coefficient);
    result.high_ = static_cast<uint32_t>(coefficient >> 64);
    result.scale_ = static_cast<uint8_t>(scale);
    result.negative_ = negative_ && coefficient != 0;
    return result;
}

double Decimal128::ToDouble() const noexcept {
    // Through the text, so that the double is the one nearest the value.
    return std::strtod(ToString().c_str(), nullptr);
}

// Digits are collected last one first and padded until there is one more than the scale, so that a
// digit precedes the point: 5 with scale 2 becomes 005, then 0.05.
std::string Decimal128::ToString() const {
    UInt128 coefficient = (static_cast<UInt128>(high_) << 64) | low_;
    std::string digits;
    do {
        digits.push_back(static_cast<char>('0' + static_cast<int>(coefficient % 10)));
        coefficient /= 10;
    } while (coefficient != 0);
    while (digits.size() <= scale_) digits.push_back('0');
    std::reverse(digits.begin(), digits.end());
    if (scale_ > 0) digits.insert(digits.size() - scale_, 1, '.');
    if (negative_) digits.insert(digits.begin(), '-');
    return digits;
}

bool operator==(const Decimal128& a, const Decimal128& b) noexcept {
    // Strips trailing zeros only while places remain, so 50 with scale 2 becomes 5 with scale 1,
    // but a whole 10 keeps its zero.
    auto normalised = [](const Decimal128& d, int32_t& scale) {
        UInt128 c = (static_cast<UInt128>(d.high_) << 64) | d.low_;
        scale = d.scale_;
        while (scale > 0 && c % 10 == 0) c /= 10, --scale;
        return c;
    };
    int32_t scaleA = 0, scaleB = 0;
    UInt128 ca = normalised(a, scaleA), cb = normalised(b, scaleB);
    if (ca == 0 && cb == 0) return true;
    return ca == cb && scaleA == scaleB && a.negative_ == b.negative_;
}

} // namespace Veltor
