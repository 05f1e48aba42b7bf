#include "Veltor.Game/Input/CurrentModifiers.h"

#include <atomic>

namespace Veltor {

namespace {

std::atomic<ModifierKeys>& Held() noexcept {
    static std::atomic<ModifierKeys> held{ModifierKeys::None};
    return held;
}

} // namespace

ModifierKeys CurrentModifiers() noexcept { return Held().load(std::memory_order_acquire); }

void SetCurrentModifiers(ModifierKeys modifiers) noexcept { Held().store(modifiers, std::memory_order_release); }

} // namespace Veltor
