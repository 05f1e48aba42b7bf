#pragma once

// A component that hears of crushers: the movers ask it whom its entity may
// be crushed by, warn it before they drive into its cell and tell it when
// they do.

#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Movement/CrushClassSet.h"

#include <cstdint>

namespace Veltor {
class SimEntity;
}

namespace Veltor::Common {

class CrushNotified {
public:
    virtual ~CrushNotified() = default;
    // The participants whose movers of the classes may crush the entity now.
    virtual uint64_t CrushableMask(const SimEntity& entity, CrushClassSet classes) const = 0;
    virtual void OnCrushWarning(SimEntity& entity, SimEntity& crusher, CrushClassSet classes) = 0;
    virtual void OnCrush(SimEntity& entity, SimEntity& crusher, CrushClassSet classes) = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<CrushNotified>("CrushNotified");
        return info;
    }
};

} // namespace Veltor::Common
