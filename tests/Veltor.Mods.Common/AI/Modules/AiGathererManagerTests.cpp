// The gatherer manager: its rules text, the resource cells it follows, the
// rhythm of rescans and searches, the passes a gatherer without work sits
// out, the gatherer requests, and the danger that steers the search.

#include "Veltor.Game/DataTree/FlagExpression.h"
#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/DataTree/TypedObjectLoader.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/AI/ComponentFieldOrDefault.h"
#include "Veltor.Mods.Common/AI/Modules/AiGathererManager.h"
#include "Veltor.Mods.Common/AI/Modules/AiGathererManagerConfig.h"
#include "Veltor.Mods.Common/AI/Modules/ResourceFieldFeed.h"
#include "Veltor.Mods.Common/Movement/Actions/WaitTicksAction.h"
#include "Veltor.Mods.Common/Movement/Cells/KeyedEntityRegistry.h"
#include "Veltor.Mods.Common/Production/ProducibleConfig.h"
#include "Veltor.Mods.Common/Transport/Gathering/GatherLoopAction.h"

#include "../GathererWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace AiGathererManagerTests {

using namespace Testing;

TEST(AiGathererManagerConfig, LoadsFromRulesTextWithItsDefaults) {
    // Each call fills a fresh config, so nothing carries over from one text to the next. Parse
    // errors pass through to the caller, which the last check relies on.
    const auto load = [](const char* text) {
        AiGathererManagerConfig config;
        TypedObjectLoader::LoadFieldsFromTextNode(config,
                                                  TextNode(SharedText(), ParseTextString(text, "bot.yaml", true)));
        return config;
    };
    const AiGathererManagerConfig defaults = load("");
    EXPECT_TRUE(defaults.GathererTypes.empty());
    EXPECT_TRUE(defaults.DepotTypes.empty());
    EXPECT_EQ(defaults.RescanInterval, 50);
    EXPECT_EQ(defaults.NoWorkRetryPasses, 5);
    EXPECT_EQ(defaults.DangerBlockSize, 10240);
    EXPECT_EQ(defaults.DangerWeight, 20);
    // The block size is in world units and a cell is 1024 of them: 10240 / 1024 = 10.
    EXPECT_EQ(defaults.DangerBlockCells(), 10);

    const AiGathererManagerConfig set = load("GathererTypes: harvester, truck\n"
                                             "DepotTypes: refinery\n"
                                             "DangerBlockSize: 3000\n"
                                             "DangerWeight: 7\n");
    EXPECT_EQ(set.GathererTypes, (std::set<std::string>{"harvester", "truck"}));
    EXPECT_EQ(set.DepotTypes, (std::set<std::string>{"refinery"}));
    // Part cells are dropped: 3000 / 1024 is 2, with 952 units left over.
    EXPECT_EQ(set.DangerBlockCells(), 2);
    EXPECT_EQ(set.DangerWeight, 7);

    // A value that is not a number is an error and does not fall back to the default of 50.
    EXPECT_THROW(load("RescanInterval: soon\n"), Error);
}

// Each axis is divided by the block's width in cells and rounded down: with ten-cell blocks, cell
// (10, 25) gives 10 / 10 = 1 and 25 / 10 = 2.
TEST(AiGathererManager, CellsFallIntoBlocksOfAtLeastOneCell) {
    struct Case {
        int32_t blockSize;
        PackedCell cell;
        int32_t x, y;
    };
    const Case cases[] = {
        {10240, PackedCell(0, 0), 0, 0},
        {10240, PackedCell(9, 19), 0, 1},
        {10240, PackedCell(10, 25), 1, 2},
        {2048, PackedCell(5, 4), 2, 2},
        {1024, PackedCell(7, 3), 7, 3},
        // Below a cell the block is one cell.
        {1023, PackedCell(7, 3), 7, 3},
        {0, PackedCell(4, 6), 4, 6},
        {-5000, PackedCell(4, 6), 4, 6},
    };
    for (const Case& c : cases) {
        // The size goes through the config because the lower bound of one cell is applied in
        // DangerBlockCells, not in CellToBlock.
        AiGathererManagerConfig config;
        config.DangerBlockSize = c.blockSize;
        const AiGathererManager::Block block = AiGathererManager::CellToBlock(c.cell, config.DangerBlockCells());
        EXPECT_EQ(block, (AiGathererManager::Block{c.x, c.y})) << c.blockSize << " " << c.cell.ToString();
    }
    // Called directly with a width of 0, CellToBlock does not correct it but throws, so callers
    // must pass the config's bounded value.
    EXPECT_THROW(AiGathererManager::CellToBlock(PackedCell(3, 3), 0), DivideByZeroError);
}

