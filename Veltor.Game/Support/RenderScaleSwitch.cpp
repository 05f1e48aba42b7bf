/*
 * Keeps an atomic process-wide flag, off at first, and derives the starting divisor from it.
 */
#include "Veltor.Game/Support/RenderScaleSwitch.h"

#include <atomic>
#include <cstdlib>
#include <string_view>

namespace Veltor {

namespace {
std::atomic<bool> enabled{false};
} // namespace

bool RenderScaleSwitch::Enabled() noexcept { return enabled.load(); }

void RenderScaleSwitch::SetEnabled(bool value) noexcept { enabled.store(value); }

int32_t RenderScaleSwitch::InitialDivisor() {
    if (!Enabled()) return 1;
    const char* value = std::getenv("VELTOR_RENDER_SCALE");
    // Only the exact text "half" gives 2; an unset variable or "Half" gives 1.
    return value != nullptr && std::string_view(value) == "half" ? 2 : 1;
}

} // namespace Veltor
