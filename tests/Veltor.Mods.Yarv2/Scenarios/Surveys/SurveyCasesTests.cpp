/*
 * Checks the rules behind the survey runs without building a simulation world. ScenarioSettingsC
 * decides which types are candidates, gives each a kind from 0 to 3 and lays the names out as
 * batches or as single queue cases. CaseTiming then counts the ticks of one case: its owner calls
 * BeginStarting, ticks until the phase is Acting, calls BeginObserving, ticks until Completing and
 * closes the case with Pass. The total runs across phases and is held against one limit, while the
 * phase count normally begins again with each phase.
 */
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Mods.Common/Footprints/FootprintComponentConfig.h"
#include "Veltor.Mods.Common/Health/HealthConfig.h"
#include "Veltor.Mods.Common/Movement/Air/AirMoverConfig.h"
#include "Veltor.Mods.Common/Production/Delivery/ProductionExitSpawnerConfig.h"
#include "Veltor.Mods.Common/World/SelectableConfig.h"
#include "Veltor.Mods.Yarv2/Scenarios/ScenarioSettingsC.h"
#include "Veltor.Mods.Yarv2/Scenarios/Surveys/CaseTiming.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Veltor::Yarv2 {
namespace SurveyCasesTests {

using Common::FootprintComponentConfig;

ScenarioSettingsC Settings(int32_t repetitions = 1, int32_t batchSize = 20) {
    ScenarioSettingsC settings = ScenarioSettingsC::CreateEnabled(repetitions);
    settings.BatchSize = batchSize;
    return settings;
}

// Ticks until the phase changes or the case finishes; the ticks it took.
int32_t TicksToLeave(CaseTiming& timing) {
    // There is no cap here, so call this only in a phase that ticking alone can end, such as
    // Starting or Observing.
    const CasePhase start = timing.Phase();
    int32_t ticks = 0;
    while (timing.Phase() == start && !timing.IsFinished()) {
        timing.Tick();
        ++ticks;
    }
    return ticks;
}

TEST(CaseTiming, StartsForOneTickObservesItsTicksAndTimesOutPastTheLimit) {
    CaseTiming timing(1, 40, 250);
    EXPECT_EQ(timing.Phase(), CasePhase::Created);
    timing.BeginStarting();
    EXPECT_EQ(TicksToLeave(timing), 1);
    EXPECT_EQ(timing.Phase(), CasePhase::Acting);
    timing.Tick(); // not counted by the runners while acting, but harmless
    // The phase count goes back to 0, so the extra tick made while acting does not shorten the 40
    // ticks of observation.
    timing.BeginObserving();
    EXPECT_EQ(timing.PhaseTicks(), 0);
    EXPECT_EQ(TicksToLeave(timing), 40);
    EXPECT_EQ(timing.Phase(), CasePhase::Completing);
    // Completing is not an end state. The case stays open until its owner calls Pass, Fail or
    // Error.
    EXPECT_FALSE(timing.IsFinished());
    timing.Pass();
    EXPECT_TRUE(timing.IsFinished());
    const int32_t total = timing.TotalTicks();
    // A finished case ignores further ticks, so its total stays the true length of the case.
    timing.Tick();
    EXPECT_EQ(timing.TotalTicks(), total);

    CaseTiming slow(1, 400, 250);
    slow.BeginStarting();
    slow.Tick();
    slow.BeginObserving();
    // The limit covers the whole case and must be exceeded, not just reached. One starting tick
    // and 249 observing ticks make 250, which is still allowed; the 250th observing tick makes 251
    // and errors the case.
    EXPECT_EQ(TicksToLeave(slow), 250);
    EXPECT_EQ(slow.Phase(), CasePhase::Errored);
    EXPECT_EQ(slow.TotalTicks(), 251);
    EXPECT_EQ(slow.Message(), CaseTiming::TimeOutMessage(CasePhase::Observing, 251));
    EXPECT_EQ(slow.Message(), "Timed out in Observing after 251 ticks");
}

TEST(CaseTiming, ALimitOfZeroTimesOutOnTheFirstCountedTick) {
    // With two arguments the second is the limit, and both tick counts come from the first, as the
    // last two checks show.
    CaseTiming timing(1, 0);
    timing.BeginStarting();
    timing.Tick();
    // One starting tick would also be enough to reach Acting, but the timeout takes precedence: a
    // total of 1 is above the limit of 0.
    EXPECT_EQ(timing.Phase(), CasePhase::Errored);
    EXPECT_EQ(timing.TotalTicks(), 1);
    EXPECT_EQ(timing.StartTicks(), 1);
    EXPECT_EQ(timing.ObserveTicks(), 1);
}

TEST(CaseTiming, FailAndErrorKeepThePhaseCountWhileTheOthersReset) {
    // Five starting ticks leave room for the two below, so the case is still in Starting when it
    // fails.
    CaseTiming timing(5, 5, 100);
    timing.BeginStarting();
    timing.Tick();
    timing.Tick();
    timing.Fail("no owner");
    EXPECT_EQ(timing.Phase(), CasePhase::Failed);
    EXPECT_EQ(timing.PhaseTicks(), 2);
    EXPECT_EQ(timing.Message(), "no owner");
    // The false argument keeps the phase count, even when a failed case is put back into an
    // earlier phase.
    timing.SetPhase(CasePhase::Starting, false);
    EXPECT_EQ(timing.PhaseTicks(), 2);
    timing.Error("gone");
    EXPECT_EQ(timing.PhaseTicks(), 2);
    // Pass resets the count to 0 even though the case had already errored.
    timing.Pass();
    EXPECT_EQ(timing.PhaseTicks(), 0);
}

TEST(ScenarioSettingsC, BatchCasesCutEachKindAndVariantIntoNumberedBatches) {
    std::vector<NameAndKind> candidates;
    // Starting at 100 gives all names the same length, so sorting by text keeps them in numeric
    // order, from unit100 to unit144.
    for (int i = 0; i < 45; ++i) candidates.push_back({"unit" + std::to_string(100 + i), 1});
    const auto cases = ScenarioSettingsC::BatchCases(Settings(1, 20), candidates);
    ASSERT_EQ(cases.size(), 6u);
    // Each variant cuts the 45 names on its own into 20, 20 and 5. The short batch is not filled
    // up with members of the next variant.
    const std::vector<size_t> sizes = {20, 20, 5, 20, 20, 5};
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(cases[i].Id, "batch-000" + std::to_string(i + 1));
        EXPECT_EQ(cases[i].Members.size(), sizes[i]);
        // Three batches belong to each variant, so indexes 0 to 2 give the first variant and 3 to
        // 5 the second.
        EXPECT_EQ(cases[i].Variant, ScenarioSettingsC::DamageVariants[i / 3]);
        EXPECT_EQ(cases[i].Kind, 1);
        for (const BatchMember& member : cases[i].Members) EXPECT_EQ(member.Variant, cases[i].Variant);
    }
    EXPECT_EQ(cases[0].Members[0].Name, "unit100");
    EXPECT_EQ(cases[2].Members[4].Name, "unit144");
    EXPECT_EQ(cases[0].Members[0].Id(), "01/unit100/ExplosionDeath");
}

