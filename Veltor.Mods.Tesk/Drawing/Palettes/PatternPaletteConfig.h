#pragma once

// A palette of 256 colours that repeats one of two 8-colour patterns (the
// glow and the ember ramps of the first game's animated overlays): index i
// takes the pattern's colour i mod 8. The world component it makes offers
// the palette's name as a one-value sequence.

#include "Veltor.Mods.Common/Drawing/Palettes/PaletteProviderConfig.h"

#include "Veltor.Game/Primitives/ArgbColor.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor::Tesk {

class PatternPaletteConfig final : public Common::PaletteProviderConfig {
public:
    using Pattern = std::array<ArgbColor, 8>;

    // 0 the glow pattern, 1 the ember pattern.
    int32_t PatternIndex = 0;

    // ArgumentOutOfRangeError for an index other than 0 and 1.
    static const Pattern& BuiltInPattern(int32_t index);
    // The 256 colours of the pattern; the index errors of BuiltInPattern.
    std::array<uint32_t, 256> Colours() const;

    void LoadPalettes(WorldRenderer& renderer, const SimulationWorld& world) const override;
    std::vector<std::string> PaletteNames(std::string_view tileset) const override;
    std::unique_ptr<Object> Create(EntityInitContext& context) const override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Tesk
