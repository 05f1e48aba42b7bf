#pragma once

// What starts its entity's footprint step (deploying, packing
// up, turning into another kind): it makes the TimedEntityAction that leads
// the entity's queued commands, and says whether the step may start now.

#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <memory>

namespace Veltor {
class SimEntity;
}

namespace Veltor::Common {

class TimedEntityAction;

class FootprintActionProvider {
public:
    virtual ~FootprintActionProvider() = default;
    virtual bool IsFootprintActionEnabled() const = 0;
    // Busy with a step of its own; commands then look for another provider.
    virtual bool IsFootprintActionBusy() const = 0;
    // The leading action, every field filled from the component's settings.
    virtual std::shared_ptr<TimedEntityAction> CreateAction(SimEntity& entity) = 0;
    // False while disabled or held; true without a placement check;
    // otherwise whether the footprint fits at the entity's cell plus the
    // configured offset.
    virtual bool CanStart(const SimEntity& entity) const = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<FootprintActionProvider>("FootprintActionProvider");
        return info;
    }
};

} // namespace Veltor::Common
