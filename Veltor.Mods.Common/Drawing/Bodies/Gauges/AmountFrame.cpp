/*
 * Converts an ammunition count into a frame index; the pool overload only reads the counts and
 * leaves the arithmetic to the plain one.
 */
#include "Veltor.Mods.Common/Drawing/Bodies/Gauges/AmountFrame.h"

#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Combat/Weapons/AmmoPool.h"
#include "Veltor.Mods.Common/Combat/Weapons/AmmoPoolConfig.h"

#include <fmt/format.h>

#include <algorithm>

namespace Veltor::Common {

int32_t AmountFrame(const AmmoPool* holder, int32_t length) {
    if (holder == nullptr) return 0;
    return AmountFrame(holder->RoundsLeft(), holder->Config().RoundCapacity, length);
}

const AmmoPool& RequireAmountHolder(const SimEntity& entity, std::string_view what) {
    // Returns in the first pass, so the throw is reached only when there are no pools.
    for (const AmmoPool& pool : entity.All<AmmoPool>()) return pool;
    throw ArgumentError(
        fmt::format("{} has an {} but no ammunition pool before it.", entity.DescriptorNameForMessages(), what),
        "init");
}

int32_t AmountFrame(int32_t amount, int32_t maximum, int32_t length) {
    // Widened before the addition, as the largest 32-bit maximum would overflow.
    const int64_t divisor = int64_t{maximum} + 1;
    if (length < 1 || divisor == 0) return 0;
    // With 4 frames and a maximum of 9, 5 rounds give 20 / 10 = 2 and a full 9 give 36 / 10 = 3,
    // the last frame.
    const int64_t frame = int64_t{length} * amount / divisor;
    return static_cast<int32_t>(std::clamp<int64_t>(frame, 0, length - 1));
}

} // namespace Veltor::Common
