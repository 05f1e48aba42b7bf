// The cell-set work: visiting the cells, spending uses, the pre- and
// post-placement waits, the frame-end placement and its listeners.

#include "Veltor.Mods.Common/Commands/CellSetAction.h"

#include "Veltor.Mods.Common/Combat/Weapons/AmmoPool.h"
#include "Veltor.Mods.Common/Commands/CellPlacementListener.h"
#include "Veltor.Mods.Common/Commands/CellTargetCommand.h"
#include "Veltor.Mods.Common/Commands/CellTargetCommandConfig.h"
#include "Veltor.Mods.Common/Data/LocationInit.h"
#include "Veltor.Mods.Common/HostServices/ReloadAtHostConfig.h"
#include "Veltor.Mods.Common/Interfaces/Movement/PathConnectivityService.h"
#include "Veltor.Mods.Common/Movement/CellPositionConfig.h"
#include "Veltor.Mods.Common/Movement/Ground/GroundMovementServices.h"
#include "Veltor.Mods.Common/Movement/Ground/GroundMoverConfig.h"

#include "Veltor.Game/Simulation/Entities/OwnerInit.h"

#include "../Movement/GroundWorld.h"
#include "CommandFakes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Veltor::Common {
namespace CellSetActionTests {

// "start x,y", "placed x,y", "stopped x,y".
class PlacementLog final : public Object, public CellPlacementListener {
public:
    // Start and stop are logged with the cell passed in, whereas a placement is logged with the
    // location of the new entity, so a matching pair also shows that the entity stands on the
    // announced cell.
    void PlacementStarting(SimEntity&, PackedCell cell) override { log.push_back("start " + At(cell)); }
    void Placed(SimEntity&, SimEntity& placed) override { log.push_back("placed " + At(placed.Location())); }
    void PlacementStopped(SimEntity&, PackedCell cell) override { log.push_back("stopped " + At(cell)); }
    static std::string At(PackedCell cell) { return std::to_string(cell.X()) + "," + std::to_string(cell.Y()); }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<PlacementLog>("TestPlacementLog").Interface<CellPlacementListener>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    std::vector<std::string> log;
};

// The test world's ground for entities built from descriptors: its movement
// class, occupancy map and path finder, whose block graph also answers the
// reachability queries.
class WorldGround final : public Object, public GroundMovementServices, public PathConnectivityService {
public:
    // Only the test world's own movement class is known and any other name gives null, so a mover
    // config has to carry w->config.Name to get rules.
    TerrainMovementRules* RulesFor(std::string_view movementClass) override {
        return movementClass == w->config.Name ? w->rules.get() : nullptr;
    }
    CellOccupancyMap& Occupancy() override { return w->occupancy; }
    PathFinderService& PathFinder() override { return *w->pathFinder; }
    const std::vector<std::string>& TerrainTypeNames() const override { return names; }
    bool AreCellsConnected(const TerrainMovementRules& rules, PackedCell from, PackedCell to) const override {
        return w->pathFinder->AreCellsConnected(rules, from, to);
    }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<WorldGround>("CellSetTestWorldGround")
                                          .Interface<GroundMovementServices>()
                                          .Interface<PathConnectivityService>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

