#pragma once

// Hears that its entity started to fall and that it landed.

#include "Veltor.Game/Support/Types/TypeInfo.h"

namespace Veltor {
class SimEntity;
}

namespace Veltor::Common {

class FallListener {
public:
    virtual ~FallListener() = default;
    virtual void FallStarted(SimEntity& entity) = 0;
    virtual void Landed(SimEntity& entity) = 0;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<FallListener>("FallListener");
        return info;
    }
};

} // namespace Veltor::Common
