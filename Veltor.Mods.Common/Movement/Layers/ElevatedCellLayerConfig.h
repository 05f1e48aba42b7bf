#pragma once

#include "Veltor.Game/Entities/ComponentConfig.h"

#include <string>
#include <string_view>

namespace Veltor::Common {

// The world entity's elevated cell layer (layer 4) of raised spans.
class ElevatedCellLayerConfig final : public ComponentConfig {
public:
    // Also the terrain of footprint-section layer cells that no section covers.
    static constexpr std::string_view DefaultClosedTerrainType = "Impassable";

    // The terrain type of span cells that are not open.
    std::string ClosedTerrainType{DefaultClosedTerrainType};

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
