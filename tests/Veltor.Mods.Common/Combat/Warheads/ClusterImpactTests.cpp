/*
 * Checks how a ClusterImpact turns its text pattern into cells, finds its weapon by name and fires
 * that weapon at those cells. The pattern tests need no world: they call PatternCells, RulesLoaded
 * and ResolveWeapon directly on a cluster. The fixture starts a world and resolves a weapon whose
 * projectile is a Recorder. An impact then travels from DoImpact through the weapon to
 * Recorder::Create, which notes the aimed cell and the source in the fixture's shot list and
 * returns a Dud for the world to hold.
 */
#include "Veltor.Mods.Common/Combat/Warheads/ClusterImpact.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Simulation/Weapons/ImpactArgs.h"
#include "Veltor.Game/Simulation/Weapons/ProjectileArgs.h"
#include "Veltor.Game/Simulation/Weapons/ProjectileDefinition.h"
#include "Veltor.Game/Simulation/Weapons/WeaponDefinition.h"
#include "Veltor.Game/Simulation/Effects/WorldEffect.h"
#include "Veltor.Game/Support/Errors.h"

#include "../CombatWorld.h"

#include <gtest/gtest.h>

namespace Veltor::Common {
namespace ClusterImpactTests {

using Testing::RulesWorld;

struct Shot {
    std::pair<int32_t, int32_t> cell;
    Int3Position from;
};

// Does nothing when ticked and so stays in the world, where the tests count these effects by type.
class Dud final : public WorldEffect {
public:
    void Tick(SimulationWorld&) override {}
};

// Records where each shot aims; its effect does nothing.
class Recorder final : public ProjectileDefinition {
public:
    // Map and shot list are borrowed, not owned, so both must still exist whenever the weapon
    // fires.
    explicit Recorder(const GridMap& map, std::vector<Shot>* shots) : map_(&map), shots_(shots) {}
    std::unique_ptr<WorldEffect> Create(const ProjectileArgs& args) const override {
        const PackedCell cell = map_->CellOfPosition(args.PassiveTarget);
        // Create is const, but the list is reached through a pointer and can still grow.
        shots_->push_back(Shot{{cell.X(), cell.Y()}, args.Source});
        return std::make_unique<Dud>();
    }

private:
    const GridMap* map_;
    std::vector<Shot>* shots_;
};

// Plain number pairs can be compared with the expected lists and are printed readably when a test
// fails.
std::vector<std::pair<int32_t, int32_t>> Coords(const std::vector<PackedCell>& cells) {
    std::vector<std::pair<int32_t, int32_t>> out;
    for (PackedCell c : cells) out.emplace_back(c.X(), c.Y());
    return out;
}

TEST(ClusterPatternTest, CellsFollowThePatternRowsFirstAroundTheCentre) {
    using Cells = std::vector<std::pair<int32_t, int32_t>>;
    struct Case {
        const char* pattern;
        Int2Pair size;
        bool random;
        Cells expected;
    };
    const Case cases[] = {
        {"X.X .X. X.X", {3, 3}, false, {{9, 9}, {11, 9}, {10, 10}, {9, 11}, {11, 11}}},
        {"X.X .X. X.X", {3, 3}, true, {}},
        {"XXXX", {4, 1}, false, {{9, 10}, {10, 10}, {11, 10}, {12, 10}}},
        {"x.\n.x\tX.", {2, 3}, true, {{10, 9}, {11, 10}}},
    };
    // White space is dropped and the remaining marks fill the rows from the top left. Upper-case
    // marks are the fixed cells, lower-case ones the random candidates. The first column is the
    // centre minus (width - 1) / 2 in whole numbers: width 3 and width 4 both start at 9, width 2
    // starts at 10. In the last case the rows are "x.", ".x" and "X.", which gives (10, 9) and
    // (11, 10), while the upper-case mark is left out.
    for (const Case& c : cases) {
        ClusterImpact cluster;
        cluster.Pattern = c.pattern;
        cluster.Dimensions = c.size;
        EXPECT_EQ(Coords(cluster.PatternCells(PackedCell(10, 10, 0), c.random)), c.expected) << c.pattern;
    }
}

TEST(ClusterPatternTest, LoadingRefusesAShortPatternAndAnUnknownWeapon) {
    ClusterImpact cluster;
    // Five characters, but four marks once the line break is dropped, which is exactly 2 x 2.
    cluster.Pattern = "XX\nXX";
    cluster.Dimensions = {2, 2};
    EXPECT_NO_THROW(cluster.RulesLoaded());
    // Six characters long, as many as 3 x 2 asks for, yet just three of them are marks. Counting
    // the spaces would let this pattern through.
    cluster.Pattern = "XX X  ";
    cluster.Dimensions = {3, 2};
    EXPECT_THROW(cluster.RulesLoaded(), ContentError);

    ClusterImpact::WeaponTable weapons;
    auto bomblet = std::make_shared<const WeaponDefinition>();
    weapons.Set("bomblet", bomblet);
    // The table key is in lower case, so this name is found only if it is lowered first. The error
    // text below, with 'shrapnel', shows the same.
    cluster.Weapon = "Bomblet";
    cluster.ResolveWeapon(weapons);
    EXPECT_EQ(cluster.ResolvedWeapon(), bomblet.get());
    cluster.Weapon = "Shrapnel";
    try {
        cluster.ResolveWeapon(weapons);
        // Reached when nothing was thrown; without it a resolve that succeeded would pass
        // unnoticed.
        FAIL() << "an unknown weapon was resolved";
    } catch (const ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("'shrapnel'"), std::string::npos) << e.what();
    }
}

TEST(ClusterPatternTest, ResolvingRefusesClustersThatLeadBackToTheirWeapon) {
    // shell clusters itself; mine -> spike -> mine; rocket -> bomblet twice
    // is no loop.
    const auto weapon = [](std::vector<std::string> clusters) {
        // The clusters carry names and no resolved pointers, so weapons can refer to each other,
        // or to themselves, before all of them are in the table.
        auto made = std::make_shared<WeaponDefinition>();
        for (const std::string& name : clusters) {
            auto cluster = std::make_shared<ClusterImpact>();
            cluster->Weapon = name;
            made->warheads.push_back(cluster);
        }
        return made;
    };
    ClusterImpact::WeaponTable weapons;
    // The differing case matters: the loop is noticed only when "Shell" and "shell" count as the
    // same weapon.
    weapons.Set("shell", weapon({"Shell"}));
    weapons.Set("mine", weapon({"spike"}));
    weapons.Set("spike", weapon({"Mine"}));
    weapons.Set("rocket", weapon({"bomblet", "bomblet"}));
    weapons.Set("bomblet", weapon({}));
    for (const auto& [name, loops] : std::vector<std::pair<std::string, bool>>{
             {"shell", true}, {"mine", true}, {"spike", true}, {"rocket", false}, {"bomblet", false}}) {
        ClusterImpact cluster;
        cluster.Weapon = name;
        if (loops) {
            EXPECT_THROW(cluster.ResolveWeapon(weapons), ContentError) << name;
            // A refused resolve must not leave a weapon behind that could still be fired.
            EXPECT_EQ(cluster.ResolvedWeapon(), nullptr) << name;
        } else {
            EXPECT_NO_THROW(cluster.ResolveWeapon(weapons)) << name;
        }
    }
}

class ClusterImpactTest : public ::testing::Test {
protected:
    ClusterImpactTest() {
        // The world starts first; the firer is then placed in it and the recorder takes its map.
        // The weapon has to be in the table before ResolveWeapon looks it up.
        w_.Start();
        firer_ = w_.Unit(w_.viewer, Int3Position(512, 512, 0));
        auto weapon = std::make_shared<WeaponDefinition>();
        weapon->projectile = std::make_shared<Recorder>(*w_.World().Map(), &shots_);
        weapons_.Set("bomblet", weapon);
        cluster_.Weapon = "bomblet";
        cluster_.ResolveWeapon(weapons_);
    }
    // Fires at the centre of the cell and lets the frame end.
    void FireAt(int32_t x, int32_t y) {
        ImpactArgs args;
        args.firer = firer_->shared_from_this();
        cluster_.DoImpact(CommandTarget::Cell(*w_.World().Map(), PackedCell(x, y, 0), 0), args);
        w_.World().Tick();
    }
    std::vector<std::pair<int32_t, int32_t>> ShotCells() const {
        std::vector<std::pair<int32_t, int32_t>> out;
        for (const Shot& s : shots_) out.push_back(s.cell);
        return out;
    }
    RulesWorld w_;
    SimEntity* firer_ = nullptr;
    std::vector<Shot> shots_;
    ClusterImpact::WeaponTable weapons_;
    ClusterImpact cluster_;
};

TEST_F(ClusterImpactTest, FixedCellsComeFirstThenTheRandomPicks) {
    struct Case {
        int32_t randomShots;
        std::size_t randomFired;
    };
    // The pattern has three lower-case marks. A count of -1 fires one shot for each of them, 0
    // fires none, and 5 is taken literally, so some of the three cells are hit more than once.
    const Case cases[] = {{-1, 3}, {0, 0}, {5, 5}};
    cluster_.Pattern = ".x. xXx ...";
    for (const Case& c : cases) {
        // One fixture serves all three cases, so the shots of the previous case have to go.
        shots_.clear();
        cluster_.RandomShots = c.randomShots;
        FireAt(3, 3);
        ASSERT_EQ(shots_.size(), 1 + c.randomFired) << c.randomShots;
        EXPECT_EQ(ShotCells()[0], std::make_pair(3, 3));
        // Which candidates are drawn is left to chance, so the loop asks only that each pick is
        // one of the three marked cells.
        for (std::size_t i = 1; i < shots_.size(); ++i) {
            const auto [x, y] = ShotCells()[i];
            EXPECT_TRUE((x == 3 && y == 2) || (x == 2 && y == 3) || (x == 4 && y == 3)) << x << "," << y;
        }
        // The bomblets start from the centre of the cell that was hit, not from the firer, which
        // stands elsewhere at (512, 512).
        const Int3Position centre = w_.World().Map()->CellCentre(PackedCell(3, 3, 0));
        for (const Shot& s : shots_) EXPECT_EQ(s.from, centre);
    }
    // Effects are not cleared between the cases, so the sum covers all of them: 1 + 3, then 1 + 0,
    // then 1 + 5, which makes 11.
    std::size_t effects = 0;
    for (const auto& e : w_.World().Effects()) effects += dynamic_cast<const Dud*>(e.get()) != nullptr;
    EXPECT_EQ(effects, 4u + 1u + 6u);
}

TEST_F(ClusterImpactTest, ACellTheWeaponMayNotTargetGetsNoShot) {
    // Three cells in a row around (1, 3) cover columns 0 to 2. The first is dropped and the other
    // two keep their order.
    cluster_.Pattern = "XXX";
    cluster_.Dimensions = {3, 1};
    cluster_.RandomShots = 0;
    FireAt(1, 3); // (0, 3) lies outside the playable area
    EXPECT_EQ(ShotCells(), (std::vector<std::pair<int32_t, int32_t>>{{1, 3}, {2, 3}}));
}

} // namespace ClusterImpactTests
} // namespace Veltor::Common
