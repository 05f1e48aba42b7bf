/*
 * Settings of a palette made by putting one fixed colour on chosen indices of another palette,
 * with defaults for both palette names.
 */
#pragma once

// BasePalette with RemapColor put on RemapIndexes (all 256 when empty).

#include "Veltor.Mods.Common/Drawing/Palettes/PaletteProviderConfig.h"
#include "Veltor.Mods.Common/Drawing/Palettes/PaletteSources.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Veltor::Common {

class FixedRemapPaletteConfig final : public PaletteProviderConfig {
public:
    // PaletteName is inherited, so its default has to be assigned in the constructor body; a
    // member initialiser cannot name it.
    FixedRemapPaletteConfig() { PaletteName = std::string(DefaultPaletteName); }

    static constexpr std::string_view DefaultPaletteName = "fixedremap";

    std::string BasePalette{PlayerPaletteName};
    std::vector<int32_t> RemapIndexes;
    // ARGB.
    int32_t RemapColor = 0;

    void LoadPalettes(WorldRenderer& renderer, const SimulationWorld& world) const override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
