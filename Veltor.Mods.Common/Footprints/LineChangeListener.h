#pragma once

// A node of a line hears which pieces were laid to it and which went.

#include "Veltor.Game/Support/Types/TypeInfo.h"

namespace Veltor {
class SimEntity;
}

namespace Veltor::Common {

class LineChangeListener {
public:
    virtual ~LineChangeListener() = default;
    virtual void OnPieceAdded(SimEntity& node, SimEntity& piece) = 0;
    virtual void OnPieceRemoved(SimEntity& node, SimEntity& piece) = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<LineChangeListener>("LineChangeListener");
        return info;
    }
};

} // namespace Veltor::Common
