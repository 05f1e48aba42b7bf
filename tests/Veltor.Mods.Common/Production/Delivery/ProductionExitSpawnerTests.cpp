/*
 * Runs a production spawner in a small rules-built world and checks what the released entity is
 * given, who is told of it and when production is refused. A test first adds exits, and where
 * needed a rally path or ground movement, to a SpawnerWorld, then calls Factory, which registers
 * the factory descriptor, starts the world and creates the producer. Produce answers at once
 * whether the order was taken, but the entity appears when the world next ticks, so tests tick
 * before looking for it. Received keeps the init values of a placed entity, and both listeners
 * write to one log, so their order can be compared.
 */
#include "Veltor.Mods.Common/Production/Delivery/ProductionExitSpawner.h"

#include "Veltor.Game/DataTree/FlagExpression.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Simulation/Entities/EntityAction.h"
#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Entities/OwnerInit.h"
#include "Veltor.Mods.Common/Data/FacingInit.h"
#include "Veltor.Mods.Common/Data/LocationInit.h"
#include "Veltor.Mods.Common/Data/SpawnValues.h"
#include "Veltor.Mods.Common/Movement/Ground/EntityCreationAction.h"
#include "Veltor.Mods.Common/Movement/Ground/GroundMoveAction.h"
#include "Veltor.Mods.Common/Movement/Ground/GroundMovementServices.h"
#include "Veltor.Mods.Common/Movement/Ground/GroundMover.h"
#include "Veltor.Mods.Common/Movement/Ground/GroundMoverConfig.h"
#include "Veltor.Mods.Common/Movement/MoverConfig.h"
#include "Veltor.Mods.Common/Movement/PathFinding/PathFinderService.h"
#include "Veltor.Mods.Common/Movement/TerrainMovementRules.h"
#include "Veltor.Mods.Common/Movement/TerrainMovementRulesConfig.h"
#include "Veltor.Mods.Common/Production/GatheringPointConfig.h"
#include "Veltor.Mods.Common/Production/ProductionListeners.h"

#include "../../Helpers/RulesWorld.h"
#include "../../Movement/MovementFixtures.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace ProductionExitSpawnerTests {

using Testing::MadeBy;
using Testing::RulesWorld;
using Testing::Spot;

// What a released entity was given.
class Received final : public Object {
public:
    // A field stays empty when its init is absent, so "not given" can be told apart from a given
    // zero.
    explicit Received(const TypeIndexedSet& inits) {
        if (auto* v = inits.Get<LocationInit>()) Cell = v->Value();
        if (auto* v = inits.Get<CenterPositionInit>()) Position = v->Value();
        if (auto* v = inits.Get<FacingInit>()) Facing = v->Value().Angle();
        if (auto* v = inits.Get<ExitValueInit>()) ExitValue = v->Value();
        if (auto* v = inits.Get<SpawnPathValue>()) Path = v->Value();
    }
    std::optional<PackedCell> Cell;
    std::optional<Int3Position> Position;
    std::optional<int32_t> Facing;
    std::optional<int32_t> ExitValue;
    std::optional<std::vector<PackedCell>> Path;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<Received>("SpawnTestReceived");
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// A type that takes a place in the world and may enter every cell.
class PlacedConfig final : public ComponentConfig, public MoverConfig {
public:
    // Answers yes for every cell, so when a "tank" is refused the cause lies with the spawner or
    // its exits, not with terrain or other entities.
    bool CanEnterCell(const SimulationWorld&, PackedCell, uint8_t, const SimEntity*, int32_t) const override {
        return true;
    }
    bool UsesSlots() const override { return false; }
    // The inits are read out during creation, which lets a test inspect them after the tick
    // without access to the context.
    std::unique_ptr<Object> Create(EntityInitContext& context) const override {
        return std::make_unique<Received>(context.Inits());
    }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<PlacedConfig>("SpawnTestPlaced").Base<ComponentConfig>().Interface<MoverConfig>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// One log for both listeners. Entries stand in call order, so comparing the whole vector checks
// the content, the number of calls and which listener came first.
struct Heard {
    std::vector<std::string> Log;
};

class OwnListener final : public Object, public OwnProductionListener {
public:
    explicit OwnListener(Heard& heard) : heard_(heard) {}
    // Logs the producee and the exit cell, for example "own tank 4,3". A producee released without
    // an exit is reported with cell 0,0.
    void Produced(SimEntity&, SimEntity& produced, PackedCell exitCell) override {
        heard_.Log.push_back("own " + produced.DescriptorName() + " " + std::to_string(exitCell.X()) + "," +
                             std::to_string(exitCell.Y()));
    }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<OwnListener>("SpawnTestOwnListener").Interface<OwnProductionListener>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

private:
    Heard& heard_;
};

class WorldListener final : public Object, public OtherProductionListener {
public:
    explicit WorldListener(Heard& heard) : heard_(heard) {}
    // The logged type is the production type of the order, not the descriptor name: a tank ordered
    // as "vehicle" gives "world tank vehicle".
    void ProducedBy(SimEntity&, SimEntity&, SimEntity& produced, const std::string& type,
                    const TypeIndexedSet&) override {
        heard_.Log.push_back("world " + produced.DescriptorName() + " " + type);
    }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<WorldListener>("SpawnTestWorldListener").Interface<OtherProductionListener>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

private:
    Heard& heard_;
};

// Ground rules on which only "Clear" can be driven; the test lays "Rock".
class GroundRules final : public Object, public GroundMovementServices {
public:
    // Gives null for any class other than the configured one, and also for that one until Build
    // has run.
    TerrainMovementRules* RulesFor(std::string_view movementClass) override {
        return movementClass == config.Name ? rules.get() : nullptr;
    }
    CellOccupancyMap& Occupancy() override { return occupancy; }
    PathFinderService& PathFinder() override {
        if (pathFinder == nullptr) throw NotSupportedError("No path finder here.");
        return *pathFinder;
    }
    const std::vector<std::string>& TerrainTypeNames() const override { return names; }
    // Needs the map, so it is called after Factory has started the world. The order matters: the
    // cost goes into the config before the rules are made from it, and the rules must exist before
    // WorldLoaded is called on them. The path finder shares the same occupancy map.
    void Build(GridMap& map) {
        config.TerrainCosts.Add("Clear", TerrainCostEntry{100, 100});
        rules = std::make_unique<TerrainMovementRules>(config, map, names);
        rules->WorldLoaded(occupancy);
        pathFinder = std::make_unique<PathFinderService>(map, occupancy);
    }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<GroundRules>("SpawnTestGroundRules").Interface<GroundMovementServices>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

