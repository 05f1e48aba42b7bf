/*
 * Splits seconds into clock fields by integer division; tick counts are first turned into seconds.
 */
#include "Veltor.Mods.Common/Helpers/ClockText.h"

#include "Veltor.Game/Support/Text/CheckedMath.h"

#include <fmt/format.h>

#include <cmath>

namespace Veltor::Common {

std::string FormatClockText(int32_t seconds, bool padLeadingMinutes) {
    // 3599 gives 59:59, while 3661 gives 1:01:01; hours are never padded.
    if (seconds > 3599)
        return fmt::format("{}{}{:02}{}{:02}", seconds / 60 / 60, ClockSeparator, seconds / 60 % 60, ClockSeparator,
                           seconds % 60);
    if (padLeadingMinutes) return fmt::format("{:02}{}{:02}", seconds / 60, ClockSeparator, seconds % 60);
    return fmt::format("{}{}{:02}", seconds / 60, ClockSeparator, seconds % 60);
}

std::string FormatTicksAsClock(int32_t ticks, int32_t timestepMs, bool padLeadingMinutes) {
    const int32_t milliseconds = ticks * timestepMs; // wraps, as the count it mirrors
    // Rounding up keeps a started second visible: 26 ticks of 40 ms are 1040 ms, or 1.04 seconds,
    // shown as 00:02.
    const float seconds = std::ceil(static_cast<float>(milliseconds) / 1000.0f);
    return FormatClockText(SaturatingCast<int32_t>(seconds), padLeadingMinutes);
}

} // namespace Veltor::Common
