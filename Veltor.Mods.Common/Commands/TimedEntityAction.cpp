/*
 * Turns and lands an entity as child actions, then runs an optional sequence and ends itself
 * through a frame-end task. OnFirstRun queues the children; Tick checks, notifies and starts the
 * sequence. Both the path with a sequence and the path without one finish in FinishAtFrameEnd.
 */
#include "Veltor.Mods.Common/Commands/TimedEntityAction.h"

#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Simulation/EntityDescriptor.h"
#include "Veltor.Game/Simulation/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/Commands/FlaggedSequenceRunner.h"
#include "Veltor.Mods.Common/Commands/FootprintActionComponent.h"
#include "Veltor.Mods.Common/Commands/FootprintActionNotifier.h"
#include "Veltor.Mods.Common/Commands/LandingActionSource.h"
#include "Veltor.Mods.Common/Commands/WaitForAction.h"
#include "Veltor.Mods.Common/Movement/Actions/TurnAction.h"
#include "Veltor.Mods.Common/Movement/Air/AirMoverConfig.h"
#include "Veltor.Mods.Common/Movement/FacingMover.h"

namespace Veltor::Common {

void TimedEntityAction::OnFirstRun(SimEntity& entity) {
    // The turn is queued before the landing. An entity without a FacingMover gets no turn, and a
    // landing needs the air mover configuration, a landing source and a non-null action from it.
    if (entity.GetOrDefault<FacingMover>() != nullptr) QueueChild(std::make_shared<TurnAction>(entity, Facing));
    const EntityDescriptor* descriptor = entity.Descriptor();
    if (descriptor != nullptr && descriptor->HasConfig<AirMoverConfig>())
        if (LandingActionSource* landing = entity.GetOrDefault<LandingActionSource>())
            if (std::shared_ptr<EntityAction> land = landing->CreateLandingAction(entity, CommandTarget::None))
                QueueChild(std::move(land));
}

bool TimedEntityAction::Tick(SimEntity& entity) {
    if (IsCanceling()) return true;
    const FootprintActionComponent* provider = entity.GetOrDefault<FootprintActionComponent>();
    // A refusal ends the action before any notifier hears of it; without a provider nothing can
    // refuse.
    if (provider != nullptr && !provider->CanStart(entity)) return true;
    for (FootprintActionNotifier& notifier : entity.All<FootprintActionNotifier>()) notifier.FootprintStepStarting(entity);

    FlaggedSequenceRunner* runner = entity.GetOrDefault<FlaggedSequenceRunner>();
    if (SkipSequence || runner == nullptr) {
        FinishAtFrameEnd(entity);
        return true;
    }
    // Held until the sequence completes: nothing but the end task may
    // cancel it meanwhile.
    SetInterruptible(false);
    // The condition is always false, so this child never completes by itself and goes only when
    // the action is cancelled.
    QueueChild(std::make_shared<WaitForAction>([](SimEntity&) { return false; }));
    // Weak pointers keep the sequence callback from holding the action or the entity alive; if
    // either is gone when the sequence completes, the callback does nothing.
    std::weak_ptr<EntityAction> self = weak_from_this();
    std::weak_ptr<SimEntity> owner = entity.weak_from_this();
    runner->Start(entity, [self, owner] {
        std::shared_ptr<EntityAction> action = self.lock();
        std::shared_ptr<SimEntity> held = owner.lock();
        if (action != nullptr && held != nullptr)
            static_cast<TimedEntityAction&>(*action).FinishAtFrameEnd(*held);
    });
    return false;
}

void TimedEntityAction::FinishAtFrameEnd(SimEntity& entity) {
    auto action = std::static_pointer_cast<TimedEntityAction>(shared_from_this());
    // The task holds strong references, so both objects still exist when it runs, and it checks
    // their state only then, since either may have ended in the meantime.
    entity.World().AddFrameEndTask([action, held = entity.shared_from_this()](SimulationWorld&) {
        if (held->Disposed() || held->Destroyed() || action->State() == EntityActionState::Done) return;
        // Tick made the action uninterruptible for the sequence, so this must be undone before the
        // cancel.
        action->SetInterruptible(true);
        action->Cancel(*held, true);
    });
}

const TypeInfo& TimedEntityAction::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<TimedEntityAction>("TimedEntityAction").Base<EntityAction>();
    return info;
}

} // namespace Veltor::Common
