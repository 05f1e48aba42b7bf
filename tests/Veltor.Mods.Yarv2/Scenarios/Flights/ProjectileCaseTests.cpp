/*
 * Checks the fixed list of cases and the tick limit of a case's step, without a world.
 */
#include "Veltor.Mods.Yarv2/Scenarios/Flights/FlightTypes.h"
#include "Veltor.Mods.Yarv2/Scenarios/Flights/ProjectileCaseCatalogue.h"
#include "Veltor.Mods.Yarv2/Scenarios/Flights/ProjectileCaseStep.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace Veltor::Yarv2 {
namespace ProjectileCaseTests {

TEST(ProjectileCaseCatalogueTest, EightCasesPairsFirstThenTheTwoSingleTypes) {
    const auto cases = ProjectileCaseCatalogue::All();
    ASSERT_EQ(cases.size(), 8u);
    std::set<std::string> names;
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_TRUE(cases[i].PairCase);
        // Pairs share a distance, plain mode first: index 3 gives Distances[3 / 2] = Distances[1]
        // with SwitchMode on, since 3 % 2 is 1.
        EXPECT_EQ(cases[i].Distance, ProjectileCaseCatalogue::Distances[i / 2]);
        EXPECT_EQ(cases[i].SwitchMode, i % 2 == 1);
        EXPECT_EQ(cases[i].EntityType, FlightTypes::PairLabelType);
        names.insert(cases[i].Name);
    }
    EXPECT_EQ(cases[6].EntityType, FlightTypes::SingleTypeA);
    EXPECT_EQ(cases[7].EntityType, FlightTypes::SingleTypeB);
    for (size_t i = 6; i < 8; ++i) {
        EXPECT_FALSE(cases[i].PairCase);
        EXPECT_EQ(cases[i].Distance, 10);
        names.insert(cases[i].Name);
    }
    EXPECT_EQ(names.size(), 8u);
}

TEST(ProjectileCaseStepTest, TheTickAfterTheLimitFailsNamingStateAndTicks) {
    ProjectileCaseStep step(900);
    step.ToLaunch();
    // The limit is inclusive: after 900 ticks the step still waits in Launch, and tick 901 moves
    // it to Failed.
    for (int i = 0; i < 900; ++i) step.Tick();
    EXPECT_EQ(step.State(), ProjectileCaseState::Launch);
    step.Tick();
    EXPECT_EQ(step.State(), ProjectileCaseState::Failed);
    EXPECT_EQ(step.Ticks(), 901);
    EXPECT_NE(step.Message().find("Launch after 901"), std::string::npos) << step.Message();
    // Final states count no more ticks.
    step.Tick();
    EXPECT_EQ(step.Ticks(), 901);
    ProjectileCaseStep passed(100);
    // A step that has passed ignores the tick that follows, so its count stays at 0.
    passed.Pass();
    passed.Tick();
    EXPECT_TRUE(passed.IsFinished());
    EXPECT_EQ(passed.Ticks(), 0);
}

} // namespace ProjectileCaseTests
} // namespace Veltor::Yarv2
