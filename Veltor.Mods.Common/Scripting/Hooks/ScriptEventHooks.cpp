/*
 * Keeps one entity's script callbacks, in a list per trigger kind, and calls them when the game
 * notifies it of an event. Register adds an entry; each Notify method gives Fire a kind and a
 * function that builds the arguments, and Fire calls the entries in the order they were
 * registered. Some Notify methods then raise a C++ signal, but only when Fire returned true. Clear
 * empties a list at the frame's end, while ReleaseEntityReferences releases the entries at once
 * and leaves them in place. A callback's error ends that firing and is handed to its script
 * context.
 */
#include "Veltor.Mods.Common/Scripting/Hooks/ScriptEventHooks.h"

#include "Veltor.Game/Scripting/ScriptContext.h"
#include "Veltor.Game/Scripting/ScriptValueConversions.h"
#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Health/DamageEvent.h"
#include "Veltor.Mods.Common/Scripting/Hooks/ScriptEventHooksConfig.h"

#include <fmt/format.h>

#include <exception>
#include <vector>

namespace Veltor::Common {

// The hooks are bound to the entity being initialised and take nothing from the config itself.
std::unique_ptr<Object> ScriptEventHooksConfig::Create(EntityInitContext& context) const {
    return std::make_unique<ScriptEventHooks>(context.World(), context.Entity());
}

const TypeInfo& ScriptEventHooksConfig::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<ScriptEventHooksConfig>("ScriptEventHooksConfig").Base<ComponentConfig>().Creatable();
    return info;
}

const TypeInfo& ScriptEventHooks::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<ScriptEventHooks>("ScriptEventHooks")
                                      .Interface<IdleTickListener>()
                                      .Interface<DamageListener>()
                                      .Interface<DeathListener>()
                                      .Interface<OwnProductionListener>()
                                      .Interface<OtherProductionListener>()
                                      .Interface<ParticipantOutcomeObserver>()
                                      .Interface<ObjectiveEntryObserver>()
                                      .Interface<AddedToWorldListener>()
                                      .Interface<RemovedFromWorldListener>()
                                      .Interface<CaptureListener>()
                                      .Interface<TakeOverListener>()
                                      .Interface<InteractionListener>()
                                      .Interface<DiscoveryObserver>()
                                      .Interface<PassengerListener>()
                                      .Interface<SaleListener>()
                                      .Interface<MatchDeadlineListener>()
                                      .Interface<EntityDisposingListener>()
                                      .Interface<EntityReferenceHolder>();
    return info;
}

// Both are kept as plain pointers and not owned; the entity owns this component, so a pointer back
// that shared ownership would form a cycle.
ScriptEventHooks::ScriptEventHooks(SimulationWorld& world, SimEntity& entity) : world_(&world), entity_(&entity) {}

// Releases whatever is still listed. Entries that ReleaseEntityReferences has already released may
// be among them, so Release can run twice on the same entry.
ScriptEventHooks::~ScriptEventHooks() {
    for (CallbackList& list : callbacks_)
        for (HookCallbackEntry& entry : list) entry.Release();
}

// The range is checked while the kind is still signed: -1 cast to an unsigned size would become a
// huge index. The kind arrives as a plain integer here, unlike in Fire, which takes the enum and
// indexes directly.
ScriptEventHooks::CallbackList& ScriptEventHooks::ListOf(int32_t kind) {
    if (kind < 0 || kind >= TriggerKindCount)
        throw IndexOutOfRangeError(
            fmt::format("There is no trigger kind {}; kinds run from 0 to {}.", kind, TriggerKindCount - 1));
    return callbacks_[static_cast<std::size_t>(kind)];
}

const ScriptEventHooks::CallbackList& ScriptEventHooks::CallbacksOf(int32_t kind) const {
    // Reuses the range check of the non-const overload. ListOf changes nothing itself, and the
    // result goes out as const again, so casting the constness away does not let a caller alter
    // the list.
    return const_cast<ScriptEventHooks*>(this)->ListOf(kind);
}

