#pragma once

#include "Veltor.Game/Entities/ComponentConfig.h"
#include "Veltor.Mods.Common/Movement/Layers/ElevatedCellLayerConfig.h"

#include <string>

namespace Veltor::Common {

// The world entity's footprint section layer (layer 1).
class FootprintSectionLayerConfig final : public ComponentConfig {
public:
    // The terrain type of every layer cell that no section covers.
    std::string DefaultTerrainType{ElevatedCellLayerConfig::DefaultClosedTerrainType};

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
