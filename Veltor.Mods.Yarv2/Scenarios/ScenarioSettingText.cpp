/*
 * Reads optional setting texts as flags, numbers and run names, with a fallback in place of an
 * error for text it cannot use. Numbers pass through one strict parser, and the default or the
 * clamping is laid over its result. Run names are filtered code point by code point, and the UTC
 * time stands in when the filter leaves nothing. No state is kept between calls.
 */
#include "Veltor.Mods.Yarv2/Scenarios/ScenarioSettingText.h"

#include "Veltor.Game/Support/Text/BooleanText.h"
#include "Veltor.Game/Support/Text/Utf8Text.h"

#include <fmt/format.h>

#include <algorithm>
#include <ctime>

namespace Veltor::Yarv2 {

namespace {

// The white space a number may carry around it: tab to carriage return and
// the space.
bool IsNumberPadding(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

} // namespace

bool ScenarioSettingText::IsEnabled(const std::optional<std::string>& text) {
    return text && ParseBooleanText(*text).value_or(false);
}

std::optional<int32_t> ScenarioSettingText::ParseInt32(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    std::string_view rest = *text;
    while (!rest.empty() && IsNumberPadding(rest.front())) rest.remove_prefix(1);
    while (!rest.empty() && IsNumberPadding(rest.back())) rest.remove_suffix(1);
    bool negative = false;
    if (!rest.empty() && (rest.front() == '+' || rest.front() == '-')) {
        negative = rest.front() == '-';
        rest.remove_prefix(1);
    }
    // all_of holds for an empty range, so a blank text or a lone sign needs the separate test. A
    // space after the sign, as in "- 5", is refused here as well.
    if (rest.empty() || !std::all_of(rest.begin(), rest.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    int64_t magnitude = 0;
    for (char c : rest) {
        magnitude = magnitude * 10 + (c - '0');
        // The bound is one above INT32_MAX so that -2147483648 still gets through. Testing it
        // after each digit keeps the 64-bit value from overflowing on a long run of digits.
        if (magnitude > int64_t{INT32_MAX} + 1) return std::nullopt;
    }
    const int64_t value = negative ? -magnitude : magnitude;
    // Only a positive 2147483648 can fail here; its negative fits.
    if (value > INT32_MAX) return std::nullopt;
    return static_cast<int32_t>(value);
}

int32_t ScenarioSettingText::ParseClampedInt(const std::optional<std::string>& text, int32_t defaultValue, int32_t min,
                                             int32_t max) {
    const std::optional<int32_t> value = ParseInt32(text);
    if (!value) return defaultValue;
    // std::clamp requires min <= max, which is left to the caller.
    return std::clamp(*value, min, max);
}

bool ScenarioSettingText::IsBlank(const std::optional<std::string>& text) {
    return !text || TrimWhiteSpace(DecodeUtf8(std::string_view(*text))).empty();
}

std::string ScenarioSettingText::FilterRunName(const std::optional<std::string>& text) {
    if (IsBlank(text)) return {};
    std::u32string codePoints;
    TryDecodeCodePoints(DecodeUtf8(std::string_view(*text)), codePoints);
    std::string name;
    std::size_t kept = 0;
    for (char32_t c : codePoints) {
        // The limit counts code points kept, not bytes, so the cut cannot split a character.
        // Dropped ones do not count: "../run 1" gives "run1", with four kept.
        if (kept == RunNameLimit) break;
        if (c == U'-' || c == U'_' || IsBmpLetterOrDigit(c)) {
            AppendUtf8(name, c);
            ++kept;
        }
    }
    return name;
}

std::string ScenarioSettingText::RunNameOrTimeStamp(const std::optional<std::string>& text) {
    std::string name = FilterRunName(text);
    return name.empty() ? TimeStamp() : name;
}

std::string ScenarioSettingText::TimeStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    gmtime_r(&now, &parts);
    // tm_year counts from 1900 and tm_mon from 0, hence the two corrections.
    return fmt::format("{:04}{:02}{:02}-{:02}{:02}{:02}", parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday,
                       parts.tm_hour, parts.tm_min, parts.tm_sec);
}

} // namespace Veltor::Yarv2
