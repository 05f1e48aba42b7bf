#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace Veltor {

// One entry of a DelayedActionQueue: work to run no earlier than Time
// (milliseconds of the engine clock).
struct DelayedAction {
    DelayedAction(std::function<void()> action, int64_t time) : Time(time), Action(std::move(action)) {}

    int64_t Time;
    std::function<void()> Action;

    // Orders entries by Time alone: -1 when a is earlier, 1 when later, 0
    // for equal times (the actions are not compared).
    static int32_t TimeComparer(const DelayedAction& a, const DelayedAction& b) noexcept {
        return a.Time < b.Time ? -1 : (a.Time > b.Time ? 1 : 0);
    }

    // "Time: <time>, Action: <set or empty>"; a callback has no text of its
    // own, so only its presence is shown.
    std::string ToString() const;
};

} // namespace Veltor
