/*
 * Keeps one optional value per map cell, filled by the span sections and read back by cell.
 * Loading the world queues a single request for the end of the frame, which walks the entities and
 * lets each section push its values in through ReceiveCellValues. Sections can push again later by
 * the same route, and newer values replace older ones.
 */
#include "Veltor.Mods.Common/Spans/WorldTerrainLayer.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Spans/SpanSection.h"
#include "Veltor.Mods.Common/Spans/WorldTerrainLayerConfig.h"

#include <memory>

namespace Veltor::Common {

namespace {

// Checks the map inside the constructor's initializer list, where values_ needs a reference to it
// before the constructor body could test anything.
const GridMap& WorldTerrainLayerMapOf(const SimulationWorld& world) {
    const GridMap* map = world.Map();
    if (map == nullptr) throw NullReferenceError("The world terrain layer needs a world with a map.");
    return *map;
}

} // namespace

WorldTerrainLayer::WorldTerrainLayer(SimulationWorld& world) : world_(&world), values_(WorldTerrainLayerMapOf(world)) {}

WorldTerrainLayer* WorldTerrainLayer::Of(const SimulationWorld& world) {
    const SimEntity* worldEntity = world.WorldEntity();
    return worldEntity != nullptr ? worldEntity->GetOrDefault<WorldTerrainLayer>() : nullptr;
}

void WorldTerrainLayer::ReceiveCellValues(std::span<const std::pair<PackedCell, uint32_t>> values) {
    // Pairs outside the grid are dropped without an error. For one cell, the pairs 5 and then 0
    // leave 0.
    for (const auto& [cell, value] : values)
        if (values_.Contains(cell)) values_.Set(cell, value);
}

std::optional<uint32_t> WorldTerrainLayer::CellValue(PackedCell cell) const {
    if (!values_.Contains(cell)) return std::nullopt;
    // A stored 0 is returned as a value and is not the same as none.
    return values_[cell];
}

void WorldTerrainLayer::RequestSectionValues() {
    for (const auto& [id, entity] : world_->EntitiesById())
        if (const SpanSection* section = entity->GetOrDefault<SpanSection>()) section->HandCellValuesTo(*this);
}

void WorldTerrainLayer::WorldLoaded(SimulationWorld& world) {
    // Sections made by other load listeners exist only once they have all run.
    world.AddFrameEndTask([this, alive = std::weak_ptr<bool>(alive_)](SimulationWorld&) {
        // The task holds a weak pointer because a shared copy would itself keep the flag alive,
        // and the test would pass even after the layer was destroyed.
        if (!alive.expired()) RequestSectionValues();
    });
}

const TypeInfo& WorldTerrainLayer::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<WorldTerrainLayer>("WorldTerrainLayer").Interface<WorldLoadedListener>();
    return info;
}

std::unique_ptr<Object> WorldTerrainLayerConfig::Create(EntityInitContext& context) const {
    return std::make_unique<WorldTerrainLayer>(context.World());
}

const TypeInfo& WorldTerrainLayerConfig::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<WorldTerrainLayerConfig>("WorldTerrainLayerConfig").Base<ComponentConfig>().Creatable();
    return info;
}

} // namespace Veltor::Common
