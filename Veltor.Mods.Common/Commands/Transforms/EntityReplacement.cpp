/*
 * Swaps an entity for a new one of another kind at the end of a frame. QueueAtFrameEnd schedules
 * Run, which checks the gate, reads what it needs from the old entity, destroys it, creates the
 * successor from a set of inits and hands over the waiting commands. When the gate is not ready,
 * the action behind the replacement is cancelled instead, at once or when the waiter calls back.
 * Listeners are told before the old entity is destroyed and again once the new one exists.
 */
#include "Veltor.Mods.Common/Commands/Transforms/EntityReplacement.h"

#include "Veltor.Game/Graphics/Sound/SoundPlayer.h"
#include "Veltor.Game/Simulation/Components/ComponentInterfaces.h"
#include "Veltor.Game/Simulation/Entities/EntityAction.h"
#include "Veltor.Game/Simulation/Entities/OwnerInit.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeIndexedSet.h"
#include "Veltor.Mods.Common/Commands/Transforms/CommandTargetAction.h"
#include "Veltor.Mods.Common/Data/FacingInit.h"
#include "Veltor.Mods.Common/Data/FactionInit.h"
#include "Veltor.Mods.Common/Data/LocationInit.h"
#include "Veltor.Mods.Common/Data/NoBuildUpInit.h"
#include "Veltor.Mods.Common/Health/Health.h"
#include "Veltor.Mods.Common/Health/HealthInit.h"
#include "Veltor.Mods.Common/Movement/ReplacementInterfaces.h"
#include "Veltor.Mods.Common/Notices/ParticipantNotices.h"

#include <vector>

