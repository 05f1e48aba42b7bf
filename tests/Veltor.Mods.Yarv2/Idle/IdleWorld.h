/*
 * Keeps one map of resources by cell and builds around it a world in which gatherers can drive,
 * load and idle. SeekField answers both the field and the layer interface from that map, so a cell
 * laid by a test is seen the same way through either. IdleWorld registers the field before the
 * world starts, then builds the terrain rules and the path finder on the finished map, and
 * Gatherer hands these to each mover it makes. The movers depend on those services, so the
 * destructor takes the entities apart first.
 */
#pragma once

// What the idle gatherer tests build on: a 16 x 16 ground world (bounds
// 1,1..14,14, all clear; or of another edge) whose world entity has a resource field of the
// cells the test lays, and gatherers that take ore and gems into a tank,
// move on the ground and carry the seeker and the idle watch the test asks
// for.

#include "Veltor.Mods.Common/Combat/Warheads/ResourceLayer.h"
#include "Veltor.Mods.Common/Economy/ResourceField.h"
#include "Veltor.Mods.Common/Movement/Ground/GroundMover.h"
#include "Veltor.Mods.Common/Movement/PathFinding/PathFinderService.h"
#include "Veltor.Mods.Common/Movement/TerrainMovementRules.h"
#include "Veltor.Mods.Common/Movement/TerrainMovementRulesConfig.h"
#include "Veltor.Mods.Common/Transport/Gathering/GatherLoopAction.h"
#include "Veltor.Mods.Common/Transport/Gathering/ResourceGatherer.h"
#include "Veltor.Mods.Common/Transport/Gathering/ResourceGathererConfig.h"
#include "Veltor.Mods.Yarv2/Idle/ResourceIdleWatch.h"
#include "Veltor.Mods.Yarv2/Idle/ResourceIdleWatchConfig.h"
#include "Veltor.Mods.Yarv2/Idle/ResourceSeeker.h"
#include "Veltor.Mods.Yarv2/Idle/ResourceSeekerConfig.h"

