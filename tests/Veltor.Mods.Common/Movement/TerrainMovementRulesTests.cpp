/*
 * Checks the movement rules from the terrain table up to the choice of a free slot in a shared
 * cell. Terrain speeds become costs, the costs follow changes to the map, and occupants then
 * decide who may enter at each check level. Rules are made from a world's config, map and
 * occupancy and listen to changes in them, so the tests alter the world both before and after the
 * rules exist. The cost 0x7fff stands for impassable throughout.
 */
#include "Veltor.Mods.Common/Movement/TerrainMovementRules.h"
#include "Veltor.Mods.Common/Movement/Cells/FlagMask.h"

#include "Veltor.Game/Support/Errors.h"

#include "MovementFixtures.h"

#include <gtest/gtest.h>

#include <tuple>

namespace Veltor::Common {
namespace TerrainMovementRulesTests {

using Testing::MovementWorld;
using Testing::ParseNode;

// A cost is 10000 divided by the speed, rounded down, unless PathingCost gives one. Speeds of zero
// or below leave the terrain out of the table, which makes it impassable.
TEST(TerrainMovementRulesConfig, LoadsCostsFromSpeeds) {
    auto costs = TerrainMovementRulesConfig::LoadTerrainCosts(ParseNode({
        "TerrainSpeeds:",
        "\tClear: 80",
        "\tRough: 3",
        "\tWater: 0",
        "\tRoad: 100",
        "\t\tPathingCost: 7",
        "\tSand: 50",
        "\tMud: 30",
        "\tIce: 10001",
        "\tLava: -5",
        "\tSwamp: 100",
        "\t\tPathingCost: 500",
    }));
    // Nine terrains are given; Water and Lava are dropped.
    ASSERT_EQ(costs.Count(), 7u);
    EXPECT_EQ(costs.Get("Sand"), (TerrainCostEntry{200, 50}));
    // 10000 / 30 is 333.3, and the fraction is cut off.
    EXPECT_EQ(costs.Get("Mud"), (TerrainCostEntry{333, 30}));
    // A speed above 10000 divides to a cost of 0, yet the entry is kept, unlike that of a terrain
    // with no speed.
    EXPECT_EQ(costs.Get("Ice"), (TerrainCostEntry{0, 10001}));
    EXPECT_FALSE(costs.Contains("Lava"));
    EXPECT_EQ(costs.Get("Swamp"), (TerrainCostEntry{500, 100})); // an explicit cost wins
    EXPECT_EQ(costs.Get("Clear"), (TerrainCostEntry{125, 80}));
    EXPECT_EQ(costs.Get("Rough"), (TerrainCostEntry{3333, 3}));
    EXPECT_FALSE(costs.Contains("Water"));
    EXPECT_EQ(costs.Get("Road"), (TerrainCostEntry{7, 100}));
    // The table keeps the order in which the terrains were written.
    EXPECT_EQ(costs.At(0).first, "Clear");
}

TEST(FlagMask, SetsHoldEveryRequiredBit) {
    EXPECT_TRUE(FlagMask::HasAll(0x0B, 0x03));
    // 0x0B is 1011 in binary and has no bit 0x04.
    EXPECT_FALSE(FlagMask::HasAll(0x0B, 0x04));
    // A mask that requires nothing is met by any value, even zero.
    EXPECT_TRUE(FlagMask::HasAll(0x00, 0x00));
    // INT32_MIN is the sign bit alone, so the test must compare bits and not ask whether the
    // result is positive.
    EXPECT_TRUE(FlagMask::HasAllInt(-1, INT32_MIN));
    EXPECT_FALSE(FlagMask::HasAllInt(0x0F, 0x10));
}

TEST(TerrainMovementRulesConfig, RefusesBadTerrainTables) {
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"Other: 1"}, "TerrainSpeeds"},
        {{"TerrainSpeeds:", "\tClear: fast"}, "Clear"},
        {{"TerrainSpeeds:", "\tClear: 10", "\t\tPathingCost: -5"}, "negative"},
        {{"TerrainSpeeds:", "\tClear: 10", "\t\tPathingCost: 40000"}, "Clear"},
    };
    // Each case pairs a table with a word the error message must hold, so that the reader of the
    // content can find the bad entry. The cost 40000 is refused because costs are handled as
    // int16_t, which ends at 32767.
    for (const auto& [lines, word] : cases) {
        try {
            TerrainMovementRulesConfig::LoadTerrainCosts(ParseNode(lines));
            // Reached only if the loader accepted the bad table.
            ADD_FAILURE() << word;
        } catch (const ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(word), std::string::npos) << e.what();
        }
    }
}

