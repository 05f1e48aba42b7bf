/*
 * Lets several holders read one shared content cell, each with a released flag of its own. HandOut
 * makes further holders on the same cell. Disposing a handed-out holder releases that one alone,
 * while disposing the original empties the cell, after which Current gives null through all of
 * them.
 */
#include "Veltor.Mods.Yarv2/StorageFiles/Catalogue/SlotHolder.h"

#include <atomic>

namespace Veltor::Yarv2 {

struct AtomicSlotHolder::Shared {
    std::atomic<std::shared_ptr<const SlotContent>> content;
};

AtomicSlotHolder::AtomicSlotHolder(std::shared_ptr<const SlotContent> content)
    : AtomicSlotHolder(std::make_shared<Shared>(), false) {
    shared_->content.store(std::move(content));
}

AtomicSlotHolder::AtomicSlotHolder(std::shared_ptr<Shared> shared, bool handedOut)
    : shared_(std::move(shared)), handedOut_(handedOut) {}

std::shared_ptr<const SlotContent> AtomicSlotHolder::Current() const {
    if (released_.load(std::memory_order_acquire)) return nullptr;
    return shared_->content.load();
}

std::shared_ptr<SlotHolder> AtomicSlotHolder::HandOut() {
    return std::shared_ptr<SlotHolder>(new AtomicSlotHolder(shared_, true));
}

void AtomicSlotHolder::Release() { released_.store(true, std::memory_order_release); }

void AtomicSlotHolder::Dispose() {
    // A handed-out holder must not clear the cell, since the original and others may still be
    // reading it.
    if (handedOut_) {
        Release();
        return;
    }
    shared_->content.store(nullptr);
}

bool AtomicSlotHolder::Released() const noexcept { return released_.load(std::memory_order_acquire); }

} // namespace Veltor::Yarv2