TEST(ScenarioSettingsC, BatchCasesGroupByKindAndRepeatTheWholeList) {
    // Trimming and lower case make the first two entries the same name, and the blank one is
    // dropped. Were the kind 3 entry kept, there would be four kinds and 16 cases instead of 12.
    const std::vector<NameAndKind> candidates = {{"Tank", 0}, {" tank ", 3},   {"yard", 2},
                                                 {"  ", 1},   {"barracks", 1}, {"jeep", 0}};
    const auto cases = ScenarioSettingsC::BatchCases(Settings(2, 20), candidates);
    // Three kinds, two variants, two repetitions.
    ASSERT_EQ(cases.size(), 12u);
    EXPECT_EQ(cases[0].Kind, 0);
    ASSERT_EQ(cases[0].Members.size(), 2u);
    // Members are sorted by name, so jeep comes first although it was listed last.
    EXPECT_EQ(cases[0].Members[0].Name, "jeep");
    EXPECT_EQ(cases[0].Members[1].Name, "tank"); // the first spelling's kind wins
    EXPECT_EQ(cases[2].Kind, 1);
    EXPECT_EQ(cases[4].Kind, 2);
    // Numbering runs on through the repetitions: the first takes batches 1 to 6, so the second
    // begins with 7.
    EXPECT_EQ(cases[6].Id, "batch-0007");
    EXPECT_EQ(cases[6].Members[0].Repetition, 2);
    EXPECT_EQ(cases[5].Members[0].Repetition, 1);
}

TEST(ScenarioSettingsC, QueueCasesCollapseSpellingsAndRunRepetitionMajor) {
    const auto cases = ScenarioSettingsC::QueueCases(Settings(2), {"Tank", " tank", "TANK ", "", "apc"});
    // Three spellings of tank become one name and the empty one is dropped, which leaves two names
    // times two variants times two repetitions.
    ASSERT_EQ(cases.size(), 8u);
    // Repetition is the outermost order, then the sorted name, then the variant. A run that is cut
    // short has thus covered every name once before it repeats any.
    const std::vector<std::string> ids = {"01/apc/ExplosionDeath",  "01/apc/FireDeath",      "01/tank/ExplosionDeath",
                                          "01/tank/FireDeath",      "02/apc/ExplosionDeath", "02/apc/FireDeath",
                                          "02/tank/ExplosionDeath", "02/tank/FireDeath"};
    for (size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(cases[i].Id(), ids[i]);
        EXPECT_EQ(cases[i].Kind, 0);
    }
}

