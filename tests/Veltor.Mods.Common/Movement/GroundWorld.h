#pragma once

// A world of the rules helpers' map (8x8, bounds 1,1..6,6, all "Clear"
// unless a test lays "Rock" or "Wall") with one movement class, the test
// occupancy map, a real path finder, and ground units that the test places
// on cells for its participants.

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/Movement/Ground/GroundMover.h"
#include "Veltor.Mods.Common/Movement/PathFinding/PathFinderService.h"
#include "Veltor.Mods.Common/Movement/TerrainMovementRules.h"
#include "Veltor.Mods.Common/Movement/TerrainMovementRulesConfig.h"

#include "../Helpers/RulesWorld.h"
#include "MovementFixtures.h"

#include <memory>
#include <vector>

namespace Veltor::Common::Testing {

// Lets every participant see and target its entity (or nobody see it,
// while hidden).
class Sight : public Object, public DefaultVisibility, public TargetTypeSource {
public:
    bool IsVisibleTo(const SimEntity&, const ParticipantObject*) const override { return !hidden; }
    TargetTypeSet TargetTypes() const override { return {}; }
    bool IsTargetableBy(const SimEntity&, const ParticipantObject*) const override { return true; }
    bool TargetingAllowed() const override { return true; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<Sight>("GroundTestSight").Interface<DefaultVisibility>().Interface<TargetTypeSource>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    bool hidden = false;
};

struct GroundWorld : RulesWorld {
    // Clear: speed 100, cost 100. Rock: speed 50, cost 200. Wall (tile
    // template 2 too, but the class lists only Clear when walls is set) is
    // impassable.
    // worldExtras: further components of the world entity; commandManager:
    // the world's, which must outlive it.
    explicit GroundWorld(bool sharesCells = false, bool rockIsWall = false,
                         std::vector<MadeBy::Factory> worldExtras = {}, WorldCommandManager* commandManager = nullptr) {
        worldParts = std::move(worldExtras);
        commands = commandManager;
        Start();
        config.SharesCells = sharesCells;
        config.TerrainCosts.Add("Clear", TerrainCostEntry{100, 100});
        if (!rockIsWall) config.TerrainCosts.Add("Rock", TerrainCostEntry{200, 50});
        rules =
            std::make_unique<TerrainMovementRules>(config, *World().Map(), std::vector<std::string>{"Clear", "Rock"});
        rules->WorldLoaded(occupancy);
        pathFinder = std::make_unique<PathFinderService>(*World().Map(), occupancy);
        moverConfig.Speed = 256;
    }
    ~GroundWorld() {
        for (auto& e : kept)
            if (e->InWorld()) World().RemoveEntity(*e);
        kept.clear();
        pathFinder.reset();
        rules.reset();
    }

    GridMap& Map() { return *World().Map(); }
    void SetRock(PackedCell cell) { Map().Tiles().Set(cell, TerrainTileRef(2, 0)); }
    // Every cell of the map but the given ones is rock.
    void OnlyOpen(const std::vector<PackedCell>& open) {
        for (int32_t x = 0; x < 8; ++x)
            for (int32_t y = 0; y < 8; ++y) {
                PackedCell c(x, y);
                if (std::find(open.begin(), open.end(), c) == open.end()) SetRock(c);
            }
    }

    // A ground unit of the owner on the cell, in the world, with any further
    // components.
    SimEntity* Unit(ParticipantObject* owner, PackedCell cell, std::vector<std::unique_ptr<Object>> more = {},
                    GroundMoverStart start = {}) {
        start.Cell = cell;
        std::vector<std::unique_ptr<Object>> parts;
        parts.push_back(std::make_unique<GroundMover>(moverConfig, *rules, occupancy, pathFinder.get(), start));
        parts.push_back(std::make_unique<Sight>());
        for (auto& m : more) parts.push_back(std::move(m));
        auto e = World().CreateEntity(false, "unit", std::move(parts));
        e->SetOwner(owner);
        World().AddEntity(*e);
        kept.push_back(e);
        return e.get();
    }
    static GroundMover& MoverOf(SimEntity* e) { return *GroundMover::Of(*e); }

    // One world tick: the entities' actions, then the movers' movement kinds.
    void Tick(int32_t count = 1) {
        for (int32_t i = 0; i < count; ++i) World().Tick();
    }

    TerrainMovementRulesConfig config;
    GroundMoverConfig moverConfig;
    TestOccupancyMap occupancy;
    std::unique_ptr<TerrainMovementRules> rules;
    std::unique_ptr<PathFinderService> pathFinder;
};

} // namespace Veltor::Common::Testing
