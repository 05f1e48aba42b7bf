#pragma once

// The rules of a screen flash of the world's own entity: once enabled (by
// a weapon storm naming it), for Duration ticks every modifiable palette
// but the excluded ones is blended Ratio of the way toward Colour, each
// colour keeping its alpha. Only the look changes.
//
//     PaletteFlash@storm:
//         Name: storm
//         Duration: 30

#include "Veltor.Game/Entities/ComponentConfig.h"
#include "Veltor.Game/Primitives/ArgbColor.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Veltor::Yarv2 {

class PaletteFlashConfig final : public ComponentConfig {
public:
    // The palettes of the interface, the cursor, the terrain's shroud and
    // the effects, which keep their colours.
    std::vector<std::string> ExcludedPalettes{"chrome", "cursor", "shroud", "fog", "player", "effect"};
    std::string Name;
    float Ratio = 0.6f;
    int32_t Duration = 40;
    ArgbColor Colour{0xFFD3D3D3u};

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Yarv2