void ScriptEventHooks::Register(int32_t kind, const ScriptValue& function, ScriptContext& context) {
    // Looked up first, so an invalid kind throws before a reference to the function is taken.
    CallbackList& list = ListOf(kind);
    HookCallbackEntry entry{ScriptFunction::CopyReference(function), &context, {}};
    // Converted once here and reused at every firing, in the runtime and context of the
    // registering script. Callbacks from different contexts each hold their own value for the same
    // entity.
    entry.EntityValue = ScriptValueConversions::ToScriptValue(entity_, *context.Runtime(), &context);
    list.push_back(std::move(entry));
}

void ScriptEventHooks::Clear(int32_t kind) {
    // Called only for its range check: a bad kind throws to the caller now instead of inside the
    // frame-end task, which indexes without checking.
    ListOf(kind);
    // The entity owns this component: holding it keeps both for the task.
    world_->AddFrameEndTask([entity = entity_->shared_from_this(), hooks = this, kind](SimulationWorld&) {
        CallbackList& list = hooks->callbacks_[static_cast<std::size_t>(kind)];
        for (HookCallbackEntry& entry : list) entry.Release();
        list.clear();
    });
}

void ScriptEventHooks::Disposing(SimEntity& entity) {
    // While the world is being disposed of nothing is done here; the destructor releases the
    // callbacks that remain, and Fire calls none in the meantime.
    if (!world_->Disposing()) ClearAllForEntity(entity);
}

// Takes effect immediately and for every kind, unlike Clear. The lists keep their sizes, so the
// indexes of a firing in progress still hold.
void ScriptEventHooks::ReleaseEntityReferences(SimEntity&) {
    // The entries keep their places (a released one is skipped when its kind
    // fires); the clearing of the frame's end empties the lists.
    for (CallbackList& list : callbacks_)
        for (HookCallbackEntry& entry : list) entry.Release();
}

void ScriptEventHooks::ClearAll() {
    // Queues one frame-end task per kind; on return the lists are still as they were.
    for (int32_t kind = 0; kind < TriggerKindCount; ++kind) Clear(kind);
}

// True when the callbacks ran without an error, which includes an empty list or one with only
// ended callbacks; false when the world is being disposed of or a callback failed. Callers use
// this to decide whether to raise their signal, so an entity without script callbacks still raises
// it.
template <class Arguments>
bool ScriptEventHooks::Fire(TriggerKind kind, Arguments&& arguments) {
    if (world_->Disposing()) return false;
    CallbackList& list = callbacks_[static_cast<std::size_t>(kind)];
    // Callbacks registered by these callbacks fire from the next notification.
    const std::size_t count = list.size();
    // The count is taken once: with two entries, of which the first registers a third, the loop
    // still ends after two. The second test ends it early should the list have become shorter.
    for (std::size_t i = 0; i < count && i < list.size(); ++i) {
        HookCallbackEntry& entry = list[i];
        // A callback whose scripts have ended is not called (its context
        // may be gone with them).
        if (entry.Function.Runtime() == nullptr) continue;
        try {
            // The arguments are built anew for each entry, because they must belong to that
            // entry's runtime and context. This happens inside the try, so a failing conversion is
            // reported like an error in the callback. What the callback returns is ignored.
            std::vector<ScriptValue> values = arguments(entry);
            entry.Function.Call(values);
        } catch (const std::exception& error) {
            // The names are indexed by the kind's number, so their order has to match the enum's.
            const std::string hook = fmt::format("the {} hook", TriggerKindNames[static_cast<std::size_t>(kind)]);
            entry.Context->FatalError(error, hook);
            // The remaining callbacks of this notification are skipped, those from other contexts
            // included. If the second of three fails, the first has run, the third does not, and
            // the caller raises no signal.
            return false;
        }
    }
    return true;
}

