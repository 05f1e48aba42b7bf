/*
 * Keeps an ordered list of the switches that hold a place, next to a separate record of the one
 * visitor being served. TryEnter and Reserve add to the list; Unreserve, Forget, OnLeave and
 * ClearServed take from it, and the host's own events empty it through ReleaseReservations. The
 * served record pairs a weak entity reference with a raw switch pointer, and each tick checks it
 * so that a dead or departed visitor does not go on blocking a place. A switch is activated for a
 * new place, or deactivated for a lost one, after the list has changed, so a call back into the
 * host meets the new state.
 */
#include "Veltor.Mods.Common/Transport/Gathering/BerthHost.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Simulation/Entities/EntityAction.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Interfaces/Movement/FacingMover.h"
#include "Veltor.Mods.Common/Movement/Ground/GroundMover.h"
#include "Veltor.Mods.Common/Movement/Ground/RepeatCountdown.h"
#include "Veltor.Mods.Common/Transport/Gathering/BerthClient.h"
#include "Veltor.Mods.Common/Transport/Gathering/HandlerSwitch.h"
#include "Veltor.Mods.Common/Transport/Gathering/HostVisitAction.h"

#include <algorithm>

namespace Veltor::Common {

std::unique_ptr<Object> BerthHostConfig::Create(EntityInitContext&) const { return std::make_unique<BerthHost>(this); }

const TypeInfo& BerthHostConfig::StaticType() {
    using C = BerthHostConfig;
    // Built on the first call and kept for later ones. The strings are the keys a settings block
    // uses, so renaming one breaks settings that name it.
    static const TypeInfo& info = TypeInfo::Describe<C>("BerthHostConfig")
                                      .Base<ConditionalComponentConfig>()
                                      .Field("HostKinds", &C::HostKinds)
                                      .Field("Capacity", &C::Capacity)
                                      .Field("BerthActionParam", &C::BerthActionParam)
                                      .Field("BerthFacing", &C::BerthFacing)
                                      .Field("BerthOffset", &C::BerthOffset)
                                      .Field("BerthActionFlag", &C::BerthActionFlag)
                                      .Field("BerthActionOffset", &C::BerthActionOffset)
                                      .Field("BerthActionParam2", &C::BerthActionParam2)
                                      .Creatable();
    return info;
}

BerthHost::BerthHost(const BerthHostConfig* config) : ConditionalComponentOf(config) {}

const TypeInfo& BerthHost::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<BerthHost>("BerthHost")
                                      .Base<ConditionalComponent>()
                                      .Interface<KilledListener>()
                                      .Interface<EntityDisposingListener>()
                                      .Interface<OwnerChangedListener>()
                                      .Interface<SaleListener>()
                                      .Interface<ReplacementListener>()
                                      .Interface<TickingComponent>();
    return info;
}

// The entity is stored before the base step, so whatever that step sets off on this host already
// finds it.
void BerthHost::OnCreated(SimEntity& entity) {
    entity_ = &entity;
    ConditionalComponent::OnCreated(entity);
}

// Answers false before the entity is created, where BerthPosition throws instead.
bool BerthHost::IsAvailable() const {
    if (closing_ || IsDisabled() || entity_ == nullptr) return false;
    return !entity_->IsDead() && entity_->InWorld() && !entity_->Disposed();
}

Int3Position BerthHost::BerthPosition() const {
    if (entity_ == nullptr) throw NullReferenceError("A berth host has no position before its entity is created.");
    // A host centred at 1024,2048,0 with a BerthOffset of 0,512,0 has its berth at 1024,2560,0.
    return entity_->CenterPosition() + Config().BerthOffset;
}

// Switches are compared by address, so this never reads the switch itself.
bool BerthHost::HasReserved(const HandlerSwitch& handlerSwitch) const {
    return std::find(reservations_.begin(), reservations_.end(), &handlerSwitch) != reservations_.end();
}

// With Capacity 3 and three places taken, an unqueued visitor passes only if its switch is one of
// the three. The switch is looked up only at that point, so a visitor without one gets the
// exception from a full host and a plain yes from one with room.
bool BerthHost::CanReserve(const SimEntity& visitor, const BerthClient&, bool queued) const {
    if (IsDisabled()) return false;
    if (queued || HasRoom()) return true;
    const HandlerSwitch* handlerSwitch = visitor.GetOrDefault<HandlerSwitch>();
    if (handlerSwitch == nullptr)
        throw NullReferenceError(fmt::format("{} has no handler switch to reserve a berth with.", visitor.ToString()));
    return HasReserved(*handlerSwitch);
}

