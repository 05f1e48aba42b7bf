/*
 * One countdown and one target angle carry the whole behaviour. Tick does nothing while the
 * countdown is above zero; after that it steps towards the target, and once the facing matches, it
 * draws a new target and a new wait. The configuration checks its bounds and supplies the waits,
 * and both kinds of draw use the world's shared generator, so their number and order matter to
 * everything else that draws from it.
 */
#include "Veltor.Mods.Common/Movement/Ground/RandomTurnComponent.h"

#include "Veltor.Game/Primitives/MtRandom.h"
#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Geometry/FacingMath.h"
#include "Veltor.Mods.Common/Interfaces/Movement/FacingMover.h"

#include <fmt/format.h>

namespace Veltor::Common {

namespace {

// Next(FullTurn) yields 0 to 1023, which covers each angle of the circle once.
constexpr int32_t FullTurn = 1024;

} // namespace

// Equal bounds pass and give a fixed wait.
void RandomTurnComponentConfig::Validate() const {
    if (MinimumInterval > MaximumInterval)
        throw ContentError(fmt::format("A random turn's MinimumInterval ({}) lies above its MaximumInterval ({}).",
                                       MinimumInterval, MaximumInterval));
}

// Checking here reports bad bounds when the rules load, before any entity is created from them.
void RandomTurnComponentConfig::RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) {
    ConditionalComponentConfig::RuleSetLoaded(rules, owner);
    Validate();
}

int32_t RandomTurnComponentConfig::DrawInterval(MtRandom& random) const {
    // The upper bound is exclusive: the defaults give 400 to 799 ticks.
    return random.Next(MinimumInterval, MaximumInterval);
}

std::unique_ptr<Object> RandomTurnComponentConfig::Create(EntityInitContext& context) const {
    return std::make_unique<RandomTurnComponent>(context.Entity(), *this);
}

const TypeInfo& RandomTurnComponentConfig::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<RandomTurnComponentConfig>("RandomTurnComponentConfig")
                                      .Base<ConditionalComponentConfig>()
                                      .Field("MinimumInterval", &RandomTurnComponentConfig::MinimumInterval)
                                      .Field("MaximumInterval", &RandomTurnComponentConfig::MaximumInterval)
                                      .Creatable();
    return info;
}

RandomTurnComponent::RandomTurnComponent(SimEntity& entity, const RandomTurnComponentConfig& config)
    : ConditionalComponent(&config), config_(&config) {
    // Repeated for a configuration that did not come through RuleSetLoaded; it has to precede the
    // draw, which relies on ordered bounds.
    config.Validate();
    countdown_ = config.DrawInterval(entity.World().SharedRandom());
}

void RandomTurnComponent::OnCreated(SimEntity& entity) {
    ConditionalComponent::OnCreated(entity);
    facing_ = &entity.Get<FacingMover>();
    // Starting with the target equal to the facing makes the first expired wait draw a new target
    // instead of turning to a default angle.
    target_ = facing_->Facing();
}

void RandomTurnComponent::Tick(SimEntity& entity) {
    if (IsDisabled() || facing_ == nullptr || !facing_->CanTurnNow()) return;
    countdown_ -= 1;
    if (countdown_ > 0) return;
    // The tick that draws a target also takes one step towards it, and the remaining steps follow
    // when the new wait has run out. At a turn speed of 20 and a target 100 away, 20 are covered
    // now and 80 in four ticks after the wait; the countdown runs below zero meanwhile, until the
    // next draw resets it.
    if (facing_->Facing() == target_) {
        MtRandom& random = entity.World().SharedRandom();
        target_ = TurnAngle(random.Next(FullTurn));
        countdown_ = config_->DrawInterval(random);
    }
    facing_->SetFacing(TurnFacingTowards(facing_->Facing(), target_, facing_->TurnSpeed().Angle()));
}

const TypeInfo& RandomTurnComponent::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<RandomTurnComponent>("RandomTurnComponent")
                                      .Base<ConditionalComponent>()
                                      .Interface<TickingComponent>();
    return info;
}

} // namespace Veltor::Common
