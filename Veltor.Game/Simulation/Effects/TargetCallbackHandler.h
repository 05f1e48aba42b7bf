#pragma once

#include "Veltor.Game/Support/Types/TypeInfo.h"

namespace Veltor {

class CommandTarget;
class Object;

// What a DelayedTargetCallbackEffect calls once its delay has passed.
class TargetCallbackHandler {
public:
    virtual ~TargetCallbackHandler() = default;
    virtual void Run(const CommandTarget& target, Object* argument) = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<TargetCallbackHandler>("TargetCallbackHandler");
        return info;
    }
};

} // namespace Veltor
