/*
 * Tests a producer whose units appear at the map edge and travel in by themselves. The fixture
 * starts a small world, builds ground movement services with a scripted reachability answer and
 * creates the factory, optionally with a fixed spawn cell. A produce call first settles the spawn
 * cell from the way the unit moves and refuses if there is none; the unit is made when the frame
 * ends, with its moves along the rally path already queued. The tests look at that cell, at the
 * values the unit was given and at its queue.
 */
#include "Veltor.Mods.Common/Production/Delivery/EdgeSpawnProduction.h"

#include "Veltor.Game/DataTree/FlagExpression.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Simulation/Entities/EntityAction.h"
#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Entities/OwnerInit.h"
#include "Veltor.Mods.Common/Data/FacingInit.h"
#include "Veltor.Mods.Common/Data/LocationInit.h"
#include "Veltor.Mods.Common/Data/SpawnCellValue.h"
#include "Veltor.Mods.Common/Data/SpawnValues.h"
#include "Veltor.Mods.Common/Interfaces/Movement/PathConnectivityService.h"
#include "Veltor.Mods.Common/Movement/Air/Actions/MoveWithinRangeAction.h"
#include "Veltor.Mods.Common/Movement/Air/AirMover.h"
#include "Veltor.Mods.Common/Movement/Air/AirMoverConfig.h"
#include "Veltor.Mods.Common/Movement/Ground/GroundMoveAction.h"
#include "Veltor.Mods.Common/Movement/Ground/GroundMovementServices.h"
#include "Veltor.Mods.Common/Movement/Ground/GroundMover.h"
#include "Veltor.Mods.Common/Movement/Ground/GroundMoverConfig.h"
#include "Veltor.Mods.Common/Movement/PathFinding/PathFinderService.h"
#include "Veltor.Mods.Common/Movement/TerrainMovementRules.h"
#include "Veltor.Mods.Common/Movement/TerrainMovementRulesConfig.h"
#include "Veltor.Mods.Common/Production/GatheringPointConfig.h"
#include "Veltor.Mods.Common/Production/ProductionListeners.h"

#include "../../Helpers/RulesWorld.h"
#include "../../Movement/MovementFixtures.h"
#include "../../Movement/TargetLines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace EdgeSpawnProductionTests {

using Testing::MadeBy;
using Testing::RulesWorld;
using Testing::Spot;

// Cruise height of the jet and the hover. A spawned flyer is expected to start at this height
// above its cell.
constexpr int32_t FlightHeight = 1500;

// The world's ground movement: "Clear" can be driven, "Rock" not; the
// reachability index joins only the cells the test lists (to any cell) and
// writes down the cells it was asked to reach.
class GroundServices final : public Object, public GroundMovementServices, public PathConnectivityService {
public:
    // Knows a single movement class and answers null for others. The ground units' MovementClass
    // therefore has to equal the name of the config held here. The rules are null until Build has
    // run.
    TerrainMovementRules* RulesFor(std::string_view movementClass) override {
        return movementClass == config.Name ? rules.get() : nullptr;
    }
    CellOccupancyMap& Occupancy() override { return occupancy; }
    PathFinderService& PathFinder() override { return *pathFinder; }
    const std::vector<std::string>& TerrainTypeNames() const override { return names; }
    bool AreCellsConnected(const TerrainMovementRules&, PackedCell from, PackedCell to) const override {
        // The method is const, so the record it writes to is mutable. Only the target is noted;
        // the answer depends on the starting cell alone.
        asked.push_back(to);
        return std::find(joined.begin(), joined.end(), from) != joined.end();
    }
    // Needs the map, so it can run only once the world has started. The cost of "Clear" goes in
    // first because the rules are constructed from the config, and "Rock" gets no cost, which is
    // what closes it to ground units. PathFinder must not be called before this, since it
    // dereferences a pointer that is set here.
    void Build(GridMap& map) {
        config.TerrainCosts.Add("Clear", TerrainCostEntry{100, 100});
        rules = std::make_unique<TerrainMovementRules>(config, map, names);
        rules->WorldLoaded(occupancy);
        pathFinder = std::make_unique<PathFinderService>(map, occupancy);
    }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<GroundServices>("EdgeTestGroundServices")
                                          .Interface<GroundMovementServices>()
                                          .Interface<PathConnectivityService>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

    std::vector<std::string> names{"Clear", "Rock"};
    TerrainMovementRulesConfig config;
    Testing::TestOccupancyMap occupancy;
    std::unique_ptr<TerrainMovementRules> rules;
    std::unique_ptr<PathFinderService> pathFinder;
    // Empty at first, so no ground unit finds an edge cell until a test lists one.
    std::vector<PackedCell> joined;
    mutable std::vector<PackedCell> asked;
};