// The danger is the number of living units in the square that are not on the gatherer's side,
// multiplied by the last two arguments.
TEST(AiGathererManager, BlockDangerCountsLivingEnemiesAroundTheBlocksCentre) {
    GathererWorld g;
    SimEntity* gatherer = g.Gatherer(PackedCell(2, 2));
    // Block (1, 1) of size 4 has its centre in cell (6, 6); its square
    // reaches 4 cells (4096 units) either way from that cell's centre.
    g.Enemy(PackedCell(6, 6));
    // Exactly 4 cells off on both axes, so the edge of the square counts as inside.
    g.Enemy(PackedCell(10, 2));                                // on the square's corner
    // 5 cells east of the centre, one more than the square reaches.
    g.Enemy(PackedCell(11, 6));                                // beyond it
    g.w.Unit(g.w.ally, g.Map().CellCentre(PackedCell(5, 5)));  // an ally of the bot's foes: not the bot's ally
    g.w.Unit(g.w.enemy, g.Map().CellCentre(PackedCell(6, 5))); // the bot's own
    const AiGathererManager::Block block{1, 1};
    // Three units count: the enemies at (6, 6) and (10, 2) and the one at (5, 5). That makes 100 *
    // 20 * 3 = 6000.
    EXPECT_EQ(AiGathererManager::BlockDanger(g.World(), block, 4, *gatherer, 100, 20), 100 * 20 * 3);
    EXPECT_EQ(AiGathererManager::BlockDanger(g.World(), block, 4, *gatherer, 100, 0), 0);
    // As every peer computes it: the product wraps in 32 bits.
    const int32_t big = 1 << 20;
    // The expected value is computed unsigned because signed overflow is undefined in C++. Here
    // 2^20 * 2^20 is 2^40, whose low 32 bits are zero, so the result is 0.
    EXPECT_EQ(AiGathererManager::BlockDanger(g.World(), block, 4, *gatherer, big, big),
              static_cast<int32_t>(static_cast<uint32_t>(big) * static_cast<uint32_t>(big) * 3u));
    // The centre of this block is cell (14, 14), and its square starts at row 10. The lowest unit
    // stands in row 6, so nothing counts.
    EXPECT_EQ(AiGathererManager::BlockDanger(g.World(), AiGathererManager::Block{3, 3}, 4, *gatherer, 100, 20), 0);
}

