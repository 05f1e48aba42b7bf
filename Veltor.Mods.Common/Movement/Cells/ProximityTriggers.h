#pragma once

// The world's proximity triggers: circles (with a vertical extent) that
// report every entity coming inside and every entity leaving, also when a
// trigger is moved or resized. A component of the world entity implements
// them; without one no trigger reports anything.

#include "Veltor.Game/Primitives/Int3Position.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <cstdint>
#include <functional>

namespace Veltor {
class SimEntity;
}

namespace Veltor::Common {

class ProximityTriggers {
public:
    using Callback = std::function<void(SimEntity&)>;

    // The vertical range of triggers that ask for none in particular: no
    // limit on the height above the terrain.
    static constexpr int32_t StandardVerticalRange = 0;

    virtual ~ProximityTriggers() = default;
    // The new trigger's id. The callbacks may run inside any later call of
    // these operations and during other entities' movement.
    virtual int32_t AddProximityTrigger(Int3Position position, int32_t range, int32_t verticalRange, Callback onEnter,
                                        Callback onExit) = 0;
    // Moves or resizes the trigger and reports the entries and exits that
    // result.
    virtual void UpdateProximityTrigger(int32_t id, Int3Position position, int32_t range, int32_t verticalRange) = 0;
    virtual void RemoveProximityTrigger(int32_t id) = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<ProximityTriggers>("ProximityTriggers");
        return info;
    }
};

} // namespace Veltor::Common