namespace {

// The runtime and context come from the entry, so an event's value is converted separately for
// each callback that receives it.
template <class T>
ScriptValue HookValue(const T& value, const HookCallbackEntry& entry) {
    return ScriptValueConversions::ToScriptValue(value, *entry.Context->Runtime(), entry.Context);
}

} // namespace

// The entity parameter is not needed, since the value made at registration already stands for it;
// no conversion takes place, which suits a frequent event.
void ScriptEventHooks::NotifyIdle(SimEntity&) {
    Fire(TriggerKind::Idle, [](const HookCallbackEntry& e) { return std::vector<ScriptValue>{e.EntityValue}; });
}

void ScriptEventHooks::NotifyDamaged(SimEntity&, const DamageEvent& event) {
    Fire(TriggerKind::Damaged, [&](const HookCallbackEntry& e) {
        // Callbacks receive the entity, the attacker and the damage amount, in that order.
        return std::vector<ScriptValue>{e.EntityValue, HookValue(event.Attacker, e),
                                        HookValue(event.Damage.Amount(), e)};
    });
}

void ScriptEventHooks::NotifyKilled(SimEntity& entity, const DamageEvent& event) {
    // The scripts come first: C++ subscribers hear of the death only once the callbacks have
    // finished without an error.
    if (Fire(TriggerKind::Killed, [&](const HookCallbackEntry& e) {
            return std::vector<ScriptValue>{e.EntityValue, HookValue(event.Attacker, e)};
        }))
        KilledSignal.Raise(entity);
}

void ScriptEventHooks::NotifyProduced(SimEntity& entity, SimEntity& produced) {
    if (Fire(TriggerKind::Produced, [&](const HookCallbackEntry& e) {
            return std::vector<ScriptValue>{e.EntityValue, HookValue(&produced, e)};
        }))
        ProducedSignal.Raise(entity, produced);
}

void ScriptEventHooks::NotifyAnyProduced(SimEntity&, SimEntity& producer, SimEntity& produced,
                                         const std::string& valueC) {
    if (Fire(TriggerKind::AnyProduced, [&](const HookCallbackEntry& e) {
            // The hooks' own entity is not among the arguments; the producer is converted instead,
            // as it can be a different entity. The string goes to the scripts only, while the
            // signal carries just the two entities.
            return std::vector<ScriptValue>{HookValue(&producer, e), HookValue(&produced, e), HookValue(valueC, e)};
        }))
        AnyProducedSignal.Raise(producer, produced);
}

void ScriptEventHooks::NotifyParticipantWon(ParticipantObject& participant) {
    // Scripts get the participant alone, so a callback that needs the entity has to capture it
    // itself.
    Fire(TriggerKind::ParticipantWon,
         [&](const HookCallbackEntry& e) { return std::vector<ScriptValue>{HookValue(&participant, e)}; });
}

void ScriptEventHooks::NotifyParticipantLost(ParticipantObject& participant) {
    Fire(TriggerKind::ParticipantLost,
         [&](const HookCallbackEntry& e) { return std::vector<ScriptValue>{HookValue(&participant, e)}; });
}

void ScriptEventHooks::NotifyObjectiveAdded(ParticipantObject& participant, int32_t index) {
    Fire(TriggerKind::ObjectiveAdded, [&](const HookCallbackEntry& e) {
        // The index is passed on exactly as received; completion and failure below use the same
        // two arguments, so a script can match the three events by it.
        return std::vector<ScriptValue>{HookValue(&participant, e), HookValue(index, e)};
    });
}

void ScriptEventHooks::NotifyObjectiveCompleted(ParticipantObject& participant, int32_t index) {
    Fire(TriggerKind::ObjectiveCompleted, [&](const HookCallbackEntry& e) {
        return std::vector<ScriptValue>{HookValue(&participant, e), HookValue(index, e)};
    });
}

