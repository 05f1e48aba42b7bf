/*
 * Carries an entity from construction through ticking to destruction. Components are installed
 * first, Initialize then fixes them and may put the entity into the world, and from there Tick
 * drives a chain of actions and tells the idle listeners about it. Destruction has two steps:
 * Destroy marks the entity and queues a frame-end task, and FinishDestroy takes it out of the
 * world and the registry. Position, health and idle listeners are cached as plain pointers at
 * installation, so the frequent queries need no registry lookup.
 */
#include "Veltor.Game/Simulation/SimEntity.h"

#include "Veltor.Game/Simulation/EntityAction.h"
#include "Veltor.Game/Simulation/EntityListeners.h"
#include "Veltor.Game/Simulation/HealthSource.h"
#include "Veltor.Game/Simulation/PositionSource.h"
#include "Veltor.Game/Simulation/RunEntityAction.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/TypeInfo.h"

#include <fmt/format.h>

namespace Veltor {

SimEntity::SimEntity(SimulationWorld& world, std::string descriptorName, WorldKey)
    : descriptorName_(std::move(descriptorName)), world_(&world), registry_(&world.Components()),
      id_(world.NextEntityId()) {}

SimEntity::~SimEntity() = default;

std::string_view SimEntity::DescriptorNameForMessages() const noexcept {
    return descriptorName_.empty() ? std::string_view("(no descriptor)") : std::string_view(descriptorName_);
}

// The entity must already be owned by a shared_ptr, since shared_from_this is used to file the
// component. With several position or health sources, the one installed last is the one cached.
Object& SimEntity::InstallComponent(std::unique_ptr<Object> component) {
    if (component == nullptr) throw NullReferenceError("A component factory returned no component.");
    if (initialized_)
        throw InvalidOperationError(
            fmt::format("The entity {} is initialised; its components are fixed.", ToString()));
    Object& c = *component;
    components_.push_back(std::move(component));
    registry_->Add(shared_from_this(), c);
    if (auto* p = TypeCast<PositionSource>(&c)) positionSource_ = p;
    if (auto* h = TypeCast<HealthSource>(&c)) healthSource_ = h;
    if (auto* l = TypeCast<BecameIdleListener>(&c)) becameIdleListeners_.push_back(l);
    if (auto* l = TypeCast<IdleTickListener>(&c)) idleTickListeners_.push_back(l);
    return c;
}

PackedCell SimEntity::Location() const {
    if (positionSource_ == nullptr)
        throw NullReferenceError(fmt::format("The entity {} has no position.", ToString()));
    return positionSource_->Location();
}

Int3Position SimEntity::CenterPosition() const {
    if (positionSource_ == nullptr)
        throw NullReferenceError(fmt::format("The entity {} has no position.", ToString()));
    return positionSource_->CenterPosition();
}

bool SimEntity::IsDead() const {
    // Destroyed comes first: it counts as dead even for an entity without a health source, which
    // otherwise is not dead.
    if (destroyed_) return true;
    return healthSource_ != nullptr && healthSource_->IsDead();
}

int32_t SimEntity::DamageState() const {
    if (destroyed_) return 32;
    return healthSource_ == nullptr ? 1 : healthSource_->DamageState();
}

std::vector<Int3Position> SimEntity::GetTargetPositions() const { return {CenterPosition()}; }

std::shared_ptr<EntityAction> SimEntity::CurrentAction() const { return EntityAction::FirstUnfinished(actionHead_); }

bool SimEntity::IsIdle() const { return EntityAction::FirstUnfinished(actionHead_) == nullptr; }

void SimEntity::Initialize(bool addToWorld) {
    if (initialized_) throw InvalidOperationError(fmt::format("The entity {} is already initialised.", ToString()));
    // Set before the listeners run, because AppendAction refuses actions on an uninitialised
    // entity and a Created listener may queue one.
    initialized_ = true;
    for (CreatedListener& l : All<CreatedListener>()) l.Created(*this);
    if (addToWorld) world_->AddEntity(*this);
}

void SimEntity::RunChain() {
    // Holding the old head keeps its address from being reused, so the pointer comparison below
    // can be relied on.
    std::shared_ptr<EntityAction> headBefore = actionHead_;
    std::shared_ptr<EntityAction> result = RunEntityAction(*this, CurrentAction());
    // A hook that appended to a chain of finished actions has replaced the
    // head with its new action; a finished run must not drop that action.
    if (result == nullptr && actionHead_ != headBefore) return;
    actionHead_ = std::move(result);
}

void SimEntity::Tick() {
    // Taken before the chain runs. An entity that finishes its work in this tick gets BecameIdle,
    // and IdleTick starts with the next tick that begins idle.
    bool wasIdle = IsIdle();
    RunChain();
    if (!wasIdle) {
        if (IsIdle()) {
            for (BecameIdleListener* l : becameIdleListeners_) l->BecameIdle(*this);
            // An action a listener queued starts in this frame.
            RunChain();
        }
        return;
    }
    for (IdleTickListener* l : idleTickListeners_) l->IdleTick(*this);
}

// Without queued, the current action is told to cancel first. If it still counts as unfinished
// after that, the new action waits behind it instead of replacing it.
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
        actionHead_ = std::move(action); // finished actions are dropped
    else
        current->Queue(std::move(action));
}

