#pragma once

// A component that can be served at a berth host (a harvester unloading at
// a refinery). The entity's handler switch collects every such component
// when the entity is created and asks them, in component order, whether a
// host suits them and whether the entity may leave it; it tells them when
// the service starts and ends.

#include "Veltor.Mods.Common/Transport/Gathering/BerthKinds.h"

#include "Veltor.Game/Support/Types/TypeInfo.h"

namespace Veltor {
class SimEntity;
}

namespace Veltor::Common {

class BerthHost;

class BerthClient {
public:
    virtual ~BerthClient() = default;

    // Whether the client may berth at the host with these command flags.
    virtual bool CanBerthAt(const SimEntity& hostEntity, const BerthHost& host, bool forced, bool queued) const = 0;
    // The looser test behind the feedback of a berth command.
    virtual bool WouldBerthAt(const SimEntity& hostEntity, const BerthHost& host, bool forced, bool queued) const = 0;
    // Whether the client has use for a host of these kinds.
    virtual bool CanUseKinds(BerthKindSet hostKinds, bool forced) const = 0;

    // The service at the host starts.
    virtual void OnBerthStarted(SimEntity& entity, SimEntity& hostEntity, BerthHost& host) = 0;
    // Asked once per tick while served; true lets the entity leave.
    virtual bool AllowsLeave(SimEntity& entity, SimEntity& hostEntity, BerthHost& host) = 0;
    // The service at the host has ended.
    virtual void OnBerthEnded(SimEntity& entity, SimEntity& hostEntity, BerthHost& host) = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<BerthClient>("BerthClient");
        return info;
    }
};

} // namespace Veltor::Common
