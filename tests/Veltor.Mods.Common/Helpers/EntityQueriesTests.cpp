#include "Veltor.Mods.Common/Helpers/EntityQueries.h"

#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Simulation/OccupancyRadii.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Geometry/HitShape.h"
#include "Veltor.Mods.Common/Interfaces/Movement/MovementRulesSource.h"
#include "Veltor.Mods.Common/Interfaces/ParticipantKeeper.h"
#include "Veltor.Mods.Common/Interfaces/Movement/PathConnectivityService.h"
#include "Veltor.Mods.Common/Interfaces/Movement/ReachabilityExempt.h"
#include "Veltor.Mods.Common/Movement/TerrainMovementRules.h"

#include "RulesWorld.h"

#include <gtest/gtest.h>

#include <vector>

namespace Veltor::Common {
namespace EntityQueriesTests {

using Testing::MadeBy;
using Testing::RulesWorld;
using Testing::Spot;

// Cells with X >= 5 form an island, cut off from the rest.
class Islands : public Object, public PathConnectivityService, public OccupancyRadii {
public:
    bool AreCellsConnected(const TerrainMovementRules&, PackedCell from, PackedCell to) const override {
        // Counts every question, so a test can tell whether a query has begun its work.
        ++Asked;
        return (from.X() >= 5) == (to.X() >= 5);
    }
    // The two radii differ so that a search box shows which of them was used.
    int32_t LargestEntityRadius() const override { return 100; }
    int32_t LargestBlockerRadius() const override { return 300; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<Islands>("Islands").Interface<PathConnectivityService>().Interface<OccupancyRadii>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    // Static, so tests can reset it without finding the world part. The count carries over from
    // one test to the next, hence the reset just before it is checked.
    static inline int Asked = 0;
};

// Makes an entity a ground mover. It keeps a reference to the rules, not a copy, so connectivity
// is asked with the very object the fixture made.
class Wheels : public Object, public MovementRulesSource {
public:
    explicit Wheels(const TerrainMovementRules& rules) : rules_(rules) {}
    const TerrainMovementRules& MovementRules() const override { return rules_; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<Wheels>("Wheels").Interface<MovementRulesSource>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

private:
    const TerrainMovementRules& rules_;
};

// A hit shape of which only the outer radius matters here; both distance methods are fixed at 0.
class Round : public Object, public HitShape {
public:
    explicit Round(int32_t r) : r_(r) {}
    int32_t OuterRadius() const override { return r_; }
    void SetOuterRadius(int32_t r) override { r_ = r; }
    void Initialize() override {}
    int32_t DistanceFromEdge(Int3Offset) const override { return 0; }
    int32_t DistanceFromEdge(Int3Position, Int3Position, const IntRotation&) const override { return 0; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<Round>("Round").Interface<HitShape>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

private:
    int32_t r_;
};

// Describes an entity that stands at a given spot and is exempt from reachability checks. It adds
// no movement rules, so whatever such an entity reaches, it reaches through the exemption.
class Exempt final : public MadeBy, public ReachabilityExempt {
public:
    explicit Exempt(Int3Position at) : MadeBy([at] { return std::make_unique<Spot>(at); }) {}
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<Exempt>("Exempt").Base<MadeBy>().Interface<ReachabilityExempt>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// The middle of a cell 1024 units wide: cell (2, 2) gives (2560, 2560, 0).
Int3Position Centre(int32_t x, int32_t y) { return Int3Position(x * 1024 + 512, y * 1024 + 512, 0); }

TEST(NearestPointOnSegmentTest, ClampsToTheEndsAndInterpolatesZ) {
    Int3Position a(1000, 0, 100), b(0, 0, 0);
    // With both ends equal there is no length to divide by; the answer is the end itself.
    EXPECT_EQ(NearestPointOnSegment(b, b, Int3Position(5, 5, 5)), b);
    EXPECT_EQ(NearestPointOnSegment(a, b, Int3Position(2000, 50, 0)), a);
    EXPECT_EQ(NearestPointOnSegment(a, b, Int3Position(-10, 50, 0)), b);
    // X 500 lies halfway between the ends, so Z is halfway from 100 to 0. The point's own Z of
    // 9999 plays no part.
    EXPECT_EQ(NearestPointOnSegment(a, b, Int3Position(500, 70, 9999)), Int3Position(500, 0, 50));
}

TEST(NearestPointOnSegmentTest, SegmentsAcrossTheWholeMapStayExact) {
    // (a - b) x t is about 2^66 here: past 64 bits.
    Int3Position a(-2097152, -2097152, 0), b(2097152, 2097152, 1000);
    EXPECT_EQ(NearestPointOnSegment(a, b, Int3Position(0, 0, 5)), Int3Position(0, 0, 500));
    // A quarter of the way from a to b: each axis has covered 1048576 of 4194304, so Z is a
    // quarter of 1000.
    EXPECT_EQ(NearestPointOnSegment(a, b, Int3Position(-1048576, -1048576, 0)), Int3Position(-1048576, -1048576, 250));
}

class EntityQueriesTest : public ::testing::Test {
protected:
    EntityQueriesTest() {
        // The service and the descriptor are registered before Start, while the movement rules
        // need the map of the started world and so come last.
        w_.worldParts.push_back([] { return std::make_unique<Islands>(); });
        w_.AddDescriptor("exempt", {std::make_shared<Exempt>(Centre(6, 6))});
        w_.Start();
        rules_ = std::make_unique<TerrainMovementRules>(config_, *w_.World().Map(), std::vector<std::string>{});
    }
    SimEntity* Mover(int32_t x, int32_t y) {
        std::vector<std::unique_ptr<Object>> parts;
        parts.push_back(std::make_unique<Wheels>(*rules_));
        return w_.Unit(w_.viewer, Centre(x, y), std::move(parts));
    }
    template <class Seq>
    static auto Collect(Seq&& seq) {
        std::vector<std::decay_t<decltype(*seq.begin())>> out;
        for (auto&& v : seq) out.push_back(v);
        return out;
    }
    RulesWorld w_;
    // Only the rules' identity counts here: the connectivity service keys by it.
    TerrainMovementRulesConfig config_;
    std::unique_ptr<TerrainMovementRules> rules_;
};

TEST_F(EntityQueriesTest, TheLineTakesEntitiesWhoseShapeReachesIt) {
    auto shaped = [&](Int3Position at, int32_t r) {
        std::vector<std::unique_ptr<Object>> parts;
        // Two shapes, the smaller first, so a query that looked only at the first would miss
        // entities at the full radius. The entity at distance 150 needs the 100 shape plus the
        // line's width of 50; the 50 shape would reach only 100.
        parts.push_back(std::make_unique<Round>(r / 2));
        parts.push_back(std::make_unique<Round>(r));
        return w_.Unit(w_.enemy, at, std::move(parts));
    };
    SimEntity* exact = shaped(Int3Position(2000, 1000 + 150, 0), 100);     // 100 + 50 away: reaches
    SimEntity* short1 = shaped(Int3Position(2500, 1000 - 151, 0), 100);    // one unit short
    SimEntity* bare = w_.Unit(w_.enemy, Int3Position(3000, 1000 + 50, 0)); // no shape: the width alone
    // Past the end, distance is measured to the end point itself: 149 is within 100 + 50.
    SimEntity* beyondEnd = shaped(Int3Position(4000 + 149, 1000, 0), 100);
    const std::vector<SimEntity*> expected{exact, bare, beyondEnd};
    EXPECT_EQ(FindEntitiesOnLine(w_.World(), Int3Position(1000, 1000, 0), Int3Position(4000, 1000, 0), WorldLength(50)),
              expected);
    (void)short1;
    // The box reaches width + 1024 + the blocker radius beyond both ends.
    EXPECT_EQ(w_.index->LastBox.first, Int3Position(1000 - 1374, 1000 - 1374, 0));
    EXPECT_EQ(w_.index->LastBox.second, Int3Position(4000 + 1374, 1000 + 1374, 0));
    // The last argument swaps the blocker radius for the largest entity radius: 50 + 1024 + 100 =
    // 1174. The ends are also given in reverse, and the box must still come out with its lower
    // corner first.
    FindEntitiesOnLine(w_.World(), Int3Position(4000, 1000, 0), Int3Position(1000, 1000, 0), WorldLength(50), false);
    EXPECT_EQ(w_.index->LastBox.first, Int3Position(1000 - 1174, 1000 - 1174, 0));
    EXPECT_EQ(w_.index->LastBox.second, Int3Position(4000 + 1174, 1000 + 1174, 0));

    // A point: entities reaching it.
    EXPECT_EQ(FindEntitiesOnLine(w_.World(), Int3Position(2000, 1000, 0), Int3Position(2000, 1000, 0), WorldLength(50)),
              std::vector<SimEntity*>{exact});
}

TEST_F(EntityQueriesTest, NeighbourhoodsOfCellsAndTargets) {
    const PackedCell one[] = {PackedCell(3, 3, 2)};
    EXPECT_EQ(CellsWithNeighbours(one, false).size(), 5u);
    EXPECT_EQ(CellsWithNeighbours(one, true).size(), 9u);
    EXPECT_EQ(CellsWithNeighbours(one, true).front(), PackedCell(3, 3, 2));
    const PackedCell two[] = {PackedCell(3, 3), PackedCell(4, 3)};
    // Two blocks of nine cells side by side share two columns of three: 18 - 6 = 12.
    EXPECT_EQ(CellsWithNeighbours(two, true).size(), 12u); // repeats dropped
    SimEntity* unit = w_.Unit(w_.enemy, Centre(2, 2));
    // The target is built from a shared pointer, which the entity hands out itself; the raw
    // pointer from the fixture would not do.
    std::vector<PackedCell> around = CellsAroundTarget(w_.World(), CommandTarget::Entity(unit->shared_from_this()));
    EXPECT_EQ(around.size(), 9u);
    EXPECT_EQ(around.front(), w_.World().Map()->CellOfPosition(Centre(2, 2)));
}

TEST_F(EntityQueriesTest, ReachabilityFollowsTheGroundUnlessExempt) {
    SimEntity* viewer = Mover(1, 1);
    SimEntity* near = w_.Unit(w_.enemy, Centre(2, 2));
    SimEntity* island = w_.Unit(w_.enemy, Centre(6, 2));
    SimEntity* far = w_.Unit(w_.enemy, Centre(3, 4));
    SimEntity* walker = Mover(2, 3);
    SimEntity* exempt = w_.Described("exempt", w_.enemy);
    SimEntity* stuck = w_.Unit(w_.viewer, Centre(1, 2)); // no ground mover

    const std::vector<SimEntity*> candidates{far, island, near};
    // The result keeps the candidates' order and loses only the island, whose X of 6 lies beyond
    // the split at 5.
    EXPECT_EQ(Collect(QueryEntitiesWithDefault(candidates, *viewer)), (std::vector<SimEntity*>{far, near}));
    // The nearest is last in the list, so taking the first reachable candidate would fail here.
    EXPECT_EQ(QueryEntitiesDefault(candidates, *viewer), near);
    EXPECT_TRUE(Collect(QueryEntitiesWithDefault(candidates, *stuck)).empty());
    // The island is included although this viewer has no ground mover.
    EXPECT_EQ(Collect(QueryEntitiesWithDefault(candidates, *exempt)), candidates);
    // No reachable candidate gives a null pointer, which callers have to expect.
    EXPECT_EQ(QueryEntitiesDefault({island}, *viewer), nullptr);

    // The offsets reach the island from the island's edge; empty arrays drop out for a plain viewer only.
    OffsetsFunction offsets = [&](SimEntity& c) {
        if (&c == near) return std::vector<Int3Offset>{};
        return std::vector<Int3Offset>{Int3Offset(-2048, 0, 0), Int3Offset()};
    };
    // The island entity stands in cell (6, 2). Two cells to the left is (4, 2), on the mainland,
    // so that offset stays, while the zero offset remains on the island and is removed. The far
    // candidate keeps both of its offsets, and the near one has none to offer.
    std::vector<CandidateOffsets> pairs = Collect(QueryEntitiesWith(candidates, *viewer, offsets));
    ASSERT_EQ(pairs.size(), 2u);
    EXPECT_EQ(pairs[1].Candidate, island);
    EXPECT_EQ(pairs[1].Offsets, std::vector<Int3Offset>{Int3Offset(-2048, 0, 0)});
    // For an exempt viewer nothing is filtered, so the near candidate stays, with its empty array.
    EXPECT_EQ(Collect(QueryEntitiesWith(candidates, *exempt, offsets)).size(), 3u);

    // Laziness: nothing is asked before the enumeration.
    Islands::Asked = 0;
    // Here the candidates do the moving, not a viewer: each is asked whether it can get to the
    // position. The plain unit has no mover and drops out even though it stands closest but one.
    // The braced list is gone by the time the sequence is enumerated, so the sequence has to hold
    // the candidates itself.
    auto lazy = QueryEntitiesNear({walker, near, exempt, viewer}, w_.World(), Centre(1, 1));
    EXPECT_EQ(Islands::Asked, 0);
    EXPECT_EQ(Collect(lazy), (std::vector<SimEntity*>{walker, exempt, viewer}));
    // From cell (1, 2) the viewer is one cell away and the walker about 1.4. The entity being
    // approached needs no mover.
    EXPECT_EQ(NearestToEntity({walker, viewer, exempt}, *stuck), viewer);
    // The only candidate cannot move, so there is no nearest one.
    EXPECT_EQ(NearestToPosition({near}, w_.World(), Centre(1, 1)), nullptr);
}

TEST_F(EntityQueriesTest, PositionQueriesKeepOnlyReachablePositions) {
    SimEntity* walker = Mover(2, 3);
    SimEntity* exempt = w_.Described("exempt", w_.enemy);
    SimEntity* stuck = w_.Unit(w_.viewer, Centre(1, 2));
    PositionsFunction positions = [](SimEntity&) {
        // The first position lies on the island, so the walker loses it and the exempt entity does
        // not.
        return std::vector<Int3Position>{Centre(6, 1), Centre(1, 1), Centre(3, 3)};
    };
    std::vector<std::pair<SimEntity*, Int3Position>> flat =
        Collect(QueryEntityPositions({walker, stuck, exempt}, w_.World(), positions));
    const std::vector<std::pair<SimEntity*, Int3Position>> expected{{walker, Centre(1, 1)},
                                                                    {walker, Centre(3, 3)},
                                                                    {exempt, Centre(6, 1)},
                                                                    {exempt, Centre(1, 1)},
                                                                    {exempt, Centre(3, 3)}};
    EXPECT_EQ(flat, expected);

    const std::vector<Int3Position> spots{Centre(6, 1), Centre(4, 4), Centre(2, 4)};
    // The walker stands in cell (2, 3), one cell from (2, 4) and about 2.2 from (4, 4).
    EXPECT_EQ(OptionalPositionForViewer(spots, *walker), Centre(2, 4));
    // From cell (6, 6) the distances are 5, about 2.8 and about 4.5 cells, so the middle spot
    // wins.
    EXPECT_EQ(OptionalPositionForViewer(spots, *exempt), Centre(4, 4)); // across the water too
    EXPECT_EQ(OptionalPositionForViewer(spots, *stuck), std::nullopt);
    // Nothing reachable gives no position at all.
    const std::vector<Int3Position> island{Centre(6, 1), Centre(7, 7)};
    EXPECT_EQ(OptionalPositionForViewer(island, *walker), std::nullopt);
}

// A component that keeps its owner in the game; the flag says whether it also does so under the
// alternative count.
class Keeper : public Object, public ParticipantKeeper {
public:
    explicit Keeper(bool alternative) : alternative_(alternative) {}
    bool CountsForAlternative() const override { return alternative_; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<Keeper>("Keeper").Interface<ParticipantKeeper>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

private:
    bool alternative_;
};

TEST_F(EntityQueriesTest, OwnershipAndTheEntitiesThatKeepAParticipantInTheGame) {
    EXPECT_TRUE(HasNoQualifyingEntities(*w_.viewer, false));
    EXPECT_TRUE(HasNoQualifyingEntities(*w_.viewer, true));
    SimEntity* a = w_.Unit(w_.viewer, Centre(1, 1));
    w_.Unit(w_.enemy, Centre(2, 1));
    SimEntity* b = w_.Unit(w_.viewer, Centre(3, 1));
    // Creation order, with the enemy's unit in between skipped.
    EXPECT_EQ(Collect(EntitiesOwnedBy(*w_.viewer)), (std::vector<SimEntity*>{a, b}));

    std::vector<std::unique_ptr<Object>> parts;
    parts.push_back(std::make_unique<Keeper>(false));
    SimEntity* keeper = w_.Unit(w_.viewer, Centre(4, 1), std::move(parts));
    EXPECT_FALSE(HasNoQualifyingEntities(*w_.viewer, false));
    EXPECT_TRUE(HasNoQualifyingEntities(*w_.viewer, true)); // it does not count there
    // The enemy owns a unit, but owning is not enough without the keeper component.
    EXPECT_TRUE(HasNoQualifyingEntities(*w_.enemy, false));
    w_.World().RemoveEntity(*keeper);
    // Units a and b are still there, so the answer turned on the removed keeper alone.
    EXPECT_TRUE(HasNoQualifyingEntities(*w_.viewer, false));
}

TEST_F(EntityQueriesTest, TheMarginWidensTheCircleByTheLargestEntityRadius) {
    SimEntity* inside = w_.Unit(w_.enemy, Int3Position(3000, 3000, 0));
    // The circle of 500 grows by the fixed entity radius of 100 to 600: 550 is inside, 601
    // outside.
    SimEntity* margin = w_.Unit(w_.enemy, Int3Position(3000 + 550, 3000, 0));
    w_.Unit(w_.enemy, Int3Position(3000 + 601, 3000, 0));
    EXPECT_EQ(FindEntitiesNearWithMargin(w_.World(), Int3Position(3000, 3000, 0), WorldLength(500)),
              (std::vector<SimEntity*>{inside, margin}));
}

} // namespace EntityQueriesTests
} // namespace Veltor::Common
