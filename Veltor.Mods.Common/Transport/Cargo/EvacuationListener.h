#pragma once

// Told when a structure is abandoned by its crew without being sold (a
// script or a rule orders it evacuated): components that put the crew on
// the map react as they do to a sale. EvacuateStructure tells every
// listener of the entity, in component order.

#include "Veltor.Game/Support/Types/TypeInfo.h"

namespace Veltor {
class SimEntity;
}

namespace Veltor::Common {

class EvacuationListener {
public:
    virtual ~EvacuationListener() = default;
    virtual void Evacuated(SimEntity& entity) = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<EvacuationListener>("EvacuationListener");
        return info;
    }
};

void EvacuateStructure(SimEntity& entity);

} // namespace Veltor::Common