    // Build gives a cost to "Clear" alone. "Rock" is a known terrain name without a cost entry,
    // which is what closes it to ground units.
    std::vector<std::string> names{"Clear", "Rock"};
    TerrainMovementRulesConfig config;
    Testing::TestOccupancyMap occupancy;
    // The rules and the path finder are declared after the config, names and occupancy they are
    // built from, so they are destroyed first.
    std::unique_ptr<TerrainMovementRules> rules;
    std::unique_ptr<PathFinderService> pathFinder;
};

// A factory at cell (3,3), its exits, and two producee types: "tank" is
// placed in the world, "upgrade" is not.
struct SpawnerWorld {
    SpawnerWorld() {
        // World parts are only collected here. They have to be in the list before Factory starts
        // the world.
        w_.worldParts.push_back([this] { return std::make_unique<WorldListener>(heard_); });
        spawner_ = std::make_shared<ProductionExitSpawnerConfig>();
        // Matches the "vehicle" that Produce passes with each order.
        spawner_->ProducedTypes = {"vehicle"};
        w_.AddDescriptor("tank", {std::make_shared<PlacedConfig>()});
        // Has no MoverConfig among its parts, which is what makes it an unplaced type. It carries
        // a Received component so that Made can find it.
        w_.AddDescriptor("upgrade", {std::make_shared<MadeBy>([] {
                             TypeIndexedSet none;
                             return std::make_unique<Received>(none);
                         })});
    }
    // The cell is an offset from the factory's cell, so {1, 0} means (4,3). The config is returned
    // shared so that a test can still set its facing or exit value; do that, and add all exits,
    // before calling Factory.
    std::shared_ptr<ExitPointConfig> Exit(CellOffset cell, Int3Offset spawn = {}) {
        auto c = std::make_shared<ExitPointConfig>();
        c->ExitCell = cell;
        c->SpawnOffset = spawn;
        exits_.push_back(c);
        return c;
    }
    // The world's ground rules and a "walker" type that moves on the ground.
    std::shared_ptr<GroundMoverConfig> GroundWalker() {
        // Call this before Factory, because the world part is added at start. The rules are still
        // empty then, so a test must also call Build once the map exists, before it produces a
        // walker.
        w_.worldParts.push_back([] { return std::make_unique<GroundRules>(); });
        auto walker = std::make_shared<GroundMoverConfig>();
        walker->MovementClass = TerrainMovementRulesConfig::DefaultName;
        w_.AddDescriptor("walker", {walker});
        return walker;
    }
    // Gathers everything set on the struct so far into the "factory" descriptor. Exits or a rally
    // path added later do not reach it. The position 3 * 1024 + 512 = 3584 on both axes is the
    // centre of cell (3,3).
    SimEntity& Factory() {
        std::vector<std::shared_ptr<ComponentConfig>> configs = {
            std::make_shared<MadeBy>(
                [] { return std::make_unique<Spot>(Int3Position(3 * 1024 + 512, 3 * 1024 + 512, 0)); }),
            std::make_shared<MadeBy>([this] { return std::make_unique<OwnListener>(heard_); })};
        for (auto& e : exits_) configs.push_back(e);
        if (rally_) configs.push_back(rally_);
        configs.push_back(spawner_);
        w_.AddDescriptor("factory", configs);
        // All descriptors are registered by now, and the world has to be running before an entity
        // can be created in it.
        w_.Start();
        TypeIndexedSet inits;
        inits.Add(std::make_shared<OwnerInit>(*w_.viewer));
        factory_ = w_.World().CreateEntity(true, "factory", inits);
        return *factory_;
    }
    // The name must be a registered one, since the lookup result is dereferenced directly.
    const EntityDescriptor& Type(const std::string& name) { return *w_.World().EntityDescriptors()->TryGetValue(name); }
    // Needs Factory to have run, as factory_ is null before that. True means that the order was
    // accepted; the entity itself does not exist until the next tick.
    bool Produce(const std::string& type, const TypeIndexedSet& values) {
        return factory_->Get<ProductionExitSpawner>().Produce(*factory_, Type(type), "vehicle", values, 0);
    }
    bool Produce(const std::string& type) {
        TypeIndexedSet none;
        return Produce(type, none);
    }
    // The one entity of the type made since the last call.
    const Received* Made(const std::string& type) {
        // Scans every Received component afresh and gives null if none belongs to the type. With
        // several matches the last one visited wins, so tests make one entity per type.
        const Received* found = nullptr;
        for (const auto& [entity, received] : w_.World().Components().All<Received>())
            if (entity->DescriptorName() == type) found = received;
        return found;
    }
    PackedCell Cell(int32_t x, int32_t y) { return PackedCell(x, y); }

