#pragma once

// Keeps a gatherer busy while it stands idle: every Interval ticks (the
// first after 1 + ID mod min(Interval, 10) ticks, so that many gatherers
// spread their searches over up to ten ticks) it searches for a cell it can
// gather at, nearest along the ground first, and either starts gathering
// where it stands or moves there and starts once it arrived on a cell with
// resources still around it.
//
// A cell is gatherable when the entity's ground mover may enter it (where
// standing entities block) and the gatherer takes its resource; its own
// cell also needs a gatherer that can gather now (enabled, with a mover,
// and not full).

#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Game/Simulation/Sync/SyncedComponent.h"
#include "Veltor.Game/Support/Types/Object.h"

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace Veltor::Common {
class GroundMover;
class ResourceField;
class ResourceGatherer;
}

namespace Veltor::Yarv2 {

class ResourceSeekerConfig;

class ResourceSeeker final : public Object, public CreatedListener, public TickingComponent, public SyncedComponent {
public:
    using CellSet = std::unordered_set<PackedCell>;
    using GatherableCache = std::unordered_map<PackedCell, bool>;

    explicit ResourceSeeker(const ResourceSeekerConfig& config) : config_(&config) {}
    const ResourceSeekerConfig& Config() const noexcept { return *config_; }
    int32_t Countdown() const noexcept { return countdown_; }

    // The first countdown of an entity: 1 + ID mod m, m = min(Interval, 10)
    // and 1 when that is below 2.
    static int32_t FirstCountdown(uint32_t entityId, int32_t interval) noexcept;
    // Whether the gatherer can start gathering now.
    static bool CanGatherNow(const Common::ResourceGatherer* gatherer);

    void Created(SimEntity& entity) override;
    void Tick(SimEntity& self) override;

    // The cell to gather at, or none.
    std::optional<PackedCell> FindCell(SimEntity& self);
    // The gatherable cells of the ScanRadius circles around the origins;
    // with useRadius only those within r2 (squared cells) of the entity.
    CellSet CollectGatherable(SimEntity& self, const std::vector<PackedCell>& origins, GatherableCache& cache,
                              bool useRadius, int64_t r2) const;
    bool IsGatherable(SimEntity& self, PackedCell cell) const;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    // The ground path from the entity's cell to the nearest goal cell, goal
    // first; empty when none is found.
    std::vector<PackedCell> PathToNearest(SimEntity& self, const CellSet& goals, int32_t checkLevel) const;
    void StartGathering(SimEntity& self, PackedCell cell, bool queued) const;

    const ResourceSeekerConfig* config_;
    Common::GroundMover* mover_ = nullptr;
    Common::ResourceGatherer* gatherer_ = nullptr;
    Common::ResourceField* field_ = nullptr;
    int32_t countdown_ = 1;
};

} // namespace Veltor::Yarv2