TEST(AiGathererManager, FollowsTheResourceCellsOnceTheWorldHasLoaded) {
    // The second argument lays out the map's resources. The checks below show resource type 1 to
    // be "ore" and type 2 "gems".
    GathererWorld g({}, {{{3, 4}, CellResource(1, 5)}, {{8, 2}, CellResource(2, 5)}});
    // A fresh world: the layer names no cells for the manager yet, and the
    // manager does nothing.
    g.Gatherer(PackedCell(2, 2));
    ASSERT_NE(g.Manager().ResourceLayer(), nullptr);
    EXPECT_TRUE(g.Manager().ResourceLayer()->IsPending());
    // 60 ticks are more than the default interval of 50, so a rescan would have fallen due in this
    // time if the manager were counting.
    for (int32_t i = 0; i < 60; ++i) g.Manager().Tick(g.Bot());
    EXPECT_EQ(g.Manager().Gatherers().Count(), 0);

    g.Load();
    EXPECT_FALSE(g.Manager().ResourceLayer()->IsPending());
    // Map cells come in the map's order.
    std::vector<std::pair<PackedCell, std::string>> cells(g.Manager().ResourceCells().begin(),
                                                          g.Manager().ResourceCells().end());
    // Map order goes row by row: (8, 2) in row 2 precedes (3, 4) in row 4, although the layout
    // above lists them the other way round.
    EXPECT_EQ(cells,
              (std::vector<std::pair<PackedCell, std::string>>{{PackedCell(8, 2), "gems"}, {PackedCell(3, 4), "ore"}}));
    // An emptied cell leaves at once, a new one joins at the end.
    g.Field().RemoveResource("gems", PackedCell(8, 2), 100);
    g.Ore(PackedCell(5, 5));
    // The vector is a copy, so it has to be filled again to show the changes.
    cells.assign(g.Manager().ResourceCells().begin(), g.Manager().ResourceCells().end());
    EXPECT_EQ(cells,
              (std::vector<std::pair<PackedCell, std::string>>{{PackedCell(3, 4), "ore"}, {PackedCell(5, 5), "ore"}}));
    // Disposed, it follows the layer no more.
    g.Manager().Dispose();
    g.Ore(PackedCell(6, 6));
    // Still the two cells from before. Without the unsubscribing in Dispose, the ore at (6, 6)
    // would have made it three.
    EXPECT_EQ(g.Manager().ResourceCells().Count(), 2);
}

TEST(AiGathererManager, AModuleThatIsOffAtTheLoadTakesTheResourceCellsWhenFirstSwitchedOn) {
    // Ties the module to a flag that nothing has granted yet, so it starts out disabled.
    GathererWorld g([](AiGathererManagerConfig& c) { c.Condition = std::make_shared<FlagExpression>("awake"); },
                    {{{3, 4}, CellResource(1, 5)}, {{8, 2}, CellResource(2, 5)}});
    ASSERT_TRUE(g.Manager().IsDisabled());
    g.Load();
    // Off, it keeps no copy and follows no change.
    EXPECT_EQ(g.Manager().ResourceCells().Count(), 0);
    // Both changes happen while the module is off. A copy taken at load would later show the gems
    // at (8, 2) and miss the ore at (5, 5).
    g.Field().RemoveResource("gems", PackedCell(8, 2), 100);
    g.Ore(PackedCell(5, 5));
    EXPECT_EQ(g.Manager().ResourceCells().Count(), 0);

    // Switched on, it holds the cells as they are now, in the map's order,
    // and follows them from then on, off again or not.
    const int32_t token = g.Manager().Entity().GrantFlag("awake");
    std::vector<std::pair<PackedCell, std::string>> cells(g.Manager().ResourceCells().begin(),
                                                          g.Manager().ResourceCells().end());
    EXPECT_EQ(cells,
              (std::vector<std::pair<PackedCell, std::string>>{{PackedCell(3, 4), "ore"}, {PackedCell(5, 5), "ore"}}));
    // Revoking the flag does not end the following: the ore below is added while the module is off
    // and must still be counted.
    g.Manager().Entity().RevokeFlag(token);
    g.Ore(PackedCell(6, 6));
    g.Manager().Entity().GrantFlag("awake");
    // Three cells: the two held before plus (6, 6). Switching on a second time must not enter the
    // known ones again.
    EXPECT_EQ(g.Manager().ResourceCells().Count(), 3);
}

