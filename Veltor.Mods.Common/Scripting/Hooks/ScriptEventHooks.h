#pragma once

// Keeps, per trigger kind, the script callbacks registered on one entity
// (a participant's own entity for participant kinds, the world's own
// entity for world kinds) and calls them when the entity's components are
// told of the matching event. Each callback runs under its own guard: an
// error goes to the context that registered it and ends that firing, the
// rest of the kind and its signal included, for that notification only.
// Six signals let other bindings wait on some of the same events with
// plain handlers. Clearing is deferred to the end of the frame, so that a
// firing in progress is never disturbed. Nothing fires while the world is
// being disposed. Game thread only.

#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Game/Simulation/Components/EntityReferenceHolder.h"
#include "Veltor.Game/Support/Event.h"
#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Mods.Common/Capture/CaptureListener.h"
#include "Veltor.Mods.Common/Flags/EntityPairNotices.h"
#include "Veltor.Mods.Common/Health/DamageInterfaces.h"
#include "Veltor.Mods.Common/Interfaces/CaptureInterfaces.h"
#include "Veltor.Mods.Common/Interfaces/MatchDeadlineListener.h"
#include "Veltor.Mods.Common/Interfaces/PassengerInterfaces.h"
#include "Veltor.Mods.Common/Interfaces/SaleListener.h"
#include "Veltor.Mods.Common/Participants/DiscoveryObserver.h"
#include "Veltor.Mods.Common/Participants/ObjectiveObservers.h"
#include "Veltor.Mods.Common/Production/ProductionListeners.h"
#include "Veltor.Mods.Common/Scripting/Hooks/HookCallbackEntry.h"
#include "Veltor.Mods.Common/Scripting/Hooks/TriggerKind.h"

#include <array>
#include <deque>
#include <string>

namespace Veltor {
class ScriptContext;
class SimEntity;
class SimulationWorld;
} // namespace Veltor

