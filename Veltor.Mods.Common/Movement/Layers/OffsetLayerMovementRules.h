#pragma once

// The movement rules of an offset-layer movement class: the terrain
// movement rules unchanged, told apart only by their kind.

#include "Veltor.Mods.Common/Movement/TerrainMovementRules.h"

namespace Veltor::Common {

class OffsetLayerMovementRules final : public TerrainMovementRules {
public:
    using TerrainMovementRules::TerrainMovementRules;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
