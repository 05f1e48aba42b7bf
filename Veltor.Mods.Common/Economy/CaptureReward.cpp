/*
 * Pays the new owner of a captured entity and floats the amount over it. TakenOver, the listener's
 * entry point, forwards to OnCaptured with an empty kind set; OnCaptured can also be called
 * directly with real kinds. The cash changes at once, while the text effect waits for the end of
 * the frame.
 */
#include "Veltor.Mods.Common/Economy/CaptureReward.h"

#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/Accounts/ResourceAccount.h"
#include "Veltor.Mods.Common/Effects/FloatingTextEffect.h"

namespace Veltor::Common {

std::unique_ptr<Object> CaptureRewardConfig::Create(EntityInitContext&) const {
    return std::make_unique<CaptureReward>(this);
}

const TypeInfo& CaptureRewardConfig::StaticType() {
    using C = CaptureRewardConfig;
    static const TypeInfo& info = TypeInfo::Describe<C>("CaptureRewardConfig")
                                      .Base<ConditionalComponentConfig>()
                                      .Field("RewardKinds", &C::RewardKinds)
                                      .Field("RewardAmount", &C::RewardAmount)
                                      .Field("ShowReward", &C::ShowReward)
                                      .Field("RewardTextTicks", &C::RewardTextTicks)
                                      .Creatable();
    return info;
}

int32_t CaptureReward::OnCaptured(SimEntity& entity, SimEntity*, ParticipantObject*, ParticipantObject* newOwner,
                                  DamageKindSet captureKinds) {
    if (IsDisabled()) return 0;
    if (!Config().RewardKinds.IsEmpty() && !captureKinds.Overlaps(Config().RewardKinds)) return 0;
    SimEntity* ownerEntity = newOwner != nullptr ? newOwner->ParticipantEntity() : nullptr;
    ResourceAccount* account = ownerEntity != nullptr ? ownerEntity->GetOrDefault<ResourceAccount>() : nullptr;
    // The account reports what really changed, so a charge of 500 against 200 held shows and
    // returns -200. A new owner without an account gives 0.
    const int32_t shown = account != nullptr ? account->ChangeCash(Config().RewardAmount) : 0;
    if (Config().ShowReward) {
        const Int3Position at = entity.CenterPosition();
        // The colour follows the entity's owner at the time of the call, not newOwner; an unowned
        // entity gets white.
        const ArgbColor colour = entity.Owner() != nullptr ? entity.Owner()->Colour() : ArgbColor(0xFFFFFFFFu);
        const int32_t ticks = Config().RewardTextTicks;
        // Everything is captured by value, so the task needs nothing from the entity, which may be
        // gone by the end of the frame.
        entity.World().AddFrameEndTask([at, colour, shown, ticks](SimulationWorld& world) {
            world.AddEffect(std::make_unique<FloatingTextEffect>(at, colour, shown, ticks));
        });
    }
    return shown;
}

void CaptureReward::TakenOver(SimEntity& target, SimEntity& actor, ParticipantObject* oldOwner,
                              ParticipantObject* newOwner, int32_t, int32_t) {
    OnCaptured(target, &actor, oldOwner, newOwner, DamageKindSet());
}

const TypeInfo& CaptureReward::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<CaptureReward>("CaptureReward").Base<ConditionalComponent>().Interface<TakeOverListener>();
    return info;
}

} // namespace Veltor::Common
