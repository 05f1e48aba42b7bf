#pragma once

// Holds a flag while the entity stands on one of TerrainTypes: the terrain
// of its cell on the ground, or of the custom movement layer its cell is on.
// Checked when the entity enters the world and after each move; a move
// between cells of the same terrain changes nothing, and a cell outside the
// map is passed over.

#include "Veltor.Game/Entities/ComponentConfig.h"
#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Game/Simulation/Components/StateFlagTypes.h"
#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Mods.Common/Movement/Ground/GroundMoverListeners.h"

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Veltor::Common {

class TerrainTypeFlagConfig final : public ComponentConfig {
public:
    std::string FlagName;
    std::set<std::string> TerrainTypes;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

class TerrainTypeFlag final : public Object, public AddedToWorldListener, public GroundPositionListener {
public:
    // The terrain type names of the tile set, by index, for the layers'
    // cells; none without a map.
    TerrainTypeFlag(const TerrainTypeFlagConfig& config, std::vector<std::string> terrainTypeNames)
        : config_(config), terrainTypeNames_(std::move(terrainTypeNames)) {}

    void AddedToWorld(SimEntity& entity) override { Update(entity); }
    void PositionChanged(SimEntity& entity, PackedCell, PackedCell) override { Update(entity); }
    void Update(SimEntity& entity);

    const std::string& LastTerrain() const noexcept { return lastTerrain_; }
    int32_t Token() const noexcept { return token_; }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    std::string TerrainAt(const SimEntity& entity, PackedCell cell) const;

    const TerrainTypeFlagConfig& config_;
    std::vector<std::string> terrainTypeNames_;
    std::string lastTerrain_;
    int32_t token_ = NoFlagToken;
};

} // namespace Veltor::Common
