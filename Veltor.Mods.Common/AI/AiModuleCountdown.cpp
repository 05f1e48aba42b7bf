#include "Veltor.Mods.Common/AI/AiModuleCountdown.h"

#include "Veltor.Game/Primitives/MtRandom.h"

#include <algorithm>

namespace Veltor::Common {

void AiModuleCountdown::Start(MtRandom& random, int32_t interval) { value_ = random.Next(0, std::max(interval, 0)); }

bool AiModuleCountdown::Elapse(int32_t reload) noexcept {
    value_ -= 1;
    if (value_ > 0) return false;
    value_ = reload;
    return true;
}

} // namespace Veltor::Common