// The existing reservation is tested before the room, so a holder gets true from a full host too.
// Asking again adds no second entry.
bool BerthHost::TryEnter(SimEntity&, HandlerSwitch& handlerSwitch) {
    if (HasReserved(handlerSwitch)) return true;
    if (!HasRoom()) return false;
    reservations_.push_back(&handlerSwitch);
    return true;
}

// Unlike TryEnter, this answers false for a switch that already holds a place, and does not
// activate it again. The entry goes in before Activate, so a TryEnter made from there finds it and
// adds nothing.
bool BerthHost::Reserve(SimEntity& hostEntity, HandlerSwitch& handlerSwitch) {
    if (!HasRoom() || HasReserved(handlerSwitch)) return false;
    reservations_.push_back(&handlerSwitch);
    handlerSwitch.Activate(hostEntity, *this);
    return true;
}

// The entry is erased first and the switch is called last. A call back into Unreserve or OnLeave
// for the same switch then finds nothing to remove, which keeps the release from running twice.
void BerthHost::Unreserve(HandlerSwitch& handlerSwitch) {
    const auto found = std::find(reservations_.begin(), reservations_.end(), &handlerSwitch);
    if (found == reservations_.end()) return;
    reservations_.erase(found);
    if (servedSwitch_ == &handlerSwitch) ClearServed();
    handlerSwitch.Deactivate();
}

// Clears the served record by hand, because ClearServed would ask the switch for its active host.
void BerthHost::Forget(const HandlerSwitch& handlerSwitch) {
    std::erase(reservations_, &handlerSwitch);
    if (servedSwitch_ != &handlerSwitch) return;
    served_.reset();
    servedSwitch_ = nullptr;
}

// The front is read afresh on each pass and no iterator is kept, since the unreserve step changes
// the list and may call out to the switch.
void BerthHost::ReleaseAll() {
    while (!reservations_.empty()) {
        const std::size_t before = reservations_.size();
        UnreserveStep(*reservations_.front());
        // An override that keeps the entry would never let the loop end.
        if (reservations_.size() >= before) reservations_.erase(reservations_.begin());
    }
}

// The served switch keeps its entry here, so its place is not handed on while the service still
// runs; ClearServed gives it up later.
void BerthHost::OnLeave(HandlerSwitch& handlerSwitch) {
    const auto found = std::find(reservations_.begin(), reservations_.end(), &handlerSwitch);
    if (found != reservations_.end() && servedSwitch_ != &handlerSwitch) reservations_.erase(found);
}

// The weak reference does not keep the visitor alive. The switch pointer gives no sign when its
// entity is gone, so Forget or CheckServed has to clear it.
void BerthHost::SetServed(SimEntity&, SimEntity& servedEntity, HandlerSwitch& handlerSwitch) {
    served_ = servedEntity.weak_from_this();
    servedSwitch_ = &handlerSwitch;
}

void BerthHost::ClearServed() {
    // Copied before the record is cleared, because the test below still needs the switch. A
    // visitor whose active host is still this one keeps its place after the service.
    HandlerSwitch* was = servedSwitch_;
    served_.reset();
    servedSwitch_ = nullptr;
    // A visitor that left while it was served gives up its place now.
    if (was != nullptr && was->ActiveHost() != this) {
        const auto found = std::find(reservations_.begin(), reservations_.end(), was);
        if (found != reservations_.end()) reservations_.erase(found);
    }
}

void BerthHost::OnHostOwnerChanged(SimEntity& hostEntity, ParticipantObject* newOwner) {
    SimEntity* served = ServedEntity();
    if (served == nullptr || served->IsDead() || !served->InWorld() || servedSwitch_ == nullptr) return;
    // A local copy, so the activation below reaches the same switch even if the change of owner
    // clears the served record. Other switches with a place are not touched.
    HandlerSwitch* handlerSwitch = servedSwitch_;
    served->ChangeOwner(newOwner);
    handlerSwitch->Activate(hostEntity, *this);
}

