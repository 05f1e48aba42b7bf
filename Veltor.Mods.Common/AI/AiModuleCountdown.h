#pragma once

// The rhythm that spaces an AI module's decisions out: a first countdown
// drawn when the module is enabled, then one decision each time the
// countdown runs down, after which it is reloaded.

#include <cstdint>

namespace Veltor {
class MtRandom;
}

namespace Veltor::Common {

class AiModuleCountdown {
public:
    AiModuleCountdown() = default;
    explicit AiModuleCountdown(int32_t value) noexcept : value_(value) {}

    int32_t Value() const noexcept { return value_; }
    void Set(int32_t value) noexcept { value_ = value; }

    // The first countdown: random.Next(0, interval). Intervals of 0 or less
    // decide every tick, so the range is clamped at 0 rather than refused.
    void Start(MtRandom& random, int32_t interval);
    // One tick: counts down first; true when the countdown has run out, in
    // which case it is reloaded and the module decides this tick.
    bool Elapse(int32_t reload) noexcept;

private:
    int32_t value_ = 0;
};

} // namespace Veltor::Common
