/*
 * Runs the CrateSpawner in a small rules world and checks when it spawns, how many crates, where,
 * of which type and by which delivery. CrateWorld changes the configuration before the world
 * starts, then listens to EntityAdded and sorts new entities into drops for crates and added for
 * the rest. The tests tick the world and read these lists. For the random choices, ReplayPass
 * makes the same draws on a second generator, and comparing the number of draws as well reveals
 * any extra or missing one.
 */
#include "Veltor.Mods.Common/Pickups/CrateSpawner.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Primitives/MtRandom.h"
#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Simulation/Entities/EntityAction.h"
#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Mods.Common/Data/LocationInit.h"
#include "Veltor.Mods.Common/Movement/Actions/DisposeEntityAction.h"
#include "Veltor.Mods.Common/Movement/Air/Actions/MoveWithinRangeAction.h"
#include "Veltor.Mods.Common/Movement/Air/AirMoverConfig.h"
#include "Veltor.Mods.Common/Transport/Cargo/CargoHold.h"
#include "Veltor.Mods.Common/Transport/Cargo/CargoHoldConfig.h"
#include "Veltor.Mods.Common/Transport/Cargo/EventSourceComponent.h"
#include "Veltor.Mods.Common/Transport/Cargo/EventSourceComponentConfig.h"

