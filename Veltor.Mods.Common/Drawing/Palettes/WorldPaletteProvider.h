#pragma once

// The world component of a PaletteProviderConfig: it hands the presenter's
// request for palettes to its configuration, with the world it belongs to.

#include "Veltor.Game/Presentation/PaletteProviders.h"
#include "Veltor.Game/Support/Types/Object.h"

namespace Veltor {
class SimulationWorld;
}

namespace Veltor::Common {

class PaletteProviderConfig;

class WorldPaletteProvider final : public Object, public PaletteProvider {
public:
    // Both must outlive the component.
    WorldPaletteProvider(const PaletteProviderConfig& config, const SimulationWorld& world) noexcept
        : config_(&config), world_(&world) {}

    const PaletteProviderConfig& Config() const noexcept { return *config_; }
    void FillPalettes(WorldRenderer& renderer) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    const PaletteProviderConfig* config_;
    const SimulationWorld* world_;
};

} // namespace Veltor::Common