// What a spawned entity was given.
class Arrived final : public Object {
public:
    // Fields whose value was not passed in stay empty and then compare unequal to any expected
    // value.
    explicit Arrived(const TypeIndexedSet& inits) {
        if (auto* v = inits.Get<LocationInit>()) Cell = v->Value();
        if (auto* v = inits.Get<CenterPositionInit>()) Position = v->Value();
        if (auto* v = inits.Get<FacingInit>()) Facing = v->Value().Angle();
    }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<Arrived>("EdgeTestArrived");
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    std::optional<PackedCell> Cell;
    std::optional<Int3Position> Position;
    std::optional<int32_t> Facing;
};

class Ears final : public Object, public OwnProductionListener {
public:
    explicit Ears(std::vector<std::string>& log) : log_(&log) {}
    void Produced(SimEntity&, SimEntity& produced, PackedCell cell) override {
        log_->push_back(fmt::format("own {} {},{}", produced.DescriptorName(), cell.X(), cell.Y()));
    }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<Ears>("EdgeTestEars").Interface<OwnProductionListener>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

private:
    std::vector<std::string>* log_;
};

// A 16 x 16 map playable over 1..14 with a factory of the viewer at
// (4, 6). "jet" flies, "tank" drives, "hover" has both kinds of mover and
// "statue" neither.
struct EdgeWorld {
    // The flight and ground configs are each shared by two descriptors, so changing one alters the
    // hover as well. The recorder is made afresh for each type.
    EdgeWorld() {
        w.mapSize = 16;
        w.bounds = "1,1,14,14";
        config = std::make_shared<EdgeSpawnProductionConfig>();
        config->ProducedTypes = {"vehicle"};
        auto flight = std::make_shared<AirMoverConfig>();
        flight->CruiseHeight = FlightHeight;
        auto ground = std::make_shared<GroundMoverConfig>();
        // Has to match the name that GroundServices::RulesFor compares with, or the tank and the
        // hover would have no terrain rules.
        ground->MovementClass = TerrainMovementRulesConfig::DefaultName;
        auto record = [] { return std::make_shared<ArrivedConfig>(); };
        w.AddDescriptor("jet", {record(), flight});
        w.AddDescriptor("tank", {record(), ground});
        w.AddDescriptor("hover", {record(), flight, ground});
        w.AddDescriptor("statue", {record()});
        w.worldParts.push_back([] { return std::make_unique<GroundServices>(); });
    }
    // Passes the creation values on to the record, which a MadeBy function without arguments could
    // not do.
    class ArrivedConfig final : public ComponentConfig {
    public:
        std::unique_ptr<Object> Create(EntityInitContext& context) const override {
            return std::make_unique<Arrived>(context.Inits());
        }
        static const TypeInfo& StaticType() {
            static const TypeInfo& info =
                TypeInfo::Describe<ArrivedConfig>("EdgeTestArrivedConfig").Base<ComponentConfig>();
            return info;
        }
        const TypeInfo& Type() const override { return StaticType(); }
    };

    // The config and the rally point have to be set before this call, and joined and Rock after
    // it, because the services and the map do not exist earlier. With a preset the factory is
    // given its spawn cell; without one the component has to look for it.
    SimEntity& Factory(std::optional<PackedCell> preset = std::nullopt) {
        std::vector<std::shared_ptr<ComponentConfig>> configs = {
            std::make_shared<MadeBy>(
                [] { return std::make_unique<Spot>(Int3Position(4 * 1024 + 512, 6 * 1024 + 512, 0)); }),
            std::make_shared<MadeBy>([this] { return std::make_unique<Ears>(heard); })};
        if (rally) configs.push_back(rally);
        configs.push_back(config);
        w.AddDescriptor("factory", configs);
        w.Start();
        services = &w.World().WorldEntity()->Get<GroundServices>();
        // Has to follow Start, which provides the map, and to come before the first order for a
        // ground unit.
        services->Build(*w.World().Map());
        TypeIndexedSet inits;
        inits.Add(std::make_shared<OwnerInit>(*w.viewer));
        if (preset) inits.Add(std::make_shared<SpawnCellValue>(*preset));
        factory = w.World().CreateEntity(true, "factory", inits);
        return *factory;
    }
    EdgeSpawnProduction& Spawner() { return factory->Get<EdgeSpawnProduction>(); }
    // The type needs a descriptor, as the lookup is dereferenced unchecked. These tests do not
    // look at refunds, so the amount is zero.
    bool Produce(const std::string& type) {
        TypeIndexedSet none;
        return Spawner().Produce(*factory, *w.World().EntityDescriptors()->TryGetValue(type), "vehicle", none, 0);
    }
    // Returns null while the unit is still waiting for the end of the frame, which the tests use
    // to show that Produce does not create it on the spot.
    SimEntity* Made(const std::string& name) {
        for (const auto& [id, e] : w.World().EntitiesById())
            if (e->DescriptorName() == name && e->InWorld()) return e.get();
        return nullptr;
    }
    // The terrain rules are already built when a test calls this, so they have to take note of a
    // tile that changes later.
    void Rock(PackedCell cell) { w.World().Map()->Tiles().Set(cell, TerrainTileRef(2, 0)); }