TEST(ScenarioSettingsC, StartIndexSpreadsAttemptsOverTheCells) {
    struct Row {
        int32_t attempt, count, start;
    };
    // The start is the attempt times 997, modulo the count: 3 * 997 = 2991, which gives 1 for ten
    // cells. A negative attempt or a count of 0 gives 0, which also avoids dividing by zero. The
    // product for INT32_MAX does not fit into 32 bits, so it must be computed in a wider type.
    for (const Row& row : {Row{-5, 10, 0}, Row{3, 10, 1}, Row{3, 0, 0}, Row{0, 7, 0}, Row{1, 1000, 997},
                           Row{INT32_MAX, 1000, static_cast<int32_t>((INT32_MAX * 997ull) % 1000)}}) {
        SCOPED_TRACE(testing::Message() << row.attempt << " of " << row.count);
        EXPECT_EQ(ScenarioSettingsC::StartIndex(row.attempt, row.count), row.start);
    }
}

TEST(ScenarioSettingsC, TheNameFilterAndTheSmallHelpers) {
    ScenarioSettingsC settings = Settings();
    // An empty filter lets every name through. Once it has entries, the name is trimmed and
    // lowered before the comparison.
    EXPECT_TRUE(ScenarioSettingsC::Allows(settings, "anything"));
    settings.NameFilter = {"tank"};
    EXPECT_TRUE(ScenarioSettingsC::Allows(settings, " Tank "));
    EXPECT_FALSE(ScenarioSettingsC::Allows(settings, "apc"));
    EXPECT_EQ(ScenarioSettingsC::ConstThree(), 3);
    EXPECT_TRUE(ScenarioSettingsC::IsZero(0));
    EXPECT_FALSE(ScenarioSettingsC::IsZero(2));
    EXPECT_TRUE(ScenarioSettingsC::AndNot(true, false));
    EXPECT_FALSE(ScenarioSettingsC::AndNot(true, true));
}

// The descriptor is named type throughout; IsCandidate judges the name passed to it separately.
std::shared_ptr<EntityDescriptor> Type(std::vector<std::shared_ptr<ComponentConfig>> configs) {
    return EntityDescriptor::FromConfigs("type", std::move(configs));
}

TEST(ScenarioSettingsC, CandidatesNeedHealthSelectionAndAPlaceAndAreClassifiedByTheirFootprint) {
    const auto health = std::make_shared<Common::HealthConfig>();
    const auto selectable = std::make_shared<Common::SelectableConfig>();
    const auto air = std::make_shared<Common::AirMoverConfig>();
    const auto land = std::make_shared<FootprintComponentConfig>();
    const auto water = std::make_shared<FootprintComponentConfig>();
    // Water among the buildable terrain is what separates kind 3 from kind 2, even when Beach is
    // listed too.
    water->BuildableTerrain = {"Beach", "Water"};
    const auto exit = std::make_shared<Common::ProductionExitSpawnerConfig>();

    const auto unit = Type({health, selectable, air});
    const auto building = Type({health, selectable, land});
    const auto factory = Type({health, selectable, land, exit});
    const auto dock = Type({health, selectable, water, exit});
    EXPECT_TRUE(ScenarioSettingsC::IsCandidate("jet", *unit));
    EXPECT_TRUE(ScenarioSettingsC::IsCandidate("wall", *building));
    // These names are turned down although the type has all the components it needs.
    EXPECT_FALSE(ScenarioSettingsC::IsCandidate("^template", *unit));
    EXPECT_FALSE(ScenarioSettingsC::IsCandidate("jet.husk", *unit));
    EXPECT_FALSE(ScenarioSettingsC::IsCandidate(" ", *unit));
    // Each of these three types lacks one requirement: health, selection, and then a way to be
    // placed, which either an air mover or a footprint provides.
    EXPECT_FALSE(ScenarioSettingsC::IsCandidate("jet", *Type({selectable, air})));
    EXPECT_FALSE(ScenarioSettingsC::IsCandidate("jet", *Type({health, air})));
    EXPECT_FALSE(ScenarioSettingsC::IsCandidate("jet", *Type({health, selectable})));

    EXPECT_EQ(ScenarioSettingsC::Classify(*unit), 0);
    EXPECT_EQ(ScenarioSettingsC::Classify(*building), 1);
    EXPECT_EQ(ScenarioSettingsC::Classify(*factory), 2);
    EXPECT_EQ(ScenarioSettingsC::Classify(*dock), 3);
    // While the first flag is false, the other two cannot raise the kind above 0.
    EXPECT_EQ(ScenarioSettingsC::KindFromFlags(false, true, true), 0);
    EXPECT_TRUE(ScenarioSettingsC::IsUsableName("a"));
    EXPECT_FALSE(ScenarioSettingsC::IsUsableName(""));
}

} // namespace SurveyCasesTests
} // namespace Veltor::Yarv2
