#pragma once

// Asked by the AI modules of a computer participant before they start a
// unit: true while unit production should wait (for buildings first).

#include "Veltor.Game/Support/Types/TypeInfo.h"

namespace Veltor::Common {

class UnitProductionPause {
public:
    virtual ~UnitProductionPause() = default;
    virtual bool IsPaused() const = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<UnitProductionPause>("UnitProductionPause");
        return info;
    }
};

} // namespace Veltor::Common