    RulesWorld w;
    std::vector<std::string> heard;
    std::shared_ptr<EdgeSpawnProductionConfig> config;
    std::shared_ptr<GatheringPointConfig> rally;
    std::shared_ptr<SimEntity> factory;
    GroundServices* services = nullptr;
};

TEST(EdgeSpawnProductionTest, TheSpawnCellDependsOnHowTheUnitMoves) {
    struct Case {
        const char* what;
        const char* type;
        std::vector<PackedCell> joined;
        std::vector<PackedCell> rock;
        std::optional<PackedCell> cell;
    };
    const std::vector<Case> cases = {
        {"a flyer: the nearest edge cell", "jet", {}, {}, PackedCell(1, 6)},
        {"a ground unit: the nearest joined edge cell",
         "tank",
         {PackedCell(14, 6), PackedCell(1, 10)},
         {},
         PackedCell(1, 10)},
        {"a ground unit: the nearest it may enter",
         "tank",
         {PackedCell(14, 6), PackedCell(1, 10)},
         {PackedCell(1, 10)},
         PackedCell(14, 6)},
        {"a ground unit with no edge cell that will do",
         "tank",
         {PackedCell(1, 10)},
         {PackedCell(1, 10)},
         std::nullopt},
        {"both kinds of mover: the ground unit's cell", "hover", {PackedCell(1, 10)}, {}, PackedCell(1, 10)},
        {"neither", "statue", {PackedCell(1, 6)}, {}, std::nullopt},
    };
    for (const Case& c : cases) {
        EdgeWorld t;
        t.Factory();
        t.services->joined = c.joined;
        for (PackedCell r : c.rock) t.Rock(r);
        const EntityDescriptor& type = *t.w.World().EntityDescriptors()->TryGetValue(c.type);
        EXPECT_EQ(t.Spawner().SpawnCellFor(*t.factory, type, PackedCell(9, 9)), c.cell) << c.what;
        // Reachability has to be asked towards the destination passed in, not towards the factory.
        // For the jet and the statue the list may be empty, and the loop then checks nothing.
        for (PackedCell asked : t.services->asked) EXPECT_EQ(asked, PackedCell(9, 9)) << c.what;
        // Without a spawn cell the order has to be refused, so the caller learns at once that no
        // unit will come.
        EXPECT_EQ(t.Produce(c.type), c.cell.has_value()) << c.what;
    }
}

// The statue has no mover and nothing is joined for the tank, so a search would refuse both. That
// both are made, and that no reachability was asked, shows that the given cell skips the search.
TEST(EdgeSpawnProductionTest, AGivenSpawnCellIsUsedWithoutASearch) {
    EdgeWorld t;
    t.Factory(PackedCell(7, 3));
    EXPECT_EQ(t.Spawner().PresetSpawnCell(), PackedCell(7, 3));
    ASSERT_TRUE(t.Produce("statue"));
    ASSERT_TRUE(t.Produce("tank"));
    EXPECT_TRUE(t.services->asked.empty());
    t.w.World().Tick();
    for (const char* type : {"statue", "tank"}) {
        SimEntity* made = t.Made(type);
        ASSERT_NE(made, nullptr) << type;
        EXPECT_EQ(made->Get<Arrived>().Cell, PackedCell(7, 3)) << type;
    }
}

TEST(EdgeSpawnProductionTest, ADisabledOrPausedProducerRefuses) {
    for (int variant = 0; variant < 2; ++variant) {
        EdgeWorld t;
        if (variant == 0) t.config->Condition = std::make_shared<FlagExpression>("on");
        if (variant == 1) t.config->SecondFlagExpression = std::make_shared<FlagExpression>("!off");
        t.config->EvaluateDefaultConditions();
        // With a preset cell even the statue could be made, so the refusal can come from nothing
        // but the condition.
        t.Factory(PackedCell(7, 3));
        EXPECT_FALSE(t.Produce("statue")) << variant;
        t.w.World().Tick();
        EXPECT_EQ(t.Made("statue"), nullptr) << variant;
        EXPECT_TRUE(t.heard.empty()) << variant;
    }
}

