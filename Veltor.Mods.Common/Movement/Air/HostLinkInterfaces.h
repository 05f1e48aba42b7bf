#pragma once

// What a flyer that lands on a host it is linked to deals with: its own
// link component, and the host's gate, which decides whether the host takes
// the flyer now and what the host does with it once it is down.

#include "Veltor.Game/Primitives/Int3Offset.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <cstdint>
#include <memory>

namespace Veltor {
class EntityAction;
class SimEntity;
}

namespace Veltor::Common {

class LinkedEntityHost {
public:
    // The link states: 0 idle, 1 reserved, 2 linked.
    static constexpr int32_t IdleState = 0;
    static constexpr int32_t LinkedState = 2;

    virtual ~LinkedEntityHost() = default;
    virtual bool IsDisabled() const = 0;
    virtual SimEntity* LinkedEntity() const = 0;
    virtual int32_t State() const = 0;
    virtual bool TryLink(SimEntity& entity, SimEntity& host) = 0;
    virtual void Unlink(SimEntity& entity) = 0;
    // Where the entity docks, in the host's local frame.
    virtual Int3Offset DockingOffset(const SimEntity& entity, const SimEntity& host) const = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<LinkedEntityHost>("LinkedEntityHost");
        return info;
    }
};

class HostGate {
public:
    enum Answer : int32_t { GoAhead = 0, Wait = 1, Refuse = 2 };

    virtual ~HostGate() = default;
    virtual bool IsDisabled() const = 0;
    virtual Answer Admit(const SimEntity& host, const SimEntity& entity) = 0;
    // The host's part once the entity is down (and has stayed).
    virtual std::shared_ptr<EntityAction> HostStep(SimEntity& entity, SimEntity& host) = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<HostGate>("HostGate");
        return info;
    }
};

} // namespace Veltor::Common
