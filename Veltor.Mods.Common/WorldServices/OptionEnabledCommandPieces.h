#pragma once

// What a command component turned on by a match switch hands the world: the
// task that applies it to the local participant's entities at the end of
// the frame, and the participants its listing command shows.

#include "Veltor.Game/Support/Types/TypeInfo.h"

namespace Veltor {
class ParticipantObject;
class SimEntity;
class SimulationWorld;
}

namespace Veltor::Common {

// The side of the component that the apply task calls.
class OptionEnabledCommand {
public:
    virtual ~OptionEnabledCommand() = default;
    virtual void Apply(SimEntity& entity) = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<OptionEnabledCommand>("OptionEnabledCommand");
        return info;
    }
};

// Queues the apply task when the switch is on and the user's settings allow
// it; true when it did. The task holds the entity and skips one that is
// disposed by then.
bool QueueApplyTask(OptionEnabledCommand& command, SimEntity& entity, bool enabled, bool userAllows);
// The listing command shows the participants that hold a slot of the match.
bool IsListedParticipant(const ParticipantObject& participant);

// The participant an init provider without one of its own answers for: the
// first of the world's participants made from a linked setup record (a
// player of the map), null when there is none.
ParticipantObject* LinkedInitParticipant(const SimulationWorld& world);
bool HasLinkedSetup(const ParticipantObject& participant);

} // namespace Veltor::Common
