/*
 * Keeps one atomic pointer, which it does not own; the acquire load in Get pairs with the store in
 * Publish.
 */
#include "Veltor.Game/Simulation/CurrentContent.h"

#include <atomic>

namespace Veltor {

namespace {
std::atomic<WorldContent*> currentContent{nullptr};
}

WorldContent* CurrentContent::Get() noexcept { return currentContent.load(std::memory_order_acquire); }

void CurrentContent::Publish(WorldContent* content) noexcept {
    std::atomic_thread_fence(std::memory_order_seq_cst);
    currentContent.store(content, std::memory_order_seq_cst);
}

void CurrentContent::ClearIf(const WorldContent* content) noexcept {
    WorldContent* expected = const_cast<WorldContent*>(content);
    // Compares and clears in one step, so a different content published in the meantime stays in
    // the slot.
    currentContent.compare_exchange_strong(expected, nullptr, std::memory_order_seq_cst);
}

} // namespace Veltor
