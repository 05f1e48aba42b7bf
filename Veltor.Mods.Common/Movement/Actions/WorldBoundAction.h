#pragma once

// Takes an entity bound to a link (a host or a beacon it keeps near) to a
// cell its link accepts and that is free for it: the entity's own cell when
// that will do, else the cell the destination search picks around the
// link's position (or a stored centre). The move is a child action of the
// entity's ground mover; the action ends when the entity stands at its
// destination, when no cell is found, or once the move has ended.
//
// Its target lines are those of its running child, then its own: the
// destination cell once it has one, else the entity the link holds.

#include "Veltor.Game/Simulation/Entities/EntityAction.h"
#include "Veltor.Mods.Common/Movement/Actions/TargetLineSource.h"
#include "Veltor.Mods.Common/Movement/Actions/WorldBoundDestination.h"

#include <memory>
#include <optional>
#include <vector>

namespace Veltor::Common {

class GroundMover;
class WorldBoundLinkHolder;

class WorldBoundAction final : public EntityAction, public TargetLineSource {
public:
    // The link and the reservations belong to the entity or its world and
    // outlive the action. NullReferenceError for an entity without a ground
    // mover. startFlag is kept for the kinds of work that start one.
    WorldBoundAction(SimEntity& entity, const WorldBoundLinkHolder& link, const CellReservations& reservations,
                     WorldBoundSettings settings, bool startFlag);

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

    bool StartFlag() const noexcept { return startFlag_; }
    bool HasDestination() const noexcept { return search_.RememberedDestination().has_value(); }
    const std::optional<PackedCell>& Destination() const noexcept { return search_.RememberedDestination(); }
    WorldBoundDestination& Search() noexcept { return search_; }

    // One target: the cell the entity stands in (none once it is gone).
    std::vector<CommandTarget> Targets() const override;
    Generator<TargetLineNode> TargetLineNodes(const SimEntity& entity) const override;

protected:
    bool Tick(SimEntity& entity) override;

private:
    std::weak_ptr<SimEntity> entity_;
    const WorldBoundLinkHolder* link_;
    GroundMover* mover_;
    WorldBoundDestination search_;
    bool startFlag_;
    bool moved_ = false;
};

} // namespace Veltor::Common
