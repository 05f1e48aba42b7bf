#pragma once

// Told that a participant has discovered an entity: components of the
// discovered entity, and once per discovering participant the components
// of the discovered entity's owner's own entity. Allowed says whether a
// notice (a sound, a line) may be given for it now.

#include "Veltor.Game/Support/Types/TypeInfo.h"

namespace Veltor {
class ParticipantObject;
class SimEntity;
}

namespace Veltor::Common {

class DiscoveryObserver {
public:
    virtual ~DiscoveryObserver() = default;
    virtual void OnDiscovered(SimEntity& discovered, ParticipantObject& discoverer, bool allowed) = 0;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<DiscoveryObserver>("DiscoveryObserver");
        return info;
    }

protected:
    DiscoveryObserver() = default;
    DiscoveryObserver(const DiscoveryObserver&) = default;
    DiscoveryObserver& operator=(const DiscoveryObserver&) = default;
};

} // namespace Veltor::Common