void SimEntity::CancelCurrentAction() {
    if (std::shared_ptr<EntityAction> current = CurrentAction()) current->Cancel(*this, false);
}

void SimEntity::Destroy() {
    // The running action hears of the destruction now, while the components are still filed; the
    // rest waits for the end of the frame.
    if (std::shared_ptr<EntityAction> current = CurrentAction()) current->NotifyEntityDestroyed(*this);
    disposed_ = true;
    world_->AddFrameEndTask([self = shared_from_this()](SimulationWorld&) { self->FinishDestroy(); });
}

void SimEntity::FinishDestroy() {
    // Two Destroy calls in one frame queue two tasks; the second one ends here.
    if (destroyed_) return;
    std::shared_ptr<SimEntity> keepAlive = shared_from_this(); // the world may hold the last reference
    if (inWorld_) world_->RemoveEntity(*this);
    // The listeners are looked up through the registry, so they have to run before the entity's
    // entries are removed.
    for (EntityDisposingListener& l : All<EntityDisposingListener>()) l.Disposing(*this);
    registry_->RemoveEntity(*this);
    destroyed_ = true;
}

void SimEntity::ChangeOwner(ParticipantObject* newOwner) {
    if (destroyed_) return;
    std::shared_ptr<SimEntity> keepAlive = shared_from_this();
    ParticipantObject* oldOwner = owner_;
    bool wasInWorld = inWorld_;
    // Leaving and re-entering the world around the change lets the removal listeners see the old
    // owner and the addition listeners the new one. It also changes the world's entity table,
    // which a running entity walk has to notice.
    if (wasInWorld) world_->RemoveEntity(*this);
    owner_ = newOwner;
    generation_ += 1;
    for (OwnerChangedListener& l : All<OwnerChangedListener>()) l.OwnerChanged(*this, oldOwner, newOwner);
    if (wasInWorld) world_->AddEntity(*this);
}

void SimEntity::ChangeOwnerDeferred(ParticipantObject* newOwner) {
    // The task keeps the entity alive but holds the owner as a plain pointer, so the owner must
    // live until the frame ends.
    world_->AddFrameEndTask([self = shared_from_this(), newOwner](SimulationWorld&) { self->ChangeOwner(newOwner); });
}

std::string SimEntity::ToString() const {
    // An entity of descriptor "tank" with ID 12 reads "tank#12", or "tank#12 (not in world)" while
    // it is outside.
    return fmt::format("{}#{}{}", DescriptorNameForMessages(), id_, inWorld_ ? "" : " (not in world)");
}

} // namespace Veltor
