/*
 * Carries an entity through its change of form, from turning and landing to the creation of its
 * replacement. OnFirstRun queues the preparing children, Tick asks the provider and starts the
 * sequence if there is one, and both ways out meet in FinishAtFrameEnd. That task ends the action
 * if it still runs and calls Transform when a target descriptor is set. Transform collects the
 * values of the new entity, destroys the old one and leaves the creation to one more frame-end
 * task.
 */
#include "Veltor.Mods.Common/Commands/Transforms/TimedEntityAction.h"

#include "Veltor.Game/Graphics/Sound/SoundPlayer.h"
#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Simulation/Entities/OwnerInit.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Support/Types/TypeIndexedSet.h"
#include "Veltor.Mods.Common/Health/HealthInit.h"
#include "Veltor.Mods.Common/Data/FactionInit.h"
#include "Veltor.Mods.Common/Data/LocationInit.h"
#include "Veltor.Mods.Common/Notices/ParticipantNotices.h"
#include "Veltor.Mods.Common/Data/FacingInit.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/Commands/Transforms/FootprintActionProvider.h"
#include "Veltor.Mods.Common/Commands/Transforms/FootprintActionNotifier.h"
#include "Veltor.Mods.Common/Commands/Transforms/LandingActionSource.h"
#include "Veltor.Mods.Common/Orders/WaitForAction.h"
#include "Veltor.Mods.Common/Movement/Actions/TurnAction.h"
#include "Veltor.Mods.Common/Movement/Air/AirMoverConfig.h"
#include "Veltor.Mods.Common/Interfaces/Movement/FacingMover.h"
#include "Veltor.Mods.Common/Interfaces/PreActionSequence.h"

namespace Veltor::Common {

// The turn is queued before the landing, so a flyer faces the right way before it comes down.
// Either child may be missing: the turn needs a FacingMover, the landing an air mover
// configuration and a source that returns an action.
void TimedEntityAction::OnFirstRun(SimEntity& entity) {
    if (entity.GetOrDefault<FacingMover>() != nullptr) QueueChild(std::make_shared<TurnAction>(entity, Facing));
    const EntityDescriptor* descriptor = entity.Descriptor();
    if (descriptor != nullptr && descriptor->HasConfig<AirMoverConfig>())
        if (LandingActionSource* landing = entity.GetOrDefault<LandingActionSource>())
            if (std::shared_ptr<EntityAction> land = landing->CreateLandingAction(entity, CommandTarget::None))
                QueueChild(std::move(land));
}

bool TimedEntityAction::Tick(SimEntity& entity) {
    // A cancel that arrived during the turn or the landing ends the action here, before a notifier
    // hears of a step that will not happen.
    if (IsCanceling()) return true;
    const FootprintActionProvider* provider = entity.GetOrDefault<FootprintActionProvider>();
    // Asked at this point because turning and landing take time, and the provider may no longer
    // allow the step. An entity without a provider goes ahead.
    if (provider != nullptr && !provider->CanStart(entity)) return true;
    for (FootprintActionNotifier& notifier : entity.All<FootprintActionNotifier>())
        notifier.FootprintStepStarting(entity);

    PreActionSequence* runner = entity.GetOrDefault<PreActionSequence>();
    if (SkipSequence || runner == nullptr) {
        // Returning true makes the action Done before the frame-end task runs. The flag lets that
        // task tell this ending from one that came from elsewhere.
        endedByTick_ = true;
        FinishAtFrameEnd(entity);
        return true;
    }
    // Held until the sequence completes: nothing but the end task may
    // cancel it meanwhile.
    SetInterruptible(false);
    // The condition is always false, so this child never finishes by itself and holds the chain
    // until the end task cancels the action.
    QueueChild(std::make_shared<WaitForAction>([](SimEntity&) { return false; }));
    // The callback holds weak pointers so that a sequence still playing keeps neither the action
    // nor the entity alive. If either is gone when it completes, nothing happens.
    std::weak_ptr<EntityAction> self = weak_from_this();
    std::weak_ptr<SimEntity> owner = entity.weak_from_this();
    runner->Start(entity, [self, owner] {
        std::shared_ptr<EntityAction> action = self.lock();
        std::shared_ptr<SimEntity> held = owner.lock();
        if (action != nullptr && held != nullptr) static_cast<TimedEntityAction&>(*action).FinishAtFrameEnd(*held);
    });
    return false;
}

void TimedEntityAction::FinishAtFrameEnd(SimEntity& entity) {
    auto action = std::static_pointer_cast<TimedEntityAction>(shared_from_this());
    entity.World().AddFrameEndTask([action, held = entity.shared_from_this()](SimulationWorld&) {
        if (held->Disposed() || held->Destroyed()) return;
        // Ended by its own tick (no sequence to play): only the change is left.
        if (action->State() == EntityActionState::Done && !action->endedByTick_) return;
        // Still running means that a sequence was played. Interruptible must be set before Cancel,
        // since Tick switched it off for the time of the sequence.
        if (action->State() != EntityActionState::Done) {
            action->SetInterruptible(true);
            action->Cancel(*held, true);
        }
        if (!action->TargetDescriptor.empty()) action->Transform(*held);
    });
}

void TimedEntityAction::Transform(SimEntity& entity) const {
    SimulationWorld& world = entity.World();
    ParticipantObject* owner = entity.Owner();
    // Shared because the creating task runs after this call has returned and still needs the
    // values.
    auto values = std::make_shared<TypeIndexedSet>();
    values->Add(std::make_shared<LocationInit>(entity.Location() + Offset));
    values->Add(std::make_shared<FacingInit>(Facing));
    if (owner != nullptr) values->Add(std::make_shared<OwnerInit>(*owner));
    if (!Faction.empty()) values->Add(std::make_shared<FactionInit>(Faction));
    // Zero or less adds no health value, while 50 passes 50 on to the new entity.
    if (HealthPercent > 0) values->Add(std::make_shared<HealthInit>(HealthPercent, false));
    if (SoundPlayer* player = SoundPlayer::Current())
        for (const std::string& sound : Sounds) player->PlayAt(false, sound, entity.CenterPosition());
    if (owner != nullptr)
        if (SimEntity* worldEntity = world.WorldEntity())
            if (ParticipantNotices* notices = worldEntity->GetOrDefault<ParticipantNotices>()) {
                if (!NoticeText.empty()) notices->PlayNotification(*owner, "Speech", NoticeText, owner->FactionName());
                if (!NoticeLine.empty()) notices->ShowTextNotification(*owner, NoticeLine);
            }
    // Location, owner and centre position have all been read by now; code that needs them from the
    // old entity belongs above this line.
    entity.Destroy();
    // Behind the destruction's own task, so that the old entity has left its
    // cells when the new one takes them.
    world.AddFrameEndTask(
        [name = TargetDescriptor, values](SimulationWorld& w) { w.CreateEntityInWorld(name, *values); });
}

const TypeInfo& TimedEntityAction::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<TimedEntityAction>("TimedEntityAction").Base<EntityAction>();
    return info;
}

} // namespace Veltor::Common