    // Set by the fixture after construction, because the factory that makes this part takes no
    // arguments and runs while the GroundWorld is still being built. The methods that reach
    // through it must not be called before then.
    Testing::GroundWorld* w = nullptr;
    std::vector<std::string> names{"Clear", "Rock"};
};

// A worker on (2, 2) of the 8 x 8 map with a pool of three uses, placing
// "mine" entities (which stand on their cell) one use at a time.
struct CellSetActionTest : ::testing::Test {
    CellSetActionTest() {
        // The world entity already holds its WorldGround at this point, and the pointer is filled
        // in first so that nothing created later meets a null one.
        w.World().WorldEntity()->Get<WorldGround>().w = &w;
        w.visibility->ExploreAll();
        w.visibility->ResolveDirtyCells(*w.viewer->ParticipantEntity());
        w.AddDescriptor("mine", {std::make_shared<CellPositionConfig>()});
        // The lookup is made once "mine" is in the table, and the world receives a plain pointer
        // to it, so the fixture has to keep it alive.
        descriptors = std::make_unique<ReadOnlyLookup>(w.table);
        w.World().UseEntityDescriptors(descriptors.get());
        config.PlacedType = "mine";
        config.PostPlacementWait = 0;
        poolConfig.RoundCapacity = 3;
    }
    // The parts are built from the fixture's configs, so a test sets its waits before it calls
    // this. A second worker needs another cell when a mine already lies on the default one.
    SimEntity* Worker(PackedCell cell = PackedCell(2, 2)) {
        std::vector<std::unique_ptr<Object>> parts;
        parts.push_back(std::make_unique<CellTargetCommand>(config));
        parts.push_back(std::make_unique<AmmoPool>(poolConfig));
        parts.push_back(std::make_unique<PlacementLog>());
        parts.push_back(std::make_unique<Testing::FakeFollowUp>());
        return w.Unit(w.viewer, cell, std::move(parts));
    }
    // No value for the cells means the worker's own cell, which is different from an empty set,
    // where nothing is left to do.
    std::shared_ptr<CellSetAction> Work(SimEntity* worker, std::optional<std::vector<PackedCell>> cells) {
        auto action = std::make_shared<CellSetAction>(*worker, std::move(cells));
        worker->QueueAction(false, action);
        return action;
    }
    int32_t Mines() {
        int32_t count = 0;
        // Entities are told apart by descriptor name, and the null check lets units that were
        // assembled without a descriptor be skipped.
        for (const auto& [id, e] : w.World().EntitiesById())
            if (e->Descriptor() != nullptr && e->Descriptor()->Name() == "mine") ++count;
        return count;
    }
    // Lays a mine directly, without a worker, spending no use and telling no listener. Tests use
    // it to make a cell stop qualifying. The world's kept list holds the owning pointer, so the
    // raw one returned stays valid.
    SimEntity* Mine(PackedCell cell) {
        TypeIndexedSet values;
        values.Add(std::make_shared<LocationInit>(cell));
        auto mine = w.World().CreateEntityInWorld("mine", values);
        w.kept.push_back(mine);
        return mine.get();
    }
    static const std::vector<std::string>& Log(SimEntity* worker) { return worker->Get<PlacementLog>().log; }
    static int32_t Rounds(SimEntity* worker) { return worker->Get<AmmoPool>().RoundsLeft(); }

