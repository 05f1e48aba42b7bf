#pragma once

// A component that can make its entity appear owned by another participant
// (a disguise). The relationship tests answer for the apparent owner while
// the override is active, unless the viewer sees through it.

#include "Veltor.Game/Support/Types/TypeInfo.h"

namespace Veltor {
class ParticipantObject;
}

namespace Veltor::Common {

class OwnerOverride {
public:
    virtual ~OwnerOverride() = default;
    virtual bool IsActive() const = 0;
    virtual ParticipantObject* ApparentOwner() const = 0;
    // For drawing only: whether the viewer is shown the apparent owner
    // while the override is active. The simulation reads IsActive and
    // ApparentOwner alone, so that every machine computes the same world.
    virtual bool DeceivesViewer(const ParticipantObject* /*viewer*/) const { return true; }

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<OwnerOverride>("OwnerOverride");
        return info;
    }
};

// Implemented by the configuration that lets its entities see through owner
// overrides: a viewer whose descriptor has one judges by the real owner.
class RevealsOwnerOverrides {
public:
    virtual ~RevealsOwnerOverrides() = default;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<RevealsOwnerOverrides>("RevealsOwnerOverrides");
        return info;
    }
};

} // namespace Veltor::Common
