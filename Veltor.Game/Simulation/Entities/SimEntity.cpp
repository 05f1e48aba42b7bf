/*
 * Builds an entity from its descriptor, answers questions about it from its components, and
 * carries it through its life. Construction settles identity and owner, after which components are
 * installed one at a time and sorted by interface into slot pointers and lists that the query
 * methods read. Initialize closes that phase, wires flags and the creation action, and from then
 * on Tick drives the action chain through RunChain. Removal and deferred owner changes run as
 * frame-end tasks that hold the entity by shared pointer. The slots are bare pointers into
 * components_, so they are usable only while that vector still owns the components.
 */
#include "Veltor.Game/Simulation/Entities/SimEntity.h"

#include "Veltor.Game/Simulation/Components/ConditionalComponent.h"
#include "Veltor.Game/Simulation/Entities/EntityAction.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Game/Simulation/Components/EntityReferenceHolder.h"
#include "Veltor.Game/Simulation/Components/HealthSource.h"
#include "Veltor.Game/Simulation/Entities/MarkedEntitySet.h"
#include "Veltor.Game/Simulation/Entities/OwnerInit.h"
#include "Veltor.Game/Simulation/Components/PositionSource.h"
#include "Veltor.Game/Simulation/Entities/ReadOnlyLookup.h"
#include "Veltor.Game/Simulation/Components/RenderComponents.h"
#include "Veltor.Game/Simulation/Entities/RunEntityAction.h"
#include "Veltor.Game/Simulation/LongStepTimer.h"
#include "Veltor.Game/Simulation/Components/ScreenBoundsSource.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Simulation/Sync/SyncedComponent.h"
#include "Veltor.Game/Support/Text/AsciiCase.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Diagnostics/PerfStats.h"
#include "Veltor.Game/Support/Types/TypeIndexedSet.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <fmt/format.h>

#include <algorithm>
#include <span>
#include <type_traits>
#include <unordered_map>

