/*
 * Finds the entity's body animation on construction and plays the configured transition on it in
 * either direction. Only the forward run chains a second sequence before reporting back; the
 * backward run hands the caller's callback straight to the body.
 */
#include "Veltor.Mods.Common/Drawing/BodyOverlays/BodySequences/BodyTransition.h"

#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Drawing/Bodies/BodyAnimation.h"

#include <fmt/format.h>

#include <utility>

namespace Veltor::Common {

namespace {

BodyAnimation& RequireTransitionBody(const SimEntity& entity) {
    // Looks up by type alone, not by body name, and runs during construction, so the body has to
    // be made first.
    BodyAnimation* body = entity.GetOrDefault<BodyAnimation>();
    if (body == nullptr)
        throw ArgumentError(fmt::format("{} has a body transition but no body animation before it.",
                                        entity.DescriptorNameForMessages()),
                            "init");
    return *body;
}

} // namespace

BodyTransition::BodyTransition(EntityInitContext& init, const BodyTransitionConfig& config)
    : config_(&config), body_(&RequireTransitionBody(init.Entity())) {}

void BodyTransition::PlayForward(SimEntity& entity, Callback done) {
    body_->PlayOnceThen(entity, config_->TransitionSequence, [this, &entity, done = std::move(done)] {
        // The hold loop starts before `done`, so that if `done` starts another sequence, this loop
        // does not replace it.
        body_->PlayLooping(entity, config_->HoldSequence);
        if (done) done();
    });
}

void BodyTransition::PlayBackward(SimEntity& entity, Callback done) {
    body_->PlayBackwardsThen(entity, config_->TransitionSequence, std::move(done));
}

const TypeInfo& BodyTransition::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<BodyTransition>("BodyTransition").Interface<TransitionPlayer>();
    return info;
}

} // namespace Veltor::Common