TEST(AiGathererManager, HandlesOneGathererPerTickAndRequeuesThemAtEachRescan) {
    // A short interval keeps the tick arithmetic below easy to follow: a rescan every 10 ticks,
    // then one gatherer handled per tick.
    GathererWorld g([](AiGathererManagerConfig& c) { c.RescanInterval = 10; });
    g.Load();
    g.Ore(PackedCell(6, 2));
    SimEntity* first = g.Gatherer(PackedCell(2, 2));
    SimEntity* second = g.Gatherer(PackedCell(2, 6));
    g.RunToRescan();
    ASSERT_EQ(g.Manager().Gatherers().Count(), 2);
    EXPECT_EQ(g.Manager().RescanCountdown(), 10);
    // The rescan only fills the queue. Orders start with the tick after it.
    EXPECT_EQ(g.Manager().GathererQueue().size(), 2u);

    g.Manager().Tick(g.Bot());
    ASSERT_EQ(g.commands.Issued.size(), 1u);
    EXPECT_EQ(g.commands.Issued[0].Subject().get(), first);
    // Not queued, so the order replaces whatever the gatherer was doing.
    EXPECT_EQ(g.commands.Issued[0].Queued(), false);
    g.Manager().Tick(g.Bot());
    ASSERT_EQ(g.commands.Issued.size(), 2u);
    EXPECT_EQ(g.commands.Issued[1].Subject().get(), second);
    // Both get the same cell, since an order that is merely issued does not claim it; claims live
    // in the registry.
    EXPECT_EQ(g.GatherCells(), (std::vector<PackedCell>{PackedCell(6, 2), PackedCell(6, 2)}));

    // Nothing more until the next rescan queues both again; a gatherer that
    // changed hands is dropped then.
    second->SetOwner(g.w.ally);
    // Two ticks have gone by since the rescan. Seven more make nine, one short of the interval.
    for (int32_t i = 0; i < 7; ++i) g.Manager().Tick(g.Bot());
    EXPECT_EQ(g.commands.Issued.size(), 2u);
    // The tenth tick rescans. It drops the gatherer that changed owner and issues nothing itself.
    g.Manager().Tick(g.Bot());
    EXPECT_EQ(g.Manager().Gatherers().Count(), 1);
    g.Manager().Tick(g.Bot());
    // Only the first gatherer is left in the queue, which brings the total to three.
    EXPECT_EQ(g.commands.Issued.size(), 3u);
}

// A failed search sets the record's counter to 5 and each later pass takes one off. The search is
// repeated when it gets to 0, that is on every fifth pass.
TEST(AiGathererManager, AGathererWithoutWorkSitsOutTheNextFourPasses) {
    GathererWorld g;
    g.Load();
    SimEntity* e = g.Gatherer(PackedCell(2, 2));
    // One record serves all passes because the counter is kept in it; a new record would start at
    // 0 and search at once.
    const std::shared_ptr<GathererRecord> record = AiGathererManager::MakeRecord(*e);
    std::vector<bool> handled;
    std::vector<int32_t> passes;
    // Notes the return value and the counter after each pass, so the whole course can be compared
    // in one go.
    const auto pass = [&] {
        handled.push_back(g.Manager().HandleGatherer(g.Bot(), *record));
        passes.push_back(record->RetryPasses);
    };
    for (int32_t i = 0; i < 6; ++i) pass();
    EXPECT_EQ(handled, (std::vector<bool>{true, false, false, false, false, true}));
    // On the sixth pass the counter drops from 1 to 0, the search fails again and the counter goes
    // back to 5.
    EXPECT_EQ(passes, (std::vector<int32_t>{5, 4, 3, 2, 1, 5}));
    EXPECT_TRUE(g.commands.Issued.empty());

    // Ore that appears meanwhile waits for the gatherer's turn.
    g.Ore(PackedCell(4, 2));
    handled.clear();
    // The counter stands at 5 here, so four passes are sat out although ore is now in reach, and
    // the fifth finds it.
    for (int32_t i = 0; i < 5; ++i) pass();
    EXPECT_EQ(handled, (std::vector<bool>{false, false, false, false, true}));
    EXPECT_EQ(g.GatherCells(), (std::vector<PackedCell>{PackedCell(4, 2)}));
}