TEST(EdgeSpawnProductionTest, TheUnitFacesItsFirstPathCellAndMovesAlongThePath) {
    struct Case {
        const char* what;
        std::optional<std::vector<CellOffset>> rally;
        std::vector<PackedCell> path;
    };
    const std::vector<Case> cases = {
        {"no rally point: to the producer", std::nullopt, {PackedCell(4, 6)}},
        {"an empty rally point: to the producer", std::vector<CellOffset>{}, {PackedCell(4, 6)}},
        {"a rally path", std::vector<CellOffset>{{2, 0}, {2, 3}}, {PackedCell(6, 6), PackedCell(6, 9)}},
    };
    for (const Case& c : cases) {
        EdgeWorld t;
        if (c.rally) {
            t.rally = std::make_shared<GatheringPointConfig>();
            t.rally->PathOffsets = *c.rally;
        }
        t.Factory();
        ASSERT_TRUE(t.Produce("jet")) << c.what;
        EXPECT_EQ(t.Made("jet"), nullptr) << "made at the end of the frame";
        t.w.World().Tick();
        SimEntity* jet = t.Made("jet");
        ASSERT_NE(jet, nullptr) << c.what;
        const Arrived& got = jet->Get<Arrived>();
        const GridMap& map = *t.w.World().Map();
        EXPECT_EQ(got.Cell, PackedCell(1, 6)) << c.what;
        EXPECT_EQ(got.Position, map.CellCentre(PackedCell(1, 6)) + Int3Offset(0, 0, FlightHeight)) << c.what;
        // The angle is taken between cell centres on the ground, so the flight height plays no
        // part. Without a rally path the unit looks at the factory itself.
        EXPECT_EQ(got.Facing, (map.CellCentre(c.path.front()) - map.CellCentre(PackedCell(1, 6))).Yaw().Angle())
            << c.what;
        std::vector<PackedCell> path;
        // Other actions in the queue are skipped. The moves have to stand in path order, one for
        // each cell.
        for (auto a = jet->CurrentAction(); a != nullptr; a = a->NextAction())
            if (auto move = std::dynamic_pointer_cast<MoveWithinRangeAction>(a)) {
                ASSERT_TRUE(move->Target().Cell().has_value()) << c.what;
                path.push_back(*move->Target().Cell());
                // Two cells of 1024 units each: a unit counts as arrived within that distance.
                EXPECT_EQ(move->CloseEnoughRange, 2 * 1024) << c.what;
                EXPECT_TRUE(Testing::LinesOf(a, *jet).empty()) << "no line colour";
            }
        EXPECT_EQ(path, c.path) << c.what;
        // The listener is told the first cell of the path, not the cell at the edge: with the
        // rally path the line reads "own jet 6,6" although the jet appeared at (1, 6).
        EXPECT_EQ(t.heard,
                  std::vector<std::string>{fmt::format("own jet {},{}", c.path.front().X(), c.path.front().Y())})
            << c.what;
    }
}

// The same path as the flyer's, but the mover decides the kind of action, so the tank gets ground
// moves, with the same range of two cells and again no line colour.
TEST(EdgeSpawnProductionTest, AGroundUnitDrivesToEveryPathCellInTurn) {
    EdgeWorld t;
    t.rally = std::make_shared<GatheringPointConfig>();
    t.rally->PathOffsets = {{2, 0}, {2, 3}};
    t.Factory();
    // The one joined edge cell, and so the one place where the tank can appear. It has to be set
    // after Factory, which finds the services, and before the order, which searches at once.
    t.services->joined = {PackedCell(1, 10)};
    ASSERT_TRUE(t.Produce("tank"));
    t.w.World().Tick();
    SimEntity* tank = t.Made("tank");
    ASSERT_NE(tank, nullptr);
    EXPECT_EQ(tank->Location(), PackedCell(1, 10));
    std::vector<PackedCell> destinations;
    for (auto a = tank->CurrentAction(); a != nullptr; a = a->NextAction())
        if (auto move = std::dynamic_pointer_cast<GroundMoveAction>(a)) {
            // The destination is optional and is dereferenced next, so a move without one has to
            // stop the test here.
            ASSERT_TRUE(move->Destination().has_value());
            destinations.push_back(*move->Destination());
            EXPECT_EQ(move->Range(), WorldLength(2 * 1024));
            EXPECT_FALSE(move->LineColour().has_value());
        }
    EXPECT_EQ(destinations, (std::vector<PackedCell>{PackedCell(6, 6), PackedCell(6, 9)}));
}

} // namespace EdgeSpawnProductionTests
} // namespace Veltor::Common
