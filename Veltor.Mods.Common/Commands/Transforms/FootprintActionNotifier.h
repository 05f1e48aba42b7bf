#pragma once

// Told just before the footprint step of its entity's TimedEntityAction
// happens, in the entity's component order.

#include "Veltor.Game/Support/Types/TypeInfo.h"

namespace Veltor {
class SimEntity;
}

namespace Veltor::Common {

class FootprintActionNotifier {
public:
    virtual ~FootprintActionNotifier() = default;
    virtual void FootprintStepStarting(SimEntity& entity) = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<FootprintActionNotifier>("FootprintActionNotifier");
        return info;
    }
};

} // namespace Veltor::Common