namespace Veltor {

namespace {

// Two inits of one class would leave the components guessing which is meant.
// The message names the first class (in the order of the inits) given twice.
void RejectDuplicateInits(const TypeIndexedSet& initValues) {
    // Types are compared by the address of their TypeInfo, so the test relies on one description
    // object per class. With inits of classes A, B, B, A the outer loop finds A's pair at 0 and 3
    // first, and the message names A although B's pair is complete earlier in the list.
    const auto& items = initValues.Items();
    for (std::size_t i = 0; i < items.size(); ++i)
        for (std::size_t j = i + 1; j < items.size(); ++j)
            if (&items[j]->Type() == &items[i]->Type())
                throw InvalidOperationError(
                    fmt::format("An entity was given more than one init of type '{}'.", items[i]->Type().Name()));
}

} // namespace

SimEntity::SimEntity(SimulationWorld& world, std::string descriptorName, const TypeIndexedSet& initValues, WorldKey)
    : world_(&world), registry_(&world.Components()), descriptorName_(std::move(descriptorName)) {
    RejectDuplicateInits(initValues);
    id_ = world.NextEntityId();
    // Without an OwnerInit the owner stays null. The init is given the world and works the owner
    // out now, so the components built later can already read it.
    if (const OwnerInit* owner = initValues.Get<OwnerInit>()) owner_ = owner->ResolveOwner(world);
    // Records that a name was given, not that the descriptor was found; ListSixteenComponents uses
    // it to refuse entities that were built without one.
    hasArrays_ = !descriptorName_.empty();
}

// A vector does not promise the order in which it destroys its elements, hence the explicit loop.
// The slot pointers are not cleared here, so a component's destructor must not reach through the
// entity's slot queries for components that were installed after it.
SimEntity::~SimEntity() {
    // A component may refer to one built before it (a path finder to the
    // movement rules it searches with), so the last built goes first.
    while (!components_.empty()) components_.pop_back();
    // The chain goes before the names and the script wrapper, which its
    // actions may still read.
    actionHead_.reset();
}

bool SimEntity::SharesMarkedSpeaker() const {
    const MarkedEntitySet* marked = world_->MarkedEntities();
    return marked != nullptr && marked->Contains(*this);
}

// The view points into the entity's own string, so it must not outlive the entity.
std::string_view SimEntity::DescriptorNameForMessages() const noexcept {
    return descriptorName_.empty() ? std::string_view("(no descriptor)") : std::string_view(descriptorName_);
}

// Cannot run inside the constructor, because InstallComponent calls shared_from_this, which needs
// a shared pointer that already owns the entity.
void SimEntity::BuildFromDescriptor(const TypeIndexedSet& initValues) {
    if (descriptorName_.empty()) return;
    // The lookup uses a lower-case key, so "Tank" and "tank" find the same descriptor, while
    // descriptorName_ keeps the spelling it was given.
    std::string lowered = AsciiLowerCase(descriptorName_);
    const ReadOnlyLookup* table = world_->EntityDescriptors();
    // A world with no descriptor table is treated like an unknown name: both leave descriptor_
    // null and end in the KeyNotFoundError below.
    descriptor_ = table == nullptr ? nullptr : table->TryGetValue(lowered);
    if (descriptor_ == nullptr)
        throw KeyNotFoundError(fmt::format("The rules define no entity descriptor '{}'.", lowered));
    EntityInitContext context(*this, initValues);
    // A component is installed before the next one is created, so a factory can already find the
    // components that precede it in the descriptor's order, but none that follow.
    for (const ComponentConfig* config : descriptor_->OrderedComponentConfigs())
        InstallComponent(config->Create(context));
}

// Ownership moves into components_, and the registry and the slots then work with the same object
// by reference or pointer. Growing the vector moves only the unique pointers, never the
// components, so those addresses stay valid.
Object& SimEntity::InstallComponent(std::unique_ptr<Object> component) {
    if (component == nullptr) throw NullReferenceError("A component factory returned no component.");
    if (initialized_)
        throw InvalidOperationError(fmt::format("The entity {} is initialised; its components are fixed.", ToString()));
    // Taken before the move below, which leaves the parameter null.
    Object& c = *component;
    components_.push_back(std::move(component));
    registry_->Add(shared_from_this(), c);
    SortIntoSlots(c);
    return c;
}

namespace {

using SlotUpcast = void* (*)(Object*);

// The upcast of an instance of `type` to the slot type X, or null when it
// is not one.
template <class X>
SlotUpcast SlotUpcastOf(const TypeInfo& type) {
    // The description of X is matched by address, first against the type itself and then against
    // its listed ancestors. The stored upcast does the pointer adjustment that an interface base
    // may need, which is why a plain reinterpretation of the Object pointer would not do.
    const TypeInfo& target = X::StaticType();
    if (&type == &target) {
        // An interface that does not derive from Object cannot be reached from an Object pointer
        // by static_cast, so that branch must be left out at compile time rather than at run time.
        if constexpr (std::is_base_of_v<Object, X>)
            return [](Object* o) -> void* { return static_cast<X*>(o); };
        else
            return nullptr;
    }
    for (std::span<const TypeAncestor> ancestors : {type.BaseClasses(), type.Interfaces()})
        for (const TypeAncestor& a : ancestors)
            if (a.Type == &target) return a.Upcast;
    return nullptr;
}

// The slots a component type fills, in SortIntoSlots' order.
struct SlotUpcasts {
    SlotUpcast Position, SlotTwo, Orientation, Health, CommandReceiving, RenderModifying, Rendering, Bounds,
        VisibilityModifying, Visibility, BecameIdle, IdleTick, TargetType, TargetPosition, ListSixteen;
    // Only a yes or no is needed here: the sync entry stores the component as an Object, so no
    // converted pointer has to be kept.
    bool Synced;

