#pragma once

// A palette file of the content (see FixedPalette), with
// TransparentIndexes made transparent and SecondaryIndexes made shadows;
// only on maps whose tile set passes TilesetFilter.

#include "Veltor.Mods.Common/Drawing/Palettes/FilePaletteConfig.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Veltor::Common {

class PaletteFileConfig final : public FilePaletteConfig {
public:
    std::string TilesetFilter;
    std::vector<int32_t> TransparentIndexes{0};
    std::vector<int32_t> SecondaryIndexes;

    void LoadPalettes(WorldRenderer& renderer, const SimulationWorld& world) const override;
    std::vector<std::string> PaletteNames(std::string_view tileset) const override;

protected:
    std::shared_ptr<const PaletteView> ReadFrom(const GraphicsContent& content) const override;

public:
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
