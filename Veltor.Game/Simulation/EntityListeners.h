#pragma once

// The component interfaces through which an entity and its world tell
// components about the entity's life. A component implements the ones it
// needs and lists them in its type description.

#include "Veltor.Game/Support/TypeInfo.h"

namespace Veltor {

class ParticipantObject;
class SimEntity;

// Told once, when the entity is initialised.
class CreatedListener {
public:
    virtual ~CreatedListener() = default;
    virtual void Created(SimEntity& entity) = 0;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<CreatedListener>("CreatedListener");
        return info;
    }
};

// Told when the entity's action chain has just run empty.
class BecameIdleListener {
public:
    virtual ~BecameIdleListener() = default;
    virtual void BecameIdle(SimEntity& entity) = 0;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<BecameIdleListener>("BecameIdleListener");
        return info;
    }
};

// Ticked every frame in which the entity starts idle.
class IdleTickListener {
public:
    virtual ~IdleTickListener() = default;
    virtual void IdleTick(SimEntity& entity) = 0;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<IdleTickListener>("IdleTickListener");
        return info;
    }
};

class OwnerChangedListener {
public:
    virtual ~OwnerChangedListener() = default;
    virtual void OwnerChanged(SimEntity& entity, ParticipantObject* oldOwner, ParticipantObject* newOwner) = 0;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<OwnerChangedListener>("OwnerChangedListener");
        return info;
    }
};

// Told when the entity's deferred removal runs, before its components leave
// the registry.
class EntityDisposingListener {
public:
    virtual ~EntityDisposingListener() = default;
    virtual void Disposing(SimEntity& entity) = 0;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<EntityDisposingListener>("EntityDisposingListener");
        return info;
    }
};

class AddedToWorldListener {
public:
    virtual ~AddedToWorldListener() = default;
    virtual void AddedToWorld(SimEntity& entity) = 0;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<AddedToWorldListener>("AddedToWorldListener");
        return info;
    }
};

class RemovedFromWorldListener {
public:
    virtual ~RemovedFromWorldListener() = default;
    virtual void RemovedFromWorld(SimEntity& entity) = 0;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<RemovedFromWorldListener>("RemovedFromWorldListener");
        return info;
    }
};

// Ticked by the world once per advanced frame, in registry order.
class TickingComponent {
public:
    virtual ~TickingComponent() = default;
    virtual void Tick(SimEntity& entity) = 0;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<TickingComponent>("TickingComponent");
        return info;
    }
};

} // namespace Veltor
