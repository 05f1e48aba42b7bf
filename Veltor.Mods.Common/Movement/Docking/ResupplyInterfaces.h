#pragma once

// What the resupply at a host asks of the components of the host and of the
// entity being served (the host's menders are Movement/Docking/HostMender): the
// entity's lists of hosts that repair it from nearby, the refill count-down of its
// ammunition, and the notices both sides hear while it runs.

#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <cstdint>
#include <set>
#include <string>

namespace Veltor {
class SimEntity;
}

namespace Veltor::Common {

// The entity's list of host kinds that repair it from nearby: it need not
// land, only come within reach.
class NearbyRepairHostSource {
public:
    virtual ~NearbyRepairHostSource() = default;
    virtual const std::set<std::string>& NearbyRepairHosts() const = 0;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<NearbyRepairHostSource>("NearbyRepairHostSource");
        return info;
    }
};

// The refill side of the entity's refill component: one tick of refilling
// at the host; true once every pool is full again.
class RefillCountdown {
public:
    virtual ~RefillCountdown() = default;
    virtual bool TickRefill(SimEntity& entity, SimEntity& host) = 0;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<RefillCountdown>("RefillCountdown");
        return info;
    }
};

// The needs of a resupply: bit 0 refill, bit 1 repair.
inline constexpr int32_t RefillNeeded = 1, RepairNeeded = 2;

// A host component told when a resupply starts and on each of its ticks; a
// tick with needs 0 is its end.
class ResupplyHostListener {
public:
    virtual ~ResupplyHostListener() = default;
    virtual void ResupplyStarted(SimEntity& host, SimEntity& entity, int32_t needs) = 0;
    virtual void ResupplyTicked(SimEntity& host, SimEntity& entity, int32_t needs) = 0;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<ResupplyHostListener>("ResupplyHostListener");
        return info;
    }
};

// A further host component told only of the start.
class HostResupplyStartListener {
public:
    virtual ~HostResupplyStartListener() = default;
    virtual void HostResupplyStarted(SimEntity& host, SimEntity& entity) = 0;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::DescribeInterface<HostResupplyStartListener>("HostResupplyStartListener");
        return info;
    }
};

// A component of the served entity told of the start.
class ResupplyStartListener {
public:
    virtual ~ResupplyStartListener() = default;
    virtual void ResupplyStarted(SimEntity& entity, SimEntity& host) = 0;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<ResupplyStartListener>("ResupplyStartListener");
        return info;
    }
};

// A component of the served entity told when it sets off towards the host
// and when the resupply is cancelled. Only the first that accepts the
// distance (squared, between the two centres) hears of a move.
class ResupplyMoveListener {
public:
    virtual ~ResupplyMoveListener() = default;
    virtual bool AcceptsMove(const SimEntity& entity, int64_t distanceSquared) const = 0;
    virtual void MovingToHost(SimEntity& entity, PackedCell hostCell) = 0;
    virtual void ResupplyCancelled(SimEntity& entity) = 0;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<ResupplyMoveListener>("ResupplyMoveListener");
        return info;
    }
};

} // namespace Veltor::Common
