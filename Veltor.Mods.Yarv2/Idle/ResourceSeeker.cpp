/*
 * Sends an idle gatherer to a cell it can gather at. When its countdown expires, Tick asks
 * FindCell, which lists the wanted resource cells, paths to the nearest and then looks for
 * gatherable cells around it, widening to all listed cells if that circle offers none. The result
 * is either the entity's own cell, where gathering starts at once, or another one, for which a
 * move and a follow-up check are queued. Created must run first, as it fills the mover, gatherer
 * and field pointers the search depends on; any of them may be null, and then nothing is found.
 */
#include "Veltor.Mods.Yarv2/Idle/ResourceSeeker.h"

#include "Veltor.Game/Map/AnnulusCells.h"
#include "Veltor.Game/Map/CellRegion.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/Economy/ResourceField.h"
#include "Veltor.Mods.Common/Movement/Actions/CallbackAction.h"
#include "Veltor.Mods.Common/Movement/Ground/GroundMover.h"
#include "Veltor.Mods.Common/Movement/PathFinding/PathFinderService.h"
#include "Veltor.Mods.Common/Transport/Gathering/GatherLoopAction.h"
#include "Veltor.Mods.Common/Transport/Gathering/ResourceGatherer.h"
#include "Veltor.Mods.Yarv2/Idle/AnyResourceWithin.h"
#include "Veltor.Mods.Yarv2/Idle/ResourceSeekerConfig.h"

#include <algorithm>

