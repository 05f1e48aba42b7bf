/*
 * Turns script calls into actions for an entity that moves on the ground. The constructor borrows
 * the entity's GroundMover and throws without one, so the later methods use mover_ freely. Most
 * orders are appended to the chain; ReplaceWithMoverCommandAction takes the chain's place instead,
 * and SlideIntoCell changes the entity's cell during the call itself before it queues the visible
 * part. IsMoverReady reads the mover and orders nothing.
 */
#include "Veltor.Mods.Common/Scripting/Properties/Movement/GroundMoverGroup.h"

#include "Veltor.Game/Support/Types/DocumentationMarkers.h"
#include "Veltor.Game/Scripting/ScriptContext.h"
#include "Veltor.Game/Primitives/WorldLength.h"
#include "Veltor.Game/Scripting/ScriptBindingMarkers.h"
#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Movement/Actions/WaitTicksAction.h"
#include "Veltor.Mods.Common/Movement/Ground/GroundMoveAction.h"
#include "Veltor.Mods.Common/Movement/Ground/GroundMover.h"
#include "Veltor.Mods.Common/Movement/Ground/GroundMoverConfig.h"
#include "Veltor.Mods.Common/Movement/Ground/MoveAsideAction.h"
#include "Veltor.Mods.Common/Scripting/Properties/ScriptTarget.h"
#include "Veltor.Mods.Common/Transport/Cargo/ChainedAction.h"

namespace Veltor::Common {
namespace {

// A placement by script: no particular place within the cell.
constexpr uint8_t AnySlot = 254;

} // namespace

GroundMoverGroup::GroundMoverGroup(ScriptContext& context, SimEntity& self)
    : EntityScriptProperties(context, self), mover_(GroundMover::Of(self)) {
    if (mover_ == nullptr) throw NullReferenceError(self.ToString() + " has no ground mover.");
}

std::unique_ptr<GroundMoverGroup> GroundMoverGroup::Make(ScriptContext& context, SimEntity& self) {
    return std::make_unique<GroundMoverGroup>(context, self);
}

void GroundMoverGroup::MoveToCell(PackedCell cell, int32_t nearness) {
    // Lengths count 1024 units to a cell, so a nearness of 2 becomes 2048, and the default of 0
    // asks for the cell itself. The largest nearness whose shifted value fits 32 bits is 2097151.
    Self().QueueAction(true, std::make_shared<GroundMoveAction>(Self(), cell, WorldLength(nearness << 10), nullptr,
                                                                false, std::nullopt));
}

void GroundMoverGroup::QueueGroundWait(int32_t ticks) {
    // The false makes the wait hold against cancels, unlike the wait of
    // EntityActionQueueGroup::QueueWait. A long count therefore blocks the actions behind it for
    // its whole length.
    Self().QueueAction(true, std::make_shared<WaitTicksAction>(ticks, false));
}

void GroundMoverGroup::SlideIntoCell(PackedCell cell) {
    SimEntity& self = Self();
    // Read before the cell changes, so that the place where the entity is drawn is known whatever
    // SetLocation does to it.
    const Int3Position drawnAt = self.CenterPosition();
    // From here on the entity stands in the new cell for the simulation, though it is still to be
    // drawn at the old place.
    mover_->SetLocation(cell, AnySlot);
    // Puts the drawn position back to where it was. Without this there might be no distance left
    // to slide and the entity would seem to jump.
    mover_->SetCenterPosition(drawnAt);
    // Made last, because the return starts from the cell and the position set above.
    self.QueueAction(true, mover_->ReturnToCell(self));
}

void GroundMoverGroup::ReplaceWithMoverCommandAction() {
    // The false replaces the chain, where the other orders of this group pass true to join its
    // end.
    Self().QueueAction(false, std::make_shared<MoveAsideAction>(Self().shared_from_this()));
}

void GroundMoverGroup::QueueChainedApproach(SimEntity* target) {
    // A nil target throws here, before the boarding action exists, so the orders already given
    // stay in place.
    SimEntity& transport = RequireScriptTarget(target);
    Self().QueueAction(true, std::make_shared<ChainedAction>(
                                 Self(), CommandTarget::Entity(transport.shared_from_this()), 0, ArgbColor()));
}

// Tells the state at the moment of the call; an order queued now may start after it has changed.
bool GroundMoverGroup::IsMoverReady() const { return !mover_->Disabled() && !mover_->Paused(); }

const TypeInfo& GroundMoverGroup::StaticType() {
    using T = GroundMoverGroup;
    static const TypeInfo& info =
        TypeInfo::Describe<T>("GroundMoverGroup")
            .Base<EntityScriptProperties>()
            .Marker(FieldDocumentationText{"MoveToCell", "Moves to within nearness cells of the cell."})
            .Marker(FieldDocumentationText{"QueueGroundWait", "Queues a wait of the ticks that a cancel does not end."})
            .Marker(FieldDocumentationText{"SlideIntoCell", "Takes the cell at once and slides there."})
            .Marker(FieldDocumentationText{"ReplaceWithMoverCommandAction", "Cancels what it does and moves aside."})
            .Marker(FieldDocumentationText{"QueueChainedApproach", "Goes to the transport and boards it."})
            .Marker(FieldDocumentationText{"IsMoverReady", "Whether it can move now."})
            .PublicConstructor(&T::Make)
            .Marker(RequiresComponent<GroundMoverConfig>())
            .Method("MoveToCell", &T::MoveToCell, {Param("cell"), Param("nearness", 0)})
            .Method("QueueGroundWait", &T::QueueGroundWait, {Param("ticks")})
            .Method("SlideIntoCell", &T::SlideIntoCell, {Param("cell")})
            .Method("ReplaceWithMoverCommandAction", &T::ReplaceWithMoverCommandAction)
            .Method("QueueChainedApproach", &T::QueueChainedApproach, {Param("target")})
            .Property("IsMoverReady", &T::IsMoverReady);
    return info;
}

} // namespace Veltor::Common
