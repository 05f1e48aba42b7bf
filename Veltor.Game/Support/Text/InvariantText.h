#pragma once

// Culture-independent number and date texts, as content writes them.
//
// Integer syntax: optional white space, an optional sign (+ or -), decimal
// digits, optional white space. Float syntax: the same with a decimal point
// and an exponent allowed (no group separators), and the words Infinity, Inf
// and NaN in any letter case. White space here is U+0009..U+000D and the
// space, as the number readers of the system's content tools take it.

#include <chrono>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Veltor {

class InvariantText {
public:
    enum class NumberResult : uint8_t { Ok, BadFormat, OutOfRange };

    // An integer of type I in integer syntax. The value is written only when
    // the result is Ok.
    template <class I>
    static NumberResult ParseInteger(std::string_view text, I& value) noexcept;

    // FormatError for bad text, OverflowError for a value out of range.
    static uint8_t ParseByte(std::string_view text);
    static uint16_t ParseUInt16(std::string_view text);
    static int32_t ParseInt32(std::string_view text);
    static bool TryParseInt32(std::string_view text, int32_t& value) noexcept;
    static bool TryParseInt64(std::string_view text, int64_t& value) noexcept;

    // Float syntax, correctly rounded; values beyond the range become
    // infinities and values too small for it zeros, keeping their sign.
    static bool TryParseFloat(std::string_view text, float& value) noexcept;
    static bool TryParseDouble(std::string_view text, double& value) noexcept;

    // Decimal text. The format is empty, "G", "D" or "D" with a minimum digit
    // count ("D3" gives 007), or "X"/"x" with an optional digit count for
    // hexadecimal; another format is a FormatError.
    static std::string ToText(uint8_t value, std::string_view format = {});
    static std::string ToText(int32_t value, std::string_view format = {});

    // The shortest text that reads back to the same value ("0.1", "1e+20",
    // "inf", "nan").
    static std::string ToText(float value);
    static std::string ToText(double value);

    // Date and time in universal time, exactly "yyyy-MM-dd HH:mm:ss".
    static constexpr std::string_view DateTimeFormat = "yyyy-MM-dd HH:mm:ss";
    static std::string FormatDateTime(std::chrono::sys_seconds time);
    static bool TryParseDateTime(std::string_view text, std::chrono::sys_seconds& time) noexcept;

    // The text cut at every comma, optionally without the empty pieces.
    // Pieces are not trimmed.
    static std::vector<std::string_view> SplitAtCommas(std::string_view text, bool keepEmpty);

    // The text without the number white space at either end.
    static std::string_view TrimNumberWhiteSpace(std::string_view text) noexcept;

private:
    static NumberResult ParseUnsignedMagnitude(std::string_view text, bool& negative, uint64_t& magnitude) noexcept;
};

template <class I>
InvariantText::NumberResult InvariantText::ParseInteger(std::string_view text, I& value) noexcept {
    static_assert(std::is_integral_v<I> && !std::is_same_v<I, bool>);
    bool negative = false;
    uint64_t magnitude = 0;
    NumberResult result = ParseUnsignedMagnitude(text, negative, magnitude);
    if (result != NumberResult::Ok) return result;
    if constexpr (std::is_signed_v<I>) {
        using U = std::make_unsigned_t<I>;
        // The most negative value has a magnitude one above the largest.
        uint64_t limit = static_cast<uint64_t>(static_cast<U>(std::numeric_limits<I>::max())) + (negative ? 1 : 0);
        if (magnitude > limit) return NumberResult::OutOfRange;
        value = negative ? static_cast<I>(static_cast<U>(0) - static_cast<U>(magnitude)) : static_cast<I>(magnitude);
    } else {
        if (negative ? magnitude != 0 : magnitude > std::numeric_limits<I>::max()) return NumberResult::OutOfRange;
        value = static_cast<I>(magnitude);
    }
    return NumberResult::Ok;
}

} // namespace Veltor
