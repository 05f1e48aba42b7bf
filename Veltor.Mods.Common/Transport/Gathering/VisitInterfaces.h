#pragma once

// What a host visit asks of the entities involved: listeners on both sides
// that hear the entry and the exit, the visitor's own enter and leave
// animations, and the host's visit animation with its busy mark. Every
// animation takes a continuation that the animation runs once it ends.

#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <functional>

namespace Veltor {
class SimEntity;
}

namespace Veltor::Common {

class VisitListener {
public:
    virtual ~VisitListener() = default;
    // self: the listener's entity; other: the visitor or the host.
    virtual void VisitEntered(SimEntity& self, SimEntity& other) = 0;
    virtual void VisitLeft(SimEntity& self, SimEntity& other) = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<VisitListener>("VisitListener");
        return info;
    }
};

class VisitAnimator {
public:
    virtual ~VisitAnimator() = default;
    virtual void PlayFirstAnimation(SimEntity& entity, std::function<void()> then) = 0;
    virtual void PlaySecondAnimation(SimEntity& entity, std::function<void()> then) = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<VisitAnimator>("VisitAnimator");
        return info;
    }
};

// A host component that plays one animation per visit step, one visit at
// a time.
class VisitAnimationHost {
public:
    virtual ~VisitAnimationHost() = default;
    virtual bool IsBusy() const = 0;
    virtual void SetBusy(bool value) = 0;
    virtual void PlayVisitAnimation(SimEntity& host, std::function<void()> then) = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<VisitAnimationHost>("VisitAnimationHost");
        return info;
    }
};

} // namespace Veltor::Common