namespace Veltor::Common {

class ScriptEventHooks final : public Object,
                               public IdleTickListener,
                               public DamageListener,
                               public DeathListener,
                               public OwnProductionListener,
                               public OtherProductionListener,
                               public ParticipantOutcomeObserver,
                               public ObjectiveEntryObserver,
                               public AddedToWorldListener,
                               public CaptureListener,
                               public TakeOverListener,
                               public InteractionListener,
                               public DiscoveryObserver,
                               public PassengerListener,
                               public SaleListener,
                               public MatchDeadlineListener,
                               public RemovedFromWorldListener,
                               public EntityDisposingListener,
                               public EntityReferenceHolder {
public:
    // Entries keep their place while callbacks register more of their kind.
    using CallbackList = std::deque<HookCallbackEntry>;

    ScriptEventHooks(SimulationWorld& world, SimEntity& entity);
    ~ScriptEventHooks() override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

    SimEntity& Entity() const noexcept { return *entity_; }

    // Appends a callback of that kind. IndexOutOfRangeError for a kind
    // outside 0..19, NullReferenceError for nil, InvalidCastError for a
    // value that is no function; nothing is stored then.
    void Register(int32_t kind, const ScriptValue& function, ScriptContext& context);
    // IndexOutOfRangeError for a kind outside 0..19.
    const CallbackList& CallbacksOf(int32_t kind) const;
    bool HasCallbacks(int32_t kind) const { return !CallbacksOf(kind).empty(); }
    // Empties the kind's list at the end of the current frame (callbacks
    // registered before then go as well).
    void Clear(int32_t kind);
    void ClearAll();
    void ClearAllForEntity(SimEntity&) { ClearAll(); }

    // The firing operations, one per kind (14 and 15 share one).
    void NotifyIdle(SimEntity& entity);
    void NotifyDamaged(SimEntity& entity, const DamageEvent& event);
    void NotifyKilled(SimEntity& entity, const DamageEvent& event);
    void NotifyProduced(SimEntity& entity, SimEntity& produced);
    void NotifyAnyProduced(SimEntity& entity, SimEntity& producer, SimEntity& produced, const std::string& valueC);
    void NotifyParticipantWon(ParticipantObject& participant);
    void NotifyParticipantLost(ParticipantObject& participant);
    void NotifyObjectiveAdded(ParticipantObject& participant, int32_t index);
    void NotifyObjectiveCompleted(ParticipantObject& participant, int32_t index);
    void NotifyObjectiveFailed(ParticipantObject& participant, int32_t index);
    void NotifyEntityEventA(SimEntity& entity, SimEntity* valueA, ParticipantObject* valueB, ParticipantObject* valueC);
    void NotifyEntityEventB(SimEntity& entity, SimEntity* valueA);
    void NotifyAddedToWorld(SimEntity& entity);
    void NotifyRemovedFromWorld(SimEntity& entity);
    void NotifyEntityEventE(SimEntity& entity, ParticipantObject* valueB);
    void NotifyPairEventA(SimEntity& entityA, SimEntity* valueB);
    void NotifyPairEventB(SimEntity& entityA, SimEntity* valueB);
    void NotifyEntityEventF(SimEntity& entity);
    void NotifyWorldEventA(SimEntity& entity);

    // Raised after the callbacks of kinds 2, 10, 13, 12, 3 and 4.
    Event<SimEntity&> KilledSignal;
    Event<SimEntity&> EventASignal;
    Event<SimEntity&> RemovedFromWorldSignal;
    Event<SimEntity&> AddedToWorldSignal;
    Event<SimEntity&, SimEntity&> ProducedSignal;
    Event<SimEntity&, SimEntity&> AnyProducedSignal;

    // What the entity and the world tell their components.
    void IdleTick(SimEntity& entity) override { NotifyIdle(entity); }
    void OnDamaged(SimEntity& entity, const DamageEvent& event) override { NotifyDamaged(entity, event); }
    void OnKilled(SimEntity& entity, const DamageEvent& event) override { NotifyKilled(entity, event); }
    void Produced(SimEntity&, SimEntity& produced, PackedCell) override { NotifyProduced(*entity_, produced); }
    void ProducedBy(SimEntity& self, SimEntity& producer, SimEntity& produced, const std::string& productionType,
                    const TypeIndexedSet&) override {
        NotifyAnyProduced(self, producer, produced, productionType);
    }
    void OnParticipantWon(ParticipantObject& participant) override { NotifyParticipantWon(participant); }
    void OnParticipantLost(ParticipantObject& participant) override { NotifyParticipantLost(participant); }
    void OnEntryAdded(ParticipantObject& participant, int32_t index) override {
        NotifyObjectiveAdded(participant, index);
    }
    void OnEntryCompleted(ParticipantObject& participant, int32_t index) override {
        NotifyObjectiveCompleted(participant, index);
    }
    void OnEntryFailed(ParticipantObject& participant, int32_t index) override {
        NotifyObjectiveFailed(participant, index);
    }
    void AddedToWorld(SimEntity& entity) override { NotifyAddedToWorld(entity); }
    void RemovedFromWorld(SimEntity& entity) override { NotifyRemovedFromWorld(entity); }
    // Kind 10: the entity was taken over, by presence or by an entity that
    // reached it (A: who took it, B and C: the owners before and after).
    void OnCaptured(SimEntity& entity, SimEntity& capturer, ParticipantObject* oldOwner, ParticipantObject* newOwner,
                    const std::set<std::string>&) override {
        NotifyEntityEventA(entity, &capturer, oldOwner, newOwner);
    }
    void TakenOver(SimEntity& target, SimEntity& actor, ParticipantObject* oldOwner, ParticipantObject* newOwner,
                   int32_t, int32_t) override {
        NotifyEntityEventA(target, &actor, oldOwner, newOwner);
    }
    // Kind 11: another entity worked its way into this one (A: that entity).
    void OnInteraction(SimEntity& entity, SimEntity& other) override { NotifyEntityEventB(entity, &other); }
    // Kinds 14 and 15: a participant (B) discovered the entity; the
    // discovered entity's hooks and its owner's hear of it.
    void OnDiscovered(SimEntity& discovered, ParticipantObject& discoverer, bool) override {
        NotifyEntityEventE(discovered, &discoverer);
    }
    // Kinds 16 and 17: a passenger (B) boarded or left the entity (A).
    void OnPassengerEntered(SimEntity& entity, SimEntity& passenger) override { NotifyPairEventA(entity, &passenger); }
    void OnPassengerExited(SimEntity& entity, SimEntity& passenger) override { NotifyPairEventB(entity, &passenger); }
    // Kind 18: the entity was sold.
    void Sold(SimEntity& entity) override { NotifyEntityEventF(entity); }
    // Kind 19: the match's time limit ran out (the world's own hooks).
    void DeadlineReached(SimEntity& entity) override { NotifyWorldEventA(entity); }
    // A destroyed entity lets go of its callbacks (and the scripts' values
    // they hold) at the end of the frame.
    void Disposing(SimEntity& entity) override;
    // Each callback holds the entity as a script value, which keeps the
    // entity, and with it this component, alive: a destroyed entity's
    // callbacks let go of it at once, also when the world is disposed
    // before the frame ends (which drops the clearing above).
    void ReleaseEntityReferences(SimEntity& entity) override;

private:
    CallbackList& ListOf(int32_t kind);
    // Calls every callback the kind had when the firing began, each with the
    // arguments `arguments` builds for it; false when one failed (it is
    // reported) or the world is being disposed.
    template <class Arguments>
    bool Fire(TriggerKind kind, Arguments&& arguments);

    SimulationWorld* world_;
    SimEntity* entity_;
    std::array<CallbackList, TriggerKindCount> callbacks_;
};

} // namespace Veltor::Common
