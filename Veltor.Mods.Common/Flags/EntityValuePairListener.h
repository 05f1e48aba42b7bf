#pragma once

// A notification about an entity that carries two values. The entity's
// ExternalFlagGranter answers it by passing it on, unchanged, to every other
// implementer in the world (see ExternalFlagGranter::RelayToWorldListeners).

#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <cstdint>

namespace Veltor {
class SimEntity;
}

namespace Veltor::Common {

class EntityValuePairListener {
public:
    virtual ~EntityValuePairListener() = default;
    virtual void EntityValuePair(SimEntity& entity, int32_t first, int32_t second) = 0;
    // True for implementers that only pass the notification on; relays skip
    // them, or two of them would hand it back and forth for ever.
    virtual bool OnlyRelays() const { return false; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<EntityValuePairListener>("EntityValuePairListener");
        return info;
    }

protected:
    EntityValuePairListener() = default;
    EntityValuePairListener(const EntityValuePairListener&) = default;
    EntityValuePairListener& operator=(const EntityValuePairListener&) = default;
};

} // namespace Veltor::Common
