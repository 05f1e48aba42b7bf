#include "Veltor.Game/Input/KeyBindingLookup.h"

#include <atomic>
#include <utility>

namespace Veltor {

namespace {

std::atomic<std::shared_ptr<const KeyBindingLookup>>& CurrentSlot() {
    static std::atomic<std::shared_ptr<const KeyBindingLookup>> slot;
    return slot;
}

} // namespace

std::shared_ptr<const KeyBindingLookup> KeyBindingLookup::Current() { return CurrentSlot().load(); }

std::shared_ptr<const KeyBindingLookup> KeyBindingLookup::SetCurrent(std::shared_ptr<const KeyBindingLookup> lookup) {
    return CurrentSlot().exchange(std::move(lookup));
}

} // namespace Veltor
