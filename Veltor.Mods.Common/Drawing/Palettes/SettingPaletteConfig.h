#pragma once

// The base of the palette providers that follow the player's colour
// setting (PaletteColourSetting): their world component builds the palette
// in the setting's colour when the world is shown and, on the first
// rendered frame after the colour changed, again.

#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Mods.Common/Drawing/Palettes/PaletteProviderConfig.h"

namespace Veltor::Common {

class SettingPaletteConfig : public PaletteProviderConfig {
public:
    // Builds the palette in the colour; `rebuild` says a palette of this
    // provider is registered already.
    virtual void Apply(WorldRenderer& renderer, ArgbColor colour, bool rebuild) const = 0;

    // In the setting's colour as it is now.
    void LoadPalettes(WorldRenderer& renderer, const SimulationWorld& world) const override;
    // A component that follows the shared setting.
    std::unique_ptr<Object> Create(EntityInitContext& context) const override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    SettingPaletteConfig() = default;
};

} // namespace Veltor::Common
