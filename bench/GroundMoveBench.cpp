// 500 ground units of one participant on a seeded 512 x 512 map (a tenth of
// the cells impassable) walking to random destinations: each unit that has
// come to rest gets a new move at once, so paths are searched all the time.
// One iteration is one world tick; "timestep_share" is the tick's time as a
// share of the 40 ms simulation timestep.

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Primitives/MtRandom.h"
#include "Veltor.Game/Simulation/CellIndexService.h"
#include "Veltor.Game/Simulation/EntityDescriptor.h"
#include "Veltor.Game/Simulation/ParticipantObject.h"
#include "Veltor.Game/Simulation/ReadOnlyLookup.h"
#include "Veltor.Game/Simulation/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/Movement/Actions/GroundMoveAction.h"
#include "Veltor.Mods.Common/Movement/CellOccupancyMap.h"
#include "Veltor.Mods.Common/Movement/GroundMover.h"
#include "Veltor.Mods.Common/Movement/PathFinding/PathFinderService.h"
#include "Veltor.Mods.Common/Movement/TerrainMovementRules.h"
#include "Veltor.Mods.Common/Movement/TerrainMovementRulesConfig.h"

#include "TestSupport/DescriptorMapContent.h"
#include "TestSupport/MapFixtures.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <map>
#include <memory>
#include <vector>

