/*
 * Checks which map cells a range-based component reports to participants, and when it reports them
 * anew. A recording subclass overrides the two participant hooks and logs the calls in order, and
 * a small fixture puts it on one unit owned by the viewer. The tests set the config, build the
 * unit, clear the log left by its entry into the world, then change one thing and read the new
 * entries. The config is handed over by pointer, so a test can also alter it while the unit lives.
 */
#include "Veltor.Mods.Common/Visibility/RangeCoverageComponent.h"

#include "Veltor.Game/DataTree/FlagExpression.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Mods.Common/Interfaces/Movement/CellOccupier.h"

#include "../Helpers/RulesWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace RangeCoverageComponentTests {

using Testing::RulesWorld;
using Testing::Spot;

class CoverageConfig final : public RangeCoverageComponentConfig {};

// Writes down what each participant is told.
class Recorder final : public RangeCoverageComponent {
public:
    explicit Recorder(const RangeCoverageComponentConfig* config) : RangeCoverageComponent(config) {}
    std::vector<std::string> log;
    // The list from the latest add call. A remove leaves it alone, so after a refresh it tells
    // what is covered now.
    std::vector<PackedCell> last;

protected:
    void RemoveFromParticipant(SimEntity&, ParticipantObject& p) override {
        log.push_back("remove " + p.InternalName());
    }
    void AddToParticipant(SimEntity&, ParticipantObject& p, const std::vector<PackedCell>& cells) override {
        log.push_back("add " + p.InternalName());
        last = cells;
    }
};

class TwoCells final : public Object, public CellOccupier {
public:
    // The cells are fixed and don't follow the unit, so a test has to place the unit at cell (3,
    // 3) to match them.
    std::vector<std::pair<PackedCell, CellSlot>> CellsTaken() const override {
        return {{PackedCell(3, 3), 0}, {PackedCell(4, 3), 0}};
    }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<TwoCells>("CoverageTestTwoCells").Interface<CellOccupier>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

struct CoverageWorld {
    CoverageWorld() {
        // A cell is 1024 units wide, so this range reaches one and a half cells.
        config.Range = WorldLength(1536);
        w.mapSize = 16;
        w.bounds = "1,1,14,14";
    }
    // Starts the world and builds the test's one unit, so the map settings must be in place before
    // the call. The stored pointers are borrowed.
    SimEntity* Unit(Int3Position at, bool twoCells = false) {
        w.Start();
        std::vector<std::unique_ptr<Object>> parts;
        if (twoCells) parts.push_back(std::make_unique<TwoCells>());
        parts.push_back(std::make_unique<Recorder>(&config));
        unit = w.Unit(w.viewer, at, std::move(parts));
        spot = &unit->Get<Spot>();
        recorder = &unit->Get<Recorder>();
        return unit;
    }
    static Int3Position Centre(int32_t x, int32_t y) { return Int3Position(x * 1024 + 512, y * 1024 + 512, 0); }

