#pragma once

// Put on the world descriptor, a switchable overlay that marks with one
// sprite every cell whose terrain type is not allowed, and every ramp of
// an allowed type (a developer's view of where something may be built).

#include "Veltor.Game/Entities/ComponentConfig.h"

#include <set>
#include <string>

namespace Veltor::Common {

class RestrictedTerrainOverlayConfig final : public ComponentConfig {
public:
    std::set<std::string> AllowedTerrainTypes;
    std::string Palette = "terrain";
    std::string Image = "overlay";
    std::string Sequence = "restricted";
    float Alpha = 1.0f;

    // The overlay, its sprite from the world entity's sprite sequences.
    std::unique_ptr<Object> Create(EntityInitContext& context) const override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
