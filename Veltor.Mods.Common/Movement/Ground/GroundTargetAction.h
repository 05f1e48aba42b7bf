#pragma once

// Brings a ground entity next to a target (an entity, its frozen image or a
// place) and keeps after it while it moves: at most once per tick it works
// out the cells next to the target, runs a GroundMoveAction along a path to
// the nearest of them, and replaces that move when the target's cell
// changes. A hidden target is approached at the place it was last seen.
// The variants refine where the entity has to end up. It ticks its move
// child itself.

#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Primitives/Int3Position.h"
#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Simulation/Entities/EntityAction.h"
#include "Veltor.Mods.Common/Movement/Actions/TargetLineSource.h"

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace Veltor::Common {

class GroundMover;

class GroundTargetAction : public EntityAction, public TargetLineSource {
public:
    using PathResult = std::pair<bool, std::vector<PackedCell>>;

    // InvalidCastError when the entity's position component is no GroundMover.
    GroundTargetAction(SimEntity& entity, CommandTarget target, std::optional<Int3Position> initialTargetPosition,
                       std::optional<ArgbColor> lineColour);

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

    // What the move child's path supplier answers for a check level.
    virtual PathResult CalculatePath(SimEntity& entity, int32_t checkLevel);

    // The first unfinished child's targets.
    std::vector<CommandTarget> Targets() const override;
    // With a line colour: one line to the target, or to where it was last
    // seen while that is followed.
    Generator<TargetLineNode> TargetLineNodes(const SimEntity& entity) const override;

    const CommandTarget& Target() const noexcept { return target_; }
    const CommandTarget& LastVisibleTarget() const noexcept { return lastVisibleTarget_; }
    PackedCell LastTargetCell() const noexcept { return lastTargetCell_; }
    const std::vector<PackedCell>& CandidateCells() const noexcept { return candidateCells_; }
    // How often the candidate cells were rebuilt.
    int32_t CandidateRebuilds() const noexcept { return candidateRebuilds_; }

protected:
    struct DeferInitialisation {};
    // For the variants, which call Initialise once they are built.
    GroundTargetAction(SimEntity& entity, CommandTarget target, std::optional<ArgbColor> lineColour,
                       DeferInitialisation);
    void Initialise(SimEntity& entity, std::optional<Int3Position> initialTargetPosition);

    void OnFirstRun(SimEntity& entity) override;
    bool Tick(SimEntity& entity) override;

    virtual void OnTargetChanged(SimEntity& entity, const CommandTarget& target);
    virtual bool ShouldRepath(SimEntity& entity, PackedCell previousCell);
    virtual bool ShouldStop(SimEntity& entity);

    const CommandTarget& EffectiveTarget() const noexcept {
        return useLastVisibleTarget_ ? lastVisibleTarget_ : target_;
    }
    // Starts the search from the entity's cell to the candidate cells.
    PathResult PathToCandidates(SimEntity& entity, int32_t checkLevel) const;
    std::shared_ptr<EntityAction> NewMoveChild(SimEntity& entity);
    // Rebuilds at most once per world tick; false when it was built this tick.
    bool BeginRebuild(SimEntity& entity);

    GroundMover* mover_;
    CommandTarget target_;
    CommandTarget lastVisibleTarget_;
    std::vector<PackedCell> candidateCells_;
    std::optional<ArgbColor> lineColour_;
    PackedCell lastTargetCell_;
    bool useLastVisibleTarget_ = false;
    int32_t lastEvaluatedTick_ = -1;
    int32_t candidateRebuilds_ = 0;
};

} // namespace Veltor::Common
