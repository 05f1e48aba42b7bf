/*
 * Keeps one shared record of who holds the pad: Claim writes it and hands out a handle to that
 * same record, while IsHeld and IsFreeFor read it. Removal, death, disposal and a change of owner
 * go through Release, which queues a departure for a holder standing on the pad and then ends in
 * DropHolder. Tick goes straight to DropHolder, so a holder that is no longer a valid target gets
 * no departure actions from here.
 */
#include "Veltor.Mods.Common/Movement/Air/LandingReservation.h"

#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Mods.Common/Movement/Air/Actions/ClimbToCruiseAction.h"
#include "Veltor.Mods.Common/Movement/Actions/ScanAndAttackAction.h"
#include "Veltor.Mods.Common/Movement/Air/GatheringPathSource.h"
#include "Veltor.Mods.Common/Movement/Air/AirMover.h"

namespace Veltor::Common {

const TypeInfo& LandingReservation::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<LandingReservation>("LandingReservation")
                                      .Interface<CreatedListener>()
                                      .Interface<TickingComponent>()
                                      .Interface<RemovedFromWorldListener>()
                                      .Interface<KilledListener>()
                                      .Interface<OwnerChangedListener>()
                                      .Interface<EntityDisposingListener>();
    return info;
}

const TypeInfo& LandingReservationConfig::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<LandingReservationConfig>("LandingReservationConfig").Base<ComponentConfig>().Creatable();
    return info;
}

LandingReservationHandle LandingReservation::Claim(SimEntity& pad, SimEntity& holder, AirMover& mover) {
    // The old holder must be released before the record is overwritten, because Release finds the
    // mover to notify through that record.
    if (hold_->HolderMover != nullptr && hold_->HolderMover->MayYieldReservation()) Release(pad);
    hold_->Holder = &holder;
    hold_->HolderMover = &mover;
    return LandingReservationHandle(hold_, &pad, &holder);
}

bool LandingReservation::IsHeld(const SimEntity& pad) {
    const LandingReservation* self = pad.GetOrDefault<LandingReservation>();
    return self != nullptr && self->hold_->HolderMover != nullptr && !self->hold_->HolderMover->MayYieldReservation();
}

// While A holds the pad and may not yield, A gets true and B gets false; once A may yield, both
// get true. An entity without this component also counts as free.
bool LandingReservation::IsFreeFor(const SimEntity& pad, const SimEntity& asker) {
    const LandingReservation* self = pad.GetOrDefault<LandingReservation>();
    if (self == nullptr || self->hold_->HolderMover == nullptr || self->hold_->HolderMover->MayYieldReservation())
        return true;
    return self->hold_->Holder == &asker;
}

void LandingReservation::Release(SimEntity& pad) {
    AirMover* mover = hold_->HolderMover;
    if (mover == nullptr) return;
    // A holder standing on the pad is sent on its way before it is let go.
    if (mover->EntityBelow() == &pad && hold_->Holder != nullptr) {
        SimEntity& holder = *hold_->Holder;
        // A pad without a gathering point yields an empty path, which leads to the climb below. A
        // path of three cells queues three actions in path order instead.
        const std::vector<PackedCell> path =
            gatheringPoint_ == nullptr ? std::vector<PackedCell>{} : gatheringPoint_->GatheringPath();
        for (PackedCell cell : path)
            holder.QueueAction(true, std::make_shared<ScanAndAttackAction>(holder, [cell](SimEntity& e) {
                                   // The cell is captured by value because the action keeps this
                                   // function beyond the loop that queued it.
                                   return AirMover::Require(e).MoveWithinRangeOfCell(e, cell, 1, GatheringLineColour);
                               }));
        if (path.empty()) holder.QueueAction(true, std::make_shared<ClimbToCruiseAction>(holder));
    }
    DropHolder(pad);
}

void LandingReservation::Created(SimEntity& pad) { gatheringPoint_ = pad.GetOrDefault<GatheringPathSource>(); }

// Resets the shared record in place rather than replacing it, so handles already given out see
// that the holder is gone.
void LandingReservation::DropHolder(SimEntity& pad) {
    AirMover* mover = hold_->HolderMover;
    if (mover == nullptr) return;
    // The mover may have moved on to another pad; that reservation stays.
    if (mover->ReservedHost() == &pad) mover->ReleaseReservation();
    *hold_ = PadHold{};
}

void LandingReservation::Tick(SimEntity& pad) {
    SimEntity* holder = hold_->Holder;
    if (holder == nullptr) return;
    if (CommandTarget::Entity(holder->shared_from_this()).IsValidFor(pad.Owner())) return;
    DropHolder(pad);
}

void LandingReservation::OwnerChanged(SimEntity& pad, ParticipantObject*, ParticipantObject*) { Release(pad); }

} // namespace Veltor::Common