#include "Veltor.Mods.Common/Movement/GroundWorld.h"
#include "Veltor.Mods.Common/Transport/Gathering/GatherFixtures.h"

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Veltor::Yarv2::Testing {

// Resources by cell, as the field of the drawing and as the layer of the
// gatherers.
class SeekField final : public Object, public Common::ResourceField, public Common::ResourceLayer {
public:
    // Handlers are dropped and never called, so code that uses this field has to read the cells
    // again to learn of a change.
    EventHandlerId AddCellChanged(CellChangedHandler) override { return EventHandlerId{}; }
    bool RemoveCellChanged(EventHandlerId) override { return false; }
    // A laid cell reports its kind with a fixed 1, whatever amount was added; a cell that is not
    // in the map gives the default content.
    Common::ResourceCellContent GetResource(PackedCell cell) const override {
        auto it = cells.find(cell.Bits());
        return it == cells.end() ? Common::ResourceCellContent{} : Common::ResourceCellContent{it->second, 1};
    }
    int32_t GetDensityLimit(std::string_view) const override { return 12; }
    bool IsCellVisible(PackedCell) const override { return true; }
    bool IsEmpty() const override { return cells.empty(); }
    bool TryGetTerrainKind(std::string_view, std::string&) const override { return false; }
    bool CanAddResource(std::string_view, PackedCell, int32_t) const override { return true; }
    // Overwrites the kind already on the cell and reports the full amount as added, although no
    // amount is stored. Adding 5 gems to an ore cell leaves a gems cell and returns 5.
    int32_t AddResource(std::string_view kind, PackedCell cell, int32_t amount) override {
        cells[cell.Bits()] = std::string(kind);
        return amount;
    }
    // Removing any amount empties the cell, and the amount asked for is returned even if nothing
    // lay there. A removal of 1 therefore uses up the whole cell.
    int32_t RemoveResource(std::string_view, PackedCell cell, int32_t amount) override {
        cells.erase(cell.Bits());
        return amount;
    }
    void ClearResources(PackedCell cell) override { cells.erase(cell.Bits()); }
    int32_t MaxDensity(std::string_view) const override { return 12; }
    // Differs from the other overload just in its last parameter, bool instead of int32_t; the
    // types must match exactly for each to override its own base method.
    bool CanAddResource(std::string_view, PackedCell, bool) const override { return true; }
    Common::ResourceCellContents ContentsAt(PackedCell cell) const override {
        auto it = cells.find(cell.Bits());
        return it == cells.end() ? Common::ResourceCellContents{} : Common::ResourceCellContents{it->second, 1};
    }
    void ClearResource(PackedCell cell) override { cells.erase(cell.Bits()); }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<SeekField>("IdleTestSeekField")
                                          .Interface<Common::ResourceField>()
                                          .Interface<Common::ResourceLayer>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

    // Keyed by PackedCell::Bits(). Being in the map is what makes a cell hold a resource, so
    // erasing the entry is the way to empty it.
    std::map<int32_t, std::string> cells;
};

struct IdleWorld : Common::Testing::RulesWorld {
    // A map of edge x edge cells, bounds 1 inside the edge.
    explicit IdleWorld(int32_t edge = 16) {
        // Size, bounds and the field part must be set before Start, which builds the world from
        // them. An edge of 16 gives the bounds "1,1,14,14".
        mapSize = edge;
        bounds = "1,1," + std::to_string(edge - 2) + "," + std::to_string(edge - 2);
        worldParts.push_back([] { return std::make_unique<SeekField>(); });
        Start();
        config.TerrainCosts.Add("Clear", Common::TerrainCostEntry{100, 100});
        rules = std::make_unique<Common::TerrainMovementRules>(config, *World().Map(),
                                                               std::vector<std::string>{"Clear", "Rock"});
        // The rules are not a part of the world entity, so the load step is called by hand here.
        // It needs the map, which exists after Start.
        rules->WorldLoaded(occupancy);
        pathFinder = std::make_unique<Common::PathFinderService>(*World().Map(), occupancy);
        moverConfig.Speed = 512;
        gathererConfig.Resources = {"ore", "gems"};
        // Gatherers must not begin work on their own, or the tests would have no idle entity to
        // start from.
        gathererConfig.GatherOnCreate = false;
        gathererConfig.EvaluateDefaultCondition();
    }
    ~IdleWorld() {
        // The order matters: entities leave the world, drop their actions and are freed before the
        // path finder and the rules go. Left to the implicit destruction, the members of this
        // struct would go before the base class's kept list, and the movers would outlive the
        // services they were given.
        for (auto& e : kept)
            if (e->InWorld()) World().RemoveEntity(*e);
        for (auto& e : kept) e->ReleaseActions();
        kept.clear();
        pathFinder.reset();
        rules.reset();
    }

    SeekField& Field() { return World().WorldEntity()->Get<SeekField>(); }
    // Writes straight into the map and replaces whatever kind lay on the cell.
    void Lay(PackedCell cell, const char* kind = "ore") { Field().cells[cell.Bits()] = kind; }

    // A gatherer of the viewer on the cell, with the further parts.
    SimEntity* Gatherer(PackedCell cell, std::vector<std::unique_ptr<Object>> more = {}) {
        Common::GroundMoverStart start;
        start.Cell = cell;
        std::vector<std::unique_ptr<Object>> parts;
        parts.push_back(std::make_unique<Common::GroundMover>(moverConfig, *rules, occupancy, pathFinder.get(), start));
        parts.push_back(std::make_unique<Common::Testing::Sight>());
        parts.push_back(std::make_unique<Common::Testing::Tank>(10));
        parts.push_back(std::make_unique<Common::ResourceGatherer>(&gathererConfig));
        for (auto& m : more) parts.push_back(std::move(m));
        auto e = World().CreateEntity(false, "gatherer", std::move(parts));
        // The owner is set before AddEntity, so the gatherer already belongs to the viewer when it
        // enters the world.
        e->SetOwner(viewer);
        World().AddEntity(*e);
        // This reference keeps the returned raw pointer valid until the destructor runs, unless a
        // test takes the entity out of the list itself.
        kept.push_back(e);
        return e.get();
    }
    // Set seekerConfig before calling this: the first countdown is already derived from the
    // interval when the seeker is handed back.
    SimEntity* Seeker(PackedCell cell) {
        std::vector<std::unique_ptr<Object>> more;
        more.push_back(std::make_unique<ResourceSeeker>(seekerConfig));
        return Gatherer(cell, std::move(more));
    }
    static bool IsGathering(const SimEntity* e) {
        // With no current action the cast yields null and the answer is false. A gatherer still
        // driving to its cell under a move action does not count as gathering either.
        return dynamic_cast<Common::GatherLoopAction*>(e->CurrentAction().get()) != nullptr;
    }
    void Tick(int32_t count = 1) {
        for (int32_t i = 0; i < count; ++i) World().Tick();
    }

    ResourceSeekerConfig seekerConfig;
    ResourceIdleWatchConfig watchConfig;
    Common::ResourceGathererConfig gathererConfig;
    Common::TerrainMovementRulesConfig config;
    Common::GroundMoverConfig moverConfig;
    // One map shared by the rules, the path finder and the movers, so that they agree on which
    // cells are taken.
    Common::Testing::TestOccupancyMap occupancy;
    std::unique_ptr<Common::TerrainMovementRules> rules;
    std::unique_ptr<Common::PathFinderService> pathFinder;
};

} // namespace Veltor::Yarv2::Testing
