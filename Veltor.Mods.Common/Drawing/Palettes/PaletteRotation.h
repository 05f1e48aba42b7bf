#pragma once

// The palette modifier of a PaletteRotationConfig. Its phase grows by the
// speed every tick while it is enabled (decided once, from the map's tile
// set); each frame the run turns by the whole part of the phase modulo the
// length, every entry moving that many places up, wrapping inside the run.

#include "Veltor.Game/Graphics/Palettes/PaletteModifier.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Game/Support/Types/Object.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Veltor::Common {

class PaletteRotationConfig;

class PaletteRotation final : public Object, public PaletteModifier, public TickingComponent {
public:
    // The configuration must outlive the modifier.
    PaletteRotation(const PaletteRotationConfig& config, std::string tileset);

    bool Enabled() const noexcept { return enabled_; }
    float Phase() const noexcept { return phase_; }
    void SetPhase(float phase) noexcept { phase_ = phase; }

    void Tick(SimEntity& entity) override;
    // DivideByZeroError for a length of 0 (the rules refuse it).
    void ModifyPalettes(const OrderedMap<std::string, std::shared_ptr<EditablePalette>>& palettes) override;
    // Whether the rotation changes the palette of that name.
    bool Rotates(const std::string& paletteName) const;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    const PaletteRotationConfig* config_;
    std::string tileset_;
    std::vector<uint32_t> scratch_;
    bool enabled_;
    float phase_ = 0;
};

} // namespace Veltor::Common
