#pragma once

// What the gatherer manager tests and benchmark build on: a bot with a unit
// builder and the gatherer manager, a real resource field and claim
// registry on the world entity, ground gatherers of the bot, its depots,
// and units of its enemy.

#include "Veltor.Mods.Common/AI/Modules/AiGathererManager.h"
#include "Veltor.Mods.Common/AI/Modules/AiGathererManagerConfig.h"
#include "Veltor.Mods.Common/AI/Modules/AiUnitBuilder.h"
#include "Veltor.Mods.Common/AI/Modules/AiUnitBuilderConfig.h"
#include "Veltor.Mods.Common/Economy/ResourceFieldLayer.h"
#include "Veltor.Mods.Common/Economy/ResourceFieldLayerConfig.h"
#include "Veltor.Mods.Common/Footprints/FootprintOccupancyLayer.h"
#include "Veltor.Mods.Common/Movement/Cells/KeyedEntityRegistryConfig.h"
#include "Veltor.Mods.Common/Transport/Gathering/ResourceGatherer.h"

#include "../Movement/GroundWorld.h"
#include "../Transport/Gathering/BerthFixtures.h"
#include "../Transport/Gathering/GatherFixtures.h"
#include "BotWorld.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Veltor::Common::Testing {

inline ResourceKindDefinition GrassKind(uint8_t index) {
    ResourceKindDefinition kind;
    kind.TerrainKind = "Grass";
    kind.AllowedTerrain = {"Grass"};
    kind.KindIndex = index;
    kind.DensityLimit = 10;
    return kind;
}

// A square map (16 x 16 unless a test says otherwise; bounds one cell in
// from the edges) of one terrain of cost 100 with the
// resource field ("ore", byte 1, and "gems", byte 2) and the claim registry
// on the world entity; the bot (the rules world's enemy) carries a unit
// builder and the gatherer manager, which counts "harvester" gatherers and
// "refinery" depots. Gatherers take ore.
struct GathererWorld {
    using MapResources = std::map<std::pair<int32_t, int32_t>, CellResource>;

    explicit GathererWorld(const std::function<void(AiGathererManagerConfig&)>& tune = {}, MapResources resources = {},
                           int32_t size = 16)
        : mapResources(std::move(resources)) {
        AddBotClient(commands);
        w.commands = &commands;
        w.mapSize = size;
        w.bounds = "1,1," + std::to_string(size - 2) + "," + std::to_string(size - 2);
        w.cells.resourceOf = [this](int32_t u, int32_t v) {
            auto it = mapResources.find({u, v});
            return it == mapResources.end() ? CellResource() : it->second;
        };
        auto field = std::make_shared<ResourceFieldLayerConfig>();
        field->ResourceKinds.Add("ore", GrassKind(1));
        field->ResourceKinds.Add("gems", GrassKind(2));
        w.worldRuleConfigs = {std::make_shared<FootprintOccupancyLayerConfig>(), field,
                              std::make_shared<KeyedEntityRegistryConfig>()};
        config = std::make_shared<AiGathererManagerConfig>();
        config->GathererTypes = {"harvester"};
        config->DepotTypes = {"refinery"};
        if (tune) tune(*config);
        config->EvaluateDefaultCondition();
        builderConfig = std::make_shared<AiUnitBuilderConfig>();
        builderConfig->EvaluateDefaultCondition();
        w.AddDescriptor("player", {ControllerOf("normal"), builderConfig, config});
        w.Start();
        World().SeedLocalRandom(11);
        movement.TerrainCosts.Add("Clear", TerrainCostEntry{100, 100});
        rules = std::make_unique<TerrainMovementRules>(movement, Map(), std::vector<std::string>{"Clear", "Rock"});
        rules->WorldLoaded(occupancy);
        pathFinder = std::make_unique<PathFinderService>(Map(), occupancy);
        moverConfig.Speed = 256;
        gatherConfig.Resources = {"ore"};
        gatherConfig.GatherOnCreate = false;
        dock = DockConfig();
        dock.HostKinds = gatherConfig.GathererKinds;
        botEntity = &w.enemy->BuildParticipantEntity();
    }
    ~GathererWorld() {
        commands.Issued.clear();
        for (auto& e : kept)
            if (e->InWorld()) World().RemoveEntity(*e);
        kept.clear();
        pathFinder.reset();
        rules.reset();
    }

