#pragma once

// Four fixed colours moving through the band 176..191 of the modifiable
// palette PaletteName, one entry every four ticks, wrapping inside the band.
// A world without that palette is left alone.

#include "Veltor.Game/Graphics/Palettes/PaletteModifier.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Game/Support/Types/Object.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace Veltor::Common {

class PaletteHighlightCycle final : public Object, public PaletteModifier, public TickingComponent {
public:
    static constexpr std::string_view PaletteName = "highlight";
    static constexpr std::array<uint32_t, 4> Colors = {0x37CDCDDCu, 0x78CDCDE6u, 0xC0B4B4FFu, 0xB2CDFADCu};
    static constexpr int32_t BandStart = 176;
    static constexpr int32_t BandLength = 16;

    float Phase() const noexcept { return phase_; }
    void SetPhase(float phase) noexcept { phase_ = phase; }

    // A quarter a tick, back to 0 at 256.
    void Tick(SimEntity& entity) override;
    void ModifyPalettes(const OrderedMap<std::string, std::shared_ptr<EditablePalette>>& palettes) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    float phase_ = 0;
};

} // namespace Veltor::Common
