/*
 * Makes a single trip to a cell that its search chooses. The first tick chooses the cell and
 * queues the move as a child, and the next tick of its own, after that child, ends the action. The
 * search object also stores the chosen cell, which is how the target lines and the Destination
 * accessor learn of it.
 */
#include "Veltor.Mods.Common/Movement/Actions/WorldBoundAction.h"

#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Movement/Actions/WorldBoundLinkHolder.h"
#include "Veltor.Mods.Common/Movement/Ground/GroundMover.h"

#include <fmt/format.h>

namespace Veltor::Common {

namespace {

// Called from the constructor's initialiser list, so an entity without a mover throws before the
// action exists, and later code can use mover_ without a null check.
GroundMover* RequireGroundMover(SimEntity& entity) {
    GroundMover* mover = GroundMover::Of(entity);
    if (mover == nullptr)
        throw NullReferenceError(fmt::format("{} is bound to a link but has no ground mover.", entity.ToString()));
    return mover;
}

} // namespace

WorldBoundAction::WorldBoundAction(SimEntity& entity, const WorldBoundLinkHolder& link,
                                   const CellReservations& reservations, WorldBoundSettings settings, bool startFlag)
    : entity_(entity.weak_from_this()), link_(&link), mover_(RequireGroundMover(entity)),
      search_(link, reservations, settings), startFlag_(startFlag) {}

const TypeInfo& WorldBoundAction::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<WorldBoundAction>("WorldBoundAction").Base<EntityAction>().Interface<TargetLineSource>();
    return info;
}

bool WorldBoundAction::Tick(SimEntity& entity) {
    // The move child has run (children come first): whether it arrived or
    // gave up, this trip is over.
    if (moved_ || IsCanceling()) return true;
    const std::optional<PackedCell> cell = search_.Choose(entity, *mover_);
    if (!cell) return true;
    // Stored before the comparison with the entity's own cell, so the destination is known even
    // when no move is needed.
    search_.SetRememberedDestination(cell);
    if (*cell == entity.Location()) return true;
    QueueChild(mover_->MoveTo(*cell, 0, nullptr, false, std::nullopt));
    // Marks the trip as begun. Without it the tick after the move would choose again and could
    // start another trip.
    moved_ = true;
    return false;
}

std::vector<CommandTarget> WorldBoundAction::Targets() const {
    // Held weakly, so the action does not keep its entity alive; this method gets no entity passed
    // in and has to lock it.
    const std::shared_ptr<SimEntity> entity = entity_.lock();
    if (entity == nullptr || entity->World().Map() == nullptr) return {};
    return {CommandTarget::Cell(*entity->World().Map(), entity->Location(), 0)};
}

Generator<TargetLineNode> WorldBoundAction::TargetLineNodes(const SimEntity& entity) const {
    if (std::shared_ptr<EntityAction> child = ChildAction())
        for (const TargetLineNode& line : TargetLineNodesOf(std::move(child), entity)) co_yield line;
    // A chosen destination replaces the line to the held entity, and without a map neither is
    // listed.
    if (const std::optional<PackedCell>& cell = search_.RememberedDestination()) {
        if (entity.World().Map() == nullptr) co_return;
        // Named, not a temporary: g++ 12 destroys a temporary in co_yield twice.
        TargetLineNode line{CommandTarget::Cell(*entity.World().Map(), *cell, 0),
                            link_->LinkSettings().LinkTargetLineColour(), nullptr};
        co_yield line;
        co_return;
    }
    // Before a cell is chosen the line goes to the held entity, in the colour of the record's
    // settings, not the link's own. A record lacking either part gives no line.
    const std::optional<HeldLinkRecord> held = link_->HeldRecord();
    if (!held || held->Entity == nullptr || held->Settings == nullptr) co_return;
    TargetLineNode line{CommandTarget::Entity(held->Entity), held->Settings->LinkTargetLineColour(), nullptr};
    co_yield line;
}

} // namespace Veltor::Common
