/*
 * Checks how the exits of one entity are listed by type, picked by priority and distance, and
 * drawn at random. Each test first registers its configs through Exit, then calls Factory, which
 * turns them into components of an entity at the centre of cell (3, 3) and fills exits_ in the
 * same order. Expected results are therefore written as exits_[n], where n is the position of the
 * Exit call. A config added after Factory would have no component.
 */
#include "Veltor.Mods.Common/Movement/ExitPoint.h"

#include "Veltor.Game/DataTree/FlagExpression.h"
#include "Veltor.Game/Map/GridMap.h"

#include "../Helpers/RulesWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Veltor::Common {
namespace ExitPointTests {

using Testing::RulesWorld;

class ExitPointTest : public ::testing::Test {
protected:
    ExitPointTest() { w_.Start(); }
    // Returns the shared config so that a test can set further fields, such as Condition, before
    // Factory builds from it.
    std::shared_ptr<ExitPointConfig> Exit(CellOffset cell, int32_t priority, std::set<std::string> types = {}) {
        auto c = std::make_shared<ExitPointConfig>();
        c->ExitCell = cell;
        c->Priority = priority;
        c->ExitTypes = std::move(types);
        configs_.push_back(c);
        return c;
    }
    SimEntity* Factory() {
        std::vector<std::unique_ptr<Object>> parts;
        for (auto& c : configs_) parts.push_back(std::make_unique<ExitPoint>(c.get()));
        SimEntity* e = w_.Unit(w_.viewer, Int3Position(3 * 1024 + 512, 3 * 1024 + 512, 0), std::move(parts));
        for (ExitPoint& x : e->All<ExitPoint>()) exits_.push_back(&x);
        return e;
    }
    // Declared before w_ on purpose: members are destroyed in reverse order, so the configs, which
    // the exits receive as raw pointers, outlive the world.
    std::vector<std::shared_ptr<ExitPointConfig>> configs_;
    std::vector<ExitPoint*> exits_;
    RulesWorld w_;
};

TEST_F(ExitPointTest, ExitsServeTheirTypesOrEveryType) {
    Exit({1, 0}, 1, {"tank"});
    Exit({-1, 0}, 1);
    Exit({0, 1}, 1, {"jeep"});
    SimEntity* f = Factory();
    std::vector<ExitPoint*> forTank;
    // The second exit names no types and so serves "tank" as well; the jeep exit is left out.
    for (ExitPoint* x : ExitPoint::ExitsOf(*f, "tank")) forTank.push_back(x);
    EXPECT_EQ(forTank, (std::vector<ExitPoint*>{exits_[0], exits_[1]}));
    std::vector<ExitPoint*> all;
    for (ExitPoint* x : ExitPoint::ExitsOf(*f, "")) all.push_back(x);
    EXPECT_EQ(all, exits_);
}

TEST_F(ExitPointTest, TheNearestExitComesByPriorityThenDistanceThenOrder) {
    Exit({1, 0}, 1);  // east
    Exit({-1, 0}, 1); // west
    Exit({0, 1}, 0);  // south, lower priority
    Exit({0, -1}, 1); // north
    SimEntity* f = Factory();
    const GridMap& map = *w_.World().Map();
    // Cell (3, 5) lies two cells south of the factory, so the south exit at (3, 4) is the closest,
    // yet it loses because its priority 0 ranks below the others' 1.
    Int3Position south = map.CellCentre(PackedCell(3, 5));
    Int3Position centre = map.CellCentre(PackedCell(3, 3));
    EXPECT_EQ(ExitPoint::NearestExit(*f, south, ""), exits_[0]); // east and west tie: east is held first
    // A point 100 units west of the centre breaks the tie in favour of the west exit.
    EXPECT_EQ(ExitPoint::NearestExit(*f, centre + Int3Offset(-100, 0, 0), ""), exits_[1]);
    // The filter applies before priority: once only the south exit passes, it wins despite its
    // priority 0.
    EXPECT_EQ(ExitPoint::NearestExit(*f, south, "", [&](const ExitPoint& x) { return &x == exits_[2]; }), exits_[2]);
    EXPECT_EQ(ExitPoint::NearestExit(*f, south, "", [](const ExitPoint&) { return false; }), nullptr);
}

TEST_F(ExitPointTest, TheRandomExitDrawsOnlyForTheGroupsItTries) {
    Exit({1, 0}, 5);
    Exit({-1, 0}, 1);
    Exit({0, 1}, 1);
    Exit({0, -1}, 1);
    SimEntity* f = Factory();
    MtRandom& shared = w_.World().SharedRandom();
    int32_t before = shared.TotalCount();
    EXPECT_EQ(ExitPoint::RandomExit(*f, w_.World(), ""), exits_[0]); // a group of one draws nothing
    EXPECT_EQ(shared.TotalCount(), before);

    // Rejecting the priority 5 exit empties its group, so the choice falls to the three of
    // priority 1. Which one comes up depends on the generator, so the test accepts each and counts
    // the draws.
    ExitPoint* lower = ExitPoint::RandomExit(*f, w_.World(), "", [&](const ExitPoint& x) { return &x != exits_[0]; });
    EXPECT_TRUE(lower == exits_[1] || lower == exits_[2] || lower == exits_[3]);
    EXPECT_EQ(shared.TotalCount() - before, 1); // the first of three takes one draw
    EXPECT_EQ(ExitPoint::RandomExit(*f, w_.World(), "", [](const ExitPoint&) { return false; }), nullptr);

    f->Destroy();
    f->FinishDestroy();
    EXPECT_EQ(ExitPoint::RandomExit(*f, w_.World(), ""), nullptr);
    EXPECT_EQ(ExitPoint::NearestExit(*f, Int3Position(), ""), nullptr);
}

TEST_F(ExitPointTest, DisabledExitsAreNeverChosen) {
    Exit({1, 0}, 5)->Condition = std::make_shared<FlagExpression>("open"); // off until its flag is raised
    Exit({-1, 0}, 1);
    Exit({0, 1}, 1, {"jeep"})->Condition = std::make_shared<FlagExpression>("open");
    SimEntity* f = Factory();
    ASSERT_TRUE(exits_[0]->IsDisabled());
    std::vector<ExitPoint*> listed;
    for (ExitPoint* x : ExitPoint::ExitsOf(*f, "")) listed.push_back(x);
    EXPECT_EQ(listed, std::vector<ExitPoint*>{exits_[1]});
    // Cell (4, 3) is the disabled exit's own cell and its priority 5 is the highest, but neither
    // counts while it is disabled.
    EXPECT_EQ(ExitPoint::NearestExit(*f, w_.World().Map()->CellCentre(PackedCell(4, 3)), ""), exits_[1]);
    // The exit made for jeeps is disabled too, so the one without types stands in.
    EXPECT_EQ(ExitPoint::NearestExit(*f, Int3Position(), "jeep"), exits_[1]);
    MtRandom& shared = w_.World().SharedRandom();
    int32_t before = shared.TotalCount();
    EXPECT_EQ(ExitPoint::RandomExit(*f, w_.World(), ""), exits_[1]);
    EXPECT_EQ(shared.TotalCount(), before); // the disabled exits make no group of their own
}

} // namespace ExitPointTests
} // namespace Veltor::Common