TEST(AiGathererManager, LooksOnlyAtGatherersWithNothingElseToDo) {
    enum class Setup { Idle, OtherAction, WaitingLoop, WorkingLoop, Unloading, OutOfWorld, NoMover };
    struct Case {
        const char* name;
        Setup setup;
        bool handled;
    };
    const Case cases[] = {
        {"idle", Setup::Idle, true},
        {"another action", Setup::OtherAction, false},
        {"a gathering loop that found nothing", Setup::WaitingLoop, true},
        {"a gathering loop at work", Setup::WorkingLoop, false},
        {"unloading at a depot", Setup::Unloading, false},
        {"out of the world", Setup::OutOfWorld, false},
        {"without a ground mover", Setup::NoMover, false},
    };
    for (const Case& c : cases) {
        GathererWorld g;
        g.Load();
        // There is always ore to find, so a missing order means the gatherer was passed over, not
        // that the search failed.
        g.Ore(PackedCell(5, 2));
        SimEntity* e = g.Gatherer(PackedCell(2, 2));
        SimEntity* depot = g.Depot(PackedCell(10, 10));
        // Made before the setup below, so one case can clear the mover in the record and another
        // can take the entity out of the world first.
        const std::shared_ptr<GathererRecord> record = AiGathererManager::MakeRecord(*e);
        switch (c.setup) {
        case Setup::Idle: break;
        case Setup::OtherAction: e->QueueAction(false, std::make_shared<WaitTicksAction>(50, true)); break;
        case Setup::WaitingLoop:
        case Setup::WorkingLoop: {
            auto loop = std::make_shared<GatherLoopAction>(*e, std::nullopt);
            // The loop's idle flag is all that separates these two cases: a loop that found
            // nothing counts as free, a working one does not.
            loop->SetIdle(c.setup == Setup::WaitingLoop);
            e->QueueAction(false, loop);
            break;
        }
        case Setup::Unloading:
            // Calls the berth handler directly to put the gatherer into its unloading state
            // without driving it to the depot.
            e->Get<ResourceGatherer>().OnBerthStarted(*e, *depot, depot->Get<RecordingHost>());
            break;
        case Setup::OutOfWorld: g.World().RemoveEntity(*e); break;
        case Setup::NoMover: record->Mover = nullptr; break;
        }
        EXPECT_EQ(g.Manager().HandleGatherer(g.Bot(), *record), c.handled) << c.name;
        EXPECT_EQ(g.GatherCells().size(), c.handled ? 1u : 0u) << c.name;
        // Being passed over must not count as a failed search, or a busy gatherer would have to
        // sit out passes once it was free.
        EXPECT_EQ(record->RetryPasses, 0) << c.name;
    }
}

// The ore lies in the gatherer's own row at growing distance, so the cell returned shows which
// nearer ones were ruled out.
TEST(AiGathererManager, SearchesTheFreeCellsOfTheKindsTheGathererTakes) {
    GathererWorld g;
    g.Load();
    SimEntity* e = g.Gatherer(PackedCell(2, 2));
    SimEntity* rival = g.Gatherer(PackedCell(12, 12));
    // Belongs to another player, so its claim does not keep the bot's gatherers away.
    SimEntity* foe = g.Gatherer(PackedCell(12, 2), g.w.viewer);
    g.Field().AddResource("gems", PackedCell(3, 2), 5); // not taken
    g.Ore(PackedCell(4, 2));                            // claimed by an own gatherer
    g.Ore(PackedCell(5, 2));                            // claimed by a foe's: no matter
    g.Ore(PackedCell(8, 2));
    KeyedEntityRegistry& claims = *g.Manager().ClaimRegistry();
    // Taking the claim is a precondition of the test, so a refusal ends it here.
    ASSERT_TRUE(claims.ForKey(*rival, PackedCell(4, 2)));
    ASSERT_TRUE(claims.ForKey(*foe, PackedCell(5, 2)));
    const CommandTarget target = g.Manager().FindGatherCell(*AiGathererManager::MakeRecord(*e));
    // The kind is checked first, as only a terrain target has a cell to compare.
    ASSERT_EQ(target.Kind(), TargetKind::Terrain);
    EXPECT_EQ(target.Cell(), PackedCell(5, 2));
    EXPECT_EQ(target.SubCell(), uint8_t{0});

    // Each entity holds one claim: two more own gatherers take the rest.
    ASSERT_TRUE(claims.ForKey(*g.Gatherer(PackedCell(12, 13)), PackedCell(5, 2)));
    // With an own claim on (5, 2) as well, the search goes on to the next free ore at (8, 2).
    EXPECT_EQ(g.Manager().FindGatherCell(*AiGathererManager::MakeRecord(*e)).Cell(), PackedCell(8, 2));
    ASSERT_TRUE(claims.ForKey(*g.Gatherer(PackedCell(13, 13)), PackedCell(8, 2)));
    // Ore is still on the map, but every cell of it is claimed by the bot's own gatherers. The
    // result is then an empty target, not an error.
    EXPECT_EQ(g.Manager().FindGatherCell(*AiGathererManager::MakeRecord(*e)).Kind(), TargetKind::None);
}