void BerthHost::CheckServed(SimEntity& hostEntity) {
    // The lock keeps the visitor alive until EndService returns. An expired reference alone does
    // not prove a lost visitor, as it is also expired when nobody was ever served; a switch still
    // on record tells the two apart.
    std::shared_ptr<SimEntity> served = served_.lock();
    if (served_.expired() && servedSwitch_ == nullptr) return;
    if (served != nullptr && !served->IsDead() && served->InWorld()) return;
    if (served == nullptr) {
        // The visitor is gone altogether: only its place is given up.
        HandlerSwitch* handlerSwitch = servedSwitch_;
        served_.reset();
        servedSwitch_ = nullptr;
        // The pointer serves only as a value to search for. It must not be followed, since the
        // visitor that the switch belonged to no longer exists.
        const auto found = std::find(reservations_.begin(), reservations_.end(), handlerSwitch);
        if (found != reservations_.end()) reservations_.erase(found);
        return;
    }
    EndService(hostEntity, *served, servedSwitch_);
}

// With the record cleared first, Unreserve no longer sees this switch as the served one and skips
// ClearServed. The switch is then deactivated only if it still had an entry.
void BerthHost::EndService(SimEntity&, SimEntity&, HandlerSwitch* handlerSwitch) {
    servedSwitch_ = nullptr;
    served_.reset();
    if (handlerSwitch != nullptr) Unreserve(*handlerSwitch);
}

// False does not prove that the visitor stands at the berth: it is also the answer for a visitor
// without a ground mover and for a mover that returns no move.
bool BerthHost::MoveIntoPosition(EntityAction& parent, SimEntity& hostEntity, SimEntity& visitor,
                                 RepeatCountdown& countdown) {
    GroundMover* mover = GroundMover::Of(visitor);
    const Int3Position berth = BerthPosition();
    // A ground mover is in position anywhere in the berth's cell, while any other visitor must
    // have its centre exactly on the berth. A visitor without a FacingMover passes on position
    // alone.
    const bool inPosition = mover != nullptr ? visitor.Location() == visitor.World().Map()->CellOfPosition(berth)
                                             : visitor.CenterPosition() == berth;
    const FacingMover* facing = visitor.GetOrDefault<FacingMover>();
    if (inPosition && (facing == nullptr || facing->Facing() == Config().BerthFacing)) return false;
    // Only a mover on cells can be brought to the berth.
    if (mover == nullptr) return false;
    countdown.Arm();
    std::shared_ptr<EntityAction> move = mover->MoveToTargetOffset(
        visitor, CommandTarget::Entity(hostEntity.shared_from_this()), berth - hostEntity.CenterPosition(),
        Config().BerthFacing, std::nullopt, std::nullopt);
    if (move == nullptr) return false;
    parent.QueueChild(std::move(move));
    return true;
}

void BerthHost::QueueBerthAction(EntityAction& parent, SimEntity& hostEntity, SimEntity& visitor, int32_t value) {
    parent.QueueChild(std::make_shared<HostVisitAction>(visitor, value, hostEntity, *this, Config().BerthActionParam,
                                                        Config().BerthActionFlag, false, Config().BerthActionOffset,
                                                        Config().BerthActionParam2));
}

// The mark is set before the releases, so a switch that asks IsAvailable while it is being
// released gets false. Nothing here takes the mark back.
void BerthHost::Close() {
    closing_ = true;
    ReleaseReservations();
}

void BerthHost::Killed(SimEntity&, SimEntity*) { ReleaseReservations(); }
// The closing mark stays as it was, so a host that is enabled again can take visitors.
void BerthHost::OnDisabled(SimEntity& entity) {
    ConditionalComponent::OnDisabled(entity);
    ReleaseReservations();
}
void BerthHost::Disposing(SimEntity&) { Close(); }
void BerthHost::BeingSold(SimEntity&) { closing_ = true; }
void BerthHost::Sold(SimEntity&) { ReleaseReservations(); }
void BerthHost::BeforeReplaced(SimEntity&) { ReleaseReservations(); }
void BerthHost::OwnerChanged(SimEntity& entity, ParticipantObject*, ParticipantObject* newOwner) {
    OnHostOwnerChanged(entity, newOwner);
}

} // namespace Veltor::Common
