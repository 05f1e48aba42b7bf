#pragma once

// The kinds an entity counts as when another one may engage it, and the
// listener interface of the engagement's progress.

#include "Veltor.Game/Support/Collections/FlagSet64.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <cstdint>

namespace Veltor {
class SimEntity;
}

namespace Veltor::Common {

struct EngageTypeTag {};
using EngageTypeSet = FlagSet64<EngageTypeTag>;

// Told of both sides' progress: the listener's entity is the engager for
// the engager's listeners and the target for the target's. A total of 0
// means the engagement ended.
class EngagementListener {
public:
    virtual ~EngagementListener() = default;
    virtual void OnEngagementProgress(SimEntity& entity, SimEntity& engager, SimEntity& target, int32_t count,
                                      int32_t total) = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<EngagementListener>("EngagementListener");
        return info;
    }
};

} // namespace Veltor::Common
