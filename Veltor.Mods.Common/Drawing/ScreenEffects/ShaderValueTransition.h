#pragma once

// The shader pass of a ShaderValueTransitionConfig. Advance opens a window
// from now to TransitionTicks x 40 ms later, blending from the value before
// to the new one; the blend falls from 1 at the start to 0 at the end. Once
// the window has passed, the next preparation closes it (both times 0), and
// the pass stays inactive while the value is 0. A window of no length has
// passed at once. Time is the engine clock in milliseconds (a clock of the
// test's own in tests).
//
// When the world is loaded it advances to TriggerValue unless a saved game
// is still being caught up; when the loaded world is shown during a replay,
// again.

#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Mods.Common/Drawing/ScreenEffects/ScreenShaderPass.h"

#include <cstdint>
#include <string_view>

namespace Veltor {
class MillisecondClock;
}

namespace Veltor::Common {

class ShaderValueTransitionConfig;

class ShaderValueTransition final : public Object,
                                    public ScreenShaderPass,
                                    public WorldLoadedListener,
                                    public WorldLoadedLateListener {
public:
    static constexpr std::string_view PassShader = "transition";
    static constexpr int32_t PassStage = 0;
    static constexpr std::string_view FromUniform = "From";
    static constexpr std::string_view ToUniform = "To";
    static constexpr int32_t MillisecondsPerTick = 40;

    // Both must outlive the pass; the steady clock by default.
    explicit ShaderValueTransition(const ShaderValueTransitionConfig& config);
    ShaderValueTransition(const ShaderValueTransitionConfig& config, const MillisecondClock& clock);

    const ShaderValueTransitionConfig& Config() const noexcept { return *config_; }
    int32_t FromValue() const noexcept { return fromValue_; }
    int32_t ToValue() const noexcept { return toValue_; }
    int64_t StartMs() const noexcept { return startMs_; }
    int64_t EndMs() const noexcept { return endMs_; }

    void Advance(int32_t value);
    bool IsActive() const override { return toValue_ != 0 || endMs_ != 0; }
    void PrepareShader(ShaderApi& shader) override;

    void WorldLoaded(SimulationWorld& world) override;
    void WorldLoadedLate(SimulationWorld& world) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    const ShaderValueTransitionConfig* config_;
    const MillisecondClock* clock_;
    int32_t fromValue_ = 1;
    int32_t toValue_ = 1;
    int64_t startMs_ = 0;
    int64_t endMs_ = 0;
};

} // namespace Veltor::Common