// The start of the search decides the answer. From the gatherer at (2, 7) the ore at (4, 7) is two
// cells away; from the depot at (12, 7) the ore at (11, 9) is far nearer.
TEST(AiGathererManager, ALoadedGathererSearchesFromTheDepotItWouldChooseWithoutTakingIt) {
    struct Case {
        const char* name;
        bool depot;
        bool loaded;
        PackedCell expected;
    };
    const Case cases[] = {
        {"no depot", false, true, PackedCell(4, 7)},
        {"empty: it would not go to the depot", true, false, PackedCell(4, 7)},
        {"loaded, with a depot", true, true, PackedCell(11, 9)},
    };
    for (const Case& c : cases) {
        GathererWorld g;
        g.Load();
        g.Ore(PackedCell(4, 7));
        g.Ore(PackedCell(11, 9));
        SimEntity* e = g.Gatherer(PackedCell(2, 7));
        SimEntity* depot = c.depot ? g.Depot(PackedCell(12, 7)) : nullptr;
        // A single unit of ore is enough to count as loaded.
        if (c.loaded) e->Get<ResourceGatherer>().FillStorages(*e, {{"ore", 1}});
        EXPECT_EQ(g.Manager().FindGatherCell(*AiGathererManager::MakeRecord(*e)).Cell(), c.expected) << c.name;
        // The search only asks which depot would be chosen. Setting it as the active host would
        // commit the gatherer before any order is given.
        EXPECT_EQ(e->Get<HandlerSwitch>().ActiveHost(), nullptr) << c.name;
        if (depot != nullptr) {
            // Nor may the search take up a place at the depot, which would shut out gatherers that
            // are really on their way.
            EXPECT_EQ(depot->Get<RecordingHost>().Occupancy(), 0) << c.name;
        }
    }
}

TEST(AiGathererManager, CellsNearEnemiesCostMoreThanALongerWayThroughEmptyBlocks) {
    // Two-cell blocks. The enemy at (7, 7) makes the blocks whose centres
    // lie within two cells of it dear: the way east to (6, 7) crosses three
    // such cells, the longer way south to (2, 12) none.
    struct Case {
        int32_t weight;
        PackedCell expected;
    };
    const Case cases[] = {{20, PackedCell(2, 12)}, {1, PackedCell(2, 12)}, {0, PackedCell(6, 7)}};
    for (const Case& c : cases) {
        GathererWorld g([&](AiGathererManagerConfig& config) {
            // Two cells per block. Cell (4, 7) falls into block (2, 3), whose centre (5, 7) is two
            // cells from the enemy, so the dear stretch covers columns 4, 5 and 6.
            config.DangerBlockSize = 2048;
            config.DangerWeight = c.weight;
        });
        g.Load();
        g.Ore(PackedCell(6, 7));
        g.Ore(PackedCell(2, 12));
        g.Enemy(PackedCell(7, 7));
        SimEntity* e = g.Gatherer(PackedCell(2, 7));
        // At weight 0 only distance counts, and 4 cells east beat 5 cells south. A weight of 1 is
        // already enough to turn the choice round.
        EXPECT_EQ(g.Manager().FindGatherCell(*AiGathererManager::MakeRecord(*e)).Cell(), c.expected) << c.weight;
    }
}

