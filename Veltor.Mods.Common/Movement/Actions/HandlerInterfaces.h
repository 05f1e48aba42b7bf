#pragma once

// Hosts offer handlers that an entity enters and leaves, one entity at a
// time (a pad, a bay, a repair slot). An entity picks and holds at most one
// through its handler switch; components that want to hear of the
// approaches implement HandlerApproachListener.

#include "Veltor.Game/Support/TypeInfo.h"

#include <cstdint>
#include <optional>

namespace Veltor {
class EntityAction;
class SimEntity;
}

namespace Veltor::Common {

class HandlerSwitch;
class RepeatCountdown;

class HostHandler {
public:
    virtual ~HostHandler() = default;
    virtual bool IsUsable() const = 0;
    // Queues on the action the moves that bring the entity to the handler;
    // false when the entity is in place already.
    virtual bool QueueApproach(EntityAction& action, SimEntity& host, SimEntity& entity, HandlerSwitch& handlerSwitch,
                               RepeatCountdown& countdown) = 0;
    // Queues the handling action on the entity.
    virtual void QueueHandling(EntityAction& action, SimEntity& host, SimEntity& entity,
                               HandlerSwitch& handlerSwitch) = 0;
};

struct HandlerChoice {
    SimEntity* Host = nullptr;
    HostHandler* Handler = nullptr;
};

class HandlerSwitch {
public:
    virtual ~HandlerSwitch() = default;
    virtual bool IsDisabled() const = 0;
    // Ticks to wait before searching again when no handler could be had.
    virtual int32_t RetryWait() const = 0;
    // A handler on the given host.
    virtual std::optional<HandlerChoice> TryActivateForEntity(SimEntity& entity, SimEntity& host, bool forceEnter,
                                                              bool allowOther) = 0;
    // A handler on any host.
    virtual std::optional<HandlerChoice> TryActivateFor(SimEntity& entity, bool forceEnter, bool allowOther) = 0;
    // True when the handler is active already or accepted the entity.
    virtual bool Activate(SimEntity& entity, SimEntity& host, HostHandler& handler) = 0;
    // Leaves the active handler.
    virtual void Deactivate(SimEntity& entity) = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<HandlerSwitch>("HandlerSwitch");
        return info;
    }
};

class HandlerApproachListener {
public:
    virtual ~HandlerApproachListener() = default;
    virtual void OnApproaching(SimEntity& entity, SimEntity& host, HostHandler& handler) = 0;
    virtual void OnApproachCancelled(SimEntity& entity) = 0;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::DescribeInterface<HandlerApproachListener>("HandlerApproachListener");
        return info;
    }
};

} // namespace Veltor::Common
