/*
 * Keeps one unowned, process-wide pointer. The release store pairs with the acquire load, so a
 * reading thread also sees what was written to the service before it was registered.
 */
#include "Veltor.Mods.Common/Combat/Warheads/FeedbackService.h"

#include <atomic>

namespace Veltor::Common {

namespace {
std::atomic<FeedbackService*> registered{nullptr};
}

FeedbackService* FeedbackService::Registered() noexcept { return registered.load(std::memory_order_acquire); }

void FeedbackService::Register(FeedbackService* service) noexcept {
    registered.store(service, std::memory_order_release);
}

} // namespace Veltor::Common
