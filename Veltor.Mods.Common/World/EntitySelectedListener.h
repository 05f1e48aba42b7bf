#pragma once

// A component of an entity that reacts to its entity being selected by the
// local player.

#include "Veltor.Game/Support/Types/TypeInfo.h"

namespace Veltor {
class SimEntity;
}

namespace Veltor::Common {

class EntitySelectedListener {
public:
    virtual ~EntitySelectedListener() = default;
    virtual void OnSelected(SimEntity& entity) = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<EntitySelectedListener>("EntitySelectedListener");
        return info;
    }
};

} // namespace Veltor::Common
