#pragma once

// The long-running gathering loop of a resource gatherer. Each tick that no
// child runs it:
//   - ends when cancelled or the gatherer is disabled, or, while further
//     actions wait behind it, once it has worked a cell, found nothing,
//     queued a handover or filled up (unless KeepGathering);
//   - sends a full gatherer (or a loaded one that found nothing) to a host
//     through the handler switch, unless one is active already;
//   - after a search that found nothing, waits the idle wait once;
//   - otherwise searches a cell (the requested one, its own, else the
//     cheapest acceptable and unclaimed cell around the last cell or the
//     host, weighting each by the detour it adds to the way home) and sends
//     a GatherAtCellAction there; with nothing found, an empty gatherer on
//     its host's cell moves off it by MoveAwayOffset.
// Moves that fail are retried after 20..30 ticks.

#include "Veltor.Game/Primitives/Int3Position.h"
#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Simulation/Entities/EntityAction.h"
#include "Veltor.Mods.Common/Movement/Actions/TargetLineSource.h"
#include "Veltor.Mods.Common/Movement/Ground/RepeatCountdown.h"
#include "Veltor.Mods.Common/Movement/PathFinding/PathGraph.h"

#include <cstdint>
#include <functional>
#include <optional>

namespace Veltor {
class GridMap;
}

namespace Veltor::Common {

class GroundMover;
class HandlerSwitch;
class PathFinderService;
class TerrainMovementRules;
struct MoverIdentity;
class ResourceClaimLayer;
class ResourceGatherer;

// The search's extra cost of a cell: blocked (INT32_MAX) outside the circle
// of the radius around the centre cell (the rim counts as inside); 0
// without a host position, without a weight or for a cell the gatherer does
// not take; else the detour cost of the cell between the host and the
// entity (DetourCost).
struct GatherCellCost {
    const GridMap* Map = nullptr;
    PackedCell Centre;
    int32_t Radius = 0;
    std::optional<Int3Position> HostPosition;
    Int3Position EntityPosition;
    int32_t Weight = 0;
    std::function<bool(PackedCell)> Accepts;

    int32_t operator()(PackedCell cell) const;
};

// The cheapest cell that the goal accepts, searched for the mover from the
// centre and the entity's own cell (blocking level 2) with the cost above;
// none when the search reaches none.
std::optional<PackedCell> SearchGatherCell(PathFinderService& finder, TerrainMovementRules& rules,
                                           const MoverIdentity* mover, PackedCell entityCell,
                                           const GatherCellCost& cost, GoalPredicate goal);

class GatherLoopAction final : public EntityAction, public TargetLineSource {
public:
    // NullReferenceError when the entity has no resource gatherer. Without
    // a ground mover the loop ends at its first tick.
    GatherLoopAction(SimEntity& entity, std::optional<PackedCell> requestedCell);

    const std::optional<PackedCell>& RequestedCell() const noexcept { return requestedCell_; }
    const std::optional<PackedCell>& LastCell() const noexcept { return lastCell_; }
    bool HandoverQueued() const noexcept { return handoverQueued_; }
    bool WorkQueued() const noexcept { return workQueued_; }
    bool Waited() const noexcept { return waited_; }
    bool IsIdle() const noexcept { return idle_; }
    void SetIdle(bool value) noexcept { idle_ = value; }
    const RepeatCountdown& Countdown() const noexcept { return retryHelper_; }

    // The cell to work next (see the class comment); a requested cell that
    // is no longer acceptable is dropped. None without a ground mover.
    std::optional<PackedCell> FindGatherCell(SimEntity& entity);

    // The terrain cell the entity stands on.
    std::vector<CommandTarget> Targets() const override;
    // The current child's lines, then one to the requested cell in the
    // gatherer's colour, or else one to the host in the switch's colour.
    Generator<TargetLineNode> TargetLineNodes(const SimEntity& entity) const override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    void OnFirstRun(SimEntity& entity) override;
    bool Tick(SimEntity& entity) override;

private:
    bool Acceptable(const SimEntity& entity, PackedCell cell) const;
    void QueueHandover(SimEntity& entity);

    ResourceGatherer* carrier_;
    GroundMover* mover_;
    ResourceClaimLayer* claims_;
    HandlerSwitch* handoverComponent_;
    RepeatCountdown retryHelper_;
    std::weak_ptr<SimEntity> entity_;
    std::optional<PackedCell> requestedCell_;
    std::optional<PackedCell> lastCell_;
    bool handoverQueued_ = false;
    bool workQueued_ = false;
    bool waited_ = false;
    bool idle_ = false;
};

} // namespace Veltor::Common
