#pragma once

// Changes the new owner's cash by RewardAmount when the entity is taken
// over, and shows the amount actually changed (with ShowReward, every
// amount, 0 included). A take-over carries no capture kinds: with
// RewardKinds set only OnCaptured with matching kinds pays.

#include "Veltor.Game/Simulation/Components/ConditionalComponentOf.h"
#include "Veltor.Game/Simulation/Weapons/DamageRecord.h"
#include "Veltor.Mods.Common/Economy/CaptureRewardConfig.h"
#include "Veltor.Mods.Common/Interfaces/CaptureInterfaces.h"

namespace Veltor::Common {

class CaptureReward final : public ConditionalComponentOf<CaptureRewardConfig>, public TakeOverListener {
public:
    explicit CaptureReward(const CaptureRewardConfig* config) : ConditionalComponentOf(config) {}

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

    // Returns the amount changed.
    int32_t OnCaptured(SimEntity& entity, SimEntity* captor, ParticipantObject* previousOwner,
                       ParticipantObject* newOwner, DamageKindSet captureKinds);
    void TakenOver(SimEntity& target, SimEntity& actor, ParticipantObject* oldOwner, ParticipantObject* newOwner,
                   int32_t noticeValue, int32_t secondNoticeValue) override;
};

} // namespace Veltor::Common