void ScriptEventHooks::NotifyObjectiveFailed(ParticipantObject& participant, int32_t index) {
    Fire(TriggerKind::ObjectiveFailed, [&](const HookCallbackEntry& e) {
        return std::vector<ScriptValue>{HookValue(&participant, e), HookValue(index, e)};
    });
}

void ScriptEventHooks::NotifyEntityEventA(SimEntity& entity, SimEntity* valueA, ParticipantObject* valueB,
                                          ParticipantObject* valueC) {
    // Scripts receive all four values, the signal only the entity.
    if (Fire(TriggerKind::EntityEventA, [&](const HookCallbackEntry& e) {
            return std::vector<ScriptValue>{e.EntityValue, HookValue(valueA, e), HookValue(valueB, e),
                                            HookValue(valueC, e)};
        }))
        EventASignal.Raise(entity);
}

void ScriptEventHooks::NotifyEntityEventB(SimEntity&, SimEntity* valueA) {
    Fire(TriggerKind::EntityEventB, [&](const HookCallbackEntry& e) {
        return std::vector<ScriptValue>{e.EntityValue, HookValue(valueA, e)};
    });
}

void ScriptEventHooks::NotifyAddedToWorld(SimEntity& entity) {
    // The signal follows the scripts here as well, so its subscribers see whatever the callbacks
    // have already changed.
    if (Fire(TriggerKind::AddedToWorld,
             [](const HookCallbackEntry& e) { return std::vector<ScriptValue>{e.EntityValue}; }))
        AddedToWorldSignal.Raise(entity);
}

void ScriptEventHooks::NotifyRemovedFromWorld(SimEntity& entity) {
    if (Fire(TriggerKind::RemovedFromWorld,
             [](const HookCallbackEntry& e) { return std::vector<ScriptValue>{e.EntityValue}; }))
        RemovedFromWorldSignal.Raise(entity);
}

void ScriptEventHooks::NotifyEntityEventE(SimEntity& entity, ParticipantObject* valueB) {
    // One notification serves two kinds. The second is fired only if the first went through, so an
    // error in the first leaves the second list uncalled.
    if (!Fire(TriggerKind::EntityEventE, [&](const HookCallbackEntry& e) {
            return std::vector<ScriptValue>{e.EntityValue, HookValue(valueB, e)};
        }))
        return;
    Fire(TriggerKind::OwnerEventE, [&](const HookCallbackEntry& e) {
        // The entity comes last here, not first as in the kind above. The owner is read when each
        // callback's arguments are built, so a change of owner made by an earlier callback is
        // already visible.
        return std::vector<ScriptValue>{HookValue(entity.Owner(), e), HookValue(valueB, e), e.EntityValue};
    });
}

void ScriptEventHooks::NotifyPairEventA(SimEntity& entityA, SimEntity* valueB) {
    Fire(TriggerKind::PairEventA, [&](const HookCallbackEntry& e) {
        // Both sides are converted from the notification's own arguments; the value made at
        // registration is not used.
        return std::vector<ScriptValue>{HookValue(&entityA, e), HookValue(valueB, e)};
    });
}

void ScriptEventHooks::NotifyPairEventB(SimEntity& entityA, SimEntity* valueB) {
    Fire(TriggerKind::PairEventB, [&](const HookCallbackEntry& e) {
        return std::vector<ScriptValue>{HookValue(&entityA, e), HookValue(valueB, e)};
    });
}

void ScriptEventHooks::NotifyEntityEventF(SimEntity&) {
    Fire(TriggerKind::EntityEventF, [](const HookCallbackEntry& e) { return std::vector<ScriptValue>{e.EntityValue}; });
}

void ScriptEventHooks::NotifyWorldEventA(SimEntity&) {
    // Callbacks get no arguments, not even the entity, although the notification reaches them
    // through one.
    Fire(TriggerKind::WorldEventA, [](const HookCallbackEntry&) { return std::vector<ScriptValue>{}; });
}

} // namespace Veltor::Common
