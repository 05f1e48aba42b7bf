#pragma once

// What a work spreader hands its work to: a component of the world entity
// that prepares once per working tick and then processes the items of that
// tick one by one, in the order they were queued.

#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <memory>

namespace Veltor {
class SimulationWorld;
}

namespace Veltor::Common {

class SpreadWorkProcessor {
public:
    virtual ~SpreadWorkProcessor() = default;
    virtual void PrepareSpreadWork(SimulationWorld& world) { (void)world; }
    virtual void ProcessSpreadWork(SimulationWorld& world, const std::shared_ptr<Object>& item) = 0;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<SpreadWorkProcessor>("SpreadWorkProcessor");
        return info;
    }

protected:
    SpreadWorkProcessor() = default;
    SpreadWorkProcessor(const SpreadWorkProcessor&) = default;
    SpreadWorkProcessor& operator=(const SpreadWorkProcessor&) = default;
};

} // namespace Veltor::Common
