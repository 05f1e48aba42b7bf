/*
 * Drives gathering as a loop in which a tick queues at most one child action and returns false, so
 * the next step is chosen afresh from the entity's state. Fullness is tested first, then a cell is
 * searched, then the entity moves or harvests. The start cell, last cell and move counters carry
 * the loop's memory between ticks.
 */
#include "Veltor.Mods.Common/Transport/GatherLoopAction.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Simulation/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Combat/ResourceLayer.h"
#include "Veltor.Mods.Common/Movement/Actions/HandlerApproachAction.h"
#include "Veltor.Mods.Common/Movement/Actions/WaitTicksAction.h"
#include "Veltor.Mods.Common/Movement/GroundMover.h"
#include "Veltor.Mods.Common/Movement/NearestCellMatching.h"
#include "Veltor.Mods.Common/Transport/HandlerSwitch.h"
#include "Veltor.Mods.Common/Transport/ResourceGatherer.h"

#include <algorithm>
#include <fmt/format.h>

namespace Veltor::Common {

namespace {

ResourceGatherer& RequireGatherer(SimEntity& entity) {
    ResourceGatherer* gatherer = entity.GetOrDefault<ResourceGatherer>();
    if (gatherer == nullptr)
        throw NullReferenceError(fmt::format("{} has no resource gatherer to gather with.", entity.ToString()));
    return *gatherer;
}

} // namespace

GatherLoopAction::GatherLoopAction(SimEntity& entity, std::optional<PackedCell> startCell)
    : gatherer_(&RequireGatherer(entity)), startCell_(startCell) {}

const TypeInfo& GatherLoopAction::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<GatherLoopAction>("GatherLoopAction").Base<EntityAction>();
    return info;
}

// A list that is too short, or empty, falls back per entry. Tick reads entry 1 as the ticks
// between harvests and entry 2 as the units per harvest.
int32_t GatherLoopAction::Setting(std::size_t index, int32_t fallback) const {
    const std::vector<int32_t>& settings = gatherer_->Config().GatherSettings;
    return index < settings.size() ? settings[index] : fallback;
}

std::optional<PackedCell> GatherLoopAction::FindCell(const SimEntity& entity) {
    auto fits = [&](PackedCell cell) { return gatherer_->CanGatherCell(cell) && gatherer_->CanStartAt(entity, cell); };
    if (startCell_) {
        const PackedCell start = *startCell_;
        // The start cell is tried once. If it does not fit, it still becomes the centre of the
        // search below.
        startCell_.reset();
        if (fits(start)) return start;
        lastCell_ = start;
    }
    const PackedCell around = lastCell_.value_or(entity.Location());
    return NearestCellMatching(*entity.World().Map(), around, fits, 1,
                               std::max(gatherer_->Config().LocalSearchRadius, 1));
}

// Does nothing without a handler switch, so Tick tests for one before calling; otherwise it would
// go on returning false with no child queued.
void GatherLoopAction::GoUnload(SimEntity& entity) {
    if (entity.GetOrDefault<HandlerSwitch>() == nullptr) return;
    ++unloads_;
    QueueChild(std::make_shared<HandlerApproachAction>(entity, nullptr, nullptr, false, false,
                                                       gatherer_->Config().LineColour));
}

bool GatherLoopAction::Tick(SimEntity& entity) {
    if (IsCanceling()) return true;
    GroundMover* mover = GroundMover::Of(entity);
    if (mover == nullptr || gatherer_->IsDisabled()) return true;
    const bool canUnload = entity.GetOrDefault<HandlerSwitch>() != nullptr;
    // Comes before FindCell so that a start cell given to a full gatherer is not used up before
    // the unloading trip.
    if (gatherer_->IsFull()) {
        if (!canUnload) return true;
        GoUnload(entity);
        return false;
    }
    const std::optional<PackedCell> cell = FindCell(entity);
    if (!cell) {
        // A partial load is delivered before giving up; the search then runs again, and an empty
        // gatherer that finds nothing ends the loop.
        if (gatherer_->IsEmpty() || !canUnload) return true;
        GoUnload(entity);
        return false;
    }
    if (entity.Location() != *cell) {
        // Still being away from the same cell means the last move failed. The first tick queues a
        // move with the count at 0, the second makes it 1 and tries again, the third makes it 2
        // and ends. A different cell restarts the count.
        if (movingTo_ == *cell && ++failedMoves_ >= 2) return true;
        if (movingTo_ != *cell) failedMoves_ = 0;
        movingTo_ = *cell;
        std::shared_ptr<EntityAction> move = mover->MoveTo(*cell, 0, nullptr, false, gatherer_->Config().LineColour);
        if (move == nullptr) return true;
        QueueChild(std::move(move));
        return false;
    }
    movingTo_.reset();
    failedMoves_ = 0;
    lastCell_ = *cell;
    ResourceLayer* layer = entity.World().WorldEntity()->GetOrDefault<ResourceLayer>();
    const std::string type = layer->ContentsAt(*cell).Type;
    // Only what the storages have room for leaves the cell.
    int64_t room = 0;
    // Each storage counts for at least 0, so an overfull one does not eat into the others' room.
    // With capacities 20 and 10 holding 18 and 12, room is 2, and a setting of 5 units is cut to
    // 2. The 64-bit sum avoids overflow.
    for (const ResourceStorage* storage : gatherer_->Storages())
        room += std::max<int64_t>(int64_t{storage->Capacity()} - storage->Contents(), 0);
    const int32_t wanted = static_cast<int32_t>(std::min<int64_t>(std::max(Setting(2, 1), 1), room));
    const int32_t taken = wanted > 0 ? layer->RemoveResource(type, *cell, wanted) : 0;
    // Stores what the layer reports as removed, which may differ from the amount asked for.
    if (taken > 0) gatherer_->FillStorages(entity, {{type, taken}});
    QueueChild(std::make_shared<WaitTicksAction>(std::max(Setting(1, 1), 1), true));
    return false;
}

} // namespace Veltor::Common
