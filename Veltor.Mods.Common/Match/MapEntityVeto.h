#pragma once

#include "Veltor.Game/Support/Types/TypeInfo.h"

namespace Veltor {
class EntityInitValues;
class SimulationWorld;
} // namespace Veltor

namespace Veltor::Common {

// A component of the world entity, or of the entity of the world's owner,
// that may keep one of the map's placed entities out of the match (a lobby
// option that clears the map's neutral units, say).
class MapEntityVeto {
public:
    virtual ~MapEntityVeto() = default;
    virtual bool Refuses(SimulationWorld& world, const EntityInitValues& definition) = 0;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<MapEntityVeto>("MapEntityVeto");
        return info;
    }
};

} // namespace Veltor::Common