namespace {

using namespace Veltor;
using namespace Veltor::Common;

constexpr int32_t Size = 512;
constexpr int32_t UnitCount = 500;

int32_t Key(PackedCell cell) { return cell.Y() * Size + cell.X(); }

// The movers per cell, kept in a grid.
class GridOccupancy final : public CellOccupancyMap {
public:
    GridOccupancy() : cells_(static_cast<std::size_t>(Size * Size)) {}
    std::vector<CellOccupant> OccupantsAt(PackedCell cell, uint8_t slot) const override {
        std::vector<CellOccupant> result;
        if (cell.X() < 0 || cell.Y() < 0 || cell.X() >= Size || cell.Y() >= Size) return result;
        for (const GroundMover* m : cells_[static_cast<std::size_t>(Key(cell))])
            for (const auto& [c, s] : m->OccupiedCells())
                if (c == cell && (slot == 0 || s == 0 || s == slot)) result.push_back(m->AsOccupant());
        return result;
    }
    bool HasFreeSlot(PackedCell cell) const override { return OccupantsAt(cell, 0).empty(); }
    uint8_t FreeSlot(PackedCell cell, uint8_t preferred,
                     const std::function<bool(const CellOccupant&)>& counts) const override {
        for (const CellOccupant& o : OccupantsAt(cell, 0))
            if (counts(o)) return 255;
        return preferred;
    }
    uint64_t AllParticipantsMask() const override { return 1; }
    uint64_t EmptyParticipantsMask() const override { return 0; }
    bool TemporaryBlockersEnabled() const override { return false; }
    void Enter(GroundMover& mover) override {
        for (const auto& [c, s] : mover.OccupiedCells()) {
            cells_[static_cast<std::size_t>(Key(c))].push_back(&mover);
            CellChanged.Raise(c);
        }
    }
    void Leave(GroundMover& mover) override {
        for (const auto& [c, s] : mover.OccupiedCells()) {
            std::erase(cells_[static_cast<std::size_t>(Key(c))], &mover);
            CellChanged.Raise(c);
        }
    }
    void Refresh(GroundMover& mover) override {
        for (const auto& [c, s] : mover.OccupiedCells()) CellChanged.Raise(c);
    }

private:
    std::vector<std::vector<const GroundMover*>> cells_;
};

// The entities per cell, filed by their location.
class GridIndex final : public Object, public CellIndexService {
public:
    void AddOccupant(SimEntity& e, Object*) override {
        RemoveOccupant(e, nullptr);
        const PackedCell cell = e.Location();
        filed_[&e] = cell;
        cells_[Key(cell)].push_back(&e);
    }
    void AddBounds(SimEntity&, Object*) override {}
    void RemoveOccupant(SimEntity& e, Object*) override {
        auto it = filed_.find(&e);
        if (it == filed_.end()) return;
        std::erase(cells_[Key(it->second)], &e);
        filed_.erase(it);
    }
    void RemoveBounds(SimEntity&, Object*) override {}
    std::vector<SimEntity*> EntitiesAt(PackedCell cell) const override {
        auto it = cells_.find(Key(cell));
        return it == cells_.end() ? std::vector<SimEntity*>{} : it->second;
    }
    std::vector<SimEntity*> EntitiesInBox(Int3Position, Int3Position) const override { return {}; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<GridIndex>("BenchGridIndex").Interface<CellIndexService>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

private:
    std::map<SimEntity*, PackedCell> filed_;
    std::map<int32_t, std::vector<SimEntity*>> cells_;
};

class IndexConfig final : public ComponentConfig {
public:
    std::unique_ptr<Object> Create(EntityInitContext&) const override { return std::make_unique<GridIndex>(); }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<IndexConfig>("BenchGridIndexConfig").Base<ComponentConfig>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

struct MovingUnits {
    MovingUnits() : random(4242) {
        ReadOnlyLookup::Table table;
        table.Set("world", EntityDescriptor::FromConfigs("world", {std::make_shared<IndexConfig>()}));
        lookup = std::make_unique<ReadOnlyLookup>(table);
        content = std::make_unique<Testing::DescriptorMapContent>(*lookup);
        MtRandom terrain(1234);
        std::vector<bool> open(static_cast<std::size_t>(Size * Size));
        for (std::size_t i = 0; i < open.size(); ++i) open[i] = terrain.Next(100) >= 10;
        Testing::CellData data;
        data.tileOf = [&](int32_t u, int32_t v) {
            return TerrainTileRef(open[static_cast<std::size_t>(v * Size + u)] ? 1 : 2, 0);
        };
        world = std::make_unique<SimulationWorld>(
            Testing::LoadTestMap(*content, Size, Size, "0,0,511,511", data), nullptr, WorldKind::Match);
        ParticipantSetup setup;
        setup.InternalName = "Multi0";
        setup.OwnMask = 1;
        std::vector<std::unique_ptr<ParticipantObject>> all;
        all.push_back(std::make_unique<ParticipantObject>(*world, setup));
        owner = all[0].get();
        world->SetParticipants(std::move(all), owner);

        config.TerrainCosts.Add("Clear", TerrainCostEntry{100, 100});
        rules = std::make_unique<TerrainMovementRules>(config, *world->Map(), std::vector<std::string>{"Clear", "Rock"});
        rules->WorldLoaded(occupancy);
        pathFinder = std::make_unique<PathFinderService>(*world->Map(), occupancy);
        moverConfig.Speed = 128;
        moverConfig.TurnsWhileMoving = true;
        while (static_cast<int32_t>(units.size()) < UnitCount) {
            const PackedCell cell = RandomCell();
            if (!rules->CanEnter(nullptr, cell, 0, 3, nullptr, false)) continue;
            GroundMoverStart start;
            start.Cell = cell;
            std::vector<std::unique_ptr<Object>> parts;
            parts.push_back(std::make_unique<GroundMover>(moverConfig, *rules, occupancy, pathFinder.get(), start));
            auto e = world->CreateEntity(false, "unit", std::move(parts));
            e->SetOwner(owner);
            world->AddEntity(*e);
            units.push_back(e);
        }
    }
    ~MovingUnits() {
        for (auto& e : units) world->RemoveEntity(*e);
        units.clear();
        // The path finder and the rules follow the map: they go first.
        pathFinder.reset();
        rules.reset();
        world.reset();
    }
    PackedCell RandomCell() { return PackedCell(random.Next(Size), random.Next(Size)); }
    void Tick() {
        for (auto& e : units)
            if (e->IsIdle()) e->QueueAction(false, std::make_shared<GroundMoveAction>(*e, RandomCell()));
        world->Tick();
    }

    MtRandom random;
    std::unique_ptr<ReadOnlyLookup> lookup;
    std::unique_ptr<Testing::DescriptorMapContent> content;
    std::unique_ptr<SimulationWorld> world;
    ParticipantObject* owner = nullptr;
    TerrainMovementRulesConfig config;
    GroundMoverConfig moverConfig;
    GridOccupancy occupancy;
    std::unique_ptr<TerrainMovementRules> rules;
    std::unique_ptr<PathFinderService> pathFinder;
    std::vector<std::shared_ptr<SimEntity>> units;
};

void GroundMoveTick(benchmark::State& state) {
    MovingUnits w;
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        w.Tick();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    const double perTick = seconds / static_cast<double>(state.iterations());
    state.counters["timestep_share"] = perTick / 0.040;
}
BENCHMARK(GroundMoveTick)->Name("GroundMoveTick")->Unit(benchmark::kMillisecond)->Iterations(200);

} // namespace
