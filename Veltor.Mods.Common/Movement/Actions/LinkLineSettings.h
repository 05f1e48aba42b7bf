#pragma once

// The settings of a link (what an entity is bound to, or what a link record
// holds) as far as target lines read them: the colour of the line.

#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

namespace Veltor::Common {

class LinkLineSettings {
public:
    virtual ~LinkLineSettings() = default;
    virtual ArgbColor LinkTargetLineColour() const = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<LinkLineSettings>("LinkLineSettings");
        return info;
    }
};

} // namespace Veltor::Common
