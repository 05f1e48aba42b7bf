#pragma once

// One row of the charge-timer bar: the timer's key in its manager, the
// timer, and the row's place among the bar's rows (from 0).

#include <cstdint>
#include <string>

namespace Veltor::Common {

class ChargeTimer;

struct TimerRow {
    std::string Key;
    ChargeTimer* Timer = nullptr;
    int32_t Index = 0;
};

} // namespace Veltor::Common