TEST(TerrainMovementRules, CostsFollowTheTilesAndTellListeners) {
    MovementWorld w;
    // The table is replaced before Rules() is called, so that Clear is the only terrain with a
    // cost.
    w.config.TerrainCosts = OrderedMap<std::string, TerrainCostEntry>();
    w.config.TerrainCosts.Add("Clear", TerrainCostEntry{10, 1000});
    auto& rules = w.Rules();
    EXPECT_EQ(rules.MovementCost(PackedCell(2, 2)), 10);
    // A cell off the map gives the impassable cost instead of an error, so callers need no bounds
    // check of their own.
    EXPECT_EQ(rules.MovementCost(PackedCell(-1, 2)), 0x7fff);
    EXPECT_EQ(rules.MovementCost(PackedCell(8, 0)), 0x7fff);
    EXPECT_EQ(rules.TerrainSpeed(PackedCell(2, 2)), 1000);

    std::vector<std::tuple<PackedCell, int16_t, int16_t>> seen;
    // The listener gets the cell, its old cost and its new one.
    rules.CostChanged.Add([&](PackedCell c, int16_t o, int16_t n) { seen.emplace_back(c, o, n); });
    w.SetRock(PackedCell(3, 1)); // Rock is not listed: impassable
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], std::make_tuple(PackedCell(3, 1), int16_t{10}, int16_t{32767}));
    EXPECT_EQ(rules.MovementCost(PackedCell(3, 1)), 0x7fff);
    // The terrain override layer is followed too, and an unchanged cost is still told.
    w.map->CustomTerrain().Set(PackedCell(3, 1), uint8_t{0});
    w.map->CustomTerrain().Set(PackedCell(3, 1), uint8_t{0});
    // One call came from the rock and two from the override. The second override wrote the same
    // value, so listeners must be ready for an old cost equal to the new one.
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[1], std::make_tuple(PackedCell(3, 1), int16_t{32767}, int16_t{10}));
    EXPECT_EQ(seen[2], std::make_tuple(PackedCell(3, 1), int16_t{10}, int16_t{10}));
}

TEST(TerrainMovementRules, HeightStepsOfTwoAreImpassable) {
    MovementWorld w("MaximumTerrainHeight: 4\n");
    w.map->Heights().Set(PackedCell(4, 3), uint8_t{2});
    w.map->Heights().Set(PackedCell(5, 3), uint8_t{3});
    auto& rules = w.Rules();
    // The heights are 2 and 0, a step of two.
    EXPECT_EQ(rules.MovementCost(PackedCell(4, 3), PackedCell(3, 3)), 0x7fff);
    // Without a second cell no step is compared and the terrain cost alone counts.
    EXPECT_EQ(rules.MovementCost(PackedCell(4, 3)), 10);
    // Heights 3 and 2 differ by one, which is still passable.
    EXPECT_EQ(rules.MovementCost(PackedCell(5, 3), PackedCell(4, 3)), 10);
}

TEST(TerrainMovementRules, DestroyedRulesStopListening) {
    MovementWorld w;
    w.Rules();
    // The rules attach one handler to the occupancy when they are made, and their destructor has
    // to detach it, because the occupancy outlives them here.
    EXPECT_EQ(w.occupancy.CellChanged.Count(), 1u);
    w.rules.reset();
    EXPECT_EQ(w.occupancy.CellChanged.Count(), 0u);
    // Would reach the destroyed rules if their handlers were still attached.
    w.SetRock(PackedCell(1, 1));
    w.map->CustomTerrain().Set(PackedCell(1, 1), uint8_t{0});
}

