#pragma once

// One object of a match: every kind the rules define, the world's own entity
// and each participant's entity. An entity owns its components and the head
// of its action chain; the world owns the entity (shared, because commands
// and targets keep referring to an entity after it has been destroyed, and
// read its destroyed flag).
//
// Building (SimulationWorld::CreateEntity): the entity takes the next ID,
// its owner from the inits, then one component per configuration of its
// descriptor, in the descriptor's order. Each component is filed in the
// world's registry and sorted once into the entity's slots: a fixed list of
// interfaces either keeps the last implementer in a slot or collects every
// implementer in component order, so the per-frame queries never search.
//
// Life: Initialize (created listeners, flag observers, the creation action,
// into the world), ticked every frame, Destroy (marked; removal deferred to
// the end of the frame), FinishDestroy (out of the world and the registry).

#include "Veltor.Game/Graphics/Rendering/Renderable.h"
#include "Veltor.Game/Graphics/Sound/SoundSpeaker.h"
#include "Veltor.Game/Primitives/Int3Position.h"
#include "Veltor.Game/Primitives/IntRotation.h"
#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Primitives/Polygon.h"
#include "Veltor.Game/Simulation/Components/ComponentInterfaces.h"
#include "Veltor.Game/Simulation/Components/ComponentRegistry.h"
#include "Veltor.Game/Simulation/ScriptWrapper.h"
#include "Veltor.Game/Simulation/Components/StateFlagTypes.h"
#include "Veltor.Game/Simulation/Sync/SyncHashFunctions.h"
#include "Veltor.Game/Support/Collections/OrderedMap.h"

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor {

class BecameIdleListener;
struct CellIndexRecord;
class CommandRecord;
class EntityAction;
class EntityDescriptor;
class DamageRecord;
class HealthSource;
class IdleTickListener;
class Object;
class ParticipantObject;
class PositionSource;
class RenderModifier;
class RenderSource;
class SimulationWorld;
class TypeIndexedSet;
class WorldDrawView;
class WorldProjection;

class SimEntity : public std::enable_shared_from_this<SimEntity>, public SoundSpeaker {
public:
    // Only the world constructs entities (SimulationWorld::CreateEntity).
    class WorldKey {
        friend class SimulationWorld;
        WorldKey() = default;
    };

    // Takes the next ID of the world and the owner of the inits (when they
    // hold an OwnerInit). InvalidOperationError naming the class, before an
    // ID is taken, when the inits hold two objects of one class.
    // An empty name builds an entity of no descriptor.
    SimEntity(SimulationWorld& world, std::string descriptorName, const TypeIndexedSet& initValues, WorldKey);
    ~SimEntity();
    SimEntity(const SimEntity&) = delete;
    SimEntity& operator=(const SimEntity&) = delete;

    uint32_t ID() const noexcept { return id_; }
    uint32_t SpeakerId() const override { return id_; }
    // The entity is in its world's marked set.
    bool SharesMarkedSpeaker() const override;
    // The name of the entity's kind as it was asked for (lower case).
    const std::string& DescriptorName() const noexcept { return descriptorName_; }
    // The descriptor name, or a placeholder for an entity of no descriptor.
    std::string_view DescriptorNameForMessages() const noexcept;
    // Null for an entity built without a name or from given components.
    const EntityDescriptor* Descriptor() const noexcept { return descriptor_; }
    SimulationWorld& World() const noexcept { return *world_; }

    ParticipantObject* Owner() const noexcept { return owner_; }
    // Sets the owner as it stands, with no notifications (see ChangeOwner).
    void SetOwner(ParticipantObject* owner) noexcept { owner_ = owner; }
    // Rises by 1 with every owner change; targets taken before it stop matching.
    int32_t Generation() const noexcept { return generation_; }
    // The same bump without an owner change, for an entity that jumped to
    // another place: targets taken on it before stop matching.
    void AdvanceGeneration() noexcept { generation_ += 1; }
    // The entity that took this one's place (a unit that turned into
    // another), so that targets on this one can follow it; null when none.
    SimEntity* ReplacedBy() const noexcept { return replacedBy_.lock().get(); }
    void SetReplacedBy(const std::shared_ptr<SimEntity>& replacement) noexcept { replacedBy_ = replacement; }

    // Set while the world holds the entity (the world sets and clears it).
    bool InWorld() const noexcept { return inWorld_; }
    void SetInWorld(bool value) noexcept { inWorld_ = value; }
    // Destruction has been requested.
    bool Disposed() const noexcept { return disposed_; }
    void SetDisposed(bool value) noexcept { disposed_ = value; }
    // The deferred removal has run: out of the world and the registry.
    bool Destroyed() const noexcept { return destroyed_; }
    void SetDestroyed(bool value) noexcept { destroyed_ = value; }
    bool Initialized() const noexcept { return initialized_; }

    // Components ----------------------------------------------------------

    // One step of building the entity: takes ownership of the component,
    // files it in the world's registry and sorts it into the entity's slots.
    // Only before Initialize; NullReferenceError for a null component.
    Object& InstallComponent(std::unique_ptr<Object> component);
    // The components in the order they were installed.
    std::span<const std::unique_ptr<Object>> Components() const noexcept { return components_; }

    // Typed lookups through the world's registry.
    template <class T>
    T& Get() const {
        return registry_->Get<T>(*this);
    }
    template <class T>
    T* GetOrDefault() const {
        return registry_->GetOrDefault<T>(*this);
    }
    template <class T>
    ComponentContainer::ComponentsOfSequence<T> All() const {
        return registry_->ComponentsOf<T>(*this);
    }

    // Slot queries ----------------------------------------------------------

    // The position source's cell and centre; NullReferenceError without one.
    PackedCell Location() const;
    Int3Position CenterPosition() const;
    // The orientation source's rotation, the default rotation without one.
    IntRotation Orientation() const;
    // True once destroyed; else the health source's answer, false without one.
    bool IsDead() const;
    // 32 once destroyed; 1 without a health source; else its answer.
    int32_t DamageState() const;
    // Hands the damage to the health source; nothing once destroyed or
    // without one. The attacker may be null.
    void ApplyDamage(SimEntity* attacker, const DamageRecord& damage) { ApplyDamage(attacker, damage, false); }
    void ApplyDamage(SimEntity* attacker, const DamageRecord& damage, bool ignoreModifiers);
    // Every command receiver, in component order.
    void DeliverCommand(const CommandRecord& command);
    // What the render sources give for the view, in component order, passed
    // through every render modifier in component order.
    RenderableList Renderables(const WorldDrawView& view) const;
    // The render rectangles of the screen-bounds sources (all-zero ones
    // left out), passed through every render modifier in component order.
    std::vector<IntRect> ScreenBounds(const WorldProjection& projection) const;
    // The first bounds whose bounding rectangle is not all zero, else the
    // empty polygon.
    Polygon InteractionBounds(int32_t argument) const;
    // False as soon as a visibility modifier says so; else the default
    // visibility's answer (NullReferenceError without one).
    bool IsVisibleTo(const ParticipantObject* participant) const;
    TargetTypeSet AllTargetTypes() const;
    // The same over the target type sources that are enabled now.
    TargetTypeSet CollectFromEnabledComponents() const;
    bool IsTargetableBy(const ParticipantObject* participant) const;
    // The positions of the enabled target-position sources, or the centre
    // position alone when none is enabled or there is none.
    std::vector<Int3Position> GetTargetPositions() const;

    SlotTwoComponent* SlotTwo() const noexcept { return slotTwo_; }
    PositionSource* Position() const noexcept { return positionSource_; }
    // The record the world's cell index keeps of the entity (its owner and
    // its only user), null while the index keeps none: every moving entity
    // is refiled every tick, and a lookup of its own would cost the index a
    // scattered read.
    CellIndexRecord* IndexRecord() const noexcept { return indexRecord_; }
    void SetIndexRecord(CellIndexRecord* record) noexcept { indexRecord_ = record; }
    std::span<TargetTypeSource* const> TargetTypeSources() const noexcept { return targetTypeSources_; }
    std::span<const SyncHashEntry> SyncedComponents() const noexcept { return syncedComponents_; }
    // InvalidOperationError for an entity built without a name.
    std::span<ListSixteenComponent* const> ListSixteenComponents() const;

    // State flags -------------------------------------------------------------

    // A new token for the flag (tokens count from 1 and are never reused);
    // NoFlagToken, and nothing changes, for an empty name. Once the entity
    // is initialised the flag's observers are told the new levels.
    int32_t GrantFlag(const std::string& name);
    // Gives the token back; always NoFlagToken. InvalidOperationError naming
    // the token and the entity when it is not out.
    int32_t RevokeFlag(int32_t token);
    bool HasFlagToken(int32_t token) const { return flagTokenNames_.contains(token); }
    // Flag name -> tokens out for it; a live view.
    const StateFlagLevels& FlagLevels() const noexcept { return flagLevels_; }

    // Action chain ------------------------------------------------------------

    const std::shared_ptr<EntityAction>& ActionHead() const noexcept { return actionHead_; }
    // Drops the whole action chain without running or cancelling anything:
    // for an entity that is gone (destroyed, or its world torn down), whose
    // actions may hold the entity itself.
    void ReleaseActions() noexcept { ReplaceActionHead(nullptr); }
    // The first action of the chain that is not done, or null.
    std::shared_ptr<EntityAction> CurrentAction() const;
    // Every action of the chain is done, or there is none.
    bool IsIdle() const;
    // The current action's EntityAction::Kind, 0 when idle.
    int32_t CurrentActionKind() const;

    // Once: tells the created listeners, wires the flag observers, installs
    // the creation action and (when asked) enters the world.
    // InvalidOperationError naming both classes when two enabled sources
    // supply a creation action.
    void Initialize(bool addToWorld);
    // One frame of the action chain; idle and became-idle listeners.
    void Tick();
    // Unless queued, cancels the current action first; then appends.
    void QueueAction(bool queued, std::shared_ptr<EntityAction> action);
    // Appends at the end of the chain; a chain of done actions is replaced.
    // InvalidOperationError before Initialize.
    void AppendAction(std::shared_ptr<EntityAction> action);
    // The current action's Cancel(entity, false); nothing when idle.
    void CancelCurrentAction();

    // Tells the current action, marks the entity disposed and queues
    // FinishDestroy at the end of the frame.
    void Destroy();
    // The deferred removal; does nothing once the entity is destroyed. Tells
    // the script wrapper last, when one was asked for.
    void FinishDestroy();

    // Scripts: the first factory given builds the entity's script wrapper
    // when ScriptWrapper() is first asked (null while none was given).
    void EnsureScriptWrapper(ScriptWrapperFactory factory) { scriptWrapper_.Ensure(std::move(factory)); }
    ScriptWrapper* GetScriptWrapper() { return scriptWrapper_.Force(); }

    // Takes the entity out of the world, changes the owner, bumps the
    // generation, tells the owner-changed listeners of the entity and of the
    // world entity, and puts it back.
    void ChangeOwner(ParticipantObject* newOwner);
    // True while ChangeOwner runs, so that leaving and entering the world
    // can tell a change of owner from a real departure.
    bool ChangingOwner() const noexcept { return changingOwner_; }
    // ChangeOwner at the end of the frame.
    void ChangeOwnerDeferred(ParticipantObject* newOwner);

    // "<descriptor>#<ID>", with a suffix while the entity is not in the world.
    std::string ToString() const;

    // Entities are equal when their IDs are; the hash is the ID.
    bool operator==(const SimEntity& other) const noexcept { return id_ == other.id_; }
    int32_t Hash() const noexcept { return static_cast<int32_t>(id_); }

private:
    friend class SimulationWorld;
    // Looks the descriptor up in the world's rules and installs one
    // component per configuration (the world calls it right after
    // construction, once the entity is shared).
    void BuildFromDescriptor(const TypeIndexedSet& initValues);
    void SortIntoSlots(Object& component);
    void UpdateFlag(const std::string& name, int32_t token, bool revoke);
    void RunChain();
    // Every replacement of the head goes through here. While the head runs
    // (see RunChain) the first replacement keeps the running head until its
    // step is over.
    void ReplaceActionHead(std::shared_ptr<EntityAction> head) noexcept {
        if (headRunning_ && runningHeadKept_ == nullptr) runningHeadKept_ = std::move(actionHead_);
        actionHead_ = std::move(head);
        ++actionHeadReplacements_;
    }

    struct StateFlagState {
        std::vector<std::shared_ptr<const FlagNotifier>> Notifiers;
        std::set<int32_t> Tokens;
    };

    // What the tick of every entity reads comes first and together (the
    // world's walk fetches the entity's first lines ahead of its tick): with
    // thousands of entities each further cache line is a wait on memory.
    SimulationWorld* world_;
    std::shared_ptr<EntityAction> actionHead_;
    // Slots filled once while the entity is built: the last implementer of a
    // single slot wins, lists keep every implementer in component order.
    PositionSource* positionSource_ = nullptr;
    CellIndexRecord* indexRecord_ = nullptr;
    uint32_t id_;
    bool inWorld_ = false;
    bool changingOwner_ = false;
    bool disposed_ = false;
    bool destroyed_ = false;
    // Counts the replacements of the head outside the chain's own run, so
    // that a run can tell whether a hook replaced it (comparing addresses
    // could be fooled by a new action where a freed one stood).
    uint32_t actionHeadReplacements_ = 0;
    bool initialized_ = false;
    bool headRunning_ = false; // the head is being stepped where it stands
    ComponentRegistry* registry_;
    ParticipantObject* owner_ = nullptr;
    std::vector<BecameIdleListener*> becameIdleListeners_;
    std::vector<IdleTickListener*> idleTickListeners_;

    std::string descriptorName_;
    const EntityDescriptor* descriptor_ = nullptr;
    LazyScriptWrapper scriptWrapper_;
    std::weak_ptr<SimEntity> replacedBy_;

    std::vector<std::unique_ptr<Object>> components_;
    SlotTwoComponent* slotTwo_ = nullptr;
    OrientationSource* orientationSource_ = nullptr;
    HealthSource* healthSource_ = nullptr;
    std::vector<CommandReceiver*> commandReceivers_;
    std::vector<RenderModifier*> renderModifiers_;
    std::vector<RenderSource*> renderSources_;
    std::vector<BoundsSource*> boundsSources_;
    std::vector<VisibilityModifier*> visibilityModifiers_;
    DefaultVisibility* defaultVisibility_ = nullptr;
    std::vector<TargetTypeSource*> targetTypeSources_;
    std::vector<TargetPositionSource*> targetPositionSources_;
    // The same components as Objects, for the enabled test.
    std::vector<const Object*> targetTypeObjects_;
    std::vector<const Object*> targetPositionObjects_;
    std::vector<SyncHashEntry> syncedComponents_;
    std::vector<ListSixteenComponent*> listSixteen_;
    bool hasArrays_ = false;

    OrderedMap<std::string, StateFlagState> flagStates_;
    std::map<int32_t, std::string> flagTokenNames_;
    StateFlagLevels flagLevels_;

    int32_t generation_ = 0;
    int32_t nextFlagToken_ = 1;
    // The head a hook replaced while it ran, kept to the end of its step.
    std::shared_ptr<EntityAction> runningHeadKept_;
};

} // namespace Veltor
