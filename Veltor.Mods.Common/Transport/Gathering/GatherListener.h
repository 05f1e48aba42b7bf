#pragma once

// A component of a gathering entity that hears what its cell work does:
// the move to a cell, each unit taken, and a cancelled work step.

#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <string_view>

namespace Veltor {
class SimEntity;
}

namespace Veltor::Common {

class GatherListener {
public:
    virtual ~GatherListener() = default;
    virtual void MovingToCell(SimEntity& entity, PackedCell cell) = 0;
    virtual void Gathered(SimEntity& entity, std::string_view resourceType) = 0;
    virtual void GatherCanceled(SimEntity& entity) = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<GatherListener>("GatherListener");
        return info;
    }
};

} // namespace Veltor::Common
