#pragma once

// A component that takes the command bar's stop or queue buttons away from
// its entity: the buttons are off only while every selected entity has one
// that disallows them.

#include "Veltor.Game/Support/Types/TypeInfo.h"

namespace Veltor::Common {

class CommandBarRestriction {
public:
    virtual ~CommandBarRestriction() = default;
    virtual bool StopDisallowed() const = 0;
    virtual bool QueueDisallowed() const = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<CommandBarRestriction>("CommandBarRestriction");
        return info;
    }
};

} // namespace Veltor::Common