namespace Veltor::Common {

std::optional<int32_t> EntityReplacement::HealthShare(const SimEntity& entity, int32_t healthPercent) {
    const Health* health = entity.GetOrDefault<Health>();
    // Without a maximum there is no share to carry over.
    if (health == nullptr || health->MaxHitPoints() <= 0) return std::nullopt;
    // A positive setting wins over the real state: 50 gives 50 whatever the hit points are.
    // Otherwise the share is computed and rounded down, so 150 of 400 gives 37. The product is
    // taken in 64 bits so that large hit points do not overflow.
    if (healthPercent > 0) return healthPercent;
    return static_cast<int32_t>(int64_t{health->HitPoints()} * 100 / health->MaxHitPoints());
}

void EntityReplacement::CancelAction() {
    if (Action == nullptr || Entity == nullptr) return;
    // An action may have made itself uninterruptible, as TimedEntityAction does during its
    // sequence, so this comes before the cancel.
    Action->SetInterruptible(true);
    Action->Cancel(*Entity, true);
}

// Built on the first call and reused, so later calls return the same function. It captures Action
// and Entity as they are at that first call; both should be set before then, as later changes do
// not reach it.
const std::function<void()>& EntityReplacement::CancelCallback() {
    if (!cancelCallback_) {
        // Holds what it cancels, not this task, which is gone by the time a
        // waiter calls back.
        cancelCallback_ = [action = Action, entity = Entity] {
            if (action == nullptr || entity == nullptr) return;
            action->SetInterruptible(true);
            action->Cancel(*entity, true);
        };
    }
    return cancelCallback_;
}

void EntityReplacement::QueueAtFrameEnd(std::shared_ptr<EntityReplacement> replacement) {
    if (replacement == nullptr || replacement->Entity == nullptr)
        throw ArgumentNullError("replacement", "A replacement needs its entity.");
    // The world is fetched before the next line moves the pointer into the task and leaves it
    // empty. The task then keeps the replacement alive until it runs.
    SimulationWorld& world = replacement->Entity->World();
    world.AddFrameEndTask([replacement = std::move(replacement)](SimulationWorld& w) { replacement->Run(w); });
}

std::shared_ptr<SimEntity> EntityReplacement::Run(SimulationWorld& world) {
    if (Entity == nullptr || Settings == nullptr)
        throw NullReferenceError("A replacement needs its entity and settings.");
    SimEntity& entity = *Entity;
    // The entity may have died or been disposed between queueing and the end of the frame; then
    // nothing is created and no listener is told.
    if (entity.IsDead() || entity.Disposed()) return nullptr;

    if (Gate != nullptr && !Gate->IsReadyToReplace(entity)) {
        // Without a waiter nobody would call back later, so the action is cancelled now. On either
        // path this run ends with no successor and does not queue itself again.
        if (Settings->SkipFlag || Waiter == nullptr)
            CancelAction();
        else
            Waiter->RunWhenFinished(CancelCallback());
        return nullptr;
    }

    // Collected first: listeners may change the entity's components.
    std::vector<ReplacementListener*> listeners;
    for (ReplacementListener& listener : entity.All<ReplacementListener>()) listeners.push_back(&listener);
    for (ReplacementListener* listener : listeners) listener->BeforeReplaced(entity);

    SimEntity* worldEntity = world.WorldEntity();
    std::vector<std::function<void(SimEntity&)>> kept;
    // Keepers live on the world entity and are asked while the old entity still exists. One with
    // nothing to carry returns an empty function and is left out; the others are applied to the
    // successor at the very end.
    if (worldEntity != nullptr)
        for (ReplacementKeeper& keeper : worldEntity->All<ReplacementKeeper>())
            if (std::function<void(SimEntity&)> carry = keeper.KeepThroughReplacement(entity))
                kept.push_back(std::move(carry));
    // Cell, centre, owner and health are read here, before Destroy, and used after it for the
    // sounds, the notices and the inits.
    const PackedCell cell = entity.Location() + Settings->Offset;
    const Int3Position centre = entity.CenterPosition();
    ParticipantObject* owner = entity.Owner();
    const std::optional<int32_t> health = HealthShare(entity, Settings->HealthPercent);

    entity.Destroy();

    // Sounds and notices are addressed to the owner, so an entity without one is replaced
    // silently. The sounds play at the old centre, not at the offset cell.
    if (owner != nullptr) {
        if (SoundPlayer* player = SoundPlayer::Current())
            for (const std::string& sound : Settings->Sounds) player->PlayToParticipantAt(false, owner, sound, centre);
        if (ParticipantNotices* notices =
                worldEntity != nullptr ? worldEntity->GetOrDefault<ParticipantNotices>() : nullptr) {
            if (!Settings->Notification.empty())
                notices->PlayNotification(*owner, NotificationChannel, Settings->Notification, owner->FactionName());
            if (!Settings->TextLine.empty()) notices->ShowTextNotification(*owner, Settings->TextLine);
        }
    }

    TypeIndexedSet inits;
    inits.Add(std::make_shared<LocationInit>(cell));
    if (owner != nullptr) inits.Add(std::make_shared<OwnerInit>(*owner));
    inits.Add(std::make_shared<FacingInit>(Settings->Facing));
    if (Settings->SkipFlag) inits.Add(std::make_shared<NoBuildUpInit>());
    if (Settings->Faction) inits.Add(std::make_shared<FactionInit>(*Settings->Faction));
    if (health) inits.Add(std::make_shared<HealthInit>(*health, false));
    // Modifiers run after the standard inits are in place, so they receive the complete set and
    // have the last word before creation.
    for (ReplacementInitModifier& modifier : entity.All<ReplacementInitModifier>())
        modifier.ModifyReplacementInits(entity, inits);

    std::shared_ptr<SimEntity> replacement = world.CreateEntityInWorld(Settings->NewKind, inits);
    // This uses the list collected before the destruction, so the listeners told here are the ones
    // that heard BeforeReplaced.
    for (ReplacementListener* listener : listeners) listener->Replaced(entity, *replacement);

    // The orders that waited behind the change, unless they were being
    // called off; the chain's followers only, not their children.
    std::vector<CommandReceiver*> receivers;
    // Gathered once, before any command is delivered, because handling a command may change the
    // successor's components.
    for (CommandReceiver& receiver : replacement->All<CommandReceiver>()) receivers.push_back(&receiver);
    for (const EntityAction* action = PendingAction.get(); action != nullptr; action = action->Next().get()) {
        const auto* waiting = TypeCast<CommandTargetAction>(action);
        // Other kinds of action in the chain are passed over, not treated as its end, so commands
        // behind them are still found.
        if (waiting == nullptr || waiting->IsCanceling()) continue;
        const CommandRecord command = waiting->AsQueuedCommand(replacement);
        // Each command goes to every receiver, in the order of the chain; a CommandIssuerComponent
        // ignores names other than its own. The records are marked as queued, so a later one does
        // not displace an earlier one.
        for (CommandReceiver* receiver : receivers) receiver->ReceiveCommand(*replacement, command);
    }

    entity.SetReplacedBy(replacement);
    // The carried state is applied last, when the successor has its commands and the old entity
    // already points to it.
    for (const std::function<void(SimEntity&)>& carry : kept) carry(*replacement);
    return replacement;
}

} // namespace Veltor::Common