#include "../Helpers/RulesWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Veltor::Common {
namespace CrateSpawnerTests {

using Testing::RulesWorld;
using Testing::Spot;

// A crate: stands on the cell of its LocationInit and notes its type.
class CrateBody final : public ComponentConfig {
public:
    // A cell is 1024 units wide and 512 leads to its centre: cell (5, 2) gives (5632, 2560).
    // Without a LocationInit the crate stands on cell (0, 0).
    std::unique_ptr<Object> Create(EntityInitContext& context) const override {
        const LocationInit* at = context.GetOrDefault<LocationInit>();
        const PackedCell cell = at != nullptr ? at->Value() : PackedCell(0, 0);
        return std::make_unique<Spot>(Int3Position(cell.X() * 1024 + 512, cell.Y() * 1024 + 512, 0));
    }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<CrateBody>("CrateTestBody").Base<ComponentConfig>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// The defaulted comparison lets whole lists be compared, so type, cell and order must all match.
struct Drop {
    std::string type;
    PackedCell cell;
    friend bool operator==(const Drop&, const Drop&) = default;
};

// A 16x16 map (bounds 1,1..14,14) of Grass with a Rock column at x = 5 (the
// "water"), crate types "small" and "big", and a "plane" that can deliver.
struct CrateWorld : RulesWorld {
    explicit CrateWorld(std::function<void(CrateSpawnerConfig&)> set = {}, int32_t size = 16,
                        std::string playable = "1,1,14,14") {
        mapSize = size;
        bounds = std::move(playable);
        // Column 5 gets another tile than the rest, and ReplayPass relies on the same column to
        // tell Rock from Grass.
        cells.tileOf = [](int32_t u, int32_t) { return u == 5 ? TerrainTileRef(2, 0) : TerrainTileRef(1, 0); };
        config->ValidTerrainTypes = {"Grass"};
        config->WaterTerrainTypes = {"Rock"};
        config->CrateTypes = {"small", "big"};
        config->CrateShares = {10, 10};
        config->WaterChance = 0;
        // The test's changes come after the values above, so they win, and before Start, so the
        // spawner is built with them.
        if (set) set(*config);
        auto body = std::make_shared<CrateBody>();
        AddDescriptor("small", {body});
        AddDescriptor("big", {body});
        air->CruiseHeight = 2000;
        // A deliverer needs all three: the mover to fly, the hold to carry the crate and the event
        // source to drop it on its cell.
        AddDescriptor("plane",
                      {air, std::make_shared<CargoHoldConfig>(), std::make_shared<EventSourceComponentConfig>()});
        worldRuleConfigs.push_back(config);
        Start();
        spawner = &World().WorldEntity()->Get<CrateSpawner>();
        // The listener is added after Start, so entities created while the world starts are not
        // recorded.
        World().EntityAdded().Add([this](SimEntity& e) {
            if (e.DescriptorName() == "small" || e.DescriptorName() == "big")
                drops.push_back({e.DescriptorName(), e.Location()});
            else
                added.push_back(e.shared_from_this());
        });
    }
    // This body runs before the members and the base world are destroyed, so the actions are
    // released while the world still exists.
    ~CrateWorld() {
        for (auto& e : added) e->ReleaseActions();
    }
    void Tick(int32_t count = 1) {
        for (int32_t i = 0; i < count; ++i) World().Tick();
    }
    std::shared_ptr<CrateSpawnerConfig> config = std::make_shared<CrateSpawnerConfig>();
    std::shared_ptr<AirMoverConfig> air = std::make_shared<AirMoverConfig>();
    CrateSpawner* spawner = nullptr;
    std::vector<Drop> drops;
    std::vector<std::shared_ptr<SimEntity>> added;
};

// Below the minimum there is one pass for each missing crate, then one more if the maximum leaves
// room. With 4, 9 and 1 present, three passes reach 4 and the extra one makes 4 passes.
TEST(CrateSpawner, PassesTopUpToTheMinimumAndAddOneBelowTheMaximum) {
    struct Case {
        int32_t minimum, maximum, present, passes;
    } cases[] = {
        {1, 255, 0, 2}, // the defaults: one to reach the minimum, one more
        {3, 3, 0, 3},   // minimum = maximum: never the extra one
        {3, 3, 3, 0},   {0, 5, 4, 1}, {2, 5, 5, 0}, {4, 9, 1, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.minimum << " " << c.maximum << " " << c.present);
        CrateWorld w([&](CrateSpawnerConfig& config) {
            config.Minimum = c.minimum;
            config.Maximum = c.maximum;
        });
        // The count is raised directly, without creating crates, so drops holds only what the
        // spawner made.
        for (int32_t i = 0; i < c.present; ++i) w.spawner->IncrementCrates();
        w.Tick();
        EXPECT_EQ(static_cast<int32_t>(w.drops.size()), c.passes);
        EXPECT_EQ(w.spawner->CratesPresent(), c.present); // the spawner does not count its own drops
    }
}

TEST(CrateSpawner, PassesRunAfterTheInitialDelayAndThenEveryInterval) {
    CrateWorld w([](CrateSpawnerConfig& c) {
        c.InitialDelay = 3;
        c.SpawnInterval = 5;
        // With a minimum of 0 a run makes just the one extra pass, so each run shows as one new
        // drop.
        c.Minimum = 0;
    });
    std::vector<int32_t> passTicks;
    for (int32_t tick = 1; tick <= 14; ++tick) {
        const std::size_t before = w.drops.size();
        w.Tick();
        if (w.drops.size() > before) passTicks.push_back(tick);
    }
    // The first run is on tick 3 and the next ones 5 ticks apart, at 8 and 13; 18 is past the
    // loop.
    EXPECT_EQ(passTicks, (std::vector<int32_t>{3, 8, 13}));

    CrateWorld off([](CrateSpawnerConfig& c) { c.OptionEnabled = false; });
    off.Tick(3);
    EXPECT_FALSE(off.spawner->Enabled());
    EXPECT_TRUE(off.drops.empty());
}

// Replays the draws of one spawn pass on a generator of the same seed.
std::optional<Drop> ReplayPass(MtRandom& random, const GridMap& map, const CrateSpawnerConfig& config,
                               const std::vector<PackedCell>& taken) {
    // The order of draws matters: first one for water or land, then a cell for each attempt, and
    // the type only once a cell is accepted. A chance of 40 means water for the draws 0 to 39, 0
    // means never and 100 always.
    const bool water = random.Next(100) < config.WaterChance;
    for (int32_t attempt = 0; attempt < CrateSpawner::CellAttempts; ++attempt) {
        const PackedCell cell = map.ChooseRandomCell(random);
        const bool rock = cell.X() == 5;
        if (rock != water || std::find(taken.begin(), taken.end(), cell) != taken.end()) continue;
        // Shares of 3 and 7 draw from 0 to 9. A pass that finds no cell never gets here, so it
        // makes no draw for the type.
        const int32_t r = random.Next(config.CrateShares[0] + config.CrateShares[1]);
        return Drop{config.CrateTypes[CrateSpawner::ShareIndex(config.CrateShares, r)], cell};
    }
    return std::nullopt;
}

TEST(CrateSpawner, DrawsCellsAndTypesFromTheSharedGeneratorInOrder) {
    CrateWorld w([](CrateSpawnerConfig& c) {
        c.WaterChance = 40;
        c.Minimum = 4;
        c.Maximum = 9;
        c.SpawnInterval = 1;
        c.CrateShares = {3, 7};
    });
    // A unit on a cell keeps crates off it.
    const PackedCell occupied(6, 6, 0);
    w.Unit(w.viewer, Int3Position(6 * 1024 + 512, 6 * 1024 + 512, 0));

    // The replay starts from the world's seed and skips as many values as the world has already
    // drawn, so both stand at the same place before the first tick.
    MtRandom replay(0);
    for (int32_t i = 0; i < w.World().SharedRandom().TotalCount(); ++i) replay.Next();
    std::vector<Drop> expected;
    for (int32_t tick = 0; tick < 3; ++tick) {
        w.Tick();
        // Five passes a tick: four to reach the minimum and one more. Drops are not counted as
        // present, so every tick starts from zero again.
        for (int32_t pass = 0; pass < 5; ++pass)
            if (auto drop = ReplayPass(replay, *w.World().Map(), *w.config, {occupied})) expected.push_back(*drop);
    }
    EXPECT_EQ(w.drops, expected);
    // The lists alone would miss a draw made after the last drop; the equal totals rule that out.
    EXPECT_EQ(w.World().SharedRandom().TotalCount(), replay.TotalCount());
    for (const Drop& d : w.drops) EXPECT_NE(d.cell, occupied);
}

TEST(CrateSpawner, APassWithoutAFreeCellIsSkipped) {
    // All water asked for, but the 2x2 playable area holds no Rock.
    CrateWorld w([](CrateSpawnerConfig& c) { c.WaterChance = 100; }, 4, "1,1,2,2");
    MtRandom replay(0);
    for (int32_t i = 0; i < w.World().SharedRandom().TotalCount(); ++i) replay.Next();
    // The default minimum of 1 gives two passes. Each uses up all its cell attempts, and those
    // draws count although nothing is spawned.
    for (int32_t pass = 0; pass < 2; ++pass) EXPECT_FALSE(ReplayPass(replay, *w.World().Map(), *w.config, {}));
    EXPECT_NO_THROW(w.Tick());
    EXPECT_TRUE(w.drops.empty());
    EXPECT_EQ(w.World().SharedRandom().TotalCount(), replay.TotalCount());
}

// The sum only has to equal the draw. With shares 3 and 7 a draw of 3 takes the first, while 4
// needs the sum of 10 and takes the second. A draw beyond the total, such as 6 with a single share
// of 5, gives -1.
TEST(CrateSpawner, TheShareWalkTakesTheFirstRunningSumThatReachesTheDraw) {
    struct Case {
        std::vector<int32_t> shares;
        int32_t r, index;
    } cases[] = {
        {{10, 0}, 0, 0}, {{10, 0}, 9, 0}, {{0, 10}, 0, 0}, {{0, 10}, 1, 1},
        {{0, 10}, 9, 1}, {{3, 7}, 3, 0},  {{3, 7}, 4, 1},  {{5}, 6, -1},
    };
    for (const Case& c : cases) EXPECT_EQ(CrateSpawner::ShareIndex(c.shares, c.r), c.index) << c.r;
}

TEST(CrateSpawner, SettingsThatWouldFailMidMatchAreRefusedAtLoad) {
    // Each case starts from the default configuration, which passes, and breaks one rule, so the
    // throw can be traced to that rule.
    std::pair<const char*, std::function<void(CrateSpawnerConfig&)>> cases[] = {
        {"empty shares", [](CrateSpawnerConfig& c) { c.CrateShares.clear(); }},
        {"zero shares", [](CrateSpawnerConfig& c) { c.CrateShares = {0}; }},
        {"negative share",
         [](CrateSpawnerConfig& c) {
             // Two types are set to match the two shares, and the sum is still 4, so only the
             // negative value is left to refuse.
             c.CrateShares = {-1, 5};
             c.CrateTypes = {"a", "b"};
         }},
        {"more shares",
         [](CrateSpawnerConfig& c) {
             c.CrateShares = {1, 1};
         }},
        {"more types",
         [](CrateSpawnerConfig& c) {
             c.CrateTypes = {"a", "b"};
         }},
        {"no facings", [](CrateSpawnerConfig& c) { c.DeliveryFacings = 0; }},
    };
    EXPECT_NO_THROW(CrateSpawnerConfig().Validate());
    for (auto& [name, change] : cases) {
        CrateSpawnerConfig config;
        change(config);
        EXPECT_THROW(config.Validate(), ContentError) << name;
    }
}

TEST(CrateSpawner, ADeliveryComesFromBeyondTheEdgeAndLeavesTheOtherWay) {
    CrateWorld w([](CrateSpawnerConfig& c) {
        c.DeliveryEntity = "plane";
        c.DeliveryFacings = 1; // facing 0, drawn without a draw
        c.Minimum = 1;
        c.Maximum = 1;
        // The second share is 0 and draws run from 0 to 9, so the first type, "small", is chosen
        // whatever is drawn.
        c.CrateShares = {10, 0};
    });
    w.Tick();
    ASSERT_EQ(w.added.size(), 1u);
    SimEntity& plane = *w.added[0];
    EXPECT_TRUE(w.drops.empty()); // the crate rides in the hold

    const CargoHold& hold = plane.Get<CargoHold>();
    ASSERT_EQ(hold.Contents().size(), 1u);
    EXPECT_EQ(hold.Contents()[0]->DescriptorName(), "small");
    const EventSourceComponent& drop = plane.Get<EventSourceComponent>();
    EXPECT_TRUE(drop.SkipWhenCellFull());
    ASSERT_TRUE(drop.Target().Cell().has_value());
    // The cell is random, so it is read back from the plane and the expected path is worked out
    // from it.
    const PackedCell cell = *drop.Target().Cell();

    const GridMap& map = *w.World().Map();
    const Int3Position target = map.CellCentre(cell) + Int3Offset(0, 0, 2000);
    // Facing 0 flies towards smaller Y, one cell of 1024 units per step.
    const Int3Offset delta(0, -1024, 0);
    const Int3Position start = plane.CenterPosition();
    // The plane starts behind its target, at the distance to the edge plus 5120 units, which is
    // five cells. Subtracting a step with negative Y makes the starting Y larger.
    EXPECT_EQ(start, target - delta * (map.DistanceToEdge(target, -delta) + 5120) / 1024);
    EXPECT_EQ(start.X, target.X);
    // For a height of 16 the bound is 15360 + 5120 - 1024 = 19456, which leaves one cell of
    // tolerance.
    EXPECT_GT(start.Y, (map.Height() - 1) * 1024 + 5120 - 1024);

    // The flight ends five cells beyond the opposite edge, and the action queued after it removes
    // the plane there.
    auto move = std::dynamic_pointer_cast<MoveWithinRangeAction>(plane.ActionHead());
    ASSERT_NE(move, nullptr);
    EXPECT_EQ(move->Target().CenterPosition(), target + delta * (map.DistanceToEdge(target, delta) + 5120) / 1024);
    EXPECT_NE(std::dynamic_pointer_cast<DisposeEntityAction>(move->Next()), nullptr);
}

} // namespace CrateSpawnerTests
} // namespace Veltor::Common
