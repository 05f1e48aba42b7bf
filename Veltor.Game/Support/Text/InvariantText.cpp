/*
 * Converts integers, floating-point numbers and times in whole seconds to and from text under a
 * grammar fixed in the code, and splits lists at commas. Integer parsers go through ParseInteger,
 * whose NumberResult becomes an exception in ParseOrThrow or a false return in the Try functions.
 * Float and double share one template that checks the whole text before std::from_chars computes
 * the value. Integer output passes through FormatInteger, which receives both the signed value and
 * its bit pattern.
 */
#include "Veltor.Game/Support/Text/InvariantText.h"

#include "Veltor.Game/Support/Text/AsciiCase.h"
#include "Veltor.Game/Support/Text/AsciiChars.h"
#include "Veltor.Game/Support/Errors.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>

namespace Veltor {

namespace {

// Saturates instead of overflowing; only the sign of the decimal exponent
// matters to the caller once it is this large.
int64_t SaturatingDigitsValue(std::string_view digits) noexcept {
    // The value is at most 1,000,000,000 before each multiplication, so the step cannot overflow
    // int64 however many digits follow.
    int64_t value = 0;
    for (char c : digits) {
        value = value * 10 + (c - '0');
        if (value > 1'000'000'000) return 1'000'000'000;
    }
    return value;
}

template <class F>
bool TryParseFloating(std::string_view text, F& value) noexcept {
    text = InvariantText::TrimNumberWhiteSpace(text);
    // The sign is taken off here because std::from_chars accepts no leading '+'. A second sign, as
    // in "+-1", then fails the digit check below.
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (AsciiEqualsIgnoringCase(text, "infinity") || AsciiEqualsIgnoringCase(text, "inf") || text == "\u221E") {
        value = negative ? -std::numeric_limits<F>::infinity() : std::numeric_limits<F>::infinity();
        return true;
    }
    if (AsciiEqualsIgnoringCase(text, "nan")) {
        // The sign is dropped: "-nan" gives the same quiet NaN as "nan".
        value = std::numeric_limits<F>::quiet_NaN();
        return true;
    }

    // digits [. digits] [e [sign] digits], with at least one mantissa digit.
    std::size_t i = 0;
    std::size_t integerDigits = 0, fractionDigits = 0;
    while (i < text.size() && IsAsciiDigit(text[i])) ++i, ++integerDigits;
    // Index just past the integer digits, which is where the '.' stands if there is one; the range
    // handling below measures from it.
    std::size_t point = i;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && IsAsciiDigit(text[i])) ++i, ++fractionDigits;
    }
    // "5." and ".5" pass, while "." and an empty text fail.
    if (integerDigits + fractionDigits == 0) return false;
    std::size_t mantissaEnd = i;
    int64_t exponent = 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        bool negativeExponent = false;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) negativeExponent = text[i++] == '-';
        std::size_t start = i;
        while (i < text.size() && IsAsciiDigit(text[i])) ++i;
        // An 'e' must be followed by digits, so "1e" and "1e+" are refused as a whole.
        if (i == start) return false;
        exponent = SaturatingDigitsValue(text.substr(start, i - start));
        if (negativeExponent) exponent = -exponent;
    }
    if (i != text.size()) return false;

    F parsed{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), parsed, std::chars_format::general);
    if (ec == std::errc::result_out_of_range) {
        // Beyond the range of F: the decimal exponent of the first non-zero
        // digit tells an overflow from an underflow.
        std::string_view mantissa = text.substr(0, mantissaEnd);
        // Counts the decimal places of the first non-zero digit relative to the point, as if the
        // number were written 0.d times a power of ten. "123e400" gives 3, and 3 + 400 is
        // positive, so infinity. "0.001e-400" has point 1 and its digit at 4, which gives -2, and
        // -2 - 400 is negative, so zero.
        int64_t magnitude = 0;
        for (std::size_t k = 0; k < mantissa.size(); ++k) {
            if (mantissa[k] == '.' || mantissa[k] == '0') continue;
            magnitude = k < point ? static_cast<int64_t>(point - k) : -static_cast<int64_t>(k - point - 1);
            break;
        }
        parsed = magnitude + exponent > 0 ? std::numeric_limits<F>::infinity() : F(0);
    } else if (ec != std::errc() || end != text.data() + text.size()) {
        return false;
    }
    // Applying the sign last also covers the range results: a negative overflow gives minus
    // infinity and a negative underflow gives negative zero.
    value = negative ? -parsed : parsed;
    return true;
}