namespace Veltor::Yarv2 {

namespace {

// Squared so that no root is needed, and widened to 64 bits before subtracting; cells 3 and 4
// apart on the axes give 25.
int64_t SeekerCellDistanceSquared(PackedCell a, PackedCell b) {
    const int64_t dx = int64_t{a.X()} - b.X();
    const int64_t dy = int64_t{a.Y()} - b.Y();
    return dx * dx + dy * dy;
}

} // namespace

// An ID of 27 with an interval of 125 gives a spread of 10 and a first countdown of 1 + 7 = 8. The
// lower bound of 1 also keeps the modulus from being zero.
int32_t ResourceSeeker::FirstCountdown(uint32_t entityId, int32_t interval) noexcept {
    int32_t spread = std::min(interval, 10);
    if (spread < 2) spread = 1;
    return 1 + static_cast<int32_t>(entityId % static_cast<uint32_t>(spread));
}

bool ResourceSeeker::CanGatherNow(const Common::ResourceGatherer* gatherer) {
    return gatherer != nullptr && !gatherer->IsDisabled() && gatherer->Mover() != nullptr && !gatherer->IsFull();
}

void ResourceSeeker::Created(SimEntity& entity) {
    mover_ = Common::GroundMover::Of(entity);
    gatherer_ = entity.GetOrDefault<Common::ResourceGatherer>();
    SimEntity* world = entity.World().WorldEntity();
    field_ = world != nullptr ? world->GetOrDefault<Common::ResourceField>() : nullptr;
    countdown_ = FirstCountdown(entity.ID(), config_->Interval);
}

// For a cell other than its own the gatherer's present state is not asked here; Tick's callback
// asks it on arrival.
bool ResourceSeeker::IsGatherable(SimEntity& self, PackedCell cell) const {
    if (mover_ == nullptr || gatherer_ == nullptr) return false;
    if (!mover_->CanEnterCell(cell, &self, 2) || !gatherer_->CanGatherCell(cell)) return false;
    return cell != self.Location() || CanGatherNow(gatherer_);
}

// The cache is shared by the calls of one search, so a cell covered by several circles is tested
// once. Cells outside the radius are skipped before they enter it.
ResourceSeeker::CellSet ResourceSeeker::CollectGatherable(SimEntity& self, const std::vector<PackedCell>& origins,
                                                          GatherableCache& cache, bool useRadius, int64_t r2) const {
    CellSet result;
    const GridMap* map = self.World().Map();
    if (map == nullptr) return result;
    const PackedCell own = self.Location();
    const int32_t scan = CircleRadiusOnMap(self.World(), config_->ScanRadius);
    for (PackedCell origin : origins)
        for (PackedCell cell : map->CellsInRange(origin, scan, false)) {
            if (useRadius && SeekerCellDistanceSquared(cell, own) > r2) continue;
            auto [known, added] = cache.try_emplace(cell, false);
            if (added) known->second = IsGatherable(self, cell);
            if (known->second) result.insert(cell);
        }
    return result;
}

std::vector<PackedCell> ResourceSeeker::PathToNearest(SimEntity& self, const CellSet& goals, int32_t checkLevel) const {
    if (mover_ == nullptr || goals.empty()) return {};
    return mover_->PathFinder().FindPathToGoal(
        mover_->Rules(), &mover_->Identity(), {self.Location()}, [&](PackedCell cell) { return goals.contains(cell); },
        checkLevel, {}, &self, true);
}

// Returns the own cell only if gathering can start there or nothing better was found; otherwise a
// cell to move to.
std::optional<PackedCell> ResourceSeeker::FindCell(SimEntity& self) {
    const GridMap* map = self.World().Map();
    if (map == nullptr || field_ == nullptr || mover_ == nullptr || gatherer_ == nullptr) return std::nullopt;
    const PackedCell own = self.Location();
    const bool useRadius = config_->SearchRadius > 0;
    // Widened before multiplying: a radius of 50000 squares to 2500000000, too much for 32 bits.
    const int64_t r2 = int64_t{config_->SearchRadius} * config_->SearchRadius;
    std::vector<PackedCell> all;
    CellSet allSet;
    for (PackedCell cell : map->AllCells()) {
        if (useRadius && SeekerCellDistanceSquared(cell, own) > r2) continue;
        if (!IsResourceTypeOf(config_->ResourceTypes, field_->GetResource(cell).KindName)) continue;
        all.push_back(cell);
        allSet.insert(cell);
    }
    if (all.empty()) return std::nullopt;
    GatherableCache cache;
    std::optional<PackedCell> fallback;
    // This path leads to the resource itself, under a different check level than the later
    // searches, which must end on a cell the entity can stand on.
    const std::vector<PackedCell> path = PathToNearest(self, allSet, 1);
    std::optional<CellSet> near;
    if (!path.empty()) {
        const PackedCell goal = path.front();
        near = CollectGatherable(self, {goal}, cache, useRadius, r2);
        // Staying put needs the resource close by: less than 10 squared means 3 cells straight (9)
        // pass, while 3 and 1 (10) do not. Otherwise the own cell is kept only as a fallback and
        // taken out of the set, since a path search would end on it at once.
        if (near->contains(own)) {
            if (CanGatherNow(gatherer_) && SeekerCellDistanceSquared(own, goal) < 10) return own;
            fallback = own;
            near->erase(own);
        }
        // The path runs goal first, so this picks the gatherable cell on it that lies closest to
        // the resource, not to the entity.
        for (PackedCell cell : path)
            if (near->contains(cell)) return cell;
    }
    // Gatherable cells exist near the goal but none on the path, so a second search leads to the
    // nearest of them; if it fails, the wider scan below is not tried.
    if (near.has_value() && !near->empty()) {
        const std::vector<PackedCell> toNear = PathToNearest(self, *near, 2);
        if (!toNear.empty()) return toNear.front();
        return fallback;
    }
    // Reached when no path led to a resource or its circle held no other gatherable cell. It scans
    // around every listed cell, which makes it the costliest step.
    CellSet around = CollectGatherable(self, all, cache, useRadius, r2);
    around.erase(own);
    if (around.empty()) return fallback;
    const std::vector<PackedCell> toAround = PathToNearest(self, around, 2);
    if (!toAround.empty()) return toAround.front();
    return fallback;
}

void ResourceSeeker::StartGathering(SimEntity& self, PackedCell cell, bool queued) const {
    self.QueueAction(queued, std::make_shared<Common::GatherLoopAction>(self, cell));
}

void ResourceSeeker::Tick(SimEntity& self) {
    if (self.IsDead() || !self.InWorld() || !self.IsIdle()) return;
    countdown_ -= 1;
    if (countdown_ >= 1) return;
    // Reset before the search, so a search that finds nothing also waits a full interval.
    countdown_ = config_->Interval;
    const std::optional<PackedCell> cell = FindCell(self);
    if (!cell.has_value()) return;
    if (*cell == self.Location()) {
        if (CanGatherNow(gatherer_)) StartGathering(self, *cell, false);
        return;
    }
    // FindCell gives no cell without a mover, so mover_ is set here. The callback is queued behind
    // the move and therefore runs once the move has ended, whether or not it got there.
    const PackedCell target = *cell;
    self.QueueAction(false, mover_->MoveTo(target, 0, nullptr, false, std::nullopt));
    self.QueueAction(
        true, std::make_shared<Common::CallbackAction>([this, target](SimEntity& entity) {
            // The move takes time, so everything is checked again: the entity may have stopped
            // elsewhere, the gatherer may be full or disabled, or the resources may be gone.
            if (entity.Location() != target || !CanGatherNow(gatherer_)) return;
            if (!AnyResourceWithin(entity.World(), field_, target, config_->ResourceTypes, config_->ScanRadius)) return;
            StartGathering(entity, target, true);
        }));
}

const TypeInfo& ResourceSeeker::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<ResourceSeeker>("ResourceSeeker")
                                      .Interface<CreatedListener>()
                                      .Interface<TickingComponent>()
                                      .Interface<SyncedComponent>()
                                      .Property("Countdown", &ResourceSeeker::Countdown)
                                      .Synced();
    return info;
}

} // namespace Veltor::Yarv2
