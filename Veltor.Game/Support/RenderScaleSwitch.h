#pragma once

// The process-wide switch that lets the batch renderer start on a surface of
// half the size. When it is on, the environment value VELTOR_RENDER_SCALE set
// to "half" picks the divisor 2.

#include <cstdint>

namespace Veltor {

class RenderScaleSwitch {
public:
    static bool Enabled() noexcept;
    static void SetEnabled(bool enabled) noexcept;
    static bool IsDisabled() noexcept { return !Enabled(); }
    static constexpr bool IsSupported() noexcept { return true; }
    // 1 while the switch is off; 2 when it is on and the environment asks for it.
    static int32_t InitialDivisor();
};

} // namespace Veltor
