#include "Veltor.Mods.Common/Transport/Gathering/GatherLoopAction.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Helpers/DetourCost.h"
#include "Veltor.Mods.Common/Interfaces/ResourceClaimLayer.h"
#include "Veltor.Mods.Common/Movement/Actions/WaitTicksAction.h"
#include "Veltor.Mods.Common/Movement/Ground/GroundMover.h"
#include "Veltor.Mods.Common/Movement/PathFinding/PathFinderService.h"
#include "Veltor.Mods.Common/Transport/Gathering/BerthHost.h"
#include "Veltor.Mods.Common/Transport/Gathering/GatherAtCellAction.h"
#include "Veltor.Mods.Common/Transport/Gathering/HandlerApproachAction.h"
#include "Veltor.Mods.Common/Transport/Gathering/HandlerSwitch.h"
#include "Veltor.Mods.Common/Transport/Gathering/ResourceGatherer.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <memory>
#include <vector>

namespace Veltor::Common {

int32_t GatherCellCost::operator()(PackedCell cell) const {
    const CellOffset d = cell - Centre;
    if (int64_t{d.X} * d.X + int64_t{d.Y} * d.Y > int64_t{Radius} * Radius) return std::numeric_limits<int32_t>::max();
    if (!HostPosition || Weight < 1 || !Accepts || !Accepts(cell)) return 0;
    return DetourCost(Map->CellCentre(cell), *HostPosition, EntityPosition, Weight);
}

namespace {

// How far from the centre a cell may lie and still be inside the circle:
// the rim counts, and the radius is squared, so its sign plays no part.
int64_t ReachOf(const GatherCellCost& cost) { return std::abs(int64_t{cost.Radius}); }

// The cost of the cells of the circle's square, each worked out once for a
// search: the search asks again at every step into a cell, and the answers
// do not change while it runs. Cells of other layers are asked every time.
class CachedGatherCellCost {
public:
    // Squares up to this reach are cached; beyond it every cell is asked.
    static constexpr int64_t MaximumReach = 64;

    explicit CachedGatherCellCost(GatherCellCost cost)
        : cost_(std::move(cost)), reach_(static_cast<int32_t>(std::min(ReachOf(cost_), MaximumReach))),
          side_(2 * reach_ + 1),
          costs_(ReachOf(cost_) <= MaximumReach ? static_cast<std::size_t>(side_) * static_cast<std::size_t>(side_) : 0,
                 Unknown) {}

    int32_t operator()(PackedCell cell) {
        if (costs_.empty() || cell.Layer() != 0) return cost_(cell);
        const int64_t dx = int64_t{cell.X()} - cost_.Centre.X() + reach_;
        const int64_t dy = int64_t{cell.Y()} - cost_.Centre.Y() + reach_;
        if (dx < 0 || dy < 0 || dx >= side_ || dy >= side_) return cost_(cell);
        int32_t& known = costs_[static_cast<std::size_t>(dy * side_ + dx)];
        if (known == Unknown) known = cost_(cell);
        return known;
    }

private:
    // No cost is negative (a search must see no negative step).
    static constexpr int32_t Unknown = -1;
    GatherCellCost cost_;
    int32_t reach_;
    int32_t side_;
    std::vector<int32_t> costs_;
};

} // namespace

std::optional<PackedCell> SearchGatherCell(PathFinderService& finder, TerrainMovementRules& rules,
                                           const MoverIdentity* mover, PackedCell entityCell,
                                           const GatherCellCost& cost, GoalPredicate goal) {
    const std::vector<PackedCell> sources = {cost.Centre, entityCell};
    // The cost closes every cell outside the circle, so the search is held
    // to the circle's square (where that has a size a map can have) and
    // costs each of its cells once.
    std::optional<CellRegion> square;
    const int64_t reach = ReachOf(cost);
    const int64_t left = cost.Centre.X() - reach, top = cost.Centre.Y() - reach;
    const int64_t right = cost.Centre.X() + reach + 1, bottom = cost.Centre.Y() + reach + 1;
    // Packed cells hold columns and rows from -2048 to 2047.
    if (left >= -2048 && top >= -2048 && right <= 2047 && bottom <= 2047)
        square = CellRegion(PackedCell(static_cast<int32_t>(left), static_cast<int32_t>(top)),
                            PackedCell(static_cast<int32_t>(right), static_cast<int32_t>(bottom)));
    auto cached = std::make_shared<CachedGatherCellCost>(cost);
    const CustomCostFunction customCost = [cached](PackedCell cell) { return (*cached)(cell); };
    const CellPath path =
        finder.FindPathToGoal(rules, mover, sources, std::move(goal), 2, customCost, nullptr, true, square);
    if (path.empty()) return std::nullopt;
    return path.front();
}

GatherLoopAction::GatherLoopAction(SimEntity& entity, std::optional<PackedCell> requestedCell)
    : carrier_(&ResourceGatherer::Require(entity)), mover_(GroundMover::Of(entity)), claims_(carrier_->Claims()),
      handoverComponent_(entity.GetOrDefault<HandlerSwitch>()), retryHelper_(entity.World(), mover_),
      entity_(entity.weak_from_this()), requestedCell_(requestedCell) {
    retryHelper_.SetRetryAfterGivingUp(true);
    retryHelper_.SetDelayRange(20, 31);
}

const TypeInfo& GatherLoopAction::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<GatherLoopAction>("GatherLoopAction").Base<EntityAction>().Interface<TargetLineSource>();
    return info;
}

