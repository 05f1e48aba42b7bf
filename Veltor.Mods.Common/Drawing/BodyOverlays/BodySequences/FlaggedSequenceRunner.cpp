/*
 * Runs one sequence in two ways that share the bodies and overlays. Flagged runs take a state
 * flag, play on the first body and finish through a task at the end of the frame; notifying runs
 * play on every enabled body and call the listeners directly. Bodies are gathered on construction
 * but overlays only in OnStart, so a run before that plays no overlays.
 */
#include "Veltor.Mods.Common/Drawing/BodyOverlays/BodySequences/FlaggedSequenceRunner.h"

#include "Veltor.Game/Simulation/Components/ConditionalComponent.h"
#include "Veltor.Game/Simulation/Entities/EntityAction.h"
#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Simulation/Components/StateFlagTypes.h"
#include "Veltor.Mods.Common/Data/NoBuildUpInit.h"
#include "Veltor.Mods.Common/Drawing/Bodies/BodyAnimation.h"
#include "Veltor.Mods.Common/Drawing/Bodies/SpriteBodyCallbacks.h"
#include "Veltor.Mods.Common/Drawing/BodyOverlays/BodySequences/FlaggedSequenceOverlay.h"
#include "Veltor.Mods.Common/Drawing/BodyOverlays/BodySequences/SequenceEndListener.h"

#include <algorithm>

namespace Veltor::Common {

FlaggedSequenceRunner::FlaggedSequenceRunner(EntityInitContext& init, const FlaggedSequenceRunnerConfig& config)
    : config_(&config), skipStart_(init.GetOrDefault<NoBuildUpInit>() != nullptr) {
    const std::vector<std::string>& names = config.BodyNames;
    // Walks the components and not the names, so the order in BodyNames has no effect. With names
    // "turret, body" on an entity whose body component comes first, bodies_.front() is the body. A
    // name listed twice still adds its body once.
    for (BodyAnimation& body : init.Entity().All<BodyAnimation>())
        if (std::find(names.begin(), names.end(), body.AnimationConfig().BodyName) != names.end())
            bodies_.push_back(&body);
}

void FlaggedSequenceRunner::OnStart(SimEntity& entity) {
    // Cleared first so that a repeated start does not list an overlay twice.
    overlays_.clear();
    for (FlaggedSequenceOverlay& overlay : entity.All<FlaggedSequenceOverlay>()) overlays_.push_back(&overlay);
    if (!skipStart_) PlayForward(entity, nullptr);
}

void FlaggedSequenceRunner::ObtainFlag(SimEntity& entity) {
    // With an empty name flagToken_ stays as it was.
    if (!config_->FlagName.empty()) ConditionalComponent::ObtainFlag(entity, config_->FlagName, flagToken_);
}

void FlaggedSequenceRunner::PlayForward(SimEntity& entity, Callback done) {
    PlayFlagged(entity, std::move(done), false);
}

void FlaggedSequenceRunner::PlayBackward(SimEntity& entity, Callback done) {
    PlayFlagged(entity, std::move(done), true);
}

// Takes the flag, starts the first body with a callback that defers the completion, then starts
// the overlays. The overlays get no callback, so the length of the run depends on the first body
// alone.
void FlaggedSequenceRunner::PlayFlagged(SimEntity& entity, Callback done, bool backward) {
    // A run in progress keeps its token.
    if (flagToken_ == NoFlagToken) ObtainFlag(entity);
    if (bodies_.empty()) return;

    // The flag goes back, and the run ends, at the end of the frame: never
    // in the middle of the animation update that ended the sequence.
    std::function<void()> completion = MakeFlagReleasingCompletion(entity, flagToken_, std::move(done));
    // Weak, so that a callback stored in the entity's own body does not keep the entity alive.
    std::weak_ptr<SimEntity> held = entity.weak_from_this();
    auto after = [held, completion = std::move(completion)] {
        std::shared_ptr<SimEntity> self = held.lock();
        if (self == nullptr) return;
        self->World().AddFrameEndTask([held, completion](SimulationWorld&) {
            // Checked a second time because the entity may go away between the end of the sequence
            // and the end of the frame.
            if (held.lock() != nullptr) completion();
        });
    };
    BodyAnimation& body = *bodies_.front();
    if (backward)
        body.PlayBackwardsThen(entity, config_->Sequence, std::move(after));
    else
        body.PlayOnceThen(entity, config_->Sequence, std::move(after));
    for (FlaggedSequenceOverlay* overlay : overlays_) backward ? overlay->PlayBackward() : overlay->PlayForward();
}

// Works through the completion of PlayBackward: the first flag is given back, then this callback
// poses the body, takes the flag anew and queues the action, all in the same frame-end task.
void FlaggedSequenceRunner::PlayBackwardThenQueue(SimEntity& entity, std::shared_ptr<EntityAction> action,
                                                  bool queued) {
    std::weak_ptr<SimEntity> held = entity.weak_from_this();
    PlayBackward(entity, [this, held, action = std::move(action), queued] {
        std::shared_ptr<SimEntity> self = held.lock();
        // A live pointer is not enough: something else may still hold an entity that is already
        // destroyed or disposed.
        if (self == nullptr || self->Disposed() || self->Destroyed()) return;
        // The empty check matters for a derived runner made without bodies, whose own PlayBackward
        // may still call back.
        if (!bodies_.empty()) bodies_.front()->Body().PlayFetchIndex(config_->Sequence, FirstFrameIndex());
        ObtainFlag(*self);
        self->QueueAction(queued, action);
    });
}

void FlaggedSequenceRunner::PlayForwardAndNotify(SimEntity& entity, bool immediately) {
    PlayAndNotify(entity, immediately, false);
}

void FlaggedSequenceRunner::PlayBackwardAndNotify(SimEntity& entity, bool immediately) {
    PlayAndNotify(entity, immediately, true);
}

void FlaggedSequenceRunner::PlayAndNotify(SimEntity& entity, bool immediately, bool backward) {
    std::vector<SequenceEndListener*> listeners;
    for (SequenceEndListener& listener : entity.All<SequenceEndListener>()) listeners.push_back(&listener);
    // Holds its own copy of the list, since it outlives this call when a sequence has to finish
    // first.
    auto notifyAll = [&entity, listeners] {
        for (SequenceEndListener* listener : listeners) listener->SequenceEnded(entity);
    };
    // Tells the listeners within this call and plays nothing, on bodies or overlays.
    if (immediately) {
        notifyAll();
        return;
    }
    // One follow-up for every body: the listeners hear the first end only.
    std::function<void()> once = MakeNotifyOnce(notifyAll);
    // All bodies share the one follow-up: if one ends after 10 frames and another after 15, the
    // listeners are told at 10.
    for (BodyAnimation* body : bodies_) {
        if (body->IsDisabled()) continue;
        if (backward)
            body->PlayBackwardsThen(entity, config_->Sequence, once);
        else
            body->PlayOnceThen(entity, config_->Sequence, once);
    }
    for (FlaggedSequenceOverlay* overlay : overlays_) backward ? overlay->PlayBackward() : overlay->PlayForward();
}

const TypeInfo& FlaggedSequenceRunner::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<FlaggedSequenceRunner>("FlaggedSequenceRunner")
                                      .Interface<CreatedListener>()
                                      .Interface<PreActionSequence>();
    return info;
}

} // namespace Veltor::Common
