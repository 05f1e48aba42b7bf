/*
 * Switches a named body between a looping sequence and its default according to the mover's
 * movement kinds. Every trigger ends in Handle, which compares the wanted state with what the body
 * shows now. No playing flag is stored, so a sequence started elsewhere is noticed at the next
 * call.
 */
#include "Veltor.Mods.Common/Drawing/BodyOverlays/BodySequences/AnimationOnEvent.h"

#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Drawing/Bodies/BodyAnimation.h"
#include "Veltor.Mods.Common/Drawing/Bodies/DamageStateVariants.h"
#include "Veltor.Mods.Common/Drawing/Bodies/NamedBody.h"
#include "Veltor.Mods.Common/Movement/Air/AirMover.h"
#include "Veltor.Mods.Common/Movement/Ground/GroundMover.h"

namespace Veltor::Common {

AnimationOnEvent::AnimationOnEvent(EntityInitContext& init, const AnimationOnEventConfig& config)
    : ConditionalComponentOf(&config), groundMover_(init.Entity().GetOrDefault<GroundMover>()),
      airMover_(init.Entity().GetOrDefault<AirMover>()), body_(&RequireNamedBody(init.Entity(), config.BodyName)) {}

int32_t AnimationOnEvent::MoverKinds() const {
    // The ground mover takes precedence: the air mover is asked only when there is no ground
    // mover.
    if (groundMover_ != nullptr) return groundMover_->MovementKinds();
    if (airMover_ != nullptr) return airMover_->MovementTypes();
    return 0;
}

void AnimationOnEvent::Handle(SimEntity& entity, int32_t movementBits) {
    const std::string& sequence = Config().SequenceName;
    // The body shows the variant for the entity's damage state: a damaged
    // entity's moving sequence is still this trigger's.
    const bool showing = NormaliseDamageStateName(body_->CurrentSequenceName()) == NormaliseDamageStateName(sequence);
    // One shared bit is enough. With a mask of 1, movement bits 3 give 3 & 1 = 1 and the sequence
    // plays, while bits 2 give 0 and a body showing it returns to its default.
    if (!IsDisabled() && (movementBits & Config().MovementMask) != 0) {
        // A sequence already showing is not started again, so a change from one admitted kind to
        // another does not restart the loop.
        if (!showing) body_->PlayLooping(entity, sequence);
    } else if (showing) {
        body_->ReturnToDefault(entity);
    }
}

void AnimationOnEvent::AddedToWorld(SimEntity& entity) {
    // The task runs later and may find the entity gone. The weak reference does not prolong its
    // life, and a failed lock skips the call.
    std::weak_ptr<SimEntity> held = entity.weak_from_this();
    entity.World().AddFrameEndTask([this, held](SimulationWorld&) {
        if (std::shared_ptr<SimEntity> self = held.lock()) Handle(*self, MoverKinds());
    });
}

void AnimationOnEvent::OnEnabled(SimEntity& entity) {
    // The base class is notified first. Handle then reads IsDisabled, and the mover is asked
    // afresh because the entity may already be moving when the trigger comes on.
    ConditionalComponent::OnEnabled(entity);
    Handle(entity, MoverKinds());
}

void AnimationOnEvent::OnDisabled(SimEntity& entity) {
    ConditionalComponent::OnDisabled(entity);
    Handle(entity, MoverKinds());
}

const TypeInfo& AnimationOnEvent::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<AnimationOnEvent>("AnimationOnEvent")
                                      .Base<ConditionalComponent>()
                                      .Interface<MovementKindsListener>()
                                      .Interface<AddedToWorldListener>();
    return info;
}

} // namespace Veltor::Common
