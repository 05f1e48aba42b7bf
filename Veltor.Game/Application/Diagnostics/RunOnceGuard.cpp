/*
 * Claims an atomic state by compare-exchange, so competing callers return at once instead of
 * waiting.
 */
#include "Veltor.Game/Application/Diagnostics/RunOnceGuard.h"

#include "Veltor.Game/Support/Errors.h"

namespace Veltor {

bool RunOnceGuard::TryRun(const std::function<bool()>& action) {
    if (!action) throw ArgumentNullError("action");
    int32_t expected = Idle;
    if (!state_.compare_exchange_strong(expected, Running, std::memory_order_acq_rel)) return false;
    bool succeeded = false;
    try {
        succeeded = action();
    } catch (...) {
        // Without this reset, a throwing action would leave the state at Running and block every
        // later try.
        state_.store(Idle, std::memory_order_release);
        throw;
    }
    state_.store(succeeded ? Done : Idle, std::memory_order_release);
    return succeeded;
}

} // namespace Veltor
