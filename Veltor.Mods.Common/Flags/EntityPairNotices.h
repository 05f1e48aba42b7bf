#pragma once

// Notices that name the component's entity and one other entity: an
// interaction between the two (one infiltrates, captures or boards the
// other), a member joining or leaving the entity (a passenger, a garrison),
// another entity appearing near it, and a change of the relations between
// its owner and another entity's.

#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <cstdint>

namespace Veltor {
class SimEntity;
}

namespace Veltor::Common {

class InteractionListener {
public:
    virtual ~InteractionListener() = default;
    virtual void OnInteraction(SimEntity& entity, SimEntity& other) = 0;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<InteractionListener>("InteractionListener");
        return info;
    }
};

class MemberListener {
public:
    virtual ~MemberListener() = default;
    virtual void OnMemberAdded(SimEntity& entity, SimEntity& member) = 0;
    virtual void OnMemberRemoved(SimEntity& entity, SimEntity& member) = 0;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<MemberListener>("MemberListener");
        return info;
    }
};

// `argument` is the reporter's own value; listeners may ignore it.
class EntityAppearedListener {
public:
    virtual ~EntityAppearedListener() = default;
    virtual void OnEntityAppeared(SimEntity& reporting, int32_t argument, SimEntity& other) = 0;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<EntityAppearedListener>("EntityAppearedListener");
        return info;
    }
};

class RelationsChangedListener {
public:
    virtual ~RelationsChangedListener() = default;
    virtual void OnRelationsChanged(SimEntity& entity, SimEntity& other) = 0;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<RelationsChangedListener>("RelationsChangedListener");
        return info;
    }
};

} // namespace Veltor::Common
