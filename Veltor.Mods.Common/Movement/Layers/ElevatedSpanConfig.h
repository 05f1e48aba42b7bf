#pragma once

// One raised span of the elevated cell layer, declared on the world's
// definition: a strip three cells wide that runs Length + 1 cells from
// Origin along X (Orientation 0) or along Y (any other value), Height
// height levels above the ground. Movers get on and off at its six end
// cells.

#include "Veltor.Game/Entities/ComponentConfig.h"
#include "Veltor.Game/Primitives/PackedCell.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Veltor::Common {

class ElevatedSpanConfig final : public ComponentConfig {
public:
    static constexpr std::string_view DefaultTerrainType = "Bridge";

    // The terrain type of the span's open cells.
    std::string TerrainType{DefaultTerrainType};
    PackedCell Origin;
    int32_t Orientation = 0;
    int32_t Length = 0;
    uint8_t Height = 0;

    bool RunsAlongX() const noexcept { return Orientation == 0; }
    // ContentError naming the span and owner for a negative Length, or one
    // that runs past the largest cell coordinate (where cells would wrap
    // around onto others).
    void CheckLength(std::string_view owner) const;

    // A LayerAreaMark: the layer reads the span when the world loads.
    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
