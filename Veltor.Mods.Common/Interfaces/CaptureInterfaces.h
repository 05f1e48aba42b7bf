#pragma once

// The two sides of taking an entity over: the acting entity's capturing
// component, which decides which targets it may take and with which
// settings, and the target's capturable component. Components of the
// target that want to hear of a finished take-over implement
// TakeOverListener.

#include "Veltor.Game/Simulation/Weapons/DamageRecord.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <cstdint>
#include <optional>

namespace Veltor {
class ParticipantObject;
class SimEntity;
}

namespace Veltor::Common {

// How a take-over goes once the acting entity has reached its target.
struct TakeOverSettings {
    // Above this share of its maximum health (in percent) the target is
    // damaged instead of taken; below 1 it is always taken at once.
    int32_t HealthThresholdPercent = 0;
    // The damage, in percent of the target's maximum health.
    int32_t DamagePercent = 0;
    DamageKindSet DamageKinds;
    // Passed on to the take-over listeners as they stand.
    int32_t NoticeValue = 0;
    int32_t SecondNoticeValue = 0;
    // Score points for the new owner when its relation toward the old one
    // holds every bit of RelationshipMask (ParticipantRelation flags).
    int32_t Points = 0;
    uint32_t RelationshipMask = 0;
    // The acting entity leaves the world afterwards.
    bool RemoveActor = false;
    // The take-over is done by someone else: reaching the target ends the
    // approach at once.
    bool Immediate = false;
};

class CapturableComponent {
public:
    virtual ~CapturableComponent() = default;
    // A closed target takes no further take-over.
    virtual bool IsClosed() const = 0;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<CapturableComponent>("CapturableComponent");
        return info;
    }
};

class CapturingComponent {
public:
    virtual ~CapturingComponent() = default;
    virtual bool Accepts(const SimEntity& target, const CapturableComponent& capturable) const = 0;
    // The settings to take the target over with, none while it is not ready
    // (the claim on the target is made here).
    virtual std::optional<TakeOverSettings> RequestTakeOver(SimEntity& entity, SimEntity& target,
                                                            CapturableComponent& capturable) = 0;
    // Withdraws the claim of RequestTakeOver; the target may be null.
    virtual void Release(SimEntity& entity, SimEntity* target, CapturableComponent* capturable) = 0;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<CapturingComponent>("CapturingComponent");
        return info;
    }
};

class TakeOverListener {
public:
    virtual ~TakeOverListener() = default;
    virtual void TakenOver(SimEntity& target, SimEntity& actor, ParticipantObject* oldOwner,
                           ParticipantObject* newOwner, int32_t noticeValue, int32_t secondNoticeValue) = 0;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<TakeOverListener>("TakeOverListener");
        return info;
    }
};

} // namespace Veltor::Common
