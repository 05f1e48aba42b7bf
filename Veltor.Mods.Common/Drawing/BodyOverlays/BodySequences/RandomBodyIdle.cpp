/*
 * Counts down a gap, plays a random sequence on a named body and draws the next gap. The first gap
 * is drawn at construction, so nothing plays as soon as the entity appears.
 */
#include "Veltor.Mods.Common/Drawing/BodyOverlays/BodySequences/RandomBodyIdle.h"

#include "Veltor.Game/Primitives/ProcessRandom.h"
#include "Veltor.Game/Primitives/RandomElement.h"
#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/Drawing/Bodies/BodyAnimation.h"
#include "Veltor.Mods.Common/Drawing/Bodies/NamedBody.h"
#include "Veltor.Mods.Common/Helpers/PercentMath.h"

#include <optional>
#include <string>

namespace Veltor::Common {

RandomBodyIdle::RandomBodyIdle(EntityInitContext& init, const RandomBodyIdleConfig& config)
    : ConditionalComponentOf(&config), body_(&RequireNamedBody(init.Entity(), config.BodyName)),
      ticksUntilNext_(PickFromIntRange(&init.Entity().World().SharedRandom(), config.Interval)) {}

void RandomBodyIdle::Tick(SimEntity& entity) {
    if (IsDisabled()) return;
    // A gap of 750 plays on the 750th enabled tick. Gaps of 1 and 0 both play on the next one.
    if (--ticksUntilNext_ > 0) return;
    // Must not draw from the shared generator, which would shift the gaps that follow.
    const std::optional<std::string> name = RandomElementOrDefault(Config().Sequences, ProcessRandom());
    if (name) body_->PlayOnceThen(entity, *name, nullptr);
    // Drawn whether or not a sequence was picked, so the use of the shared generator does not
    // depend on the cosmetic choice.
    ticksUntilNext_ = PickFromIntRange(&entity.World().SharedRandom(), Config().Interval);
}

void RandomBodyIdle::OnDisabled(SimEntity& entity) {
    ConditionalComponent::OnDisabled(entity);
    // Cuts short a play in progress but leaves ticksUntilNext_ alone, so the old gap resumes on
    // enabling.
    body_->ReturnToDefault(entity);
}

const TypeInfo& RandomBodyIdle::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<RandomBodyIdle>("RandomBodyIdle").Base<ConditionalComponent>().Interface<TickingComponent>();
    return info;
}

} // namespace Veltor::Common
