#pragma once

// BasePalette with the player's colour setting put on RemapIndexes (all 256
// when empty); on a change of the setting the palette is built again and
// replaces the registered one.

#include "Veltor.Mods.Common/Drawing/Palettes/SettingPaletteConfig.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Veltor::Common {

class SettingRemapPaletteConfig final : public SettingPaletteConfig {
public:
    std::string BasePalette;
    std::vector<int32_t> RemapIndexes;

    void Apply(WorldRenderer& renderer, ArgbColor colour, bool rebuild) const override;
    std::vector<std::string> PaletteNames(std::string_view tileset) const override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