    explicit SlotUpcasts(const TypeInfo& type)
        : Position(SlotUpcastOf<PositionSource>(type)), SlotTwo(SlotUpcastOf<SlotTwoComponent>(type)),
          Orientation(SlotUpcastOf<OrientationSource>(type)), Health(SlotUpcastOf<HealthSource>(type)),
          CommandReceiving(SlotUpcastOf<CommandReceiver>(type)), RenderModifying(SlotUpcastOf<RenderModifier>(type)),
          Rendering(SlotUpcastOf<RenderSource>(type)), Bounds(SlotUpcastOf<BoundsSource>(type)),
          VisibilityModifying(SlotUpcastOf<VisibilityModifier>(type)),
          Visibility(SlotUpcastOf<DefaultVisibility>(type)), BecameIdle(SlotUpcastOf<BecameIdleListener>(type)),
          IdleTick(SlotUpcastOf<IdleTickListener>(type)), TargetType(SlotUpcastOf<TargetTypeSource>(type)),
          TargetPosition(SlotUpcastOf<TargetPositionSource>(type)),
          ListSixteen(SlotUpcastOf<ListSixteenComponent>(type)), Synced(type.Is(SyncedComponent::StaticType())) {}
};

// Worked out once per type and thread: descriptions live as long as the
// process, and a match builds thousands of entities of a few dozen types.
const SlotUpcasts& SlotUpcastsOf(const TypeInfo& type) {
    // Each thread has its own map, so no lock is needed. The key is the address of the
    // description, which therefore has to stay in place for the life of the thread.
    thread_local std::unordered_map<const TypeInfo*, SlotUpcasts> known;
    auto found = known.find(&type);
    if (found == known.end()) found = known.emplace(&type, SlotUpcasts(type)).first;
    // The reference stays valid when later types are added, because an unordered_map does not move
    // its elements when it rehashes.
    return found->second;
}

// The upcast returns an X address as a void pointer, so X must be the same type that SlotUpcastOf
// was asked for; naming another type here would compile and misread the pointer.
template <class X>
X* Cast(SlotUpcast upcast, Object& c) {
    return upcast == nullptr ? nullptr : static_cast<X*>(upcast(&c));
}

} // namespace

// One component may fill several slots. If A and then B implement both PositionSource and
// CommandReceiver, positionSource_ ends up as B, while commandReceivers_ holds A and then B.
void SimEntity::SortIntoSlots(Object& c) {
    // The fixed test order; every test is independent of the others.
    const SlotUpcasts& slots = SlotUpcastsOf(c.Type());
    if (auto* p = Cast<PositionSource>(slots.Position, c)) positionSource_ = p;
    if (auto* p = Cast<SlotTwoComponent>(slots.SlotTwo, c)) slotTwo_ = p;
    if (auto* p = Cast<OrientationSource>(slots.Orientation, c)) orientationSource_ = p;
    if (auto* p = Cast<HealthSource>(slots.Health, c)) healthSource_ = p;
    if (auto* p = Cast<CommandReceiver>(slots.CommandReceiving, c)) commandReceivers_.push_back(p);
    if (auto* p = Cast<RenderModifier>(slots.RenderModifying, c)) renderModifiers_.push_back(p);
    if (auto* p = Cast<RenderSource>(slots.Rendering, c)) renderSources_.push_back(p);
    if (auto* p = Cast<BoundsSource>(slots.Bounds, c)) boundsSources_.push_back(p);
    if (auto* p = Cast<VisibilityModifier>(slots.VisibilityModifying, c)) visibilityModifiers_.push_back(p);
    if (auto* p = Cast<DefaultVisibility>(slots.Visibility, c)) defaultVisibility_ = p;
    if (auto* p = Cast<BecameIdleListener>(slots.BecameIdle, c)) becameIdleListeners_.push_back(p);
    if (auto* p = Cast<IdleTickListener>(slots.IdleTick, c)) idleTickListeners_.push_back(p);
    if (auto* p = Cast<TargetTypeSource>(slots.TargetType, c)) {
        // Pushed together with the Object pointer on the next line: the enabled test reads both
        // lists with one index, so they must keep equal length and order. The target position
        // lists below follow the same rule.
        targetTypeSources_.push_back(p);
        targetTypeObjects_.push_back(&c);
    }
    if (auto* p = Cast<TargetPositionSource>(slots.TargetPosition, c)) {
        targetPositionSources_.push_back(p);
        targetPositionObjects_.push_back(&c);
    }
    // The hash function is looked up once, here, and its address is kept, so hashing the entity
    // later needs no search by type.
    if (slots.Synced) syncedComponents_.push_back(SyncHashEntry{&c, &SyncHashFunctions::ForObject(c)});
    if (auto* p = Cast<ListSixteenComponent>(slots.ListSixteen, c)) listSixteen_.push_back(p);
}

namespace {

// The component behind an interface pointer, for the enabled test (only
// while the entity is initialised, so the walk is paid once).
template <class I>
const Object& ObjectOf(const I* component, std::span<const std::unique_ptr<Object>> components) {
    // Compares converted pointers, because the interface part of a component may lie at a
    // different address from its Object part.
    for (const std::unique_ptr<Object>& c : components)
        if (TypeCast<I>(c.get()) == component) return *c;
    throw InvalidOperationError("A slot holds a component the entity does not own.");
}

} // namespace

PackedCell SimEntity::Location() const {
    if (positionSource_ == nullptr) throw NullReferenceError(fmt::format("The entity {} has no position.", ToString()));
    return positionSource_->Location();
}

Int3Position SimEntity::CenterPosition() const {
    if (positionSource_ == nullptr) throw NullReferenceError(fmt::format("The entity {} has no position.", ToString()));
    return positionSource_->CenterPosition();
}

// A missing orientation source is an ordinary case with a default answer, unlike a missing
// position source, which makes Location and CenterPosition throw.
IntRotation SimEntity::Orientation() const {
    return orientationSource_ == nullptr ? IntRotation() : orientationSource_->Orientation();
}

bool SimEntity::IsDead() const {
    if (destroyed_) return true;
    return healthSource_ != nullptr && healthSource_->IsDead();
}

int32_t SimEntity::DamageState() const {
    if (destroyed_) return 32;
    return healthSource_ == nullptr ? 1 : healthSource_->DamageState();
}

void SimEntity::ApplyDamage(SimEntity* attacker, const DamageRecord& damage, bool ignoreModifiers) {
    if (destroyed_ || healthSource_ == nullptr) return;
    healthSource_->ApplyDamage(*this, attacker, damage, ignoreModifiers);
}

void SimEntity::DeliverCommand(const CommandRecord& command) {
    for (std::size_t i = 0; i < commandReceivers_.size(); ++i) commandReceivers_[i]->ReceiveCommand(*this, command);
}

RenderableList SimEntity::Renderables(const WorldDrawView& view) const {
    RenderableList renderables;
    for (const RenderSource* source : renderSources_) {
        RenderableList more = source->Renderables(*this, view);
        renderables.insert(renderables.end(), std::make_move_iterator(more.begin()),
                           std::make_move_iterator(more.end()));
    }
    // Each modifier receives the output of the one before it, so component order affects the
    // result. Modifiers also run on an empty list and may add to it.
    for (const RenderModifier* modifier : renderModifiers_)
        renderables = modifier->ModifyRenderables(*this, view, std::move(renderables));
    return renderables;
}

std::vector<IntRect> SimEntity::ScreenBounds(const WorldProjection& projection) const {
    std::vector<IntRect> bounds;
    // These sources have no slot of their own and are found through the registry, so they drop out
    // once FinishDestroy has removed the entity from it, whereas the render modifiers below
    // remain.
    for (const ScreenBoundsSource& source : All<ScreenBoundsSource>())
        for (const IntRect& rect : source.ScreenRenderRects(*this, projection))
            if (rect.X != 0 || rect.Y != 0 || rect.Width != 0 || rect.Height != 0) bounds.push_back(rect);
    for (const RenderModifier* modifier : renderModifiers_)
        bounds = modifier->ModifyScreenBounds(*this, projection, std::move(bounds));
    return bounds;
}

Polygon SimEntity::InteractionBounds(int32_t argument) const {
    for (const BoundsSource* source : boundsSources_) {
        Polygon bounds = source->InteractionBounds(*this, argument);
        if (!bounds.IsEmpty()) return bounds;
    }
    return Polygon::Empty();
}

// A modifier that refuses ends the query before the default visibility is looked at, so an entity
// lacking one throws only when no modifier has said no.
bool SimEntity::IsVisibleTo(const ParticipantObject* participant) const {
    for (const VisibilityModifier* m : visibilityModifiers_)
        if (!m->IsVisibleTo(*this, participant)) return false;
    if (defaultVisibility_ == nullptr)
        throw NullReferenceError(fmt::format("The entity {} has no default visibility.", ToString()));
    return defaultVisibility_->IsVisibleTo(*this, participant);
}

TargetTypeSet SimEntity::AllTargetTypes() const {
    TargetTypeSet types;
    for (const TargetTypeSource* s : targetTypeSources_) types = types.Union(s->TargetTypes());
    return types;
}

// Enabled states can change from call to call, so the union is worked out afresh each time and
// should not be kept by the caller.
TargetTypeSet SimEntity::CollectFromEnabledComponents() const {
    TargetTypeSet types;
    for (std::size_t i = 0; i < targetTypeSources_.size(); ++i)
        if (IsComponentEnabled(*targetTypeObjects_[i])) types = types.Union(targetTypeSources_[i]->TargetTypes());
    return types;
}

// One agreeing source is enough. No enabled test is made here, so a disabled source is asked as
// well.
bool SimEntity::IsTargetableBy(const ParticipantObject* participant) const {
    return std::any_of(targetTypeSources_.begin(), targetTypeSources_.end(),
                       [&](const TargetTypeSource* s) { return s->IsTargetableBy(*this, participant); });
}

std::vector<Int3Position> SimEntity::GetTargetPositions() const {
    std::vector<Int3Position> positions;
    // Tells "no source is enabled" from "the enabled sources gave no positions". The first falls
    // back to the centre, the second returns an empty list.
    bool anyEnabled = false;
    for (std::size_t i = 0; i < targetPositionSources_.size(); ++i) {
        if (!IsComponentEnabled(*targetPositionObjects_[i])) continue;
        anyEnabled = true;
        std::vector<Int3Position> more = targetPositionSources_[i]->TargetPositions(*this);
        positions.insert(positions.end(), more.begin(), more.end());
    }
    if (!anyEnabled) return {CenterPosition()};
    return positions;
}

std::span<ListSixteenComponent* const> SimEntity::ListSixteenComponents() const {
    if (!hasArrays_)
        throw InvalidOperationError(fmt::format("The entity {} was built without a descriptor.", ToString()));
    return listSixteen_;
}

// State flags ---------------------------------------------------------------

int32_t SimEntity::GrantFlag(const std::string& name) {
    if (name.empty()) return NoFlagToken;
    // Tokens are handed out in order: the first two grants on an entity give 1 and 2, whatever
    // their names. An empty name has already returned and uses up no number.
    int32_t token = nextFlagToken_++;
    flagTokenNames_.emplace(token, name);
    UpdateFlag(name, token, false);
    return token;
}

int32_t SimEntity::RevokeFlag(int32_t token) {
    auto it = flagTokenNames_.find(token);
    if (it == flagTokenNames_.end())
        throw InvalidOperationError(
            fmt::format("The state flag token {} is not out on the entity {}.", token, ToString()));
    // The name is moved out before the erase because UpdateFlag still needs it. The token is gone
    // by the time notifiers run, so HasFlagToken already answers false to them, and a second
    // revoke of the same token throws.
    std::string name = std::move(it->second);
    flagTokenNames_.erase(it);
    UpdateFlag(name, token, true);
    return NoFlagToken;
}

// The level of a flag is the number of distinct tokens out for it: two grants give 2, and one
// revoke brings it to 1. At 0 the name stays in the level map instead of disappearing.
void SimEntity::UpdateFlag(const std::string& name, int32_t token, bool revoke) {
    StateFlagState& state = flagStates_[name];
    if (revoke)
        state.Tokens.erase(token);
    else
        state.Tokens.insert(token);
    flagLevels_[name] = static_cast<int32_t>(state.Tokens.size());
    if (!initialized_) return; // observers get the levels once, at initialisation
    // A copy: a notifier may grant or revoke flags of this name.
    std::vector<std::shared_ptr<const FlagNotifier>> notifiers = state.Notifiers;
    // Notifiers receive the live map, so when one of them changes a flag, those called after it
    // see the newer levels.
    for (const auto& n : notifiers) (*n)(*this, flagLevels_);
}

// Life ------------------------------------------------------------------------

std::shared_ptr<EntityAction> SimEntity::CurrentAction() const { return EntityAction::FirstUnfinished(actionHead_); }

bool SimEntity::IsIdle() const {
    // Asked twice in every entity's tick: mostly the head runs on.
    const EntityAction* head = actionHead_.get();
    if (head == nullptr) return true;
    // A head that is not done settles the answer without walking the chain; only a finished head
    // calls for a look at its followers.
    if (head->State() != EntityActionState::Done) return false;
    return EntityAction::FirstUnfinished(actionHead_) == nullptr;
}

int32_t SimEntity::CurrentActionKind() const {
    const std::shared_ptr<EntityAction>& current = EntityAction::FirstUnfinished(actionHead_);
    return current == nullptr ? 0 : current->Kind();
}

void SimEntity::Initialize(bool addToWorld) {
    if (initialized_) throw InvalidOperationError(fmt::format("The entity {} is already initialised.", ToString()));
    // Set before the listeners are told, so that they may already queue actions, which
    // AppendAction refuses earlier. It also closes the component list.
    initialized_ = true;
    for (CreatedListener& l : All<CreatedListener>()) l.Created(*this);

    // Each distinct notifier once, in the order first met.
    std::vector<std::shared_ptr<const FlagNotifier>> notifiers;
    for (FlagObserverSource& source : All<FlagObserverSource>())
        for (FlagObserver& observer : source.FlagObservers()) {
            if (observer.Notifier == nullptr) throw NullReferenceError("A flag observer has no notifier.");
            // Distinct means the same shared notifier object. One that serves several observers is
            // called once below, yet is filed under each flag name it watches, so later changes to
            // any of those flags reach it.
            if (std::find(notifiers.begin(), notifiers.end(), observer.Notifier) == notifiers.end())
                notifiers.push_back(observer.Notifier);
            for (const std::string& name : observer.FlagNames) {
                StateFlagState& state = flagStates_[name];
                state.Notifiers.push_back(observer.Notifier);
                // Gives every observed flag an entry, including flags never granted. A flag
                // granted twice before or during the created listeners starts at 2, an untouched
                // one at 0.
                flagLevels_[name] = static_cast<int32_t>(state.Tokens.size());
            }
        }
    // Runs after the loops are finished, so that even the first notifier sees the levels of all
    // observed flags.
    for (const auto& n : notifiers) (*n)(*this, flagLevels_);

    const Object* supplier = nullptr;
    for (CreationActionSource& source : All<CreationActionSource>()) {
        const Object& sourceObject = ObjectOf(&source, components_);
        if (!IsComponentEnabled(sourceObject)) continue;
        // Checked before this source is asked for its action: once one has supplied an action, a
        // further enabled source throws even if it would have returned none. Sources that returned
        // null earlier do not count.
        if (supplier != nullptr)
            throw InvalidOperationError(
                fmt::format("The entity {} has two creation actions: '{}' supplied one and '{}' may supply another.",
                            ToString(), supplier->Type().Name(), sourceObject.Type().Name()));
        std::shared_ptr<EntityAction> action = source.CreationAction();
        if (action == nullptr) continue;
        supplier = &sourceObject;
        // Whatever the created listeners queued runs after it.
        if (std::shared_ptr<EntityAction> queued = CurrentAction()) action->Queue(std::move(queued));
        ReplaceActionHead(std::move(action));
    }

    // Comes last, so the entity enters the world with its flags wired and its creation action in
    // place.
    if (addToWorld) world_->AddEntity(*this);
}

// Steps an unfinished head directly, and hands over to RunEntityAction when the head is missing or
// done, or when the stepped head finishes and has a follower.
void SimEntity::RunChain() {
    static constexpr std::string_view StatisticsName = "EntityAction";
    static PerfStats& statistics = PerfStats::Shared();
    // The head's type is asked only while statistics collect: it is a call.
    PerfStatsScope stats;
    if (statistics.Enabled())
        stats = statistics.Begin(StatisticsName, actionHead_ == nullptr ? nullptr : &actionHead_->Type());
    const uint32_t replacementsBefore = actionHeadReplacements_;
    std::shared_ptr<EntityAction> result;
    // A bare pointer is enough because ReplaceActionHead, while headRunning_ is set, moves the
    // running head into runningHeadKept_ instead of releasing it.
    EntityAction* const head = actionHead_.get();
    if (head != nullptr && head->State() != EntityActionState::Done) {
        // Mostly the head runs on: it is stepped where it stands, without a
        // counted copy (two atomic operations an entity and tick). A hook
        // that replaces the head meanwhile leaves it in runningHeadKept_.
        struct Running {
            SimEntity& entity;
            ~Running() {
                // Also runs when the step throws. A flag left set would make a later replacement
                // park a head that is no longer running.
                entity.headRunning_ = false;
                entity.runningHeadKept_.reset();
            }
        } running{*this};
        headRunning_ = true;
        const int64_t start = LongStepTimer::Start();
        // A null result means the action has not finished; otherwise the result points at the link
        // to its follower, which may itself be empty.
        const std::shared_ptr<EntityAction>* next = head->Step(*this);
        LongStepTimer::ReportIfLong(start, "EntityAction", *head);
        headRunning_ = false;
        if (next == nullptr) {
            // Still running: it stands first, also when a hook replaced it.
            if (runningHeadKept_ != nullptr) actionHead_ = std::move(runningHeadKept_);
            return;
        }
        // Finished: its followers run on in this tick. The link lives among
        // the head's followers, which the head (held by actionHead_ or kept)
        // still holds.
        std::shared_ptr<EntityAction> follower = *next;
        // Must follow the copy above: this may release the last reference to the finished head,
        // and with it the link that next points to.
        runningHeadKept_.reset();
        if (follower != nullptr) result = RunEntityAction(*this, std::move(follower));
    } else {
        result = RunEntityAction(*this, CurrentAction());
    }
    // A hook that appended to a chain of finished actions has replaced the
    // head with its new action; a finished run must not drop that action.
    if (result == nullptr && actionHeadReplacements_ != replacementsBefore) return;
    // Assigned directly rather than through ReplaceActionHead, so the counter reflects only
    // replacements made by hooks. If it stood at 5 and a hook appended to a finished chain, it is
    // now 6, and with an empty result the early return above has kept the new head.
    actionHead_ = std::move(result);
}

void SimEntity::Tick() {
    // Read before the chain runs, because the two listener kinds depend on it: an entity that
    // falls idle in this tick gets BecameIdle now and IdleTick only from the next tick on.
    bool wasIdle = IsIdle();
    RunChain();
    if (!wasIdle) {
        if (IsIdle()) {
            for (std::size_t i = 0; i < becameIdleListeners_.size(); ++i) becameIdleListeners_[i]->BecameIdle(*this);
            // An action a listener queued starts in this frame.
            RunChain();
        }
        return;
    }
    // The chain is not run again after these calls, so an action queued by an idle-tick listener
    // starts in the next tick.
    for (std::size_t i = 0; i < idleTickListeners_.size(); ++i) idleTickListeners_[i]->IdleTick(*this);
}

// Cancelling does not remove the current action from the chain. If it is still unfinished after
// its Cancel, the new action waits behind it.
void SimEntity::QueueAction(bool queued, std::shared_ptr<EntityAction> action) {
    if (!queued) CancelCurrentAction();
    AppendAction(std::move(action));
}

void SimEntity::AppendAction(std::shared_ptr<EntityAction> action) {
    if (!initialized_)
        throw InvalidOperationError(
            fmt::format("No action can be queued on the entity {} before it is initialised.", ToString()));
    EntityAction* current = EntityAction::FirstUnfinished(actionHead_).get();
    if (current == nullptr)
        ReplaceActionHead(std::move(action)); // finished actions are dropped
    else
        current->Queue(std::move(action));
}

void SimEntity::CancelCurrentAction() {
    // The shared pointer keeps the action alive through its own Cancel, even if that call replaces
    // the chain.
    if (std::shared_ptr<EntityAction> current = CurrentAction()) current->Cancel(*this, false);
}

void SimEntity::Destroy() {
    // Told before disposed_ is set, so the action still sees an entity that is not marked.
    if (std::shared_ptr<EntityAction> current = CurrentAction()) current->NotifyEntityDestroyed(*this);
    disposed_ = true;
    // The task holds a shared pointer, so the entity lasts at least until the end of the frame.
    // Two calls to Destroy queue two tasks, and the second finds destroyed_ set and does nothing.
    world_->AddFrameEndTask([self = shared_from_this()](SimulationWorld&) { self->FinishDestroy(); });
}

void SimEntity::FinishDestroy() {
    if (destroyed_) return;
    std::shared_ptr<SimEntity> keepAlive = shared_from_this(); // the world may hold the last reference
    if (inWorld_) world_->RemoveEntity(*this);
    // Disposing listeners run when the entity has left the world but is still in the registry, so
    // their typed lookups still work.
    for (EntityDisposingListener& l : All<EntityDisposingListener>()) l.Disposing(*this);
    // Actions and components may hold the entity itself (a target taken on
    // it): dropping those lets a destroyed entity go once nothing else
    // holds it. The components are asked while they are still filed.
    for (EntityReferenceHolder& holder : All<EntityReferenceHolder>()) holder.ReleaseEntityReferences(*this);
    registry_->RemoveEntity(*this);
    destroyed_ = true;
    ReleaseActions();
    // A wrapper is told only if it is already set, so that destruction does not build one just to
    // notify it.
    if (scriptWrapper_.IsSet()) scriptWrapper_.Force()->OnEntityDestroyed();
}

void SimEntity::ChangeOwner(ParticipantObject* newOwner) {
    if (destroyed_) return;
    std::shared_ptr<SimEntity> keepAlive = shared_from_this();
    ParticipantObject* oldOwner = owner_;
    bool wasInWorld = inWorld_;
    // Remembers the previous value so that a nested change, made by a listener, does not clear the
    // flag while the outer one is still running.
    const bool wasChangingOwner = changingOwner_;
    changingOwner_ = true;
    struct Restore {
        bool& flag;
        bool value;
        // Runs after the entity is back in the world, or when something throws. The guard is
        // declared after keepAlive and so is destroyed before it, while the flag it writes to
        // still exists.
        ~Restore() { flag = value; }
    } restore{changingOwner_, wasChangingOwner};
    if (wasInWorld) world_->RemoveEntity(*this);
    owner_ = newOwner;
    // Rises even when the new owner equals the old one, since the two are not compared.
    generation_ += 1;
    for (OwnerChangedListener& l : All<OwnerChangedListener>()) l.OwnerChanged(*this, oldOwner, newOwner);
    if (SimEntity* worldEntity = world_->WorldEntity(); worldEntity != nullptr && !worldEntity->Destroyed())
        for (OwnerChangedListener& l : worldEntity->All<OwnerChangedListener>())
            l.OwnerChanged(*this, oldOwner, newOwner);
    if (wasInWorld) world_->AddEntity(*this);
}

void SimEntity::ChangeOwnerDeferred(ParticipantObject* newOwner) {
    // The participant is captured as a bare pointer and must still exist at the end of the frame.
    // If the entity has been destroyed by then, ChangeOwner does nothing.
    world_->AddFrameEndTask([self = shared_from_this(), newOwner](SimulationWorld&) { self->ChangeOwner(newOwner); });
}

std::string SimEntity::ToString() const {
    // Gives "tank#12" for an entity in the world and "tank#12 (not in world)" otherwise. Errors
    // thrown while the entity is being built therefore carry the suffix.
    return fmt::format("{}#{}{}", DescriptorNameForMessages(), id_, inWorld_ ? "" : " (not in world)");
}

} // namespace Veltor
