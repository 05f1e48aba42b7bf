#pragma once

// See PaletteFlashConfig. The ticks left are a look, not a part of the
// match: they stay out of the synchronisation hash.

#include "Veltor.Game/Graphics/Palettes/PaletteModifier.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Mods.Yarv2/Effects/PaletteFlashConfig.h"

#include <cstdint>

namespace Veltor::Yarv2 {

class PaletteFlash final : public Object, public PaletteModifier, public TickingComponent {
public:
    // For the configured duration.
    static constexpr int32_t ConfiguredDuration = -1;

    explicit PaletteFlash(const PaletteFlashConfig& config) : config_(&config) {}

    const PaletteFlashConfig& Config() const noexcept { return *config_; }
    int32_t RemainingTicks() const noexcept { return remaining_; }
    // Flashes for the ticks, or the configured duration for
    // ConfiguredDuration.
    void Enable(int32_t ticks) noexcept { remaining_ = ticks == ConfiguredDuration ? config_->Duration : ticks; }

    // One tick less while any is left.
    void CountDown() noexcept {
        if (remaining_ > 0) --remaining_;
    }
    void Tick(SimEntity&) override { CountDown(); }
    void ModifyPalettes(const OrderedMap<std::string, std::shared_ptr<EditablePalette>>& palettes) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    const PaletteFlashConfig* config_;
    int32_t remaining_ = 0;
};

} // namespace Veltor::Yarv2
