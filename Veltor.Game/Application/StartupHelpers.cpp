/*
 * Builds a prefixed status text and decides when a periodic report is due.
 */
#include "Veltor.Game/Application/StartupHelpers.h"

#include "Veltor.Game/Support/Text/Utf8Text.h"

namespace Veltor {

std::optional<std::string> PrefixNonEmptyText(const std::optional<std::string_view>& text) {
    if (!text || text->empty()) return std::nullopt;
    std::string result(NonEmptyTextPrefix);
    result += TrimWhiteSpace(*text);
    return result;
}

bool IsPeriodicTick(const std::optional<std::string_view>& text, int32_t tick, int32_t lastTick) {
    if (!text || text->empty() || tick < 1 || tick == lastTick) return false;
    if (lastTick < 0) return true;
    // With lastTick 300, ticks 301 to 599 give false and 600 gives true.
    return tick % 300 == 0;
}

} // namespace Veltor
