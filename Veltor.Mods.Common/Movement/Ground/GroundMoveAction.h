#pragma once

// Walks an entity with a GroundMover from cell to cell along a path until it
// stands on its destination, comes near enough to it, or gives up. Each step
// claims one cell ahead and hands the motion to two step halves (to the cell
// edge, then into the cell). A blocked next cell is waited for (the movement
// class's wait time), negotiated with (the blockers hear they block) and
// then searched around. The result is left in the mover: 1 stopped,
// 2 arrived, 3 gave up.
//
// The first run's searches go through the path finder's request queue:
// when the tick's search budget is spent, the entity walks meanwhile
// towards a node a few blocks ahead on the block graph's coarse route to its
// destination, a cell at a time into the free neighbour nearest that node
// (along terrain that stands in the way, but holding still behind units
// that do), until the queue serves its request in a later tick; the path
// then runs from where it stands.

#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Primitives/TurnAngle.h"
#include "Veltor.Game/Primitives/WorldLength.h"
#include "Veltor.Game/Simulation/Entities/EntityAction.h"
#include "Veltor.Mods.Common/Movement/Actions/TargetLineSource.h"
#include "Veltor.Mods.Common/Movement/PathFinding/PathRequestQueue.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace Veltor::Common {

class GroundMover;

class GroundMoveAction final : public EntityAction, public TargetLineSource {
public:
    // (already there, path from the destination back to the start).
    using PathResult = std::pair<bool, std::vector<PackedCell>>;
    using PathSupplier = std::function<PathResult(int32_t checkLevel)>;
    // (cell, slot) of the next step.
    using Step = std::pair<PackedCell, uint8_t>;

    // The check levels tried at the first run, strictest first.
    static constexpr std::array<int32_t, 4> PathSearchOrder = {3, 2, 1, 0};

    // InvalidCastError when the entity's position component is no GroundMover.
    GroundMoveAction(SimEntity& entity, PackedCell cell, std::optional<ArgbColor> lineColour = std::nullopt);
    GroundMoveAction(SimEntity& entity, PackedCell cell, WorldLength range, const SimEntity* ignoredEntity,
                     bool evaluateNearestMoveableCell, std::optional<ArgbColor> lineColour);
    GroundMoveAction(SimEntity& entity, PathSupplier pathSupplier, std::optional<ArgbColor> lineColour);

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

    void Cancel(SimEntity& entity, bool keepQueued) override { Cancel(entity, keepQueued, false); }
    // force: drop the path even where the mover may not stay.
    void Cancel(SimEntity& entity, bool keepQueued, bool force);

    PathResult EvaluatePath(int32_t checkLevel);
    // The next cell to step into; retry: no step now, but the action goes on.
    std::pair<std::optional<Step>, bool> NextStep(SimEntity& entity);
    // Whether a neighbour of a blocked next cell will do instead, near the
    // destination: never the entity's own cell, and no farther from the
    // destination (squared cell distance) than threshold, the blocked
    // cell's; then the may-enter test at check level 3. InvalidOperationError
    // when the move has no destination.
    bool IsAlternativeCell(const SimEntity& entity, PackedCell cell, int32_t threshold) const;
    // Every entity in the cell is an enabled ground mover that is moving, or
    // turning in place before it moves.
    bool IsCellEmptying(const SimEntity& entity, PackedCell cell) const;
    // Puts a cell taken for a step back at the end of the path (not while
    // the first search waits: such a step was no step of the path).
    void PutBack(PackedCell cell);

    GroundMover& Mover() const noexcept { return *mover_; }
    const std::vector<PackedCell>& Path() const noexcept { return path_; }
    const std::optional<PackedCell>& Destination() const noexcept { return destination_; }
    // 512 while the entity moves backwards.
    TurnAngle ReverseOffset() const noexcept { return reverseOffset_; }
    void SetReverseOffset(TurnAngle offset) noexcept { reverseOffset_ = offset; }
    WorldLength Range() const noexcept { return range_; }
    const std::optional<ArgbColor>& LineColour() const noexcept { return lineColour_; }
    // Whether the first run moves a destination the entity cannot enter to
    // the nearest cell it can.
    bool EvaluatesNearestCell() const noexcept { return evaluateNearestMoveableCell_; }
    // The frame of the first run.
    int32_t StartFrame() const noexcept { return startTick_; }
    // The first run's searches wait in the path finder's queue.
    bool AwaitsPath() const noexcept { return pendingPath_ != nullptr && !pendingPath_->IsServed(); }

    // Written by the step halves: the frame a half last arrived in (a half
    // taking over in that frame does not advance again), and the progress
    // the last second half carried beyond its end, which the next step's
    // first half starts with.
    int32_t LastStepTick = -1;
    int32_t CarriedProgress = 0;

    // Every cell of the path in its list order (the destination end first),
    // or without a path the destination, or nothing.
    std::vector<CommandTarget> Targets() const override;
    // One line to the destination in the line colour; none without either.
    Generator<TargetLineNode> TargetLineNodes(const SimEntity& entity) const override;

protected:
    void OnFirstRun(SimEntity& entity) override;
    bool Tick(SimEntity& entity) override;
    void OnLastRun(SimEntity& entity) override;

private:
    GroundMoveAction(SimEntity& entity, std::optional<PackedCell> destination, WorldLength range,
                     const SimEntity* ignoredEntity, bool evaluateNearest, std::optional<ArgbColor> lineColour);
    PathResult FindTo(PackedCell cell, int32_t checkLevel, const SimEntity* ignored, bool laneBias) const;
    void SetResult(int32_t result);
    void SearchFirstPath();
    std::optional<Step> StepInto(PackedCell cell);
    // The step towards the coarse route while the first search waits.
    std::optional<Step> StepTowardsRoute(SimEntity& entity);
    // onPath: the step was taken from the path (and goes back on it when
    // the entity must turn first).
    void BeginStep(SimEntity& entity, Step step, bool onPath);

    // What each step reads first; the path supplier and the line colour,
    // which a step does not read, last.
    GroundMover* mover_;
    const SimEntity* ignoredEntity_;
    std::vector<PackedCell> path_;
    TurnAngle reverseOffset_;
    WorldLength range_;
    bool alreadyThere_ = false;
    std::optional<PackedCell> destination_;
    int32_t startTick_ = 0;
    bool pathRanOut_ = false;
    bool hasWaited_ = false;
    int32_t waitTicksLeft_ = 0;
    bool evaluateNearestMoveableCell_;
    std::shared_ptr<PathRequestQueue::Ticket> pendingPath_;
    // Where the last step towards the coarse route began.
    std::optional<PackedCell> routeCameFrom_;
    std::optional<ArgbColor> lineColour_;
    PathSupplier pathSupplier_;
};

} // namespace Veltor::Common
