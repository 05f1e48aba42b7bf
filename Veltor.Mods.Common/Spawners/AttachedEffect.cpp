/*
 * Counts down a delay, then adds a prepared entity to the world and queues its path moves and
 * closing action in order. A done flag set before that work keeps it from running twice.
 */
#include "Veltor.Mods.Common/Spawners/AttachedEffect.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Simulation/Entities/EntityAction.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Effects/EffectRemoval.h"
#include "Veltor.Mods.Common/Movement/EntityMover.h"
#include "Veltor.Mods.Common/Movement/Ground/GroundMover.h"

namespace Veltor::Common {

namespace {

constexpr int32_t MoveRangeCells = 2;

// Runs while entity_ is being initialised, ahead of the mover lookup that dereferences it. That
// relies on entity_ being declared before mover_.
std::shared_ptr<SimEntity> Required(std::shared_ptr<SimEntity> entity) {
    if (entity == nullptr) throw ArgumentNullError("entity");
    return entity;
}

} // namespace

const TypeInfo& AttachedEffect::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<AttachedEffect>("AttachedEffect").Base<WorldEffect>();
    return info;
}

AttachedEffect::AttachedEffect(std::shared_ptr<SimEntity> entity, int32_t delay, std::vector<PackedCell> path,
                               std::shared_ptr<EntityAction> finalAction)
    : entity_(Required(std::move(entity))), path_(std::move(path)), finalAction_(std::move(finalAction)),
      mover_(entity_->GetOrDefault<EntityMover>()), delay_(delay) {}

// The caller must have checked that mover_ is not null, as the general path below dereferences it.
std::shared_ptr<EntityAction> AttachedEffect::MoveTo(SimulationWorld& world, PackedCell cell) const {
    if (auto* ground = dynamic_cast<GroundMover*>(mover_))
        return ground->MoveTo(cell, MoveRangeCells, nullptr, false, std::nullopt);
    // A mover without a cell move of its own gets the same band around the
    // cell's centre.
    if (world.Map() == nullptr) throw NullReferenceError("Moving an entity to a cell needs a world with a map.");
    // The band reaches from zero to 2 * 1024 = 2048 length units.
    return mover_->MoveWithinRange(*entity_, CommandTarget::Cell(*world.Map(), cell, 0), WorldLength::Zero,
                                   WorldLength(MoveRangeCells * 1024), std::nullopt, std::nullopt);
}

void AttachedEffect::Tick(SimulationWorld& world) {
    if (done_) return;
    // Tests the value from before the decrement: a delay of 2 waits on two ticks and acts on the
    // third, while 0 or less acts on the first.
    const int32_t waited = delay_;
    delay_ = waited - 1;
    if (waited > 0) return;
    done_ = true;
    world.AddEntity(*entity_);
    // Without a mover the whole path is ignored, but the final action is still queued. A cell for
    // which no move is made is passed over.
    if (mover_ != nullptr)
        for (PackedCell cell : path_)
            if (std::shared_ptr<EntityAction> move = MoveTo(world, cell)) entity_->QueueAction(true, std::move(move));
    if (finalAction_ != nullptr) entity_->QueueAction(true, finalAction_);
    QueueEffectRemoval(world, *this);
}

} // namespace Veltor::Common
