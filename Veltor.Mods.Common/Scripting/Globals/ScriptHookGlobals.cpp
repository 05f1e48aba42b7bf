/*
 * Lets map scripts attach functions to game events on an entity, a participant, the world, a group
 * of entities or an area, or after a delay. Plain hooks are registered by kind on the
 * ScriptEventHooks of the entity concerned, where a participant and the world each stand in
 * through an entity of their own. Group watches instead subscribe closures to the signals of each
 * member, and these closures share one state object that tracks who is still awaited. Area
 * triggers go to the indexes found on the world entity, and delays become effects. Arguments are
 * checked and hooks resolved before the first subscription, so a refused group call leaves no
 * partial watch.
 */
#include "Veltor.Mods.Common/Scripting/Globals/ScriptHookGlobals.h"

#include "Veltor.Game/Support/Types/DocumentationMarkers.h"
#include "Veltor.Game/Scripting/ScriptBindingMarkers.h"
#include "Veltor.Game/Scripting/ScriptContext.h"
#include "Veltor.Game/Scripting/ScriptError.h"
#include "Veltor.Game/Scripting/ScriptFunction.h"
#include "Veltor.Game/Scripting/ScriptValueConversions.h"
#include "Veltor.Game/Simulation/Effects/DelayedCallbackEffect.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Movement/Cells/CellTriggers.h"
#include "Veltor.Mods.Common/Movement/Cells/ProximityTriggers.h"
#include "Veltor.Mods.Common/Scripting/Globals/GuardedScriptCallback.h"
#include "Veltor.Mods.Common/Scripting/Hooks/ScriptEventHooks.h"
#include "Veltor.Mods.Common/Scripting/Hooks/TriggerKind.h"

#include <fmt/format.h>

#include <algorithm>
#include <exception>
#include <functional>
#include <unordered_set>
#include <utility>

