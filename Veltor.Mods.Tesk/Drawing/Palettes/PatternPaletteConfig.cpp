/*
 * Expands an 8-colour pattern into a full 256-entry palette and registers it with the renderer.
 * LoadPalettes calls Colours, which picks a built-in table by PatternIndex and lets PalettePattern
 * wrap each index onto it; the finished array then goes into a FixedPalette. Create makes the
 * world component, which calls back into LoadPalettes when it is asked to fill palettes.
 */
#include "Veltor.Mods.Tesk/Drawing/Palettes/PatternPaletteConfig.h"

#include "Veltor.Game/Graphics/Palettes/FixedPalette.h"
#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Tesk/Drawing/Palettes/PalettePattern.h"
#include "Veltor.Mods.Tesk/Drawing/Palettes/PatternPaletteComponent.h"

#include <fmt/format.h>

#include <span>

namespace Veltor::Tesk {

const PatternPaletteConfig::Pattern& PatternPaletteConfig::BuiltInPattern(int32_t index) {
    // A cool glow rising and falling, and an ember ramp from dark red to
    // yellow and back.
    static const std::array<Pattern, 2> patterns{{
        {ArgbColor(0xFF103050u), ArgbColor(0xFF184868u), ArgbColor(0xFF206080u), ArgbColor(0xFF3080A0u),
         ArgbColor(0xFF40A0C0u), ArgbColor(0xFF3080A0u), ArgbColor(0xFF206080u), ArgbColor(0xFF184868u)},
        {ArgbColor(0xFF400800u), ArgbColor(0xFF601000u), ArgbColor(0xFF902000u), ArgbColor(0xFFC04000u),
         ArgbColor(0xFFE08000u), ArgbColor(0xFFF0C020u), ArgbColor(0xFFE08000u), ArgbColor(0xFF902000u)},
    }};
    // Has to come before the lookup, because the array's operator[] does no range check of its
    // own; -1 and 2 both end here.
    if (index < 0 || index > 1)
        throw ArgumentOutOfRangeError("index", fmt::format("There is no colour pattern {}; there are 0 and 1.", index));
    // The table is a function-local static, so the returned reference stays valid after the call.
    return patterns[static_cast<std::size_t>(index)];
}

std::array<uint32_t, 256> PatternPaletteConfig::Colours() const {
    const PalettePattern pattern{BuiltInPattern(PatternIndex)};
    std::array<uint32_t, 256> colours{};
    // With i limited to 0..255, the pattern's negative-index error cannot occur. Index 13 takes
    // slot 13 % 8 = 5, which is 0xFF3080A0 in pattern 0 and 0xFFF0C020 in pattern 1.
    for (int32_t i = 0; i < 256; ++i) colours[static_cast<std::size_t>(i)] = pattern(i).ToArgb();
    return colours;
}

void PatternPaletteConfig::LoadPalettes(WorldRenderer& renderer, const SimulationWorld&) const {
    const std::array<uint32_t, 256> colours = Colours();
    Register(renderer, std::make_shared<FixedPalette>(std::span<const uint32_t>(colours)));
}

std::vector<std::string> PatternPaletteConfig::PaletteNames(std::string_view) const { return {PaletteName}; }

std::unique_ptr<Object> PatternPaletteConfig::Create(EntityInitContext& context) const {
    return std::make_unique<PatternPaletteComponent>(*this, context.World());
}

const TypeInfo& PatternPaletteConfig::StaticType() {
    using C = PatternPaletteConfig;
    // No range is declared for PatternIndex here; a bad value is rejected by BuiltInPattern once
    // Colours runs.
    static const TypeInfo& info = TypeInfo::Describe<C>("PatternPaletteConfig")
                                      .Base<Common::PaletteProviderConfig>()
                                      .Field("PatternIndex", &C::PatternIndex)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Tesk
