#pragma once

// The world component of a PatternPaletteConfig: fills the presenter's bank
// with the pattern palette and names it through a one-value sequence, read
// from the configuration when the sequence is first stepped.

#include "Veltor.Game/Presentation/PaletteProviders.h"
#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Mods.Tesk/Rules/SingleValueSequence.h"

#include <string>

namespace Veltor {
class SimulationWorld;
}

namespace Veltor::Tesk {

class PatternPaletteConfig;

class PatternPaletteComponent final : public Object, public PaletteProvider {
public:
    using NameSequence = SingleValueSequence<PatternPaletteComponent, std::string>;

    // Both must outlive the component.
    PatternPaletteComponent(const PatternPaletteConfig& config, const SimulationWorld& world) noexcept
        : config_(&config), world_(&world) {}

    const PatternPaletteConfig& Config() const noexcept { return *config_; }
    void FillPalettes(WorldRenderer& renderer) override;
    // The palette's name, once per pass. The sequence must not outlive the
    // component.
    NameSequence PaletteName() const;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    const PatternPaletteConfig* config_;
    const SimulationWorld* world_;
};

} // namespace Veltor::Tesk