// Participants: bit 1 and bit 2 are allies, bit 4 is an enemy.
constexpr uint64_t Us = 1, Friend = 2, Enemy = 4;

// Builds an occupant that is an active ground mover. Us and Friend share the ally mask 1 | 2 = 3,
// while Enemy is allied only with itself.
CellOccupant Mover(const SimEntity* id, uint64_t owner, bool moving) {
    CellOccupant o;
    o.Entity = id;
    o.OwnerBits = owner;
    o.OwnerAllyMask = owner == Enemy ? Enemy : (Us | Friend);
    o.ActiveGroundMover = true;
    o.MovingHorizontally = moving;
    return o;
}

// Level 0 ignores occupants. Level 1 lets through movers that are allied or on the move, level 2
// only those on the move, and level 3 none. An idle allied mover therefore passes levels 0 and 1
// and blocks from level 2 up.
TEST(TerrainMovementRules, CheckLevelsDecideWhichOccupantsBlock) {
    // These addresses are only compared as identities; no entities live there.
    const auto* a = reinterpret_cast<const SimEntity*>(0x10);
    const auto* b = reinterpret_cast<const SimEntity*>(0x20);
    const auto* self = reinterpret_cast<const SimEntity*>(0x30);
    const MoverIdentity mover{self, Us, Us | Friend};
    struct Case {
        const char* name;
        CellOccupant occupant;
        bool expected[4];
    };
    // ActiveGroundMover is left unset, so the building blocks from level 1 up although its owner
    // is an ally.
    CellOccupant building;
    building.Entity = b;
    building.OwnerBits = Friend;
    const Case cases[] = {
        {"idle allied mover", Mover(a, Friend, false), {true, true, false, false}},
        {"moving allied mover", Mover(a, Friend, true), {true, true, true, false}},
        {"moving enemy mover", Mover(a, Enemy, true), {true, true, true, false}},
        {"idle enemy mover", Mover(a, Enemy, false), {true, false, false, false}},
        {"building", building, {true, false, false, false}},
    };
    for (const Case& c : cases) {
        // A new world for each case keeps occupants of earlier cases out of the cell.
        MovementWorld w;
        w.occupancy.Place(PackedCell(2, 2), c.occupant);
        auto& rules = w.Rules();
        for (int32_t level = 0; level < 4; ++level)
            EXPECT_EQ(rules.CanEnter(&mover, PackedCell(2, 2), 0, level, nullptr, false), c.expected[level])
                << c.name << " level " << level;
        // Nobody moving: any occupant refuses above level 0.
        EXPECT_FALSE(rules.CanEnter(nullptr, PackedCell(2, 2), 0, 1, nullptr, false)) << c.name;
        // The ignored entity never blocks; own presence lets the mover in.
        EXPECT_TRUE(rules.CanEnter(&mover, PackedCell(2, 2), 0, 3, c.occupant.Entity, false)) << c.name;
        // The ground itself would cost 10, as the empty cell below does; the occupant alone makes
        // it impassable.
        EXPECT_EQ(rules.CostFor(&mover, PackedCell(2, 2), 3, nullptr, false, 0), 0x7fff) << c.name;
        EXPECT_EQ(rules.CostFor(&mover, PackedCell(3, 3), 3, nullptr, false, 0), 10) << c.name;
    }
}

