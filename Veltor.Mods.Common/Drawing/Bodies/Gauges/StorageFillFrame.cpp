/*
 * Turns an account's stored amount into a frame index by integer division.
 */
#include "Veltor.Mods.Common/Drawing/Bodies/Gauges/StorageFillFrame.h"

#include "Veltor.Mods.Common/Accounts/ResourceAccount.h"

#include <algorithm>

namespace Veltor::Common {

int32_t StorageFillFrame(const ResourceAccount* account, int32_t scale, int32_t length) {
    if (account == nullptr || length < 1) return 0;
    const int64_t capacity = account->Capacity();
    const int64_t divisor = int64_t{scale} * capacity;
    if (divisor <= 0) return 0;
    // With scale 10 and length 5, 50 of 100 gives 50 x 49 / 1000 = 2 and 100 of 100 gives 4;
    // without the -1 a full store would give 5.
    const int64_t frame = int64_t{account->Resources()} * (int64_t{scale} * length - 1) / divisor;
    return static_cast<int32_t>(std::clamp<int64_t>(frame, 0, length - 1));
}

} // namespace Veltor::Common