    SimulationWorld& World() { return w.World(); }
    GridMap& Map() { return *World().Map(); }
    ResourceFieldLayer& Field() { return *World().WorldEntity()->GetOrDefault<ResourceFieldLayer>(); }
    AiGathererManager& Manager() { return botEntity->Get<AiGathererManager>(); }
    AiUnitBuilder& Builder() { return botEntity->Get<AiUnitBuilder>(); }
    BotController& Bot() { return ActiveBotOn(*botEntity); }
    void Load() { World().LoadComplete(); }

    // A ground entity of the descriptor name and owner on the cell, in the
    // world.
    SimEntity* Place(const std::string& name, PackedCell cell, ParticipantObject* owner,
                     std::vector<std::unique_ptr<Object>> more = {}) {
        GroundMoverStart start;
        start.Cell = cell;
        std::vector<std::unique_ptr<Object>> parts;
        parts.push_back(std::make_unique<GroundMover>(moverConfig, *rules, occupancy, pathFinder.get(), start));
        parts.push_back(std::make_unique<Sight>());
        for (auto& m : more) parts.push_back(std::move(m));
        auto e = World().CreateEntity(false, name, std::move(parts));
        e->SetOwner(owner);
        World().AddEntity(*e);
        kept.push_back(e);
        return e.get();
    }
    SimEntity* Gatherer(PackedCell cell, ParticipantObject* owner = nullptr) {
        std::vector<std::unique_ptr<Object>> parts;
        parts.push_back(std::make_unique<HandlerSwitch>(&switchConfig));
        parts.push_back(std::make_unique<Tank>(5));
        parts.push_back(std::make_unique<ResourceGatherer>(&gatherConfig));
        return Place("harvester", cell, owner == nullptr ? w.enemy : owner, std::move(parts));
    }
    // A depot of the bot that takes resources.
    SimEntity* Depot(PackedCell cell) {
        std::vector<std::unique_ptr<Object>> parts = HostParts(dock);
        parts.push_back(std::make_unique<Silo>());
        return Place("refinery", cell, w.enemy, std::move(parts));
    }
    // A unit of the human viewer, an enemy of the bot, standing on the cell.
    SimEntity* Enemy(PackedCell cell) { return w.Unit(w.viewer, Map().CellCentre(cell)); }
    void Ore(PackedCell cell) { Field().AddResource("ore", cell, 5); }

    // Ticks the manager alone until its first rescan queued the gatherers.
    void RunToRescan() {
        for (int32_t i = 0; i < 1000 && Manager().Gatherers().Count() == 0; ++i) Manager().Tick(Bot());
    }
    // The cells of the gather commands issued so far.
    std::vector<PackedCell> GatherCells() const {
        std::vector<PackedCell> cells;
        for (const CommandRecord& c : commands.Issued)
            if (c.Name() == ResourceGatherer::GatherCommandName && c.Target().Cell())
                cells.push_back(*c.Target().Cell());
        return cells;
    }

    IssuedCommands commands;
    RulesWorld w;
    // The map's resources, read when the world is built.
    MapResources mapResources;
    std::shared_ptr<AiGathererManagerConfig> config;
    std::shared_ptr<AiUnitBuilderConfig> builderConfig;
    TerrainMovementRulesConfig movement;
    GroundMoverConfig moverConfig;
    TestOccupancyMap occupancy;
    std::unique_ptr<TerrainMovementRules> rules;
    std::unique_ptr<PathFinderService> pathFinder;
    ResourceGathererConfig gatherConfig;
    HandlerSwitchConfig switchConfig;
    BerthHostConfig dock;
    SimEntity* botEntity = nullptr;
    std::vector<std::shared_ptr<SimEntity>> kept;
};

} // namespace Veltor::Common::Testing
