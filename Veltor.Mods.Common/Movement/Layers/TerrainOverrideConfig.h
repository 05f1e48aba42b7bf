#pragma once

// Gives the cell the entity stands in another terrain type while the entity
// is in the world (a bridge, a concrete slab), and puts the cell's earlier
// override back when it leaves.
//
//     TerrainOverride:
//         TerrainType: Road

#include "Veltor.Game/Entities/ComponentConfig.h"

#include <string>

namespace Veltor::Common {

class TerrainOverrideConfig : public ComponentConfig {
public:
    // A terrain type name of the map's tile set.
    std::string TerrainType;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
