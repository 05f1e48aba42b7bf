/*
 * Tries small function objects on units placed in a GroundWorld: some answer questions about a
 * cell, others about an entity. They are brace-initialised with what they compare against and then
 * called with one argument. The cell tests set up cells that are open, held by a unit of either
 * side or at the map's edge, since the answers depend on who stands where. The entity tests vary
 * owner, type and height one at a time. A fresh world per test keeps state from passing between
 * them.
 */
#include "Veltor.Mods.Common/Movement/Cells/CellPredicates.h"
#include "Veltor.Mods.Common/Movement/Cells/EntityPredicates.h"

#include "Veltor.Game/Support/Errors.h"

#include "../GroundWorld.h"

#include <gtest/gtest.h>

#include <limits>

namespace Veltor::Common {
namespace MovementPredicateTests {

using Testing::GroundWorld;

TEST(CellPredicates, AskTheEntitysPositioningAtTheirLevels) {
    GroundWorld w;
    SimEntity* unit = w.Unit(w.ally, PackedCell(2, 2));
    w.Unit(w.enemy, PackedCell(4, 4));
    w.Unit(w.ally, PackedCell(3, 3));
    const PackedCell open(5, 2), enemyCell(4, 4), allyCell(3, 3), edge(0, 0);

    EXPECT_TRUE(IsEntityCell{unit}(PackedCell(2, 2)));
    EXPECT_FALSE(IsEntityCell{unit}(open));
    // Units of either side block at level 3 but not at 0; terrain blocks at both.
    EXPECT_TRUE(BlockedOnlyByUnits{unit}(enemyCell));
    EXPECT_TRUE(BlockedOnlyByUnits{unit}(allyCell));
    EXPECT_FALSE(BlockedOnlyByUnits{unit}(open));
    EXPECT_FALSE(BlockedOnlyByUnits{unit}(edge));

    const auto free = FreeSubCellOfCell{unit}(open);
    EXPECT_EQ(free.first, open);
    EXPECT_TRUE(HasFreeSubCell{}(free));
    EXPECT_FALSE(HasFreeSubCell{}(FreeSubCellOfCell{unit}(enemyCell)));
    // A pair without a value throws, whereas the enemy's cell above gives a pair whose value reads
    // as no free slot: a missing answer is not the same as a no.
    EXPECT_THROW(HasFreeSubCell{}({open, std::nullopt}), InvalidOperationError);

    EXPECT_EQ((CostUnlessTargetCell{unit, 7}(PackedCell(2, 2))), 0);
    EXPECT_EQ((CostUnlessTargetCell{unit, 7}(open)), 7);
    // The cost function gets its context as an untyped pointer, here the address of an int32_t
    // that must outlive the call. step only carries the function; with its null context it is
    // never called.
    const StepToCell step{[](const void* base, PackedCell c) { return *static_cast<const int32_t*>(base) + c.X(); },
                          nullptr};
    const int32_t base = 10;
    EXPECT_EQ((StepToCell{step.Cost, &base}(open)), PathStep(open, 15));
    // The sum is (max - 5) + 5, exactly INT32_MAX: it does not overflow, yet that cost is refused.
    const int32_t bad = std::numeric_limits<int32_t>::max() - 5;
    EXPECT_THROW((StepToCell{step.Cost, &bad}(open)), ArgumentOutOfRangeError);
    EXPECT_THROW(IsEntityCell{}(open), NullReferenceError);
}

TEST(CellPredicates, OccupantOrUnusableVisibleHidesUsableCellsOfGroundMovers) {
    GroundWorld w;
    SimEntity* unit = w.Unit(w.ally, PackedCell(2, 2));
    w.index->AddOccupant(*unit, nullptr);
    w.Unit(w.enemy, PackedCell(4, 4));
    const OccupantOrUnusableVisible test{unit};
    EXPECT_TRUE(test(PackedCell(2, 2))) << "its own cell";
    EXPECT_FALSE(test(PackedCell(5, 2))) << "a cell it could use";
    // The ally has no visibility layer: it sees every cell it cannot use.
    EXPECT_TRUE(test(PackedCell(4, 4)));

    SimEntity* viewerUnit = w.Unit(w.viewer, PackedCell(5, 5));
    // Being unusable is not enough: the unit's owner must also see the cell.
    EXPECT_FALSE(OccupantOrUnusableVisible{viewerUnit}(PackedCell(4, 4))) << "hidden from the viewer";
    // An entity positioned without an entry check can use no cell: what it sees counts.
    SimEntity* standing = w.RulesWorld::Unit(w.ally, Int3Position(1536, 5632, 0));
    EXPECT_TRUE(OccupantOrUnusableVisible{standing}(PackedCell(5, 2)));
}

class Counted : public LimitedCount {
public:
    Counted(int32_t count, int32_t limit) : count_(count), limit_(limit) {}
    int32_t Count() const override { return count_; }
    int32_t Limit() const override { return limit_; }

private:
    int32_t count_, limit_;
};

TEST(EntityPredicates, CompareWhatTheyWereMadeWith) {
    GroundWorld w;
    SimEntity* unit = w.Unit(w.viewer, PackedCell(2, 2));
    SimEntity* friendly = w.Unit(w.ally, PackedCell(3, 2));
    SimEntity* hostile = w.Unit(w.enemy, PackedCell(4, 2));
    SimEntity* flyer = w.Unit(w.ally, PackedCell(5, 2));
    // Raised by 512 so that height alone makes IsOnGroundExcept refuse it, as it is neither of the
    // two excepted entities.
    GroundWorld::MoverOf(flyer).SetCenterPosition(flyer->CenterPosition() + Int3Offset(0, 0, 512));
    // The predicates receive the addresses of these sets, so both must outlive the calls.
    const std::set<std::string> kinds = {"unit"}, others = {"tank"};

    EXPECT_TRUE(IsEntity{unit}(*unit));
    EXPECT_FALSE(IsNotEntity{unit}(*unit));
    EXPECT_TRUE(IsNotEntity{unit}(*friendly));
    EXPECT_TRUE((IsAlliedOfType{&kinds, unit}(*friendly)));
    EXPECT_FALSE((IsAlliedOfType{&kinds, unit}(*hostile)));
    EXPECT_FALSE((IsAlliedOfType{&others, unit}(*friendly)));
    EXPECT_TRUE((IsOwnedOfType{w.enemy, &kinds}(*hostile)));
    EXPECT_FALSE((IsOwnedOfType{w.enemy, &kinds}(*friendly)));
    EXPECT_TRUE((IsOnGroundExcept{unit, friendly}(*hostile)));
    EXPECT_FALSE((IsOnGroundExcept{unit, friendly}(*friendly)));
    EXPECT_FALSE((IsOnGroundExcept{unit, friendly}(*flyer)));
    EXPECT_TRUE(IsAtConfiguredLimit{}(Counted(3, 3)));
    EXPECT_FALSE(IsAtConfiguredLimit{}(Counted(2, 3)));
    GroundMover& mover = GroundWorld::MoverOf(unit);
    EXPECT_FALSE(PausedFlag{}(mover));
    mover.SetSecondConditionMet(true);
    EXPECT_TRUE(PausedFlag{}(mover));
    // 46341 squared passes INT32_MAX: the square is taken in 64 bits.
    EXPECT_TRUE(IsWithinSquaredRange{int64_t{46341} * 46341 + 1}(WorldLength(46341)));
    // The comparison is strict: 46341 squared is 2147488281, which is within 2147488282 but not
    // within itself.
    EXPECT_FALSE(IsWithinSquaredRange{int64_t{46341} * 46341}(WorldLength(46341)));
    EXPECT_TRUE(IsWithinSquaredRange{1}(WorldLength(0)));
}

} // namespace MovementPredicateTests
} // namespace Veltor::Common