    // Outlives the world, which looks descriptors up in it.
    std::unique_ptr<ReadOnlyLookup> descriptors;
    // Rock is impassable.
    Testing::GroundWorld w{false, true, {[] { return std::make_unique<WorldGround>(); }}};
    CellTargetCommandConfig config;
    AmmoPoolConfig poolConfig;
};

// One tick is enough because both waits are zero: the use is spent, 3 - 1 = 2, and the mine
// appears at the end of that same tick. The missing cell set has by then become an empty one,
// which stops the work from placing on its own cell again in the later ticks.
TEST_F(CellSetActionTest, WithoutCellsItWorksItsOwnCellOnceAndEnds) {
    SimEntity* worker = Worker();
    auto action = Work(worker, std::nullopt);
    w.Tick();
    EXPECT_EQ(Log(worker), (std::vector<std::string>{"start 2,2", "placed 2,2"}));
    EXPECT_EQ(Rounds(worker), 2);
    ASSERT_TRUE(action->Cells().has_value());
    EXPECT_TRUE(action->Cells()->empty());
    w.Tick(3);
    EXPECT_EQ(action->State(), EntityActionState::Done);
    EXPECT_EQ(Mines(), 1);
    EXPECT_EQ(Rounds(worker), 2);
}

TEST_F(CellSetActionTest, TheWaitBeforePlacingDelaysTheSpendingAndTheEntity) {
    struct Case {
        int32_t preWait;
        PackedCell at;
        int32_t placedInTick;
    };
    // The second case works on (4, 4) because the mine of the first still occupies (2, 2). A wait
    // of 0 spends the use in tick 1 and a wait of 3 spends it in tick 3, so the wait counts the
    // tick of the placement itself.
    for (const Case c : {Case{0, PackedCell(2, 2), 1}, Case{3, PackedCell(4, 4), 3}}) {
        SCOPED_TRACE(c.preWait);
        config.PrePlacementWait = c.preWait;
        SimEntity* worker = Worker(c.at);
        Work(worker, std::nullopt);
        // Mines of earlier cases stay in the world, so the count is compared with this starting
        // value: 0 in the first case, 1 in the second.
        const int32_t before = Mines();
        int32_t tick = 0;
        // The spent use marks the tick of the placement. The limit of ten ticks turns a placement
        // that never happens into a failed comparison instead of an endless loop.
        while (Rounds(worker) == 3 && tick < 10) {
            EXPECT_EQ(Mines(), before) << "tick " << tick;
            w.Tick();
            ++tick;
        }
        EXPECT_EQ(tick, c.placedInTick);
        EXPECT_EQ(Mines(), before + 1) << "placed at the end of the tick that spent the use";
        EXPECT_EQ(Log(worker),
                  (std::vector<std::string>{"start " + PlacementLog::At(c.at), "placed " + PlacementLog::At(c.at)}));
    }
}

TEST_F(CellSetActionTest, CancellingDuringTheWaitTellsTheListenersAndPlacesNothing) {
    config.PrePlacementWait = 5;
    SimEntity* worker = Worker();
    auto action = Work(worker, std::nullopt);
    // Two ticks fall inside the wait of five, so the start has been announced but nothing has been
    // spent. The eight ticks after the cancellation would outlast the rest of the wait if it were
    // still running.
    w.Tick(2);
    ASSERT_TRUE(action->Arrived());
    worker->CancelCurrentAction();
    w.Tick(8);
    EXPECT_EQ(Log(worker), (std::vector<std::string>{"start 2,2", "stopped 2,2"}));
    EXPECT_EQ(Rounds(worker), 3);
    EXPECT_EQ(Mines(), 0);
}

TEST_F(CellSetActionTest, APlacementWhoseCellStopsQualifyingSpendsButCreatesNothing) {
    SimEntity* worker = Worker();
    auto action = std::make_shared<CellSetAction>(*worker, std::vector<PackedCell>{PackedCell(2, 2), PackedCell(3, 2)});
    // Place is called directly, so no action is queued and no start is announced. It spends the
    // use and takes (2, 2) out of the set at once, but leaves the creation to the end of the
    // frame, where the cell is tested again.
    ASSERT_TRUE(action->Place(*worker));
    // Laid between the spending and the end of the frame, this mine takes the cell, so the pending
    // placement is dropped. The use is not given back: 3 - 1 = 2 remain.
    Mine(PackedCell(2, 2));
    w.Tick();
    EXPECT_EQ(Mines(), 1) << "only the mine laid by hand";
    EXPECT_EQ(Rounds(worker), 2);
    EXPECT_EQ(*action->Cells(), std::vector<PackedCell>{PackedCell(3, 2)});
    EXPECT_TRUE(Log(worker).empty());
}

TEST_F(CellSetActionTest, TheNextCellIsTheFirstOfTheSetThatStillQualifies) {
    SimEntity* worker = Worker();
    // The nearest cell, (3, 2), is deliberately not the first, so that choosing by distance would
    // give a different answer from choosing by order.
    const std::vector<PackedCell> cells{PackedCell(4, 2), PackedCell(3, 2), PackedCell(5, 2)};
    CellSetAction action(*worker, cells);
    EXPECT_EQ(action.FindFirstMatch(*worker), PackedCell(4, 2));
    Mine(PackedCell(4, 2));
    EXPECT_EQ(action.FindFirstMatch(*worker), PackedCell(3, 2));
    EXPECT_FALSE(CellSetAction::QueryCell(*worker, PackedCell(0, 0))) << "off the map";

    std::vector<TargetLineNode> nodes;
    // With a mine on (4, 2) the first line goes to (3, 2), and one line for each of the three
    // cells follows, 1 + 3 = 4. The lines per cell keep the order of the set and include the
    // occupied (4, 2), which is why it is nodes[1].
    for (const TargetLineNode& node : action.TargetLineNodes(*worker)) nodes.push_back(node);
    ASSERT_EQ(nodes.size(), 4u) << "the next cell, then every cell of the set";
    EXPECT_EQ(nodes[0].Target.CenterPosition(), w.Map().CellCentre(PackedCell(3, 2)));
    EXPECT_EQ(nodes[0].Colour, ArgbColor(0xFFDC143Cu));
    EXPECT_EQ(nodes[1].Target.CenterPosition(), w.Map().CellCentre(PackedCell(4, 2)));

    std::vector<PackedCell> visited;
    // The visit passes over the whole set in its order without asking whether a cell still
    // qualifies, so the occupied (4, 2) is visited too.
    CellSetAction::ForEachCell(
        action, *worker,
        [&](const SimEntity& entity, const CellSetAction& of, const GroundMover* mover, PackedCell cell) {
            EXPECT_EQ(&entity, worker);
            EXPECT_EQ(&of, &action);
            EXPECT_NE(mover, nullptr);
            visited.push_back(cell);
        });
    EXPECT_EQ(visited, cells);
}

// The next cell's line, then, for two cells or more, one line per cell.
TEST_F(CellSetActionTest, ASetOfOneCellShowsAtMostItsNextCellLine) {
    SimEntity* worker = Worker();
    // Occupies (5, 2) for all the cases, so that cell can appear among the lines per cell but
    // never as the next cell.
    Mine(PackedCell(5, 2));
    struct Case {
        const char* name;
        std::vector<PackedCell> cells;
        std::vector<PackedCell> expected;
    };
    const std::vector<Case> cases{
        {"empty", {}, {}},
        {"one cell", {PackedCell(4, 2)}, {PackedCell(4, 2)}},
        {"one cell that no longer qualifies", {PackedCell(5, 2)}, {}},
        {"two cells, one qualifying",
         {PackedCell(5, 2), PackedCell(4, 2)},
         {PackedCell(4, 2), PackedCell(5, 2), PackedCell(4, 2)}},
    };
    for (const Case& c : cases) {
        const CellSetAction action(*worker, c.cells);
        std::vector<PackedCell> lines;
        // The lines end at cell centres, which are turned back into cells for comparison. In the
        // last case (4, 2) appears twice, once as the next cell and once as a member of the set.
        for (const TargetLineNode& node : action.TargetLineNodes(*worker))
            lines.push_back(w.Map().CellOfPosition(node.Target.CenterPosition()));
        EXPECT_EQ(lines, c.expected) << c.name;
    }
}

TEST_F(CellSetActionTest, TheWorkWalksToEachCellAndWaitsWhenThePoolRunsOut) {
    config.PostPlacementWait = 2;
    SimEntity* worker = Worker();
    auto action =
        Work(worker, std::vector<PackedCell>{PackedCell(2, 2), PackedCell(4, 2), PackedCell(2, 4), PackedCell(5, 5)});
    // The action is expected never to finish, so the limit of 400 ticks is what ends this loop. It
    // leaves ample time for the walks and for the wait of two ticks after each placement.
    for (int32_t i = 0; i < 400 && action->State() != EntityActionState::Done; ++i) w.Tick();
    EXPECT_EQ(Log(worker), (std::vector<std::string>{"start 2,2", "placed 2,2", "start 4,2", "placed 4,2", "start 2,4",
                                                     "placed 2,4"}));
    EXPECT_EQ(Rounds(worker), 0);
    // Three uses cover the first three cells. The worker still walks to the fourth and stands
    // there, but the cell stays in the set and no start is announced for it.
    EXPECT_EQ(*action->Cells(), std::vector<PackedCell>{PackedCell(5, 5)});
    EXPECT_NE(action->State(), EntityActionState::Done) << "without resupply hosts it waits for rounds";
    EXPECT_EQ(worker->Location(), PackedCell(5, 5));
}

// A "sapper" built from its descriptor (ground mover, cell-target command,
// a pool of one use refilled every 5 ticks at "depot"s), and depots of the
// viewer standing on cells.
struct CellSetResupplyTest : CellSetActionTest {
    // Runs after the base constructor, so the config copied here already names "mine" and has a
    // zero wait after placing. Because it is a copy, later changes to the fixture's config do not
    // reach a sapper.
    CellSetResupplyTest() {
        auto mover = std::make_shared<GroundMoverConfig>();
        mover->MovementClass = w.config.Name;
        mover->Speed = 256;
        auto command = std::make_shared<CellTargetCommandConfig>(config);
        auto pool = std::make_shared<AmmoPoolConfig>();
        pool->RefillInterval = 5;
        auto reload = std::make_shared<ReloadAtHostConfig>();
        reload->Hosts = {"depot"};
        using Testing::MadeBy;
        w.AddDescriptor("sapper",
                        {mover, std::make_shared<MadeBy>([] { return std::make_unique<Testing::Sight>(); }), command,
                         pool, reload, std::make_shared<MadeBy>([] { return std::make_unique<PlacementLog>(); })});
        w.AddDescriptor("depot",
                        {std::make_shared<MadeBy>([this] { return std::make_unique<Testing::Spot>(depotAt); })});
        // This assignment frees the lookup the world was using, so the world must be handed the
        // new one before it looks up a descriptor again.
        descriptors = std::make_unique<ReadOnlyLookup>(w.table);
        w.World().UseEntityDescriptors(descriptors.get());
    }
    SimEntity* Sapper(PackedCell cell) {
        TypeIndexedSet values;
        values.Add(std::make_shared<LocationInit>(cell));
        values.Add(std::make_shared<OwnerInit>(*w.viewer));
        auto sapper = w.World().CreateEntityInWorld("sapper", values);
        w.kept.push_back(sapper);
        return sapper.get();
    }
    SimEntity* Depot(PackedCell cell) {
        // Has to come before the creation, which reads depotAt to place the new depot.
        depotAt = w.Map().CellCentre(cell);
        return w.Described("depot", w.viewer);
    }
    Int3Position depotAt;
};

// From (2, 2) both depots are three cells away. From (3, 2), the next cell to work, the one beyond
// the wall is two cells away and the other a little over three, so distance alone would pick the
// wrong one there.
TEST_F(CellSetResupplyTest, AnEmptyPoolSendsTheWorkerToTheNearestDepotItCanReachAndTheWorkGoesOn) {
    // Column 4 is a wall: the depot beyond it is nearer but out of reach.
    for (int32_t y = 0; y < 8; ++y) w.SetRock(PackedCell(4, y));
    SimEntity* island = Depot(PackedCell(5, 2));
    SimEntity* depot = Depot(PackedCell(2, 5));
    SimEntity* sapper = Sapper(PackedCell(2, 2));
    ASSERT_NE(GroundMover::Of(*sapper), nullptr);
    auto action = Work(sapper, std::vector<PackedCell>{PackedCell(2, 2), PackedCell(3, 2)});

    SimEntity* host = nullptr;
    // In the tick that sends it off, the line to the depot comes first.
    std::vector<SimEntity*> linedEntities;
    for (int32_t i = 0; i < 400 && action->State() != EntityActionState::Done; ++i) {
        w.Tick();
        // The first host seen is remembered, so the check after the loop does not depend on what
        // the action holds once it is done.
        if (host == nullptr) host = action->Host();
        // Recorded in a single tick only. One cell is left in the set by then, so no lines per
        // cell are added, and the line to the next cell has no entity, which gives the null second
        // entry.
        if (action->ResupplyQueued() && linedEntities.empty())
            for (const TargetLineNode& node : action->TargetLineNodes(*sapper))
                linedEntities.push_back(node.Target.TargetEntity().get());
    }
    EXPECT_EQ(host, depot) << (host == island ? "chose the depot beyond the wall" : "found no depot");
    EXPECT_EQ(linedEntities, (std::vector<SimEntity*>{depot, nullptr})) << "the depot, then the next cell";
    EXPECT_EQ(action->State(), EntityActionState::Done);
    EXPECT_EQ(Log(sapper), (std::vector<std::string>{"start 2,2", "placed 2,2", "start 3,2", "placed 3,2"}));
    // The pool holds one use, so two mines prove a refill in between: 1 - 1 = 0, refilled to 1 at
    // the depot, then spent again.
    EXPECT_EQ(Mines(), 2);
    EXPECT_EQ(Rounds(sapper), 0);
}

// This sapper can reload at hosts but reaches none, so the action finishes with (3, 2) still in
// its set. A worker with no resupply hosts at all would instead keep waiting there, as the walking
// test shows.
TEST_F(CellSetResupplyTest, WithoutAReachableDepotTheWorkEndsAtTheNextCell) {
    for (int32_t y = 0; y < 8; ++y) w.SetRock(PackedCell(4, y));
    Depot(PackedCell(5, 2));
    SimEntity* sapper = Sapper(PackedCell(2, 2));
    auto action = Work(sapper, std::vector<PackedCell>{PackedCell(2, 2), PackedCell(3, 2)});
    for (int32_t i = 0; i < 200 && action->State() != EntityActionState::Done; ++i) w.Tick();
    EXPECT_EQ(action->State(), EntityActionState::Done);
    EXPECT_EQ(action->Host(), nullptr);
    EXPECT_EQ(*action->Cells(), std::vector<PackedCell>{PackedCell(3, 2)});
    EXPECT_EQ(Log(sapper), (std::vector<std::string>{"start 2,2", "placed 2,2"}));
    EXPECT_EQ(sapper->Location(), PackedCell(3, 2));
}

} // namespace CellSetActionTests
} // namespace Veltor::Common
