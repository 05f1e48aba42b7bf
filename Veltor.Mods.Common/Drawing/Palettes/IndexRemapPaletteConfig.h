#pragma once

// BasePalette with the colour at index ToIndexes[i] put at FromIndexes[i]
// (see IndexRemap). Lists of different lengths are refused when the rules
// load.

#include "Veltor.Mods.Common/Drawing/Palettes/PaletteProviderConfig.h"
#include "Veltor.Game/Entities/RuleSetLoadedHook.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Veltor::Common {

class IndexRemapPaletteConfig final : public PaletteProviderConfig, public RuleSetLoadedHook {
public:
    static constexpr std::string_view LengthMismatchText = "FromIndexes and ToIndexes differ in length in the palette ";

    std::string BasePalette;
    std::vector<int32_t> FromIndexes;
    std::vector<int32_t> ToIndexes;

    void LoadPalettes(WorldRenderer& renderer, const SimulationWorld& world) const override;
    void RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
