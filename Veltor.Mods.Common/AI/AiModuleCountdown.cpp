#include "Veltor.Mods.Common/AI/AiModuleCountdown.h"

#include "Veltor.Game/Primitives/MtRandom.h"

#include <algorithm>
#include <limits>

namespace Veltor::Common {

void AiModuleCountdown::Start(MtRandom& random, int32_t interval) { value_ = random.Next(0, std::max(interval, 0)); }

bool AiModuleCountdown::Elapse(int32_t reload) noexcept {
    // Held at the bottom: a reload of INT32_MIN would otherwise wrap round
    // to a countdown of years.
    if (value_ != std::numeric_limits<int32_t>::min()) value_ -= 1;
    if (value_ > 0) return false;
    value_ = reload;
    return true;
}

} // namespace Veltor::Common
