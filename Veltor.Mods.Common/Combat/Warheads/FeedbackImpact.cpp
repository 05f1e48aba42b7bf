/*
 * Asks the feedback service for a vibration only if the sound player would make a sound at the
 * target's centre audible. The service is looked up afresh on each impact, so it may be registered
 * or cleared at runtime.
 */
#include "Veltor.Mods.Common/Combat/Warheads/FeedbackImpact.h"

#include "Veltor.Game/Graphics/Sound/SoundPlayer.h"
#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Mods.Common/Combat/Warheads/FeedbackService.h"

namespace Veltor::Common {

const TypeInfo& FeedbackImpact::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<FeedbackImpact>("FeedbackWarhead")
                                      .Base<WarheadDefinition>()
                                      .Field("Pattern", &FeedbackImpact::Pattern)
                                      .Field("Scale", &FeedbackImpact::Scale)
                                      .Creatable();
    return info;
}

void FeedbackImpact::DoImpact(const CommandTarget& target, const ImpactArgs&) {
    const SoundPlayer* player = SoundPlayer::Current();
    if (player == nullptr) return;
    // The negated form also returns for a NaN level, which a plain test for 0 or below would let
    // through.
    if (!(player->VolumeAtPosition(target.CenterPosition(), Scale) > 0.0f)) return;
    if (FeedbackService* service = FeedbackService::Registered()) service->Trigger(Pattern);
}

} // namespace Veltor::Common
