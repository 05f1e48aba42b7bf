#pragma once

// Lands a flyer on a target: a terrain position or cell (or a landable cell
// near it), an entity such as a host, or the cell under the flyer. A
// vertical lander flies over the landing point, turns to the landing
// facing and comes straight down; any other flyer first flies a pattern of
// turning circles to a point behind the landing point and glides in from
// there. The landing cells are held from the moment it commits.

#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Primitives/Int3Offset.h"
#include "Veltor.Game/Primitives/Int3Position.h"
#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Primitives/TurnAngle.h"
#include "Veltor.Game/Simulation/Entities/EntityAction.h"
#include "Veltor.Mods.Common/Movement/Actions/TargetLineSource.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace Veltor::Common {

class AirMover;

class MoveAction final : public EntityAction, public TargetLineSource {
public:
    // The cells a landed flyer occupies for its landing cell.
    using CellMapping = std::function<std::vector<PackedCell>(PackedCell)>;
    // The landing cell alone.
    static std::vector<PackedCell> LandingCellOnly(PackedCell cell) { return {cell}; }

    // A negative search range means the mover's configured one. Without a
    // facing, a mover that lands facing its initial facing does so.
    // InvalidCastError naming the entity when it has no flying mover.
    MoveAction(SimEntity& entity, CommandTarget target, int32_t searchRange, Int3Offset offset,
               std::optional<TurnAngle> facing, CellMapping cellMapping, std::optional<ArgbColor> lineColour);
    // Where the flyer is.
    static std::shared_ptr<MoveAction> Here(SimEntity& entity, std::optional<TurnAngle> facing = {},
                                            std::optional<ArgbColor> lineColour = {});
    static std::shared_ptr<MoveAction> ToTarget(SimEntity& entity, CommandTarget target,
                                                std::optional<TurnAngle> facing = {},
                                                std::optional<ArgbColor> lineColour = {});
    static std::shared_ptr<MoveAction> WithinRange(SimEntity& entity, CommandTarget target, int32_t range,
                                                   std::optional<TurnAngle> facing = {},
                                                   std::optional<ArgbColor> lineColour = {});
    // Exactly at the target plus the offset: no search for another cell.
    static std::shared_ptr<MoveAction> WithOffset(SimEntity& entity, CommandTarget target, Int3Offset offset,
                                                  std::optional<TurnAngle> facing = {},
                                                  std::optional<ArgbColor> lineColour = {});

    const CommandTarget& Target() const noexcept { return target_; }
    Int3Position LandingPosition() const noexcept { return landingPosition_; }
    PackedCell LandingCell() const noexcept { return landingCell_; }
    std::optional<TurnAngle> LandingFacing() const noexcept { return landingFacing_; }
    int32_t SearchRange() const noexcept { return searchRange_; }
    bool Committed() const noexcept { return committed_; }
    bool ApproachPlanned() const noexcept { return approachPlanned_; }

    std::vector<CommandTarget> Targets() const override { return {target_}; }
    Generator<TargetLineNode> TargetLineNodes(const SimEntity& entity) const override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    void OnFirstRun(SimEntity& entity) override;
    bool Tick(SimEntity& entity) override;

private:
    bool Land(SimEntity& entity);
    // Recomputes the landing position and cell from the target; true when
    // the flyer is there.
    bool UpdateLandingPoint();
    bool Commit(SimEntity& entity);
    // The flyer is down on its landing point: noted as a landing; true.
    bool TouchDown(SimEntity& entity);
    void PlanApproach(SimEntity& entity);

    AirMover& mover_;
    CellMapping cellMapping_;
    CommandTarget target_;
    Int3Offset landingOffset_;
    std::optional<TurnAngle> landingFacing_;
    bool landHere_ = false;
    int32_t searchRange_;
    std::optional<ArgbColor> lineColour_;
    Int3Position landingPosition_;
    PackedCell landingCell_;
    bool committed_ = false;
    bool approachPlanned_ = false;
};

} // namespace Veltor::Common
