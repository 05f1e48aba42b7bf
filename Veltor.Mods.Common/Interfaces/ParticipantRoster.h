#pragma once

// A component that lists participants (the players taking part in
// something the entity hosts): whether the list is switched off, whether it
// is running now, and whom it lists, in its order. Drawing reads it; the
// list itself is the component's business.

#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <span>

namespace Veltor {
class ParticipantObject;
}

namespace Veltor::Common {

class ParticipantRoster {
public:
    virtual ~ParticipantRoster() = default;

    // The component's own disabled state (its condition does not hold).
    virtual bool RosterDisabled() const = 0;
    // Whether what the list belongs to is running now.
    virtual bool RosterActive() const = 0;
    // Valid until the list next changes.
    virtual std::span<ParticipantObject* const> RosterParticipants() const = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<ParticipantRoster>("ParticipantRoster");
        return info;
    }

protected:
    ParticipantRoster() = default;
    ParticipantRoster(const ParticipantRoster&) = default;
    ParticipantRoster& operator=(const ParticipantRoster&) = default;
};

} // namespace Veltor::Common