struct IntegerFormat {
    char Kind = 'D'; // 'D', 'X' or 'x'
    int Digits = 0;
};

// Reads a letter with an optional digit count of up to 99, such as "D5" or "x2"; an empty format
// means plain decimal. Anything else raises FormatError.
IntegerFormat ParseIntegerFormat(std::string_view format) {
    IntegerFormat result;
    if (format.empty()) return result;
    char kind = format.front();
    std::string_view digits = format.substr(1);
    int count = 0;
    if (!digits.empty()) {
        auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), count);
        // std::from_chars accepts a minus sign for an int, so "D-1" parses and has to be refused
        // by the range check.
        if (ec != std::errc() || end != digits.data() + digits.size() || count < 0 || count > 99)
            throw FormatError(fmt::format("Format specifier '{}' was invalid.", format));
    }
    switch (kind) {
    case 'G':
    case 'g':
        // 'G' takes no count: "G" is plain decimal, while "G5" leaves the switch and throws.
        if (!digits.empty()) break;
        return result;
    case 'D':
    case 'd': result.Digits = count; return result;
    case 'X':
        result.Kind = 'X';
        result.Digits = count;
        return result;
    case 'x':
        result.Kind = 'x';
        result.Digits = count;
        return result;
    default: break;
    }
    throw FormatError(fmt::format("Format specifier '{}' was invalid.", format));
}

// The bits must hold the value at its own type's width, because hexadecimal prints them directly:
// an int32 of -1 gives FFFFFFFF, not sixteen F's.
std::string FormatInteger(int64_t value, uint64_t bits, std::string_view format) {
    IntegerFormat f = ParseIntegerFormat(format);
    if (f.Kind == 'X') return fmt::format("{:0{}X}", bits, f.Digits);
    if (f.Kind == 'x') return fmt::format("{:0{}x}", bits, f.Digits);
    // The minus is written separately so that the padding counts digits alone: -5 with "D3" gives
    // "-005". Subtracting as unsigned yields the magnitude even for the smallest int64, whose
    // negation does not fit the signed type.
    if (value < 0) return fmt::format("-{:0{}}", static_cast<uint64_t>(0) - static_cast<uint64_t>(value), f.Digits);
    return fmt::format("{:0{}}", value, f.Digits);
}

// Maps the parse outcome to a value or an exception: OverflowError for a number outside the range
// of I, FormatError for malformed text. The type name serves only the message.
template <class I>
I ParseOrThrow(std::string_view text, const char* typeName) {
    I value{};
    switch (InvariantText::ParseInteger(text, value)) {
    case InvariantText::NumberResult::Ok: return value;
    case InvariantText::NumberResult::OutOfRange:
        throw OverflowError(fmt::format("Value '{}' was either too large or too small for a {}.", text, typeName));
    case InvariantText::NumberResult::BadFormat: break;
    }
    throw FormatError(fmt::format("The input string '{}' was not in a correct format for a {}.", text, typeName));
}

} // namespace

std::string_view InvariantText::TrimNumberWhiteSpace(std::string_view text) noexcept {
    while (!text.empty() && IsNumberWhiteSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsNumberWhiteSpace(text.back())) text.remove_suffix(1);
    return text;
}

// Splits an integer text into sign and magnitude, leaving the limits of a particular type aside.
// The magnitude is written only on Ok, whereas negative is set even when parsing fails.
InvariantText::NumberResult InvariantText::ParseUnsignedMagnitude(std::string_view text, bool& negative,
                                                                  uint64_t& magnitude) noexcept {
    text = TrimNumberWhiteSpace(text);
    negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) return NumberResult::BadFormat;
    // All characters are checked before any value is built, so an overlong number with a stray
    // letter reports BadFormat rather than OutOfRange.
    for (char c : text)
        if (!IsAsciiDigit(c)) return NumberResult::BadFormat;
    uint64_t value = 0;
    for (char c : text) {
        uint64_t digit = static_cast<uint64_t>(c - '0');
        // Tests before multiplying, since unsigned overflow would wrap silently. With
        // 1844674407370955161 so far, a digit 5 passes and gives UINT64_MAX, while 6 lowers the
        // limit to 1844674407370955160 and is refused.
        if (value > (UINT64_MAX - digit) / 10) return NumberResult::OutOfRange;
        value = value * 10 + digit;
    }
    magnitude = value;
    return NumberResult::Ok;
}

