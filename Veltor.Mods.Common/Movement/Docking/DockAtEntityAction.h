#pragma once

// Takes a flyer to a host of its owner, reserves the host's pad, lands it on
// the host's dock slot and hands over to the resupply there. Without a free
// host it waits: near a busy one (hovering in place, or circling for a
// while when it cannot hover), or with one spell of idle flight when there
// is no host at all. A host that dies or is reserved by another flyer on the
// way is replaced by a new search on the next tick.

#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Primitives/TurnAngle.h"
#include "Veltor.Game/Simulation/Entities/EntityAction.h"
#include "Veltor.Mods.Common/Movement/Actions/TargetLineSource.h"
#include "Veltor.Mods.Common/Movement/Docking/DockEntry.h"

#include <memory>
#include <optional>
#include <vector>

namespace Veltor::Common {

class AirMover;
class DockHosts;
class RefillHostSource;

class DockAtEntityAction final : public EntityAction, public TargetLineSource {
public:
    // The colour of the lines of every move it makes.
    static constexpr ArgbColor LineColour{0xFF008000};

    // InvalidCastError naming the entity when it has no flying mover.
    DockAtEntityAction(SimEntity& entity, SimEntity* host, bool forceEntry);

    SimEntity* Host() const noexcept { return host_.get(); }
    bool ForceEntry() const noexcept { return forceEntry_; }
    const std::optional<TurnAngle>& DockFacing() const noexcept { return dockFacing_; }

    // The nearest of the world's entities that pass IsHostCandidate, equals
    // in world order; null when none does.
    SimEntity* FindHost(const SimEntity& entity, bool requireFree) const;
    // Alive, of the entity's owner, of a kind the dock settings or the
    // resupply component name, and (with requireFree) with a pad free for it.
    static bool IsHostCandidate(const SimEntity& candidate, const SimEntity& entity, const DockHosts* dockHosts,
                                const RefillHostSource* resupply, bool requireFree);
    // Any host found when forced; else a kind of the dock settings that is
    // not hostile; else a kind of the resupply component while one of its
    // entries has room.
    bool IsAcceptableHost(const SimEntity& entity, const SimEntity& host) const;
    // The entry is not at its maximum.
    static bool HasFreeSlot(const DockEntry& entry) noexcept { return entry.Count != entry.Maximum; }

    std::vector<CommandTarget> Targets() const override;
    Generator<TargetLineNode> TargetLineNodes(const SimEntity& entity) const override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    bool Tick(SimEntity& entity) override;

private:
    bool AnyEntryHasRoom() const;

    AirMover& mover_;
    const DockHosts* dockHosts_;
    RefillHostSource* resupply_;
    std::shared_ptr<SimEntity> host_;
    bool forceEntry_;
    std::optional<TurnAngle> dockFacing_;
};

} // namespace Veltor::Common
