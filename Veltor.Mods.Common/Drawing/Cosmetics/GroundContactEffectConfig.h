#pragma once

// A one-off sprite on the ground below an entity that comes down close to
// it (see GroundContactEffect).

#include "Veltor.Game/Simulation/Components/ConditionalComponentConfig.h"

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace Veltor::Common {

class GroundContactEffectConfig final : public ConditionalComponentConfig {
public:
    std::optional<std::string> Image;
    std::vector<std::string> Sequences{"idle"};
    std::string Palette = "effect";
    // The terrain types over which the effect is armed; empty: any.
    std::set<std::string> TerrainTypes;
    // The sprite shows through the fog.
    bool EffectFlag = false;
    // The greatest height above the terrain at which the sprite is made.
    int32_t MaxHeight = 756;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