    RulesWorld w;
    CoverageConfig config;
    SimEntity* unit = nullptr;
    Spot* spot = nullptr;
    Recorder* recorder = nullptr;
};

TEST(RangeCoverageComponentTest, EveryParticipantTakesTheCellsAndDropsThemAgain) {
    CoverageWorld t;
    t.Unit(CoverageWorld::Centre(5, 5));
    EXPECT_EQ(t.recorder->log, (std::vector<std::string>{"add Multi0", "add Multi1", "add Multi2"}));
    EXPECT_FALSE(t.recorder->last.empty());
    EXPECT_TRUE(std::find(t.recorder->last.begin(), t.recorder->last.end(), PackedCell(5, 5)) !=
                t.recorder->last.end());
    t.recorder->log.clear();
    t.recorder->Refresh(*t.unit);
    // Remove and add alternate, so each participant loses its old cells right before it gets the
    // new ones.
    EXPECT_EQ(t.recorder->log, (std::vector<std::string>{"remove Multi0", "add Multi0", "remove Multi1", "add Multi1",
                                                         "remove Multi2", "add Multi2"}));
    t.recorder->log.clear();
    t.w.World().RemoveEntity(*t.unit);
    EXPECT_EQ(t.recorder->log, (std::vector<std::string>{"remove Multi0", "remove Multi1", "remove Multi2"}));
}

TEST(RangeCoverageComponentTest, ARangeNoWiderThanTheMinimumCoversNothing) {
    CoverageWorld t;
    // With both bounds equal, no distance lies between them. Back at 0, the same unit covers cells
    // again without being rebuilt.
    t.config.MinRange = t.config.Range;
    t.Unit(CoverageWorld::Centre(5, 5));
    EXPECT_TRUE(t.recorder->CoveredCells(*t.unit).empty());
    t.config.MinRange = WorldLength(0);
    EXPECT_FALSE(t.recorder->CoveredCells(*t.unit).empty());
    t.recorder->SetCachedDisabled(true);
    EXPECT_EQ(t.recorder->Range(), WorldLength(0));
    EXPECT_TRUE(t.recorder->CoveredCells(*t.unit).empty());
}

TEST(RangeCoverageComponentTest, MovesRefreshByCellOrByDistance) {
    struct Case {
        int32_t threshold;
        Int3Offset move;
        bool refreshes;
    };
    // The threshold must be exceeded: 257 refreshes, 256 does not. With a threshold of 0 only a
    // new cell counts: 5120 + 1000 = 6120 is still in cell 5, while 5120 + 1024 = 6144 begins cell
    // 6.
    const std::vector<Case> cases = {
        {256, Int3Offset(257, 0, 0), true}, // from the cell's left edge, still in the cell
        {256, Int3Offset(256, 0, 0), false},
        {0, Int3Offset(1000, 0, 0), false},
        {0, Int3Offset(1024, 0, 0), true}, // into the next cell
    };
    for (const Case& c : cases) {
        CoverageWorld t;
        t.config.MoveThreshold = c.threshold;
        t.Unit(Int3Position(5 * 1024, 5 * 1024 + 512, 0));
        t.recorder->log.clear();
        t.spot->at = t.spot->at + c.move;
        t.recorder->CheckMoved(*t.unit);
        EXPECT_EQ(!t.recorder->log.empty(), c.refreshes) << c.threshold << " " << c.move.X;
        t.recorder->log.clear();
        t.recorder->CheckMoved(*t.unit);
        EXPECT_TRUE(t.recorder->log.empty()) << "anchored again";
    }
}

TEST(RangeCoverageComponentTest, TheAnchorCellIsTheProjectedOne) {
    CoverageWorld t;
    // A height of 1024 moves the projected place up by one cell: y is 5632 - 1024 = 4608, which
    // lies in row 4.
    t.Unit(Int3Position(5 * 1024 + 512, 5 * 1024 + 512, 1024));
    EXPECT_EQ(t.recorder->AnchorCell(), PackedCell(5, 4));
}

TEST(RangeCoverageComponentTest, OverlappingFootprintCellsYieldEachCellOnce) {
    CoverageWorld t;
    t.Unit(CoverageWorld::Centre(3, 3), true);
    const std::vector<PackedCell> cells = t.recorder->CoveredCells(*t.unit);
    std::set<int32_t> distinct;
    for (PackedCell c : cells) distinct.insert(c.Bits());
    EXPECT_EQ(distinct.size(), cells.size());
    // This cell is reached only from (3, 3), and (5, 3) only from (4, 3): two cells apart is 2048,
    // beyond the range of 1536.
    EXPECT_TRUE(distinct.contains(PackedCell(2, 3).Bits()));
    EXPECT_TRUE(distinct.contains(PackedCell(5, 3).Bits()));
    EXPECT_EQ(t.recorder->CoveredCells(*t.unit), cells) << "the scratch set is left empty";
}

TEST(RangeCoverageComponentTest, SwitchingOffRefreshesWithTheRangeOfBefore) {
    CoverageWorld t;
    t.config.Condition = std::make_shared<FlagExpression>("!off");
    t.config.EvaluateDefaultCondition();
    t.Unit(CoverageWorld::Centre(5, 5));
    t.recorder->log.clear();
    // No tick runs between the grant and the checks, so the flag change itself has to cause the
    // refresh, whose add calls carry an empty list.
    const int32_t token = t.unit->GrantFlag("off");
    EXPECT_TRUE(t.recorder->IsDisabled());
    EXPECT_TRUE(t.recorder->CachedDisabled());
    EXPECT_TRUE(t.recorder->last.empty()) << "nothing covered while switched off";
    EXPECT_FALSE(t.recorder->log.empty());
    t.recorder->log.clear();
    t.unit->RevokeFlag(token);
    EXPECT_FALSE(t.recorder->last.empty());
}

} // namespace RangeCoverageComponentTests
} // namespace Veltor::Common
