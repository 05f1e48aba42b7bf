/*
 * Wires up a match world by hand, without rules text. The constructor goes from the map to the
 * participants, the movement rules and the path finder, since the later parts are built on the
 * earlier ones. AddUnit then puts units into that world. Two records of who stands where are kept
 * side by side: GridOccupancy lists movers under the cells they report and announces changes
 * through CellChanged, while GridIndex files entities by location for the world's cell index.
 */
#pragma once

// A ground-movement world of any size for the benchmarks and fuzz targets:
// a seeded or given open/wall layout (walls are impassable for the one
// movement class), the entities per cell and the movers per cell kept in
// grids, one or two participants, a real path finder, and ground units put
// on cells.

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Simulation/CellIndexService.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/ReadOnlyLookup.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/Movement/Cells/CellOccupancyMap.h"
#include "Veltor.Mods.Common/Movement/Ground/GroundMover.h"
#include "Veltor.Mods.Common/Movement/PathFinding/PathFinderService.h"
#include "Veltor.Mods.Common/Movement/TerrainMovementRules.h"
#include "Veltor.Mods.Common/Movement/TerrainMovementRulesConfig.h"

#include "TestSupport/Worlds/DescriptorMapContent.h"
#include "TestSupport/Worlds/MapFixtures.h"

#include <fmt/format.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common::Testing {

// The movers per cell, kept in a grid.
class GridOccupancy final : public CellOccupancyMap {
public:
    // The grid is square, and a cell's list is empty until a mover enters.
    explicit GridOccupancy(int32_t size) : size_(size), cells_(static_cast<std::size_t>(size * size)) {}
    bool Inside(PackedCell cell) const {
        return cell.X() >= 0 && cell.Y() >= 0 && cell.X() < size_ && cell.Y() < size_;
    }
    // Throws for a cell off the grid, unlike OccupantsAt, which answers with an empty list. The
    // reference shows later changes to the cell.
    const std::vector<const GroundMover*>& MoversAt(PackedCell cell) const { return cells_[Key(cell)]; }
    // The movers listed in all cells together, one for each cell a mover is
    // listed in.
    std::size_t Listings() const { return listings_; }
    // Slot 0 stands for the whole cell on either side of the comparison. Asking for slot 3 finds
    // movers in slot 3 and movers in slot 0, but not one in slot 2; asking for slot 0 finds them
    // all.
    std::vector<CellOccupant> OccupantsAt(PackedCell cell, uint8_t slot) const override {
        std::vector<CellOccupant> result;
        if (!Inside(cell)) return result;
        for (const GroundMover* m : cells_[Key(cell)])
            for (const auto& [c, s] : m->OccupiedCells())
                if (c == cell && (slot == 0 || s == 0 || s == slot)) result.push_back(m->AsOccupant());
        return result;
    }
    bool HasFreeSlot(PackedCell cell) const override { return OccupantsAt(cell, 0).empty(); }
    // 255 means that no slot is free. One occupant that counts fills the whole cell here;
    // otherwise the preferred slot is returned as it came, without a look at the other slots.
    uint8_t FreeSlot(PackedCell cell, uint8_t preferred,
                     const std::function<bool(const CellOccupant&)>& counts) const override {
        for (const CellOccupant& o : OccupantsAt(cell, 0))
            if (counts(o)) return 255;
        return preferred;
    }
    // The bits 1 and 2 of the two participants that AddTwoHostileParticipants makes.
    uint64_t AllParticipantsMask() const override { return 3; }
    uint64_t EmptyParticipantsMask() const override { return 0; }
    bool TemporaryBlockersEnabled() const override { return false; }
    void Enter(GroundMover& mover) override {
        for (const auto& [c, s] : mover.OccupiedCells()) {
            cells_[Key(c)].push_back(&mover);
            ++listings_;
            // Raised after the mover is listed, so a listener that reads this cell already finds
            // it. For a mover on two cells, the second is not yet filed when the first is
            // announced.
            CellChanged.Raise(c, mover.IsActive());
        }
    }
    // Must run while the mover still reports the cells it entered with; once they have changed,
    // the old entries would stay behind.
    void Leave(GroundMover& mover) override {
        for (const auto& [c, s] : mover.OccupiedCells()) {
            // Erasing removes all entries of the mover in this cell and returns their number, so
            // the count stays right even if the mover was listed here twice: 2 come off at the
            // first pass and 0 at the next.
            listings_ -= std::erase(cells_[Key(c)], &mover);
            CellChanged.Raise(c, mover.IsActive());
        }
    }
    // Announces the mover's cells again without touching the lists, and passes false whether or
    // not the mover is active.
    void Refresh(GroundMover& mover) override {
        for (const auto& [c, s] : mover.OccupiedCells()) CellChanged.Raise(c, false);
    }

private:
    std::size_t Key(PackedCell cell) const {
        // Without this check a cell past the right edge would land in the next row: with a size of
        // 10, (10, 2) would give 30, the index of (0, 3).
        if (!Inside(cell)) throw IndexOutOfRangeError(fmt::format("The cell {} is off the grid.", cell.ToString()));
        return static_cast<std::size_t>(cell.Y() * size_ + cell.X());
    }
    int32_t size_;
    std::vector<std::vector<const GroundMover*>> cells_;
    std::size_t listings_ = 0;
};