    RulesWorld w_;
    Heard heard_;
    std::shared_ptr<ProductionExitSpawnerConfig> spawner_;
    std::vector<std::shared_ptr<ExitPointConfig>> exits_;
    std::shared_ptr<GatheringPointConfig> rally_;
    std::shared_ptr<SimEntity> factory_;
};

TEST(ProductionExitSpawnerTest, ADisabledOrPausedSpawnerRefuses) {
    // No flag is ever set here, so "on" is false and disables the spawner in variant 0, while
    // "!off" is true and pauses it in variant 1.
    for (int variant = 0; variant < 2; ++variant) {
        SpawnerWorld t;
        if (variant == 0) t.spawner_->Condition = std::make_shared<FlagExpression>("on");
        if (variant == 1) {
            t.spawner_->SecondFlagExpression = std::make_shared<FlagExpression>("!off");
            t.spawner_->EvaluateDefaultConditions();
        }
        // An exit is present, so the refusal cannot come from the lack of one.
        t.Exit({1, 0});
        t.Factory();
        EXPECT_FALSE(t.Produce("tank")) << "variant " << variant;
        // The tick shows that a refused order leaves nothing waiting for the end of the frame.
        t.w_.World().Tick();
        EXPECT_EQ(t.Made("tank"), nullptr);
    }
}

TEST(ProductionExitSpawnerTest, ThePlacementFollowsTheExit) {
    struct Case {
        std::optional<int32_t> FixedFacing;
        Int3Offset SpawnOffset;
        std::optional<int32_t> Expected; // none: the yaw towards the exit cell
    };
    // Exit {1, 0} leads to cell (4,3), whose centre is 1024 to the side of the factory. In the
    // second case the yaw is that of this offset. In the third the spawn point is moved by the
    // same 1024, so no horizontal direction is left and the default facing is used.
    const std::vector<Case> cases = {
        {100, Int3Offset(0, 0, 0), 100}, // fixed, though the target lies straight ahead
        {std::nullopt, Int3Offset(0, 0, 0), std::nullopt},
        {std::nullopt, Int3Offset(1024, 0, 0), ProductionExitSpawner::DefaultFacing.Angle()}, // right above
    };
    for (const Case& c : cases) {
        SpawnerWorld t;
        auto exit = t.Exit({1, 0}, c.SpawnOffset);
        if (c.FixedFacing) exit->Facing = TurnAngle(*c.FixedFacing);
        exit->ExitValue = 7;
        SimEntity& f = t.Factory();
        ASSERT_TRUE(t.Produce("tank"));
        EXPECT_EQ(t.Made("tank"), nullptr) << "made only at the end of the frame";
        t.w_.World().Tick();
        const Received* r = t.Made("tank");
        ASSERT_NE(r, nullptr);
        const GridMap& map = *t.w_.World().Map();
        const Int3Position spawn = f.CenterPosition() + c.SpawnOffset;
        EXPECT_EQ(r->Cell, t.Cell(4, 3));
        EXPECT_EQ(r->Position, spawn);
        // value_or works out its argument even when Expected is set; in the first and third cases
        // that yaw is simply discarded.
        EXPECT_EQ(r->Facing, c.Expected.value_or((map.CellCentre(t.Cell(4, 3)) - spawn).Yaw().Angle()));
        EXPECT_EQ(r->ExitValue, 7);
        // Without a rally path the path is the exit cell alone.
        EXPECT_EQ(r->Path, std::vector<PackedCell>{t.Cell(4, 3)});
        // The producer's own listener is told before the world's.
        EXPECT_EQ(t.heard_.Log, (std::vector<std::string>{"own tank 4,3", "world tank vehicle"}));
    }
}

TEST(ProductionExitSpawnerTest, TheRallyPathPicksTheNearestExitAndBecomesThePath) {
    SpawnerWorld t;
    t.Exit({1, 0});
    t.Exit({0, 1});
    t.rally_ = std::make_shared<GatheringPointConfig>();
    // Offsets from cell (3,3), so the first rally cell is (3,5). Exit (3,4) is one cell from it,
    // while (4,3) is one across and two down. The nearer exit is the second one added, so taking
    // the first in the list would fail.
    t.rally_->PathOffsets = {{0, 2}, {1, 2}, {2, 2}};
    t.Factory();
    ASSERT_TRUE(t.Produce("tank"));
    t.w_.World().Tick();
    const Received* r = t.Made("tank");
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->Cell, t.Cell(3, 4)) << "the exit nearer the first rally cell";
    // The rally cells replace the exit cell in the path; (3,4) is not put in front of them.
    EXPECT_EQ(r->Path, (std::vector<PackedCell>{t.Cell(3, 5), t.Cell(4, 5), t.Cell(5, 5)}));
}

TEST(ProductionExitSpawnerTest, WithoutAnExitOnlyUnplacedTypesAreProducedAndTheyGetNoPlace) {
    SpawnerWorld t;
    t.Factory();
    // The tank needs a cell to stand on, and with no exit there is none to give it.
    EXPECT_FALSE(t.Produce("tank"));
    TypeIndexedSet values;
    values.Add(std::make_shared<ExitValueInit>(3));
    EXPECT_TRUE(t.Produce("upgrade", values));
    t.w_.World().Tick();
    EXPECT_EQ(t.Made("tank"), nullptr);
    ASSERT_NE(t.Made("upgrade"), nullptr);
    // The refused tank left no entry, and 0,0 stands in the log because no exit was used.
    EXPECT_EQ(t.heard_.Log, (std::vector<std::string>{"own upgrade 0,0", "world upgrade vehicle"}));
}

TEST(ProductionExitSpawnerTest, ExitsThatAGroundTypeCannotEnterRefuseItButNotAnUnplacedType) {
    SpawnerWorld t;
    auto walker = t.GroundWalker();
    t.Exit({1, 0});
    t.Exit({0, 1});
    t.Factory();
    GridMap& map = *t.w_.World().Map();
    t.w_.World().WorldEntity()->Get<GroundRules>().Build(map);
    // Both exits are closed, so no other exit is left to fall back on. The tiles change after
    // Build, so the test also relies on the rules following later terrain changes.
    for (PackedCell c : {t.Cell(4, 3), t.Cell(3, 4)}) map.Tiles().Set(c, TerrainTileRef(2, 0));
    // Guards the refusal below: the walker can enter ordinary ground, so it is the rock that stops
    // it.
    ASSERT_TRUE(walker->CanEnterCell(t.w_.World(), t.Cell(2, 3), 0, nullptr, 3)) << "clear cells can be entered";
    EXPECT_FALSE(t.Produce("walker"));
    EXPECT_TRUE(t.Produce("upgrade"));
    t.w_.World().Tick();
    const Received* r = t.Made("upgrade");
    ASSERT_NE(r, nullptr);
    EXPECT_FALSE(r->Cell.has_value());
    EXPECT_FALSE(r->Path.has_value());
    // The upgrade reports 0,0 although exits exist, since it does not take one.
    EXPECT_EQ(t.heard_.Log, (std::vector<std::string>{"own upgrade 0,0", "world upgrade vehicle"}));
}

TEST(ProductionExitSpawnerTest, AGroundUnitDrivesAlongItsPathSoTheExitClearsForTheNext) {
    struct Case {
        std::vector<CellOffset> rally;
        std::vector<PackedCell> expected;
    };
    // Offsets count from (3,3). The step from there to exit (4,3) is one cell along x, and one
    // more gives (5,3). A rally point {1, 0} is the exit itself, so the same extra step applies.
    // {3, 0} and {3, 3} give (6,3) and (6,6).
    const std::vector<Case> cases = {
        // Without a rally path, off the exit cell (4,3): one cell on, away
        // from the factory, so that it does not shut the exit.
        {{}, {PackedCell(5, 3)}},
        {{{1, 0}}, {PackedCell(5, 3)}},                           // a rally point on the exit
        {{{3, 0}, {3, 3}}, {PackedCell(6, 3), PackedCell(6, 6)}}, // the rally path, in order
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rally.size());
        SpawnerWorld t;
        t.GroundWalker();
        t.Exit({1, 0});
        // With no rally offsets rally_ stays null, and the factory gets no gathering point at all.
        if (!c.rally.empty()) {
            t.rally_ = std::make_shared<GatheringPointConfig>();
            t.rally_->PathOffsets = c.rally;
        }
        t.Factory();
        t.w_.World().WorldEntity()->Get<GroundRules>().Build(*t.w_.World().Map());
        ASSERT_TRUE(t.Produce("walker"));
        t.w_.World().Tick();
        SimEntity* made = nullptr;
        // The factory has no GroundMover, so the single match is the walker just made.
        for (const auto& [entity, mover] : t.w_.World().Components().All<GroundMover>()) made = entity;
        ASSERT_NE(made, nullptr);
        std::vector<PackedCell> destinations;
        // Follows the queue from the current action onwards. Actions of other kinds are skipped,
        // so the list holds the move targets in driving order.
        for (auto a = made->CurrentAction(); a != nullptr; a = a->NextAction())
            if (auto move = std::dynamic_pointer_cast<GroundMoveAction>(a)) {
                ASSERT_TRUE(move->Destination().has_value());
                destinations.push_back(*move->Destination());
            }
        EXPECT_EQ(destinations, c.expected);
    }
}