bool GatherLoopAction::Acceptable(const SimEntity& entity, PackedCell cell) const {
    // Heading home full, the loop still picks the cell it comes back to;
    // until then a kind that no storage has room for is no work.
    const bool workable = carrier_->IsFull() ? carrier_->CanGatherCell(cell) : carrier_->CanTakeFromCell(cell);
    return workable && (claims_ == nullptr || claims_->IsFreeFor(entity, cell));
}

void GatherLoopAction::QueueHandover(SimEntity& entity) {
    QueueChild(std::make_shared<HandlerApproachAction>(entity, nullptr, nullptr, false, false,
                                                       handoverComponent_->TargetLineColor()));
}

void GatherLoopAction::OnFirstRun(SimEntity& entity) {
    if (!requestedCell_) return;
    lastCell_ = requestedCell_;
    if (carrier_->IsFull() && handoverComponent_ != nullptr) QueueHandover(entity);
}

std::optional<PackedCell> GatherLoopAction::FindGatherCell(SimEntity& entity) {
    if (mover_ == nullptr) return std::nullopt;
    if (requestedCell_) {
        if (Acceptable(entity, *requestedCell_)) return requestedCell_;
        requestedCell_.reset();
    } else if (Acceptable(entity, entity.Location())) {
        return entity.Location();
    }

    std::optional<Int3Position> hostPosition;
    if (handoverComponent_ != nullptr)
        if (const BerthHost* host = handoverComponent_->GetCurrent()) hostPosition = host->BerthPosition();

    const GridMap& map = *entity.World().Map();
    const ResourceGathererConfig& config = carrier_->Config();
    GatherCellCost cost;
    cost.Map = &map;
    if (lastCell_) {
        cost.Centre = *lastCell_;
        cost.Radius = config.LocalSearchRadius;
    } else {
        cost.Centre = hostPosition ? map.CellOfPosition(*hostPosition) : entity.Location();
        cost.Radius = config.HostSearchRadius;
    }
    cost.HostPosition = hostPosition;
    cost.EntityPosition = entity.CenterPosition();
    cost.Weight = config.DetourWeight();
    cost.Accepts = [this](PackedCell cell) { return carrier_->CanGatherCell(cell); };
    return SearchGatherCell(mover_->PathFinder(), mover_->Rules(), &mover_->Identity(), entity.Location(), cost,
                            [this, &entity](PackedCell cell) { return Acceptable(entity, cell); });
}

bool GatherLoopAction::Tick(SimEntity& entity) {
    // A gatherer that cannot drive has nothing to search with.
    if (IsCanceling() || carrier_->IsDisabled() || mover_ == nullptr) return true;
    const ResourceGathererConfig& config = carrier_->Config();

    if (NextAction() != nullptr) {
        const bool keep = config.KeepGathering;
        if ((!keep && workQueued_) || (!keep && idle_) || handoverQueued_ || carrier_->IsFull()) return true;
    }

    if (carrier_->IsFull() || (!carrier_->IsEmpty() && idle_)) {
        // A handover needs a host link; a full gatherer without one waits.
        if (handoverComponent_ == nullptr) {
            if (carrier_->IsFull()) return false;
        } else {
            if (handoverComponent_->ActiveHost() != nullptr) return false;
            QueueHandover(entity);
            handoverQueued_ = true;
        }
    }

    if (idle_ && !waited_) {
        QueueChild(std::make_shared<WaitTicksAction>(config.IdleWait(), true));
        waited_ = true;
        return false;
    }

    waited_ = false;
    std::optional<PackedCell> cell = FindGatherCell(entity);
    if (!cell && lastCell_) {
        lastCell_.reset();
        cell = FindGatherCell(entity);
    }
    idle_ = !cell.has_value();

    const auto [handled, done] = retryHelper_.Step(false);
    if (handled) return done;

    if (idle_) {
        BerthHost* host = handoverComponent_ != nullptr ? handoverComponent_->GetCurrent() : nullptr;
        if (host == nullptr) return false;
        const PackedCell hostCell = entity.World().Map()->CellOfPosition(host->BerthPosition());
        if (entity.Location() != hostCell || !carrier_->IsEmpty()) return false;
        const PackedCell target = mover_->NearestMoveableCell(hostCell + config.MoveAwayOffset, 1, 5);
        retryHelper_.Arm();
        QueueChild(mover_->MoveTo(target, 1, nullptr, false, std::nullopt));
        return false;
    }

    retryHelper_.Arm();
    QueueChild(std::make_shared<GatherAtCellAction>(entity, *cell));
    lastCell_ = cell;
    workQueued_ = true;
    return false;
}

std::vector<CommandTarget> GatherLoopAction::Targets() const {
    std::shared_ptr<SimEntity> entity = entity_.lock();
    if (entity == nullptr || entity->World().Map() == nullptr) return {};
    return {CommandTarget::Cell(*entity->World().Map(), entity->Location(), 0)};
}

Generator<TargetLineNode> GatherLoopAction::TargetLineNodes(const SimEntity& entity) const {
    for (const TargetLineNode& line : TargetLineNodesOf(ChildAction(), entity)) co_yield line;
    if (requestedCell_) {
        TargetLineNode line{CommandTarget::Cell(*entity.World().Map(), *requestedCell_, 0),
                            carrier_->Config().LineColour};
        co_yield line;
        co_return;
    }
    if (handoverComponent_ == nullptr) co_return;
    if (SimEntity* host = handoverComponent_->ActiveHostEntity()) {
        TargetLineNode line{CommandTarget::Entity(host->shared_from_this()), handoverComponent_->TargetLineColor()};
        co_yield line;
    }
}

} // namespace Veltor::Common