TEST(TerrainMovementRules, OwnPresenceAndClearance) {
    const auto* self = reinterpret_cast<const SimEntity*>(0x30);
    const MoverIdentity mover{self, Us, Us | Friend};
    MovementWorld w;
    CellOccupant wall;
    wall.Entity = reinterpret_cast<const SimEntity*>(0x40);
    wall.OwnerBits = Enemy;
    wall.HasClearance = true;
    wall.ClearedBy = Us;
    w.occupancy.Place(PackedCell(1, 1), wall);
    // The mover itself stands in the same cell as the wall, in slot 2.
    w.occupancy.Place(PackedCell(1, 1), Mover(self, Us, false), 2);
    w.occupancy.Place(PackedCell(4, 4), wall);
    auto& rules = w.Rules();
    EXPECT_TRUE(rules.CanEnter(&mover, PackedCell(1, 1), 0, 3, nullptr, true));
    // Cleared by the mover's owner through maskB, whatever the classes.
    EXPECT_TRUE(rules.CanEnter(&mover, PackedCell(4, 4), 0, 3, nullptr, false));
    // Only the last argument differs from the first call. The wall alone did not block at (4, 4),
    // so here it is the mover's own entry that does.
    EXPECT_FALSE(rules.CanEnter(&mover, PackedCell(1, 1), 0, 3, nullptr, false));
    // With no clearance classes an occupant with clearance components blocks.
    EXPECT_TRUE(rules.IsBlockedBy(mover, wall, nullptr, 3, OccupancySummary::HasClearance));
    // The same call now gives the other answer without new rules being made, so the classes must
    // be read from the config at each call and not copied.
    w.config.ClearanceClasses = {"Crushable"};
    EXPECT_FALSE(rules.IsBlockedBy(mover, wall, nullptr, 3, OccupancySummary::HasClearance));
}

TEST(TerrainMovementRules, SummariesAreRecomputedWhenRead) {
    MovementWorld w;
    auto& rules = w.Rules();
    EXPECT_EQ(rules.GetOccupancySummary(PackedCell(2, 3)), OccupancySummary(0, 0, 0xF));
    w.occupancy.Place(PackedCell(2, 3), Mover(nullptr, Enemy, false));
    // A change in the cell only marks its summary stale. The read below computes it anew and
    // clears the mark, so the order of these three checks matters.
    EXPECT_TRUE(rules.IsDirty(PackedCell(2, 3)));
    const OccupancySummary s = rules.GetOccupancySummary(PackedCell(2, 3));
    EXPECT_FALSE(rules.IsDirty(PackedCell(2, 3)));
    EXPECT_EQ(s.Flags, OccupancySummary::OtherOccupant | OccupancySummary::ActiveMover);
    // Enemy is bit 4, so 0xF becomes 0xB.
    EXPECT_EQ(s.MaskA, 0xFu & ~Enemy);
    EXPECT_EQ(s.MaskB, 0u);
    CellOccupant post;
    post.PassableHere = true;
    w.occupancy.Place(PackedCell(5, 5), post);
    // A cell whose occupant may be passed can be crossed but not stayed in.
    EXPECT_FALSE(rules.CanStay(PackedCell(5, 5)));
    EXPECT_TRUE(rules.CanStay(PackedCell(5, 4)));
    EXPECT_FALSE(rules.CanStay(PackedCell(-1, 0)));
}

// Slots count from 1. With two of them and an enemy in slot 1, the cell can still be entered even
// at level 3, which refuses any occupant in a cell that is not shared.
TEST(TerrainMovementRules, SharedCellsOfferFreeSlots) {
    const MoverIdentity mover{reinterpret_cast<const SimEntity*>(0x30), Us, Us | Friend};
    MovementWorld w;
    w.config.SharesCells = true;
    w.occupancy.slotCount = 2;
    w.occupancy.Place(PackedCell(2, 2), Mover(nullptr, Enemy, false), 1);
    auto& rules = w.Rules();
    EXPECT_TRUE(rules.CanEnter(&mover, PackedCell(2, 2), 0, 3, nullptr, false));
    // The preferred slot 1 is taken, so the other one is offered.
    EXPECT_EQ(rules.AvailableSlot(mover, PackedCell(2, 2), 3, 1, nullptr), 2);
    // Here the preferred slot is free and is returned as asked.
    EXPECT_EQ(rules.AvailableSlot(mover, PackedCell(2, 2), 0, 2, nullptr), 2);
    w.occupancy.Place(PackedCell(2, 2), Mover(nullptr, Enemy, false), 2);
    EXPECT_FALSE(rules.CanEnter(&mover, PackedCell(2, 2), 0, 3, nullptr, false));
    // 255 means that no slot is free; it is not a slot number.
    EXPECT_EQ(rules.AvailableSlot(mover, PackedCell(2, 2), 3, 1, nullptr), 255);
}

} // namespace TerrainMovementRulesTests
} // namespace Veltor::Common
