#pragma once

// One timed grant of an ExternalFlagGranter: the tick after which it ends,
// the state-flag token it holds, and who made it (by identity).

#include <cstdint>

namespace Veltor::Common {

struct TimedFlagGrant {
    int32_t ExpiryTick = 0;
    int32_t Token = -1;
    const void* Source = nullptr;
};

} // namespace Veltor::Common
