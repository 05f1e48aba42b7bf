#pragma once

// See TypedEventSourceConfig. A cell's value is the answer of the first
// CellAnswerProvider of the world entity (in component order) that has one,
// else the map's own: the cell's two terrain colours (low half the first).
// The whole map is filled at the end of the load frame; after that a cell is
// recomputed when the map's tiles, a provider or the tracker report it, but
// only while the world entity's CellTracker (if it has one) tracks it, and
// CellChanged follows each stored value.
//
// Game thread only, except CellChanged's handler list.

#include "Veltor.Game/Map/CellValueGrid.h"
#include "Veltor.Game/Primitives/MapCoord.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Game/Support/Event.h"
#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Mods.Common/WorldServices/TypedEventSourceConfig.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace Veltor {
class GridMap;
class SimulationWorld;
}

namespace Veltor::Common {

class CellAnswerProvider;
class CellTracker;

class TypedEventSource final : public Object, public WorldLoadedListener {
public:
    explicit TypedEventSource(SimEntity& entity);
    ~TypedEventSource() override;

    Event<MapCoord>& CellChanged() noexcept { return cellChanged_; }
    bool Ready() const noexcept { return ready_; }
    void SetReady(bool value) noexcept { ready_ = value; }

    void OnWorldLoaded(SimulationWorld& world);
    void WorldLoaded(SimulationWorld& world) override { OnWorldLoaded(world); }

    // InvalidOperationError before the world has loaded; IndexOutOfRangeError
    // outside the map.
    uint64_t ValueAt(MapCoord mc) const;
    static uint64_t FirstAnswerOrDefault(const GridMap& map, std::span<CellAnswerProvider* const> providers,
                                         MapCoord mc);

    void UpdateCell(MapCoord mc);
    void UpdateCellIfTracked(MapCoord mc);
    void OnTrackerChanged(const std::vector<MapCoord>& area);
    void OnMapCellChanged(PackedCell cell);
    void OnProviderCellChanged(PackedCell cell) { OnMapCellChanged(cell); }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    void InitialFill();

    SimulationWorld* world_;
    SimEntity* entity_;
    CellTracker* tracker_ = nullptr;
    std::vector<CellAnswerProvider*> providers_;
    std::unique_ptr<CellValueGrid<uint64_t>> layer_;
    Event<MapCoord> cellChanged_;
    // Handlers left on the providers and the tracker, which go with the same
    // entity in no fixed order, test this before they touch the layer.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    EventHandlerId mapHandler_ = 0;
    bool mapSubscribed_ = false;
    bool ready_ = false;
};

} // namespace Veltor::Common
