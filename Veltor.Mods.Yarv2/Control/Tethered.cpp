/*
 * Holds an entity in the air for a puller and drops it afterwards. Attach takes a grant from the
 * matching flag granter, and its token is the state the rest relies on: -1 means untethered. The
 * puller's beam calls Follow to move the entity, while Tick watches for a puller that vanished
 * without letting go.
 */
#include "Veltor.Mods.Yarv2/Control/Tethered.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/Flags/ExternalFlagGranter.h"
#include "Veltor.Mods.Common/Helpers/EntityKill.h"
#include "Veltor.Mods.Common/Interfaces/MatchActivity.h"
#include "Veltor.Mods.Common/Movement/Ground/GroundMover.h"
#include "Veltor.Mods.Common/Transport/Cargo/PassengerCellPlacement.h"

namespace Veltor::Yarv2 {

namespace {

bool Present(const SimEntity& e) { return !e.Destroyed() && !e.Disposed() && !e.IsDead() && e.InWorld(); }

} // namespace

void Tethered::Created(SimEntity& entity) {
    granter_ = nullptr;
    // The first granter whose flag matches is used; without one granter_ stays null and Attach
    // refuses.
    for (Common::ExternalFlagGranter& granter : entity.All<Common::ExternalFlagGranter>())
        if (granter.Config().FlagName == config_->TetherFlag) {
            granter_ = &granter;
            break;
        }
}

void Tethered::Attach(SimEntity& self, SimEntity& puller) {
    if (granter_ == nullptr || !Present(puller)) return;
    if (Puller().get() == &puller && token_ != -1) return;
    // Any earlier grant goes back before its token is overwritten, without a drop because the
    // entity stays in the air.
    Release(self, false);
    puller_ = puller.shared_from_this();
    // Kept beside the weak reference so that Revoke can be given the same source after the puller
    // is gone; it is not dereferenced here.
    grantSource_ = &puller;
    token_ = granter_->Grant(self, grantSource_, 0, 0);
    self.CancelCurrentAction();
    if (token_ != -1) Common::MatchActivity::Note(puller, Common::MatchActivity::Tether);
}

void Tethered::Follow(SimEntity& self, SimEntity& puller) {
    if (token_ == -1 || puller.IsDead() || puller.Destroyed()) return;
    Int3Position p = self.CenterPosition();
    const Int3Position q = puller.CenterPosition() + Int3Offset(0, 0, config_->HoverHeight);
    Int3Offset d(q.X - p.X, q.Y - p.Y, 0);
    const int32_t length = d.Length();
    // Distance is horizontal. With PullSpeed 100 and an offset of (300, 400) the length is 500,
    // and the step becomes (60, 80). A distance above PullSlack but within PullSpeed is covered in
    // one step, and one within PullSlack causes no sideways move. The 64-bit product keeps large
    // offsets from overflowing.
    if (length > config_->PullSlack) {
        if (length > config_->PullSpeed)
            d = Int3Offset(static_cast<int32_t>(int64_t{d.X} * config_->PullSpeed / length),
                           static_cast<int32_t>(int64_t{d.Y} * config_->PullSpeed / length), 0);
        p = p + d;
    }
    // Height is not eased: the entity takes the hover height at once, even when it does not move
    // sideways.
    p = Int3Position(p.X, p.Y, q.Z);
    std::optional<Common::PassengerCellPlacement> placement = Common::PassengerCellPlacement::Of(self);
    if (!placement) return;
    const PackedCell cell = self.World().Map()->CellOfPosition(p);
    if (cell != self.Location()) {
        const Common::GroundMover* ground = self.GetOrDefault<Common::GroundMover>();
        placement->PlaceInCell(cell, ground != nullptr ? ground->ToSlot() : uint8_t{0});
        // The world's indexes are refreshed only on a change of cell.
        if (self.InWorld()) self.World().UpdateIndexes(self, dynamic_cast<Object*>(self.Position()));
    }
    // Set last, so the exact point stands whatever placing it in the cell did.
    placement->SetCenterPosition(p);
}

void Tethered::Release(SimEntity& self, bool drop) {
    if (token_ != -1) {
        if (granter_ != nullptr) granter_->Revoke(self, grantSource_, token_);
        // Cleared before Drop, which may kill the entity: a nested Release from its removal then
        // finds nothing to revoke.
        token_ = -1;
    }
    puller_.reset();
    grantSource_ = nullptr;
    if (drop && Present(self)) Drop(self);
}

void Tethered::Drop(SimEntity& self) {
    std::optional<Common::PassengerCellPlacement> placement = Common::PassengerCellPlacement::Of(self);
    if (!placement) return;
    const PackedCell cell = self.World().Map()->CellOfPosition(self.CenterPosition());
    // The entity is put into the cell first and then tested there, passing itself as the one to
    // ignore. If either test fails it dies, named as its own killer.
    placement->PlaceInCell(cell, Common::PassengerCellPlacement::AnySubCell);
    // The terrain alone, then every other entity in the way.
    if (!placement->CanEnterCell(cell, Common::PassengerCellPlacement::AnySubCell, &self, 0) ||
        !placement->CanEnterCell(cell, Common::PassengerCellPlacement::AnySubCell, &self, 3))
        Common::KillEntity(self, &self, config_->DropDamageTypes);
}

void Tethered::Tick(SimEntity& entity) {
    if (token_ == -1) return;
    const std::shared_ptr<SimEntity> puller = Puller();
    // Dropping here covers a puller that died, was disposed or left the world.
    if (puller == nullptr || !Present(*puller)) Release(entity, true);
}

const TypeInfo& Tethered::StaticType() {
    using C = Tethered;
    // The private token is registered as synced, so the tether state takes part in the sync check.
    static const TypeInfo& info = TypeInfo::Describe<C>("Tethered")
                                      .Interface<CreatedListener>()
                                      .Interface<TickingComponent>()
                                      .Interface<RemovedFromWorldListener>()
                                      .Interface<EntityDisposingListener>()
                                      .Interface<SyncedComponent>()
                                      .NonPublicField("token", &C::token_)
                                      .Synced();
    return info;
}

} // namespace Veltor::Yarv2
