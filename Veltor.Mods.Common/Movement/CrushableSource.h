#pragma once

// A component that lets its entity be crushed: it says whether a crusher of
// the given classes may crush the entity now.

#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Movement/CrushClassSet.h"

namespace Veltor {
class SimEntity;
}

namespace Veltor::Common {

class CrushableSource {
public:
    virtual ~CrushableSource() = default;
    virtual bool CanBeCrushedBy(const SimEntity& victim, const SimEntity& crusher, CrushClassSet classes) const = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<CrushableSource>("CrushableSource");
        return info;
    }
};

} // namespace Veltor::Common
