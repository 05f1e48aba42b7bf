#pragma once

// The screen flash of a ScreenFlashEffectConfig: started with a number of
// ticks, it counts them down once per tick; its strength is the remaining
// ticks over the configured duration, at most 1, so a flash started for
// longer than the duration stays at full strength until it fades.

#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Mods.Common/Drawing/ScreenEffects/ScreenShaderPass.h"
#include "Veltor.Mods.Common/Interfaces/Presentation/ScreenFlashControl.h"

#include <cstdint>
#include <string_view>

namespace Veltor {
class SimulationWorld;
}

namespace Veltor::Common {

class ScreenFlashEffectConfig;

class ScreenFlashEffect final : public Object,
                                public ScreenShaderPass,
                                public TickingComponent,
                                public ScreenFlashControl {
public:
    static constexpr std::string_view PassShader = "flash";
    static constexpr int32_t PassStage = 1;
    static constexpr std::string_view ColourUniform = "FlashColour";

    // The configuration must outlive the effect.
    explicit ScreenFlashEffect(const ScreenFlashEffectConfig& config);

    // Starts every flash of the world entity whose key is the key (exact
    // match) with the ticks.
    static void StartFlashes(SimulationWorld& world, std::string_view key, int32_t ticks = -1);

    const ScreenFlashEffectConfig& Config() const noexcept { return *config_; }
    int32_t Remaining() const noexcept { return remaining_; }
    float Strength() const noexcept { return strength_; }

    std::string_view FlashKey() const override;
    // -1 for the configured duration.
    void Start(int32_t ticks) override;
    void Tick(SimEntity& entity) override;
    bool IsActive() const override { return remaining_ > 0; }
    void PrepareShader(ShaderApi& shader) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    const ScreenFlashEffectConfig* config_;
    int32_t remaining_ = 0;
    float strength_ = 0;
};

} // namespace Veltor::Common
