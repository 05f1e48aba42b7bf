#pragma once

// Scales the damage the entity takes by the terrain type it stands on (a
// percentage per type name; 100 for a type not listed). An ally's healing is
// left alone unless ModifyAllyHealing.
//
//     TerrainDamagePercent:
//         TerrainPercents:
//             Rough: 75
//             Water: 150

#include "Veltor.Game/Entities/ComponentConfig.h"
#include "Veltor.Game/Support/Collections/OrderedMap.h"

#include <cstdint>
#include <string>

namespace Veltor::Common {

class TerrainDamagePercentConfig : public ComponentConfig {
public:
    OrderedMap<std::string, int32_t> TerrainPercents;
    bool ModifyAllyHealing = false;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
