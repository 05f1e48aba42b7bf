#pragma once

// A component that decides whether its entity takes in entities of a given
// participant (as passengers, visitors, ...). Components that ask through
// the class set treat a disabled acceptor as agreeing.
//
// FilteredAcceptorOverride marks a configuration: an entity whose kind
// carries one is taken in whatever the acceptors say, while it lives.

#include "Veltor.Game/Support/Types/TypeInfo.h"

namespace Veltor {
class ParticipantObject;
class SimEntity;
} // namespace Veltor

namespace Veltor::Common {

class FilteredAcceptor {
public:
    virtual ~FilteredAcceptor() = default;
    // The participant may be null (an entity of no owner).
    virtual bool Accepts(const SimEntity& entity, const ParticipantObject* participant) const = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<FilteredAcceptor>("FilteredAcceptor");
        return info;
    }
};

class FilteredAcceptorOverride {
public:
    virtual ~FilteredAcceptorOverride() = default;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<FilteredAcceptorOverride>("FilteredAcceptorOverride");
        return info;
    }
};

} // namespace Veltor::Common
