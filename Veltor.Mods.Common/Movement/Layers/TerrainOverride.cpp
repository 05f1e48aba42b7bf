/*
 * Writes a terrain type into the map's custom terrain when an entity enters the world and restores
 * the earlier value when it leaves. The two listener calls share savedType_ and cell_; cell_ is
 * set only after a successful write, so it tells removal whether there is anything to undo.
 */
#include "Veltor.Mods.Common/Movement/Layers/TerrainOverride.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Map/MapRules.h"
#include "Veltor.Game/Map/MapTileSet.h"
#include "Veltor.Game/Map/TerrainTypeRecord.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Logging/Logging.h"

#include <fmt/format.h>

namespace Veltor::Common {

std::unique_ptr<Object> TerrainOverrideConfig::Create(EntityInitContext&) const {
    return std::make_unique<TerrainOverride>(this);
}

const TypeInfo& TerrainOverrideConfig::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<TerrainOverrideConfig>("TerrainOverrideConfig")
                                      .Base<ComponentConfig>()
                                      .Field("TerrainType", &TerrainOverrideConfig::TerrainType)
                                      .Creatable();
    return info;
}

TerrainOverride::TerrainOverride(const TerrainOverrideConfig* config) : config_(config) {
    if (config == nullptr) throw ArgumentNullError("config");
}

void TerrainOverride::AddedToWorld(SimEntity& entity) {
    GridMap* map = entity.World().Map();
    if (map == nullptr || map->Rules() == nullptr) return;
    const PackedCell cell = entity.Location();
    // A cell outside the custom terrain grid can be neither read nor written, so the entity gets
    // no override.
    if (!map->CustomTerrain().Contains(cell)) return;
    const auto types = map->Rules()->TileSet().TerrainTypes();
    std::optional<uint8_t> index;
    // The bound keeps the index within uint8_t and never yields 255 itself. If a name occurs
    // twice, the lower index is used.
    for (std::size_t i = 0; i < types.size() && i < 255; ++i)
        if (types[i].Type == config_->TerrainType) {
            index = static_cast<uint8_t>(i);
            break;
        }
    if (!index) {
        WriteLogLine(LogChannel, fmt::format("The terrain override of '{}' names the terrain type '{}', which the "
                                             "map's tile set does not have.",
                                             entity.DescriptorName(), config_->TerrainType));
        return;
    }
    // The old value must be read before the write. A cell holding 5 that is overridden with 3 gets
    // 5 back on removal.
    savedType_ = map->CustomTerrain()[cell];
    map->CustomTerrain().Set(cell, *index);
    cell_ = cell;
}

void TerrainOverride::RemovedFromWorld(SimEntity& entity) {
    if (!cell_) return;
    if (GridMap* map = entity.World().Map()) map->CustomTerrain().Set(*cell_, savedType_);
    // Cleared even when there is no map, so a second removal does nothing and the entity can enter
    // the world again.
    cell_.reset();
}

const TypeInfo& TerrainOverride::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<TerrainOverride>("TerrainOverride")
                                      .Interface<AddedToWorldListener>()
                                      .Interface<RemovedFromWorldListener>();
    return info;
}

} // namespace Veltor::Common
