#pragma once

// What the components of an entity that turns into another kind take part
// in: the readiness test that may hold the change back, the waiter that
// lets the change be called off once its own work is done, the listeners
// told before and after, the modifiers of the new entity's creation values,
// and the world components that keep entities by identity.

#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <functional>

namespace Veltor {
class SimEntity;
class TypeIndexedSet;
} // namespace Veltor

namespace Veltor::Common {

class ReplacementGate {
public:
    virtual ~ReplacementGate() = default;
    virtual bool IsReadyToReplace(const SimEntity& entity) const = 0;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<ReplacementGate>("ReplacementGate");
        return info;
    }
};

class ReplacementWaiter {
public:
    virtual ~ReplacementWaiter() = default;
    // Runs the callback once the component has finished its own work.
    virtual void RunWhenFinished(std::function<void()> callback) = 0;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<ReplacementWaiter>("ReplacementWaiter");
        return info;
    }
};

class ReplacementListener {
public:
    virtual ~ReplacementListener() = default;
    // Before the entity goes.
    virtual void BeforeReplaced(SimEntity& entity) = 0;
    // Once the replacement stands in its place.
    virtual void Replaced(SimEntity& entity, SimEntity& replacement) = 0;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<ReplacementListener>("ReplacementListener");
        return info;
    }
};

// May add to or change the creation values of the entity's replacement.
class ReplacementInitModifier {
public:
    virtual ~ReplacementInitModifier() = default;
    virtual void ModifyReplacementInits(SimEntity& entity, TypeIndexedSet& inits) = 0;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<ReplacementInitModifier>("ReplacementInitModifier");
        return info;
    }
};

// A component of the world entity that keeps entities by identity (the
// local player's selection, its control groups): asked before an entity is
// replaced, it hands back what to do with the replacement once it stands,
// or nothing when it did not keep the entity.
class ReplacementKeeper {
public:
    virtual ~ReplacementKeeper() = default;
    virtual std::function<void(SimEntity& replacement)> KeepThroughReplacement(const SimEntity& entity) = 0;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<ReplacementKeeper>("ReplacementKeeper");
        return info;
    }
};

} // namespace Veltor::Common
