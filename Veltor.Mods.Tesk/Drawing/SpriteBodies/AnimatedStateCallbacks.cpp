/*
 * Finishes the transitions that AnimatedStateComponent starts: a callback runs when its sequence
 * ends and moves the component out of Playing, the state in which requests are ignored. The
 * callbacks use plain pointers, so component and entity must still exist at that moment. The name
 * filter is independent of them.
 */
#include "Veltor.Mods.Tesk/Drawing/SpriteBodies/AnimatedStateCallbacks.h"

#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Mods.Common/Drawing/Bodies/BodyAnimation.h"
#include "Veltor.Mods.Tesk/Drawing/SpriteBodies/AnimatedStateComponent.h"

namespace Veltor::Tesk {

void OpeningDoneCallback::operator()() const {
    Component->SetAnimationState(AnimatedStateComponent::Open);
    Component->Body().PlayLooping(*Entity, Component->Config().LoopSequence);
    Component->NotifyVoice(*Entity, AnimatedStateComponent::OpenedVoice);
}

void ClosingDoneCallback::operator()() const {
    Component->SetAnimationState(AnimatedStateComponent::Idle);
    Component->Body().ReturnToDefault(*Entity);
}

bool NameMatchFilter::operator()(const SimEntity& entity) const {
    const EntityDescriptor* descriptor = entity.Descriptor();
    // The null test comes first because the name is read through the descriptor.
    return descriptor != nullptr && descriptor->Name() == Name;
}

} // namespace Veltor::Tesk
