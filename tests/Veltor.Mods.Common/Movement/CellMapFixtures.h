#pragma once

// A world whose world entity carries the real cell map (and whatever else a
// test adds), and entities that occupy given cells.

#include "Veltor.Game/Entities/ComponentConfig.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Components/PositionSource.h"
#include "Veltor.Game/Simulation/Entities/ReadOnlyLookup.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Interfaces/Movement/CellOccupier.h"
#include "Veltor.Mods.Common/Movement/Cells/VacatingOccupant.h"
#include "Veltor.Mods.Common/Movement/Cells/WorldCellMap.h"
#include "Veltor.Mods.Common/Movement/Cells/WorldCellMapConfig.h"
#include "Veltor.Mods.Common/Movement/Layers/CustomMovementLayer.h"

#include "TestSupport/Worlds/DescriptorMapContent.h"
#include "TestSupport/Worlds/MapFixtures.h"

#include "../Helpers/RulesWorld.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Veltor::Common::Testing {

// Stands at a centre and takes the given (cell, slot) pairs; vacating says
// whether it is on its way out of all of them.
class Occupant final : public Object, public PositionSource, public CellOccupier, public VacatingOccupant {
public:
    Occupant(Int3Position centre, std::vector<std::pair<PackedCell, CellSlot>> cells)
        : centre(centre), cells(std::move(cells)) {}
    PackedCell Location() const override { return PackedCell(centre.X / 1024, centre.Y / 1024); }
    Int3Position CenterPosition() const override { return centre; }
    std::vector<std::pair<PackedCell, CellSlot>> CellsTaken() const override { return cells; }
    bool IsVacating(PackedCell, CellSlot) const override { return vacating; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<Occupant>("Occupant")
                                          .Interface<PositionSource>()
                                          .Interface<CellOccupier>()
                                          .Interface<VacatingOccupant>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

    Int3Position centre;
    std::vector<std::pair<PackedCell, CellSlot>> cells;
    bool vacating = false;
};

// A flat layer over the whole map: terrain type 0 everywhere, entry and
// exit at fixed costs, enabled for every class unless told otherwise.
class FlatLayer final : public Object, public CustomMovementLayer {
public:
    explicit FlatLayer(uint8_t index) : index(index) {}
    bool IsEnabledFor(const TerrainMovementRulesConfig&) const override { return enabled; }
    uint8_t LayerByte() const override { return index; }
    bool InteractsWithGround() const override { return false; }
    bool ReturnsToGroundWhenIdle() const override { return true; }
    Int3Position CellCentre(PackedCell cell) const override {
        return Int3Position(cell.X() * 1024 + 512, cell.Y() * 1024 + 512, 2048);
    }
    int16_t EntryCost(const TerrainMovementRulesConfig&, PackedCell) const override { return entryCost; }
    int16_t ExitCost(const TerrainMovementRulesConfig&, PackedCell) const override { return exitCost; }
    uint8_t TerrainIndex(PackedCell) const override { return 0; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<FlatLayer>("FlatLayer").Interface<CustomMovementLayer>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

    uint8_t index;
    bool enabled = true;
    int16_t entryCost = 50, exitCost = 50;
};

// The map's tile set has the terrain types "Clear" (template 1) and "Rock"
// (template 2); the whole map is playable.
struct CellMapWorld {
    // The world descriptor holds the configurations given, or else a cell
    // map with the default settings.
    explicit CellMapWorld(int32_t width = 8, int32_t height = 8,
                          std::vector<std::shared_ptr<ComponentConfig>> worldConfigs = {})
        : CellMapWorld(width, height, WorldOf(std::move(worldConfigs))) {}
    // others: further descriptors of the rule set, filed under their names.
    CellMapWorld(int32_t width, int32_t height, std::shared_ptr<EntityDescriptor> worldDescriptor,
                 const ::Veltor::Testing::CellData& cellData = {},
                 const std::vector<std::shared_ptr<EntityDescriptor>>& others = {}) {
        table.Set("world", std::move(worldDescriptor));
        for (const auto& descriptor : others) table.Set(descriptor->Name(), descriptor);
        lookup = std::make_unique<ReadOnlyLookup>(table);
        content = std::make_unique<::Veltor::Testing::DescriptorMapContent>(*lookup);
        content->TileSet().terrainTypes = {TerrainTypeRecord(), TerrainTypeRecord()};
        content->TileSet().terrainTypes[0].Type = "Clear";
        content->TileSet().terrainTypes[1].Type = "Rock";
        world = std::make_unique<SimulationWorld>(
            ::Veltor::Testing::LoadTestMap(*content, width, height, fmt::format("0,0,{},{}", width, height), cellData),
            nullptr, WorldKind::Match);
        cells = dynamic_cast<WorldCellMap*>(world->CellIndex());
    }
    ~CellMapWorld() {
        kept.clear();
        world.reset();
    }

    // An entity in the world taking the pairs, filed in the world's indexes.
    SimEntity& Place(std::vector<std::pair<PackedCell, CellSlot>> taken,
                     Int3Position centre = Int3Position(512, 512, 0)) {
        std::vector<std::unique_ptr<Object>> parts;
        auto occupant = std::make_unique<Occupant>(centre, std::move(taken));
        Occupant* raw = occupant.get();
        parts.push_back(std::move(occupant));
        auto entity = world->CreateEntityInWorld("unit", std::move(parts));
        kept.push_back(entity);
        world->AddToIndexes(*entity, raw);
        return *entity;
    }
    static Occupant& OccupantOf(SimEntity& entity) { return entity.Get<Occupant>(); }
    static std::shared_ptr<EntityDescriptor> WorldOf(std::vector<std::shared_ptr<ComponentConfig>> configs) {
        if (configs.empty()) configs.push_back(std::make_shared<WorldCellMapConfig>());
        return EntityDescriptor::FromConfigs("world", std::move(configs));
    }

    ReadOnlyLookup::Table table;
    std::unique_ptr<ReadOnlyLookup> lookup;
    std::unique_ptr<::Veltor::Testing::DescriptorMapContent> content;
    std::vector<std::shared_ptr<SimEntity>> kept;
    std::unique_ptr<SimulationWorld> world;
    WorldCellMap* cells = nullptr;
};

} // namespace Veltor::Common::Testing