TEST(AiGathererManager, RequestsOneGathererWhileDepotsOutnumberGatherers) {
    struct Case {
        const char* name;
        int32_t depots;
        int32_t gatherers;
        std::set<std::string> types;
        std::vector<std::string> requests;
    };
    const Case cases[] = {
        {"three depots, two gatherers", 3, 2, {"harvester"}, {"harvester"}},
        {"as many gatherers as depots", 2, 2, {"harvester"}, {}},
        {"no depots", 0, 0, {"harvester"}, {}},
        {"no gatherer types", 3, 0, {}, {}},
    };
    for (const Case& c : cases) {
        GathererWorld g([&](AiGathererManagerConfig& config) {
            // A short interval fits several rescans into the 12 ticks below: the first comes
            // within 3 ticks and the others every 3 after it.
            config.RescanInterval = 3;
            config.GathererTypes = c.types;
        });
        g.Load();
        for (int32_t i = 0; i < c.depots; ++i) g.Depot(PackedCell(10 + i, 10));
        for (int32_t i = 0; i < c.gatherers; ++i) g.Gatherer(PackedCell(2 + i, 2));
        // Several rescans: a pending request is not repeated.
        for (int32_t i = 0; i < 12; ++i) g.Manager().Tick(g.Bot());
        // Only the manager is ticked, not the builder, so a request stays pending and a repeated
        // one would show up as a second entry.
        EXPECT_EQ(g.Builder().Requests(), c.requests) << c.name;
    }
}

// The draw runs from 0 to one below the interval, so 50 gives at most 49. For an interval of 1 or
// less only 0 remains.
TEST(AiGathererManager, TheFirstRescanComesAfterADrawBelowTheInterval) {
    struct Case {
        int32_t interval;
        int32_t highest;
    };
    const Case cases[] = {{50, 49}, {1, 0}, {0, 0}, {-20, 0}};
    for (const Case& c : cases) {
        GathererWorld g([&](AiGathererManagerConfig& config) { config.RescanInterval = c.interval; });
        // The lower bound matters for the interval of -20: the countdown must not start below
        // zero.
        EXPECT_GE(g.Manager().RescanCountdown(), 0) << c.interval;
        EXPECT_LE(g.Manager().RescanCountdown(), c.highest) << c.interval;
    }
}

TEST(ComponentFieldOrDefault, IsTheForcedFactionOfAProducibleDescriptor) {
    // Differs from the forced faction, so each result shows which of the two was taken.
    const std::string fallback = "allies";
    auto forced = std::make_shared<ProducibleConfig>();
    forced->ForcedFaction = "soviet";
    auto unset = std::make_shared<ProducibleConfig>();
    auto empty = std::make_shared<ProducibleConfig>();
    empty->ForcedFaction = "";
    struct Case {
        const char* name;
        std::vector<std::shared_ptr<ComponentConfig>> configs;
        std::string expected;
    };
    const Case cases[] = {
        {"forced", {forced}, "soviet"},
        {"not forced", {unset}, fallback},
        {"forced to nothing", {empty}, fallback},
        {"not producible", {}, fallback},
    };
    for (const Case& c : cases) {
        // The descriptor is built from the row's components alone. In the last row there are none,
        // so the lookup must also cope with a descriptor that has no ProducibleConfig.
        const auto descriptor = EntityDescriptor::FromConfigs("unit", c.configs);
        EXPECT_EQ(ComponentFieldOrDefault(*descriptor, fallback), c.expected) << c.name;
    }
}

} // namespace AiGathererManagerTests
} // namespace Veltor::Common