TEST(ProductionExitSpawnerTest, AGroundUnitStartsWhereItAppearsAndDrivesToItsExitCell) {
    SpawnerWorld t;
    t.GroundWalker();
    // The offset moves the spawn point 256 along y from the factory's centre, from 3584 to 3840,
    // still outside the exit cell.
    t.Exit({1, 0}, Int3Offset(0, 256, 0));
    SimEntity& f = t.Factory();
    t.w_.World().WorldEntity()->Get<GroundRules>().Build(*t.w_.World().Map());
    ASSERT_TRUE(t.Produce("walker"));
    t.w_.World().Tick();
    SimEntity* made = nullptr;
    for (const auto& [entity, mover] : t.w_.World().Components().All<GroundMover>()) made = entity;
    ASSERT_NE(made, nullptr);
    const GroundMover& mover = made->Get<GroundMover>();
    EXPECT_EQ(mover.CenterPosition(), f.CenterPosition() + Int3Offset(0, 256, 0));
    // The walker already counts as being in the exit cell while its position is still inside the
    // factory.
    EXPECT_EQ(mover.FromCell(), t.Cell(4, 3));
    // Its creation step drives it from there to its cell.
    EXPECT_NE(std::dynamic_pointer_cast<EntityCreationAction>(made->CurrentAction()), nullptr);
}

TEST(ProductionExitSpawnerTest, AProducerThatDiesBeforeTheFrameEndStillYieldsTheEntity) {
    SpawnerWorld t;
    t.Exit({1, 0});
    SimEntity& f = t.Factory();
    ASSERT_TRUE(t.Produce("tank"));
    // The producer is gone between the accepted order and the tick that makes the entity. factory_
    // still holds the object, so f remains a valid reference.
    f.Destroy();
    f.FinishDestroy();
    t.w_.World().Tick();
    EXPECT_NE(t.Made("tank"), nullptr);
    // There is no "own" entry, as the producer is no longer there to be told; the world's listener
    // still is.
    EXPECT_EQ(t.heard_.Log, std::vector<std::string>{"world tank vehicle"});
}

} // namespace ProductionExitSpawnerTests
} // namespace Veltor::Common
