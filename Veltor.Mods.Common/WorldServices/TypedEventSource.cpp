/*
 * Caches one 64-bit value for each map cell and announces each store. The constructor hooks the
 * tracker, OnWorldLoaded collects the providers and allocates the grid, and a task at the end of
 * that frame fills it and only then subscribes to the map and the providers. From there the
 * reports of all three sources pass through UpdateCellIfTracked to UpdateCell, the one place that
 * writes the grid.
 */
#include "Veltor.Mods.Common/WorldServices/TypedEventSource.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/WorldServices/CellAnswerProvider.h"
#include "Veltor.Mods.Common/WorldServices/CellTracker.h"

namespace Veltor::Common {

std::unique_ptr<Object> TypedEventSourceConfig::Create(EntityInitContext& context) const {
    return std::make_unique<TypedEventSource>(context.Entity());
}

const TypeInfo& TypedEventSourceConfig::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<TypedEventSourceConfig>("TypedEventSourceConfig").Base<ComponentConfig>().Creatable();
    return info;
}

TypedEventSource::TypedEventSource(SimEntity& entity) : world_(&entity.World()), entity_(&entity) {
    tracker_ = entity.GetOrDefault<CellTracker>();
    if (tracker_ != nullptr) {
        // Captured weakly on purpose: a shared copy in the handler would keep the flag alive, and
        // the expired test could never stop a call into a destroyed object.
        std::weak_ptr<bool> alive = alive_;
        tracker_->TrackingChanged().Add([this, alive](const std::vector<MapCoord>& area) {
            if (!alive.expired()) OnTrackerChanged(area);
        });
    }
}

TypedEventSource::~TypedEventSource() {
    // False when the object goes before InitialFill has run; mapHandler_ then names no
    // subscription.
    if (mapSubscribed_)
        if (GridMap* map = world_->Map()) map->Tiles().RemoveCellChanged(mapHandler_);
}

void TypedEventSource::OnWorldLoaded(SimulationWorld& world) {
    // Cleared first so that a second call does not list a provider twice.
    providers_.clear();
    for (CellAnswerProvider& provider : entity_->All<CellAnswerProvider>()) providers_.push_back(&provider);
    GridMap* map = world.Map();
    if (map == nullptr) throw InvalidOperationError("The per-cell answer layer needs the world's map.");
    layer_ = std::make_unique<CellValueGrid<uint64_t>>(*map);
    std::weak_ptr<bool> alive = alive_;
    world.AddFrameEndTask([this, alive](SimulationWorld&) {
        if (!alive.expired()) InitialFill();
    });
}

void TypedEventSource::InitialFill() {
    GridMap& map = *world_->Map();
    // Goes through UpdateCell, not UpdateCellIfTracked, so cells the tracker does not cover get a
    // value as well.
    for (MapCoord mc : map.AllCells().MapCoords()) UpdateCell(mc);
    std::weak_ptr<bool> alive = alive_;
    mapHandler_ = map.Tiles().AddCellChanged([this, alive](PackedCell cell) {
        if (!alive.expired()) OnMapCellChanged(cell);
    });
    mapSubscribed_ = true;
    for (CellAnswerProvider* provider : providers_)
        provider->CellAnswerChanged().Add([this, alive](PackedCell cell) {
            if (!alive.expired()) OnProviderCellChanged(cell);
        });
    ready_ = true;
}

uint64_t TypedEventSource::ValueAt(MapCoord mc) const {
    if (layer_ == nullptr)
        throw InvalidOperationError("The per-cell answer layer is read before the world has loaded.");
    return (*layer_)[mc];
}

uint64_t TypedEventSource::FirstAnswerOrDefault(const GridMap& map, std::span<CellAnswerProvider* const> providers,
                                                MapCoord mc) {
    uint64_t value = 0;
    // List order is priority: the first provider to return true wins, and later ones are not
    // asked.
    for (const CellAnswerProvider* provider : providers)
        if (provider->TryAnswerCell(mc, value)) return value;
    const auto [first, second] = map.TerrainColoursOfCell(mc);
    // Widened before the shift, since shifting a 32-bit value by 32 is undefined. A second colour
    // of 0x00000002 and a first of 0x00000001 give 0x0000000200000001.
    return static_cast<uint64_t>(second.ToArgb()) << 32 | first.ToArgb();
}

void TypedEventSource::UpdateCell(MapCoord mc) {
    if (layer_ == nullptr)
        throw InvalidOperationError("The per-cell answer layer is updated before the world has loaded.");
    layer_->Set(mc, FirstAnswerOrDefault(*world_->Map(), providers_, mc));
    // Raised after the store, so a handler that calls ValueAt reads the new value. It is raised
    // even when the value stayed the same.
    cellChanged_.Raise(mc);
}

void TypedEventSource::UpdateCellIfTracked(MapCoord mc) {
    // Without a tracker every reported cell is recomputed.
    if (tracker_ == nullptr || tracker_->TracksCell(mc)) UpdateCell(mc);
}

void TypedEventSource::OnTrackerChanged(const std::vector<MapCoord>& area) {
    if (layer_ == nullptr) return; // the fill at the end of the load frame covers it
    for (MapCoord mc : area) UpdateCellIfTracked(mc);
}

void TypedEventSource::OnMapCellChanged(PackedCell cell) {
    if (layer_ == nullptr) return;
    UpdateCellIfTracked(cell.ToMapCoord(*world_->Map()));
}

const TypeInfo& TypedEventSource::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<TypedEventSource>("TypedEventSource")
                                      .Interface<WorldLoadedListener>()
                                      .Property("Ready", &TypedEventSource::Ready, &TypedEventSource::SetReady);
    return info;
}

} // namespace Veltor::Common