namespace Veltor::Common {
namespace {

// These names go into the null-argument errors and match the parameter names in StaticType, so a
// script author reads the same word in both places.
constexpr const char* EntityParameter = "entity";
constexpr const char* GroupParameter = "entities";
constexpr const char* ParticipantParameter = "participant";
constexpr const char* OwnerParameter = "owner";

// The hooks take their kind as a plain integer; going through this one conversion keeps casts out
// of the functions below.
constexpr int32_t KindOf(TriggerKind kind) { return static_cast<int32_t>(kind); }

// Used while the arguments of a call are being built, with the context of that call, so no script
// value has to be kept between signals.
ScriptValue HookTableValue(SimEntity& entity, ScriptContext& context) {
    return ScriptValueConversions::ToScriptValue(&entity, *context.Runtime(), &context);
}

using SharedCallback = std::shared_ptr<GuardedScriptCallback>;

// The entities a group watch still waits for. Only the hooks of the
// group's own entities run its handlers, and each passes its own entity, so
// an entity's address names it for as long as it can signal; the group
// never reads through it. An entity named twice is one member: its signal
// takes it out of the group whole.
class WatchedGroup {
public:
    // An empty group. Given stays like this in every watch except WhenAllLeave.
    WatchedGroup() = default;
    // Null pointers would go in as members that can never signal, so the group must have been
    // through HooksOfGroup first, which raises on a missing entity.
    explicit WatchedGroup(const std::vector<SimEntity*>& entities) {
        for (const SimEntity* entity : entities) members_.insert(entity);
    }
    // False when the entity was not a member.
    bool Remove(const SimEntity& entity) { return members_.erase(&entity) > 0; }
    // Adding a present member changes nothing, so an entity that signals its arrival twice still
    // needs only one removal.
    void Add(const SimEntity& entity) { members_.insert(&entity); }
    bool Contains(const SimEntity& entity) const { return members_.count(&entity) > 0; }
    bool Empty() const noexcept { return members_.empty(); }

private:
    std::unordered_set<const SimEntity*> members_;
};

// What every subscription of one watch shares.
struct GroupWatch {
    // Watches for a first event leave this empty and rely on Called instead.
    WatchedGroup Waiting;
    WatchedGroup Given; // the entities as the script named them
    SharedCallback Callback;
    // Set only by CallOnceReturned. The watches that go through CallOnce never touch it and leave
    // the single call to the callback itself.
    bool Called = false;
};

// The hooks of every entity of the group, in group order, all resolved
// before anything subscribes. An entity named twice is listed once.
std::vector<ScriptEventHooks*> HooksOfGroup(const std::vector<SimEntity*>& group) {
    std::vector<ScriptEventHooks*> hooks;
    hooks.reserve(group.size());
    for (SimEntity* entity : group) {
        // Raised under the name of the list, because the missing item has no parameter of its own.
        if (entity == nullptr) throw ArgumentNullError(GroupParameter, "The group holds a missing entity.");
        ScriptEventHooks* found = &ScriptHookGlobals::HooksOf(*entity);
        // A repeated entity would otherwise get the same handler twice and run it twice for each
        // signal. A group of tank, truck, tank gives two hooks, tank's and truck's. The search is
        // linear and keeps the group order.
        if (std::find(hooks.begin(), hooks.end(), found) == hooks.end()) hooks.push_back(found);
    }
    return hooks;
}

// Fills the waiting group and the callback only; WhenAllLeave, which also needs the original
// members, sets Given afterwards.
std::shared_ptr<GroupWatch> WatchGroup(const std::vector<SimEntity*>& group, SharedCallback callback) {
    auto state = std::make_shared<GroupWatch>();
    state->Waiting = WatchedGroup(group);
    state->Callback = std::move(callback);
    return state;
}

// A watch that calls once: it is spent, and lets go of the function, only
// after a call that returned; a call that raised leaves it armed.
template <class Arguments>
void CallOnceReturned(GroupWatch& state, Arguments&& arguments) {
    // The handlers stay subscribed after the watch is spent, so later signals still arrive and
    // must end here, before they reach a callback that has let go of its function.
    if (state.Called) return;
    // False means that the function raised. If that happens for the first of three members killed,
    // the next one killed triggers a fresh attempt, and the function gets that second entity.
    if (!state.Callback->Call(std::forward<Arguments>(arguments))) return;
    state.Called = true;
    // The subscriptions keep the shared state alive, so without this the script function would
    // stay held for as long as the signals do.
    state.Callback->Release();
}

// Only an absent list is refused; an empty one passes. The result refers into the caller's
// optional and must not outlive it.
const std::vector<SimEntity*>& RequireGroup(const std::optional<std::vector<SimEntity*>>& group) {
    if (!group) throw ArgumentNullError(GroupParameter);
    return *group;
}

// Runs ahead of HooksOf, which takes a reference and so needs an entity that exists.
SimEntity& RequireEntity(SimEntity* entity) {
    if (entity == nullptr) throw ArgumentNullError(EntityParameter);
    return *entity;
}

} // namespace

// Looks up both area indexes once. Either may stay null, in a world without its own entity or
// without that index; the table can still be made, and only the functions that need a missing
// index raise.
ScriptHookGlobals::ScriptHookGlobals(ScriptContext& context) : ScriptGlobalTable(context) {
    if (SimEntity* world = context.World().WorldEntity(); world != nullptr) {
        cellTriggers_ = world->GetOrDefault<CellTriggers>();
        proximityTriggers_ = world->GetOrDefault<ProximityTriggers>();
    }
}

// The factory that StaticType passes to PublicConstructor, so the table can be made through its
// type description.
std::unique_ptr<ScriptHookGlobals> ScriptHookGlobals::Make(ScriptContext& context) {
    return std::make_unique<ScriptHookGlobals>(context);
}

// The one way to the hooks of an entity for registrations, group watches and clearing alike, so an
// entity type without the component gives the same error in each. The text names the type and the
// missing rule for the map author.
ScriptEventHooks& ScriptHookGlobals::HooksOf(SimEntity& entity) {
    ScriptEventHooks* hooks = entity.GetOrDefault<ScriptEventHooks>();
    if (hooks == nullptr)
        throw ScriptError(fmt::format("Entities of type '{}' carry no script hooks: their rules need {}.",
                                      entity.DescriptorName(), "ScriptEventHooks"));
    return *hooks;
}

void ScriptHookGlobals::CallAfter(int32_t delayTicks, const ScriptValue& callback) {
    // Wrapped before anything is queued, so an error from the wrapper reaches the calling script
    // and leaves no task behind.
    auto held = std::make_shared<GuardedScriptCallback>(Context(), callback);
    // The effect joins the world only when the frame-end task runs, so the delay does not start at
    // the moment of the call. The task copies the delay and the shared callback, since both
    // arguments are gone by then.
    Context().World().AddFrameEndTask([delayTicks, held](SimulationWorld& world) {
        // The effect gets its own share of the callback, which keeps the function alive after the
        // task is destroyed.
        world.AddEffect(std::make_unique<DelayedCallbackEffect>(delayTicks, [held] { held->CallOnce(); }));
    });
}

void ScriptHookGlobals::RegisterOnEntity(SimEntity* entity, int32_t kind, const ScriptValue& callback) {
    // The inner check runs first: a missing entity is an argument error, and only an existing one
    // can fail for lack of hooks.
    HooksOf(RequireEntity(entity)).Register(kind, callback, Context());
}

// The caller supplies the name for the null error, because the same check serves arguments called
// "participant" and "owner".
void ScriptHookGlobals::RegisterOnParticipant(ParticipantObject* participant, const char* parameter, int32_t kind,
                                              const ScriptValue& callback) {
    if (participant == nullptr) throw ArgumentNullError(parameter);
    // The hook is kept on the participant's own entity, not on the units that belong to the
    // participant.
    SimEntity* own = participant->ParticipantEntity();
    if (own == nullptr)
        throw ScriptError(
            fmt::format("The participant '{}' has no entity of its own to keep hooks.", participant->InternalName()));
    HooksOf(*own).Register(kind, callback, Context());
}

// Asks for the world entity at each call, unlike the area indexes, which the constructor looks up
// once. A world without that entity cannot hold such hooks, and the script is told so.
void ScriptHookGlobals::RegisterOnWorld(int32_t kind, const ScriptValue& callback) {
    SimEntity* world = Context().World().WorldEntity();
    if (world == nullptr) throw ScriptError("The world has no entity of its own to keep hooks.");
    HooksOf(*world).Register(kind, callback, Context());
}

// Like the other functions that take one entity and a callback, this only picks the kind; the
// checks and the registration are in RegisterOnEntity, so a new event of this sort needs a kind, a
// function like this and its entries in StaticType.
void ScriptHookGlobals::OnPairEventA(SimEntity* entity, const ScriptValue& callback) {
    RegisterOnEntity(entity, KindOf(TriggerKind::PairEventA), callback);
}
void ScriptHookGlobals::OnPairEventB(SimEntity* entity, const ScriptValue& callback) {
    RegisterOnEntity(entity, KindOf(TriggerKind::PairEventB), callback);
}
void ScriptHookGlobals::OnIdle(SimEntity* entity, const ScriptValue& callback) {
    RegisterOnEntity(entity, KindOf(TriggerKind::Idle), callback);
}
void ScriptHookGlobals::OnDamaged(SimEntity* entity, const ScriptValue& callback) {
    RegisterOnEntity(entity, KindOf(TriggerKind::Damaged), callback);
}
void ScriptHookGlobals::OnKilled(SimEntity* entity, const ScriptValue& callback) {
    RegisterOnEntity(entity, KindOf(TriggerKind::Killed), callback);
}
void ScriptHookGlobals::OnProduced(SimEntity* entity, const ScriptValue& callback) {
    RegisterOnEntity(entity, KindOf(TriggerKind::Produced), callback);
}
// No single producer is named, so the hook sits on the world entity, while OnProduced sits on the
// producer.
void ScriptHookGlobals::OnAnyProduced(const ScriptValue& callback) {
    RegisterOnWorld(KindOf(TriggerKind::AnyProduced), callback);
}
// The participant events share this form. The parameter name is passed along only for the error
// about a missing participant.
void ScriptHookGlobals::OnParticipantWon(ParticipantObject* participant, const ScriptValue& callback) {
    RegisterOnParticipant(participant, ParticipantParameter, KindOf(TriggerKind::ParticipantWon), callback);
}
void ScriptHookGlobals::OnParticipantLost(ParticipantObject* participant, const ScriptValue& callback) {
    RegisterOnParticipant(participant, ParticipantParameter, KindOf(TriggerKind::ParticipantLost), callback);
}
void ScriptHookGlobals::OnObjectiveAdded(ParticipantObject* participant, const ScriptValue& callback) {
    RegisterOnParticipant(participant, ParticipantParameter, KindOf(TriggerKind::ObjectiveAdded), callback);
}
void ScriptHookGlobals::OnObjectiveCompleted(ParticipantObject* participant, const ScriptValue& callback) {
    RegisterOnParticipant(participant, ParticipantParameter, KindOf(TriggerKind::ObjectiveCompleted), callback);
}
void ScriptHookGlobals::OnObjectiveFailed(ParticipantObject* participant, const ScriptValue& callback) {
    RegisterOnParticipant(participant, ParticipantParameter, KindOf(TriggerKind::ObjectiveFailed), callback);
}
void ScriptHookGlobals::OnAddedToWorld(SimEntity* entity, const ScriptValue& callback) {
    RegisterOnEntity(entity, KindOf(TriggerKind::AddedToWorld), callback);
}
void ScriptHookGlobals::OnRemovedFromWorld(SimEntity* entity, const ScriptValue& callback) {
    RegisterOnEntity(entity, KindOf(TriggerKind::RemovedFromWorld), callback);
}
void ScriptHookGlobals::OnEntityEventA(SimEntity* entity, const ScriptValue& callback) {
    RegisterOnEntity(entity, KindOf(TriggerKind::EntityEventA), callback);
}
void ScriptHookGlobals::OnEntityEventB(SimEntity* entity, const ScriptValue& callback) {
    RegisterOnEntity(entity, KindOf(TriggerKind::EntityEventB), callback);
}
void ScriptHookGlobals::OnEntityEventE(SimEntity* entity, const ScriptValue& callback) {
    RegisterOnEntity(entity, KindOf(TriggerKind::EntityEventE), callback);
}
// Registered on the owner's own entity, whereas OnEntityEventE registers on one given entity. A
// missing argument is reported as "owner", the name that this function uses for it.
void ScriptHookGlobals::OnOwnerEventE(ParticipantObject* owner, const ScriptValue& callback) {
    RegisterOnParticipant(owner, OwnerParameter, KindOf(TriggerKind::OwnerEventE), callback);
}
void ScriptHookGlobals::OnEntityEventF(SimEntity* entity, const ScriptValue& callback) {
    RegisterOnEntity(entity, KindOf(TriggerKind::EntityEventF), callback);
}
// Takes only the callback, as the event belongs to no entity or participant; the world entity
// keeps the hook.
void ScriptHookGlobals::OnWorldEventA(const ScriptValue& callback) {
    RegisterOnWorld(KindOf(TriggerKind::WorldEventA), callback);
}

// Counts a group down by its killed signals. With three members the first two signals shrink the
// waiting group to two and then one, and the third empties it and calls the function. An empty
// group subscribes to nothing, so its function is never called.
void ScriptHookGlobals::WhenAllKilled(const std::optional<std::vector<SimEntity*>>& group,
                                      const ScriptValue& callback) {
    const std::vector<SimEntity*>& entities = RequireGroup(group);
    auto held = std::make_shared<GuardedScriptCallback>(Context(), callback);
    // The last step that checks the group. It must stay ahead of the subscriptions, or an error on
    // a later member would leave handlers on the earlier ones.
    std::vector<ScriptEventHooks*> hooks = HooksOfGroup(entities);
    auto state = WatchGroup(entities, std::move(held));
    for (ScriptEventHooks* h : hooks)
        h->KilledSignal.Add([state](SimEntity& entity) {
            // The result is not needed here: a signal from an entity already taken out changes
            // nothing, and the emptiness test below decides alone.
            state->Waiting.Remove(entity);
            if (state->Waiting.Empty()) state->Callback->CallOnce();
        });
}

// Calls for whichever member is killed first and passes that entity to the function; there is no
// countdown.
void ScriptHookGlobals::WhenFirstKilled(const std::optional<std::vector<SimEntity*>>& group,
                                        const ScriptValue& callback) {
    // The callback is wrapped before the group is checked, so a refusal by the wrapper would come
    // ahead of the one for a missing list.
    auto held = std::make_shared<GuardedScriptCallback>(Context(), callback);
    const std::vector<SimEntity*>& entities = RequireGroup(group);
    std::vector<ScriptEventHooks*> hooks = HooksOfGroup(entities);
    // Nobody is awaited, so the waiting group starts empty and the Called flag carries the state
    // of the watch.
    auto state = WatchGroup({}, std::move(held));
    for (ScriptEventHooks* h : hooks)
        h->KilledSignal.Add([state](SimEntity& entity) {
            // The builder refers to the signalled entity by reference. That reference is good only
            // during the signal, so the builder must be used within this call and never stored.
            CallOnceReturned(*state, [&entity](ScriptContext& context) {
                return std::vector<ScriptValue>{HookTableValue(entity, context)};
            });
        });
}

// A repeating watch. If both members of a pair leave, the function is called; if one returns and
// leaves again, the group has emptied a second time and the function is called again.
void ScriptHookGlobals::WhenAllLeave(const std::optional<std::vector<SimEntity*>>& group, const ScriptValue& callback) {
    const std::vector<SimEntity*>& entities = RequireGroup(group);
    auto held = std::make_shared<GuardedScriptCallback>(Context(), callback);
    std::vector<ScriptEventHooks*> hooks = HooksOfGroup(entities);
    // All members start as awaited, whether or not they are in the world at this moment.
    auto state = WatchGroup(entities, std::move(held));
    // The waiting group shrinks as members leave, so the full list is kept apart to tell which
    // arrivals belong back in it.
    state->Given = WatchedGroup(entities);
    for (ScriptEventHooks* h : hooks) {
        // The function stays: the call comes again each time the group
        // empties.
        h->RemovedFromWorldSignal.Add([state](SimEntity& entity) {
            // The removal must have taken someone out; otherwise a second leave signal from an
            // absent entity would call the function again while the group stays empty.
            if (state->Waiting.Remove(entity) && state->Waiting.Empty()) state->Callback->Call();
        });
        h->AddedToWorldSignal.Add([state](SimEntity& entity) {
            // Puts a returning member back among the awaited, which is what arms the next call.
            if (state->Given.Contains(entity)) state->Waiting.Add(entity);
        });
    }
}

// Watches two signals of one entity and calls the function for whichever comes first, without
// arguments.
void ScriptHookGlobals::WhenKilledOrEventA(SimEntity* entity, const ScriptValue& callback) {
    auto held = std::make_shared<GuardedScriptCallback>(Context(), callback);
    // Both checks on the entity are done before the state exists, so nothing has been subscribed
    // when one of them raises.
    ScriptEventHooks& hooks = HooksOf(RequireEntity(entity));
    auto state = WatchGroup({}, std::move(held));
    // Each signal receives a copy of this handler, but the copies share one state. When event A
    // has led to a completed call, the killed signal of the same entity finds the watch spent.
    auto once = [state](SimEntity&) {
        CallOnceReturned(*state, [](ScriptContext&) { return std::vector<ScriptValue>{}; });
    };
    hooks.EventASignal.Add(once);
    hooks.KilledSignal.Add(once);
}

// Each member counts once, through whichever of the two signals reaches it first; the function is
// called without an entity when the last one is accounted for.
void ScriptHookGlobals::WhenAllKilledOrEventA(const std::optional<std::vector<SimEntity*>>& group,
                                              const ScriptValue& callback) {
    const std::vector<SimEntity*>& entities = RequireGroup(group);
    auto held = std::make_shared<GuardedScriptCallback>(Context(), callback);
    std::vector<ScriptEventHooks*> hooks = HooksOfGroup(entities);
    auto state = WatchGroup(entities, std::move(held));
    // One handler serves both signals. Take a pair whose first member has event A and is later
    // killed: the first signal leaves one awaited, the second removes nobody and does nothing, and
    // only a signal from the other member empties the group and calls the function.
    auto removeOne = [state](SimEntity& entity) {
        if (state->Waiting.Remove(entity) && state->Waiting.Empty()) state->Callback->CallOnce();
    };
    for (ScriptEventHooks* h : hooks) {
        // Subscribing to both signals is what lets a member be accounted for either way; with only
        // one, a member that met the other event would hold the group open.
        h->EventASignal.Add(removeOne);
        h->KilledSignal.Add(removeOne);
    }
}

namespace {

// The area closure: the trigger's id is known once the index returns it.
struct AreaTriggerState {
    SharedCallback Callback;
    // Stays 0 until the index has returned the real id. The handler reads this field when it runs,
    // not when it is made, which is why the id lives in shared state and not in the closure.
    int32_t Id = 0;
};

// The handler shares ownership of the state, so the callback and the id last as long as the index
// keeps the handler.
std::function<void(SimEntity&)> AreaHandler(const std::shared_ptr<AreaTriggerState>& state) {
    return [state](SimEntity& entity) {
        // Uses the repeating call, because an area trigger fires for one entity after another
        // until the script removes it. The function gets the entity first and the id second, so it
        // can remove its own trigger.
        state->Callback->Call([&](ScriptContext& context) {
            return std::vector<ScriptValue>{
                HookTableValue(entity, context),
                ScriptValueConversions::ToScriptValue(state->Id, *context.Runtime(), &context)};
        });
    };
}

} // namespace

// Serves both directions; onEnter only decides which of the two handler slots is filled.
int32_t ScriptHookGlobals::AddCellTrigger(const std::vector<PackedCell>& cells, const ScriptValue& callback,
                                          bool onEnter) {
    auto state = std::make_shared<AreaTriggerState>();
    state->Callback = std::make_shared<GuardedScriptCallback>(Context(), callback);
    // Must come before the index is used below. The constructor leaves the pointer null in a world
    // without cell triggers, and the script gets a readable error in place of a null access.
    if (cellTriggers_ == nullptr) throw ScriptError("The world keeps no cell triggers.");
    auto handler = AreaHandler(state);
    // The unused direction gets an empty handler. Storing the returned id in the shared state is
    // also what makes it visible to the handler, which already holds that state.
    state->Id = cellTriggers_->AddCellTrigger(cells, onEnter ? handler : nullptr, onEnter ? nullptr : handler);
    return state->Id;
}

// Follows the same steps as AddCellTrigger, with a centre and a range in place of a list of cells.
int32_t ScriptHookGlobals::AddProximityTrigger(Int3Position centre, WorldLength range, const ScriptValue& callback,
                                               bool onEnter) {
    auto state = std::make_shared<AreaTriggerState>();
    state->Callback = std::make_shared<GuardedScriptCallback>(Context(), callback);
    if (proximityTriggers_ == nullptr) throw ScriptError("The world keeps no proximity triggers.");
    auto handler = AreaHandler(state);
    // The script's range is passed on as a bare length, while the vertical range is a constant of
    // the index that a script cannot change.
    state->Id = proximityTriggers_->AddProximityTrigger(centre, range.Length, ProximityTriggers::StandardVerticalRange,
                                                        onEnter ? handler : nullptr, onEnter ? nullptr : handler);
    return state->Id;
}

// The returned id is needed for RemoveCellTrigger. It belongs to the cell index and must not be
// given to RemoveProximityTrigger, which asks a different index.
int32_t ScriptHookGlobals::OnEnterCells(const std::vector<PackedCell>& cells, const ScriptValue& callback) {
    return AddCellTrigger(cells, callback, true);
}
int32_t ScriptHookGlobals::OnLeaveCells(const std::vector<PackedCell>& cells, const ScriptValue& callback) {
    return AddCellTrigger(cells, callback, false);
}
// A world without the index raises here too, so a removal in such a world is reported and not
// passed over.
void ScriptHookGlobals::RemoveCellTrigger(int32_t id) {
    if (cellTriggers_ == nullptr) throw ScriptError("The world keeps no cell triggers.");
    cellTriggers_->RemoveCellTrigger(id);
}
// The returned id belongs to the proximity index and is meant for RemoveProximityTrigger.
int32_t ScriptHookGlobals::OnEnterProximity(Int3Position centre, WorldLength range, const ScriptValue& callback) {
    return AddProximityTrigger(centre, range, callback, true);
}
int32_t ScriptHookGlobals::OnLeaveProximity(Int3Position centre, WorldLength range, const ScriptValue& callback) {
    return AddProximityTrigger(centre, range, callback, false);
}
void ScriptHookGlobals::RemoveProximityTrigger(int32_t id) {
    if (proximityTriggers_ == nullptr) throw ScriptError("The world keeps no proximity triggers.");
    proximityTriggers_->RemoveProximityTrigger(id);
}

// An entity without the hooks component raises ScriptError, the same as a registration on it
// would, even though it has nothing to clear.
void ScriptHookGlobals::ClearAllHooks(SimEntity* entity) { HooksOf(RequireEntity(entity)).ClearAll(); }

void ScriptHookGlobals::ClearHooks(SimEntity* entity, const std::string& kind) {
    // The name is parsed before the entity is looked at, so an unknown kind is reported first when
    // both arguments are wrong.
    std::optional<TriggerKind> parsed = TriggerKindNamed(kind);
    if (!parsed) throw ArgumentError(fmt::format("'{}' names no trigger kind.", kind), "kind");
    HooksOf(RequireEntity(entity)).Clear(KindOf(*parsed));
}

// Describes the table for scripts: documentation, parameter names and bindings. A function
// declared in the class but not listed here with Method cannot be called from a script.
const TypeInfo& ScriptHookGlobals::StaticType() {
    using T = ScriptHookGlobals;
    // Shared parameter lists for the functions of one shape. They are initializer lists whose
    // elements live until this function returns, which covers the Method calls below.
    const auto entityAndCallback = {Param("entity"), Param("callback")};
    const auto participantAndCallback = {Param("participant"), Param("callback")};
    // The group parameter is called "entities" in three places that must agree: here, in
    // GroupParameter for the errors, and in the type texts below, which address it as
    // "WhenAllKilled.entities" and the like.
    const auto groupAndCallback = {Param("entities"), Param("callback")};
    // Built on the first call and shared by later ones. The documentation texts are tied to the
    // functions by name, so a rename has to change the text and the binding together.
    static const TypeInfo& info =
        TypeInfo::Describe<T>("ScriptHookGlobals")
            .Base<ScriptGlobalTable>()
            // Lists a script passes or gets, which an optional or a nested list hides.
            .Marker(ScriptParameterTextMarker("entity[]", "WhenAllKilled.entities"))
            .Marker(ScriptParameterTextMarker("entity[]", "WhenFirstKilled.entities"))
            .Marker(ScriptParameterTextMarker("entity[]", "WhenAllLeave.entities"))
            .Marker(ScriptParameterTextMarker("entity[]", "WhenAllKilledOrEventA.entities"))
            .Marker(FieldDocumentationText{"CallAfter", "Calls the function once the delay in ticks has run out."})
            .Marker(FieldDocumentationText{
                "OnPairEventA",
                "Calls the function when a passenger boards the entity, with the entity and the passenger."})
            .Marker(FieldDocumentationText{
                "OnPairEventB",
                "Calls the function when a passenger leaves the entity, with the entity and the passenger."})
            .Marker(FieldDocumentationText{"OnIdle", "Calls the function when the entity has nothing left to do."})
            .Marker(FieldDocumentationText{
                "OnDamaged", "Calls the function when the entity takes damage, with the entity and the attacker."})
            .Marker(FieldDocumentationText{
                "OnKilled", "Calls the function when the entity is killed, with the entity and the killer."})
            .Marker(FieldDocumentationText{"WhenAllKilled",
                                           "Calls the function once every entity of the group has been killed."})
            .Marker(FieldDocumentationText{
                "WhenFirstKilled", "Calls the function once, with the first entity of the group that is killed."})
            .Marker(FieldDocumentationText{
                "OnProduced",
                "Calls the function when the entity produces another, with the producer and the new entity."})
            .Marker(FieldDocumentationText{
                "OnAnyProduced",
                "Calls the function when any entity produces another, with the producer, the new entity and its type."})
            .Marker(
                FieldDocumentationText{"OnParticipantWon", "Calls the function when the participant wins the match."})
            .Marker(
                FieldDocumentationText{"OnParticipantLost", "Calls the function when the participant loses the match."})
            .Marker(FieldDocumentationText{
                "OnObjectiveAdded", "Calls the function when the participant is given an objective, with its index."})
            .Marker(FieldDocumentationText{
                "OnObjectiveCompleted",
                "Calls the function when the participant completes an objective, with its index."})
            .Marker(FieldDocumentationText{
                "OnObjectiveFailed", "Calls the function when the participant fails an objective, with its index."})
            .Marker(FieldDocumentationText{"OnAddedToWorld", "Calls the function when the entity enters the world."})
            .Marker(
                FieldDocumentationText{"OnRemovedFromWorld", "Calls the function when the entity leaves the world."})
            .Marker(FieldDocumentationText{
                "WhenAllLeave", "Calls the function each time the last entity of the group has left the world."})
            .Marker(FieldDocumentationText{
                "OnEntityEventA",
                "Calls the function when the entity is taken over, with the entity, who took it and the owners before and after."})
            .Marker(FieldDocumentationText{"WhenKilledOrEventA",
                                           "Calls the function once, when the entity is first killed or taken over."})
            .Marker(FieldDocumentationText{
                "WhenAllKilledOrEventA",
                "Calls the function once, when every entity of the group has been killed or taken over."})
            .Marker(FieldDocumentationText{
                "OnEnterCells",
                "Calls the function with each entity that enters one of the cells, and the trigger's id; gives that id."})
            .Marker(FieldDocumentationText{
                "OnLeaveCells",
                "Calls the function with each entity that leaves the cells, and the trigger's id; gives that id."})
            .Marker(FieldDocumentationText{"RemoveCellTrigger", "Removes the cell trigger of the id."})
            .Marker(FieldDocumentationText{
                "OnEnterProximity",
                "Calls the function with each entity that comes within the range of the position, and the trigger's id; gives that id."})
            .Marker(FieldDocumentationText{
                "OnLeaveProximity",
                "Calls the function with each entity that leaves the range of the position, and the trigger's id; gives that id."})
            .Marker(FieldDocumentationText{"RemoveProximityTrigger", "Removes the proximity trigger of the id."})
            .Marker(FieldDocumentationText{
                "OnEntityEventB", "Calls the function when another entity works its way into the entity, with both."})
            .Marker(FieldDocumentationText{
                "OnEntityEventE",
                "Calls the function when a participant discovers the entity, with the entity and the participant."})
            .Marker(FieldDocumentationText{
                "OnOwnerEventE",
                "Calls the function when a participant discovers an entity of the owner, with the owner, the participant and the entity."})
            .Marker(FieldDocumentationText{"OnEntityEventF", "Calls the function when the entity is sold."})
            .Marker(FieldDocumentationText{"OnWorldEventA", "Calls the function when the match's time limit runs out."})
            .Marker(
                FieldDocumentationText{"ClearAllHooks", "Removes every hook of the entity at the end of the frame."})
            .Marker(FieldDocumentationText{"ClearHooks",
                                           "Removes the entity's hooks of the named kind at the end of the frame."})
            .Marker(ScriptGlobalNameMarker{"Trigger"})
            .PublicConstructor(&T::Make)
            .Method("CallAfter", &T::CallAfter, {Param("delay"), Param("callback")})
            .Method("OnPairEventA", &T::OnPairEventA, entityAndCallback)
            .Method("OnPairEventB", &T::OnPairEventB, entityAndCallback)
            .Method("OnIdle", &T::OnIdle, entityAndCallback)
            .Method("OnDamaged", &T::OnDamaged, entityAndCallback)
            .Method("OnKilled", &T::OnKilled, entityAndCallback)
            .Method("WhenAllKilled", &T::WhenAllKilled, groupAndCallback)
            .Method("WhenFirstKilled", &T::WhenFirstKilled, groupAndCallback)
            .Method("OnProduced", &T::OnProduced, entityAndCallback)
            .Method("OnAnyProduced", &T::OnAnyProduced, {Param("callback")})
            .Method("OnParticipantWon", &T::OnParticipantWon, participantAndCallback)
            .Method("OnParticipantLost", &T::OnParticipantLost, participantAndCallback)
            .Method("OnObjectiveAdded", &T::OnObjectiveAdded, participantAndCallback)
            .Method("OnObjectiveCompleted", &T::OnObjectiveCompleted, participantAndCallback)
            .Method("OnObjectiveFailed", &T::OnObjectiveFailed, participantAndCallback)
            .Method("OnAddedToWorld", &T::OnAddedToWorld, entityAndCallback)
            .Method("OnRemovedFromWorld", &T::OnRemovedFromWorld, entityAndCallback)
            .Method("WhenAllLeave", &T::WhenAllLeave, groupAndCallback)
            .Method("OnEntityEventA", &T::OnEntityEventA, entityAndCallback)
            .Method("WhenKilledOrEventA", &T::WhenKilledOrEventA, entityAndCallback)
            .Method("WhenAllKilledOrEventA", &T::WhenAllKilledOrEventA, groupAndCallback)
            .Method("OnEnterCells", &T::OnEnterCells, {Param("cells"), Param("callback")})
            .Method("OnLeaveCells", &T::OnLeaveCells, {Param("cells"), Param("callback")})
            .Method("RemoveCellTrigger", &T::RemoveCellTrigger, {Param("id")})
            .Method("OnEnterProximity", &T::OnEnterProximity, {Param("centre"), Param("range"), Param("callback")})
            .Method("OnLeaveProximity", &T::OnLeaveProximity, {Param("centre"), Param("range"), Param("callback")})
            .Method("RemoveProximityTrigger", &T::RemoveProximityTrigger, {Param("id")})
            .Method("OnEntityEventB", &T::OnEntityEventB, entityAndCallback)
            .Method("OnEntityEventE", &T::OnEntityEventE, entityAndCallback)
            .Method("OnOwnerEventE", &T::OnOwnerEventE, {Param("owner"), Param("callback")})
            .Method("OnEntityEventF", &T::OnEntityEventF, entityAndCallback)
            .Method("OnWorldEventA", &T::OnWorldEventA, {Param("callback")})
            .Method("ClearAllHooks", &T::ClearAllHooks, {Param("entity")})
            .Method("ClearHooks", &T::ClearHooks, {Param("entity"), Param("kind")});
    return info;
}

} // namespace Veltor::Common
