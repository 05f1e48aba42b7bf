#pragma once

// Small pure functions of the application core.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Veltor {

// What PrefixNonEmptyText puts before the text.
inline constexpr std::string_view NonEmptyTextPrefix = "Status: ";

// None for an absent or empty text; otherwise NonEmptyTextPrefix followed by
// the text without leading and trailing white space (so a text of blanks
// gives the prefix alone).
std::optional<std::string> PrefixNonEmptyText(const std::optional<std::string_view>& text);

// Whether a periodic report is due at the tick: never without a text, before
// tick 1 or twice for one tick; the first time always (lastTick negative:
// nothing reported yet); after that every 300 ticks.
bool IsPeriodicTick(const std::optional<std::string_view>& text, int32_t tick, int32_t lastTick);

constexpr bool NegateFlag(bool flag) noexcept { return !flag; }

} // namespace Veltor
