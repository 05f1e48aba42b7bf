#pragma once

// The component of an entity that speaks: whether its voice set defines a
// voice, and playing one.

#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <string_view>

namespace Veltor {
class SimEntity;
}

namespace Veltor::Common {

class EntityVoice {
public:
    virtual ~EntityVoice() = default;
    virtual bool HasVoice(std::string_view voice) const = 0;
    virtual void PlayVoice(SimEntity& entity, std::string_view voice) = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<EntityVoice>("EntityVoice");
        return info;
    }
};

} // namespace Veltor::Common
