#pragma once

// A component that may hold a link to another entity (a controller, a
// master) in whose name its entity acts when it dies: a death detonation
// fires for the first live linked entity it finds.

#include "Veltor.Game/Support/Types/TypeInfo.h"

namespace Veltor {
class SimEntity;
}

namespace Veltor::Yarv2 {

class LinkedEntity {
public:
    virtual ~LinkedEntity() = default;
    // Null when nothing is linked.
    virtual SimEntity* Linked() const = 0;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<LinkedEntity>("LinkedEntity");
        return info;
    }
};

} // namespace Veltor::Yarv2
