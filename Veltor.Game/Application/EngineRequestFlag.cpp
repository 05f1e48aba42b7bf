/*
 * One process-wide atomic flag sits behind three static calls; the exchange in Take gives a raise
 * to one taker, and raises before it merge.
 */
#include "Veltor.Game/Application/EngineRequestFlag.h"

#include <atomic>

namespace Veltor {

namespace {

std::atomic<bool>& EngineRequestFlagSlot() noexcept {
    static std::atomic<bool> raised{false};
    return raised;
}

} // namespace

void EngineRequestFlag::Raise() noexcept { EngineRequestFlagSlot().store(true); }

bool EngineRequestFlag::IsRaised() noexcept { return EngineRequestFlagSlot().load(); }

bool EngineRequestFlag::Take() noexcept { return EngineRequestFlagSlot().exchange(false); }

} // namespace Veltor
