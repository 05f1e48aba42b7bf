#pragma once

// One cell of a gathering loop: it claims the cell for its entity, moves
// the entity onto it, turns it to one of FacingCount facings (any facing
// for 0) and takes one unit of the cell's resource every WorkWait ticks
// until the gatherer is full, the cell holds nothing the gatherer takes, or
// a take does not give exactly one unit. The claim lasts from the first run
// to the last run and is released on every way out (finished, cancelled,
// the gatherer disabled, the entity destroyed); the registry holds the
// entity weakly, so a claim never outlives it in a way that matters.
// Moves that fail are retried after 20..30 ticks.

#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Simulation/Entities/EntityAction.h"
#include "Veltor.Mods.Common/Movement/Actions/TargetLineSource.h"
#include "Veltor.Mods.Common/Movement/Ground/RepeatCountdown.h"

#include <vector>

namespace Veltor::Common {

class EntityMover;
class FacingMover;
class GatherListener;
class ModelFrameView;
class ResourceClaimLayer;
class ResourceGatherer;
class ResourceLayer;

class GatherAtCellAction final : public EntityAction, public TargetLineSource {
public:
    // NullReferenceError when the entity has no resource gatherer or no mover.
    GatherAtCellAction(SimEntity& entity, PackedCell cell);

    PackedCell Cell() const noexcept { return cell_; }
    // Whether this action holds the entity's claim on its cell now.
    bool HoldsClaim() const noexcept { return holdsClaim_; }

    // The listeners hear the cancel, then the base cancels; the claim goes.
    void Cancel(SimEntity& entity, bool keepQueue) override;
    // One line to the cell in the gatherer's colour.
    Generator<TargetLineNode> TargetLineNodes(const SimEntity& entity) const override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    void OnFirstRun(SimEntity& entity) override;
    bool Tick(SimEntity& entity) override;
    void OnLastRun(SimEntity& entity) override;
    void OnEntityDestroyed(SimEntity& entity) override;

private:
    void ReleaseClaim(SimEntity& entity);

    ResourceGatherer* carrier_;
    FacingMover* facing_;
    ResourceClaimLayer* claims_;
    ResourceLayer* resources_;
    ModelFrameView* quantizer_;
    EntityMover* move_;
    std::vector<GatherListener*> listeners_;
    RepeatCountdown retryHelper_;
    PackedCell cell_;
    bool holdsClaim_ = false;
};

} // namespace Veltor::Common