uint8_t InvariantText::ParseByte(std::string_view text) { return ParseOrThrow<uint8_t>(text, "Byte"); }
uint16_t InvariantText::ParseUInt16(std::string_view text) { return ParseOrThrow<uint16_t>(text, "UInt16"); }
int32_t InvariantText::ParseInt32(std::string_view text) { return ParseOrThrow<int32_t>(text, "Int32"); }

bool InvariantText::TryParseInt32(std::string_view text, int32_t& value) noexcept {
    int32_t parsed = 0;
    bool ok = ParseInteger(text, parsed) == NumberResult::Ok;
    // A failed parse sets the output to 0, whatever it held before.
    value = ok ? parsed : 0;
    return ok;
}

bool InvariantText::TryParseInt64(std::string_view text, int64_t& value) noexcept {
    int64_t parsed = 0;
    bool ok = ParseInteger(text, parsed) == NumberResult::Ok;
    value = ok ? parsed : 0;
    return ok;
}

// Unlike the integer versions, a false return leaves value as the caller had it.
bool InvariantText::TryParseFloat(std::string_view text, float& value) noexcept {
    return TryParseFloating(text, value);
}

bool InvariantText::TryParseDouble(std::string_view text, double& value) noexcept {
    return TryParseFloating(text, value);
}

std::string InvariantText::ToText(uint8_t value, std::string_view format) {
    return FormatInteger(value, value, format);
}

std::string InvariantText::ToText(int32_t value, std::string_view format) {
    // Going through uint32_t keeps a negative value from being sign-extended to 64 bits in
    // hexadecimal output.
    return FormatInteger(value, static_cast<uint32_t>(value), format);
}

// With no precision given, fmt writes the shortest digits that read back as the same value, so
// 0.1f gives "0.1".
std::string InvariantText::ToText(float value) { return fmt::format("{}", value); }
std::string InvariantText::ToText(double value) { return fmt::format("{}", value); }

std::string InvariantText::FormatDateTime(std::chrono::sys_seconds time) {
    using namespace std::chrono;
    // Rounding down rather than toward zero keeps the time of day non-negative before 1970: one
    // second before the epoch gives 1969-12-31 23:59:59.
    sys_days day = floor<days>(time);
    year_month_day date(day);
    hh_mm_ss<seconds> clock(time - day);
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", static_cast<int>(date.year()),
                       static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()), clock.hours().count(),
                       clock.minutes().count(), clock.seconds().count());
}

bool InvariantText::TryParseDateTime(std::string_view text, std::chrono::sys_seconds& time) noexcept {
    using namespace std::chrono;
    // Set first, so every failing path leaves the epoch in the output.
    time = sys_seconds{};
    // yyyy-MM-dd HH:mm:ss
    if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != ' ' || text[13] != ':' || text[16] != ':')
        return false;
    // Reads a fixed-width field of digits only, so signs and spaces inside a field fail. The
    // length check above keeps its indexes within the text.
    auto number = [&](std::size_t at, std::size_t count, int& out) {
        out = 0;
        for (std::size_t i = at; i < at + count; ++i) {
            if (!IsAsciiDigit(text[i])) return false;
            out = out * 10 + (text[i] - '0');
        }
        return true;
    };
    int y, mo, d, h, mi, s;
    if (!number(0, 4, y) || !number(5, 2, mo) || !number(8, 2, d) || !number(11, 2, h) || !number(14, 2, mi) ||
        !number(17, 2, s))
        return false;
    year_month_day date{year(y), month(static_cast<unsigned>(mo)), day(static_cast<unsigned>(d))};
    // date.ok() knows month lengths and leap years, so 2023-02-29 is refused. Year 0 is valid to
    // chrono and needs its own test, and a leap second written as 60 does not pass.
    if (y < 1 || !date.ok() || h > 23 || mi > 59 || s > 59) return false;
    time = sys_days(date) + hours(h) + minutes(mi) + seconds(s);
    return true;
}

// The pieces are untrimmed views into the text, which must outlive them. With keepEmpty, "a,,b"
// gives three pieces and an empty text gives one empty piece; without it they give two and none.
std::vector<std::string_view> InvariantText::SplitAtCommas(std::string_view text, bool keepEmpty) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    for (;;) {
        std::size_t comma = text.find(',', start);
        std::string_view piece =
            text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
        if (keepEmpty || !piece.empty()) pieces.push_back(piece);
        if (comma == std::string_view::npos) break;
        // After a trailing comma start equals the text's length, which find and substr both
        // accept, so one last empty piece is seen before the loop ends.
        start = comma + 1;
    }
    return pieces;
}

} // namespace Veltor
