#pragma once

// The base of the world components that put one palette into the world
// presenter's bank when it starts showing the world. Each kind builds its
// colours in its own way (LoadPalettes); the runtime component only keeps
// the configuration and the world.

#include "Veltor.Game/Entities/ComponentConfig.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor {
class PaletteView;
class SimulationWorld;
class WorldRenderer;
} // namespace Veltor

namespace Veltor::Common {

class PaletteProviderConfig : public ComponentConfig {
public:
    // The name the palette is registered under.
    std::string PaletteName;
    // Palette effects (rotations, highlight cycles) may change the palette.
    bool AllowEffects = true;

    // Builds the palette and registers it, once, when the world is shown.
    virtual void LoadPalettes(WorldRenderer& renderer, const SimulationWorld& world) const = 0;
    // The names the provider registers on a map of that tile set, for the
    // kinds that say so; none otherwise.
    virtual std::vector<std::string> PaletteNames(std::string_view tileset) const;
    // The name offered to palette lookups outside a world; none unless the
    // kind exposes its palette.
    virtual std::optional<std::string> ExposedPaletteName() const { return std::nullopt; }

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    PaletteProviderConfig() = default;
    // Registers the palette under PaletteName, never replacing one.
    void Register(WorldRenderer& renderer, std::shared_ptr<const PaletteView> palette) const;
};

} // namespace Veltor::Common
