/*
 * Runs the state machine that opens and closes an animated body. RequestOpen reaches StartOpening
 * at once or, while the component is disabled, through Waiting and a later Tick. The body then
 * plays the sequence, and a callback from AnimatedStateCallbacks sets the state that follows.
 * RequestClose goes from Open back to Idle in the same way.
 */
#include "Veltor.Mods.Tesk/Drawing/SpriteBodies/AnimatedStateComponent.h"

#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Mods.Common/Drawing/Bodies/BodyAnimation.h"
#include "Veltor.Mods.Common/Drawing/Bodies/NamedBody.h"
#include "Veltor.Mods.Common/Interfaces/Presentation/EntityVoice.h"
#include "Veltor.Mods.Tesk/Drawing/SpriteBodies/AnimatedStateCallbacks.h"

namespace Veltor::Tesk {

AnimatedStateComponent::AnimatedStateComponent(EntityInitContext& init, const AnimatedStateComponentConfig& config)
    : ConditionalComponentOf(&config), body_(&Common::RequireNamedBody(init.Entity(), config.Body)) {}

void AnimatedStateComponent::RequestOpen(SimEntity& entity) {
    if (state_ != Idle) return;
    if (IsDisabled()) {
        state_ = Waiting;
        return;
    }
    StartOpening(entity);
}

void AnimatedStateComponent::RequestClose(SimEntity& entity) {
    if (state_ == Waiting) {
        // No sequence has started while waiting, so withdrawing the request needs no closing
        // animation.
        state_ = Idle;
        return;
    }
    if (state_ != Open) return;
    // Set before the body is started, so that the Idle written by the completion callback cannot
    // be overwritten by Playing, even if the callback were to run during the call. StartOpening
    // keeps the same order.
    state_ = Playing;
    body_->PlayOnceThen(entity, Config().CloseSequence, ClosingDoneCallback{this, &entity});
}

void AnimatedStateComponent::Tick(SimEntity& entity) {
    if (state_ == Waiting && !IsDisabled()) StartOpening(entity);
}

void AnimatedStateComponent::StartOpening(SimEntity& entity) {
    state_ = Playing;
    body_->PlayOnceThen(entity, Config().OpenSequence, OpeningDoneCallback{this, &entity});
}

void AnimatedStateComponent::NotifyVoice(SimEntity& entity, std::string_view line) const {
    if (auto* voice = entity.GetOrDefault<Common::EntityVoice>(); voice != nullptr && voice->HasVoice(line))
        voice->PlayVoice(entity, line);
}

const TypeInfo& AnimatedStateComponent::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<AnimatedStateComponent>("AnimatedStateComponent")
                                      .Base<ConditionalComponent>()
                                      .Interface<TickingComponent>();
    return info;
}

} // namespace Veltor::Tesk
