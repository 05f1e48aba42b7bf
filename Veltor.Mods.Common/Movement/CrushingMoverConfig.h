#pragma once

// The configuration of a mover that crushes what it drives over: the crush
// classes it crushes. Read from an entity's descriptor where the entity
// itself is not asked (a box landing on it).

#include "Veltor.Game/Support/TypeInfo.h"
#include "Veltor.Mods.Common/Combat/CrushClassSet.h"

namespace Veltor::Common {

class CrushingMoverConfig {
public:
    virtual ~CrushingMoverConfig() = default;
    virtual CrushClassSet CrushClasses() const = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<CrushingMoverConfig>("CrushingMoverConfig");
        return info;
    }
};

} // namespace Veltor::Common
