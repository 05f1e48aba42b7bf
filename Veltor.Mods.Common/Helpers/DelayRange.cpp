/*
 * Refuses a maximum delay below its minimum.
 */
#include "Veltor.Mods.Common/Helpers/DelayRange.h"

#include "Veltor.Game/Support/Errors.h"

#include <fmt/format.h>

namespace Veltor::Common {

void CheckDelayRange(std::string_view minimumName, int32_t minimum, std::string_view maximumName, int32_t maximum) {
    // Equal bounds pass, so 5 to 5 gives a fixed delay; the sign of either value is not checked.
    if (maximum < minimum)
        throw ContentError(
            fmt::format("{} is {}; it may not be below {} ({}).", maximumName, maximum, minimumName, minimum));
}

} // namespace Veltor::Common