// The entities per cell, filed by their location.
class GridIndex final : public Object, public CellIndexService {
public:
    void AddOccupant(SimEntity& e, Object*) override {
        // Taking the old entry out first keeps an entity in one cell's list at most, so adding it
        // again after it has moved simply files it anew.
        RemoveOccupant(e, nullptr);
        const PackedCell cell = e.Location();
        filed_[&e] = cell;
        cells_[cell.Bits()].push_back(&e);
    }
    void AddBounds(SimEntity&, Object*) override {}
    void RemoveOccupant(SimEntity& e, Object*) override {
        // The cell comes from the record made when the entity was filed, not from its location
        // now, which may have changed since. An entity that was never filed is passed over.
        auto it = filed_.find(&e);
        if (it == filed_.end()) return;
        std::erase(cells_[it->second.Bits()], &e);
        filed_.erase(it);
    }
    void RemoveBounds(SimEntity&, Object*) override {}
    // Returns a copy, so a caller can go through it while entities are being filed or removed.
    std::vector<SimEntity*> EntitiesAt(PackedCell cell) const override {
        auto it = cells_.find(cell.Bits());
        return it == cells_.end() ? std::vector<SimEntity*>{} : it->second;
    }
    // Bounds are not recorded, so a box query finds nothing, whatever stands inside the box.
    std::vector<SimEntity*> EntitiesInBox(Int3Position, Int3Position) const override { return {}; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<GridIndex>("GroundTestGridIndex").Interface<CellIndexService>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

private:
    std::map<SimEntity*, PackedCell> filed_;
    std::map<int32_t, std::vector<SimEntity*>> cells_;
};

// Placed in the "world" descriptor, it gives the world entity its GridIndex.
class GridIndexConfig final : public ComponentConfig {
public:
    std::unique_ptr<Object> Create(EntityInitContext&) const override { return std::make_unique<GridIndex>(); }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<GridIndexConfig>("GroundTestGridIndexConfig").Base<ComponentConfig>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// Two participants hostile to each other, the first one local.
inline std::vector<ParticipantObject*> AddTwoHostileParticipants(SimulationWorld& world) {
    std::vector<std::unique_ptr<ParticipantObject>> all;
    for (uint64_t mask : {1u, 2u}) {
        ParticipantSetup setup;
        // The masks 1 and 2 give the names Multi0 and Multi1. The subtraction fits these two
        // masks; a third bit, 4, would give Multi3.
        setup.InternalName = fmt::format("Multi{}", mask - 1);
        setup.OwnMask = mask;
        all.push_back(std::make_unique<ParticipantObject>(world, setup));
    }
    // The plain pointers are taken before the vector is moved into the world. The participants
    // themselves do not move, so the pointers stay good as long as the world keeps them.
    std::vector<ParticipantObject*> owners{all[0].get(), all[1].get()};
    // Hostility is set from both sides, each mask holding the other's own bit.
    owners[0]->SetHostileMask(2);
    owners[1]->SetHostileMask(1);
    world.SetParticipants(std::move(all), owners[0]);
    return owners;
}

// The world, rules, path finder and units are owned here, and the pointers in owners and those
// returned by AddUnit are borrowed. The mover settings are handed over when a unit is made, so a
// caller sets them before AddUnit.
struct GroundTestWorld {
    // open(x, y): whether the cell is open ground; the rest is wall.
    GroundTestWorld(int32_t size, const std::function<bool(int32_t, int32_t)>& open) : occupancy(size) {
        ReadOnlyLookup::Table table;
        table.Set("world", EntityDescriptor::FromConfigs("world", {std::make_shared<GridIndexConfig>()}));
        lookup = std::make_unique<ReadOnlyLookup>(table);
        content = std::make_unique<::Veltor::Testing::DescriptorMapContent>(*lookup);
        ::Veltor::Testing::CellData data;
        data.tileOf = [&](int32_t u, int32_t v) { return TerrainTileRef(open(u, v) ? 1 : 2, 0); };
        // The last two numbers are the highest cell indexes, not the size: a size of 8 gives
        // 0,0,7,7.
        const std::string bounds = fmt::format("0,0,{},{}", size - 1, size - 1);
        world = std::make_unique<SimulationWorld>(::Veltor::Testing::LoadTestMap(*content, size, size, bounds, data),
                                                  nullptr, WorldKind::Match);
        owners = AddTwoHostileParticipants(*world);

        // Only Clear is given a cost. Rock is named in the terrain list below but has no entry,
        // which makes the walls impassable.
        config.TerrainCosts.Add("Clear", TerrainCostEntry{100, 100});
        rules =
            std::make_unique<TerrainMovementRules>(config, *world->Map(), std::vector<std::string>{"Clear", "Rock"});
        // LoadComplete is not called on this world, so the rules are joined to the occupancy grid
        // by hand, before the path finder is built on the same grid.
        rules->WorldLoaded(occupancy);
        pathFinder = std::make_unique<PathFinderService>(*world->Map(), occupancy);
    }
    ~GroundTestWorld() {
        // Units leave the world while the rules, the grid and the path finder that their movers
        // were given still exist. One that a test has already removed is skipped, and the shared
        // pointers are dropped afterwards.
        for (auto& e : units)
            if (e->InWorld()) world->RemoveEntity(*e);
        units.clear();
        // The path finder and the rules follow the map: they go first.
        pathFinder.reset();
        rules.reset();
        world.reset();
    }
    // The mover is made from the fixture's shared rules, grid and path finder, so all units see
    // one another. A cell off the grid cannot be entered in the occupancy.
    SimEntity* AddUnit(ParticipantObject* owner, PackedCell cell) {
        GroundMoverStart start;
        start.Cell = cell;
        std::vector<std::unique_ptr<Object>> parts;
        parts.push_back(std::make_unique<GroundMover>(moverConfig, *rules, occupancy, pathFinder.get(), start));
        auto e = world->CreateEntity(false, "unit", std::move(parts));
        // The owner is set before the entity joins the world, so nothing meets it there without
        // one.
        e->SetOwner(owner);
        world->AddEntity(*e);
        // The fixture's own shared pointer keeps the unit alive, and with it the plain pointer
        // returned, even after the unit has left the world.
        units.push_back(e);
        return e.get();
    }

    std::unique_ptr<ReadOnlyLookup> lookup;
    std::unique_ptr<::Veltor::Testing::DescriptorMapContent> content;
    std::unique_ptr<SimulationWorld> world;
    std::vector<ParticipantObject*> owners;
    TerrainMovementRulesConfig config;
    GroundMoverConfig moverConfig;
    // Held by value and declared before the rules and the path finder, so it is ready when they
    // are built and outlives them.
    GridOccupancy occupancy;
    std::unique_ptr<TerrainMovementRules> rules;
    std::unique_ptr<PathFinderService> pathFinder;
    std::vector<std::shared_ptr<SimEntity>> units;
};

} // namespace Veltor::Common::Testing
