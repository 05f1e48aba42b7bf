#pragma once

// The components of a participant's own entity that follow its objectives:
// each entry added, completed or failed (by index), and the participant's
// win or loss.

#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <cstdint>

namespace Veltor {
class ParticipantObject;
}

namespace Veltor::Common {

class ObjectiveEntryObserver {
public:
    virtual ~ObjectiveEntryObserver() = default;
    virtual void OnEntryAdded(ParticipantObject& participant, int32_t index) = 0;
    virtual void OnEntryCompleted(ParticipantObject& participant, int32_t index) = 0;
    virtual void OnEntryFailed(ParticipantObject& participant, int32_t index) = 0;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<ObjectiveEntryObserver>("ObjectiveEntryObserver");
        return info;
    }
};

class ParticipantOutcomeObserver {
public:
    virtual ~ParticipantOutcomeObserver() = default;
    virtual void OnParticipantWon(ParticipantObject& participant) = 0;
    virtual void OnParticipantLost(ParticipantObject& participant) = 0;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::DescribeInterface<ParticipantOutcomeObserver>("ParticipantOutcomeObserver");
        return info;
    }
};

} // namespace Veltor::Common
