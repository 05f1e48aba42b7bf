/*
 * These tests drive a survey controller tick by tick through a small world in which entities are
 * spawned, killed, observed and cleaned up. Candidates become a queue of batches, one per way of
 * dying, and each tick moves the current case on or starts the next. Outcomes go to a results
 * file, a log and a JSON status in the run directory, and the finished run leaves its verdict in
 * the engine's exit status. Most tests therefore check both the controller's counters and the
 * files. Records belong to the current case, so they are looked at before the tick that ends it.
 */
#include "SurveyWorld.h"

#include "Veltor.Game/Simulation/Entities/ReadOnlyLookup.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Yarv2/Scenarios/Surveys/ScenarioControllerB.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace Veltor::Yarv2 {
namespace ScenarioControllerBTests {

namespace fs = std::filesystem;
using Json = nlohmann::json;
using Testing::Lines;
using Testing::SurveyWorld;

// Builds the controller directly from the given names, past the checks and the candidate search in
// Create, so a test can queue names that would not be found there.
std::unique_ptr<ScenarioControllerB> Controller(SurveyWorld& world, std::vector<NameAndKind> candidates,
                                                ScenarioSettingsC settings = SurveyWorld::Settings()) {
    return std::make_unique<ScenarioControllerB>(world.World(), nullptr, std::move(settings), candidates);
}

// Reads the file anew on each call and throws if the text is not valid JSON, so each use also
// checks that the status was written whole.
Json Status(const ScenarioControllerB& controller) {
    return Json::parse(
        ::Veltor::Testing::ReadFileText(controller.RunDirectory() / ScenarioControllerB::StatusFileName));
}

// The header is the first line, so a run with n scored rows gives n + 1 lines.
std::vector<std::string> Results(const ScenarioControllerB& controller) {
    return Lines(controller.RunDirectory() / ScenarioControllerB::ResultsFileName);
}

// Ticks until the run finishes; how many ticks it took.
int32_t RunToEnd(ScenarioControllerB& controller, int32_t limit = 1000) {
    int32_t ticks = 0;
    // The limit keeps a run that does not finish from hanging the test; such a run returns the
    // limit itself.
    while (!controller.Finished() && ticks < limit) {
        controller.Tick();
        ++ticks;
    }
    return ticks;
}

TEST(ScenarioControllerB, CreationNeedsTheGroupAndAMatchAndTakesTheFilteredCandidates) {
    {
        SurveyWorld world;
        ScenarioSettingsC off = SurveyWorld::Settings();
        off.Enabled = false;
        EXPECT_EQ(ScenarioControllerB::Create(world.World(), nullptr, off), nullptr);
        // A disabled group must leave no trace on disk, so the check for the group has to come
        // before the run directory is made.
        EXPECT_FALSE(fs::exists(world.support.Path() / "ScenarioRuns"));
    }
    {
        SurveyWorld world(WorldKind::MapEditing);
        EXPECT_EQ(ScenarioControllerB::Create(world.World(), nullptr, SurveyWorld::Settings()), nullptr);
    }
    SurveyWorld world;
    auto all = ScenarioControllerB::Create(world.World(), nullptr, SurveyWorld::Settings());
    ASSERT_NE(all, nullptr);
    EXPECT_EQ(all->RunDirectory(), world.support.Path() / "ScenarioRuns" / "Surveys" / "run");
    // "apc" and "jeep" are the candidates (the template and the bare types
    // are not), one batch per variant.
    ASSERT_EQ(all->Queue().size(), 2u);
    // Two candidates in each of the two variants make four spawns.
    EXPECT_EQ(all->PlannedSpawns(), 4);
    EXPECT_EQ(all->Queue()[0].Members[0].Name, "apc");
    // Both controllers use the same run directory, so the first is let go before the second is
    // created.
    all.reset();

    ScenarioSettingsC filtered = SurveyWorld::Settings();
    filtered.NameFilter = {"jeep"};
    auto one = ScenarioControllerB::Create(world.World(), nullptr, filtered);
    // The filter thins out the members of each batch, not the variants, so there are still two
    // batches.
    ASSERT_EQ(one->Queue().size(), 2u);
    EXPECT_EQ(one->Queue()[0].Members.size(), 1u);
    EXPECT_EQ(one->Queue()[0].Members[0].Name, "jeep");
}

TEST(ScenarioControllerB, APassingCaseSpawnsKillsObservesCleansUpAndEndsTheRunWithZero) {
    SurveyWorld world;
    auto controller = Controller(world, {{"tank", 0}});
    // The status file exists before the first tick, with both cases still waiting.
    EXPECT_EQ(Status(*controller)["final"], false);
    EXPECT_EQ(Status(*controller)["casesNotYetStarted"], 2);

    controller->Tick(); // starts the first case
    ASSERT_NE(controller->CurrentCase(), nullptr);
    ASSERT_EQ(controller->CurrentRecords().size(), 1u);
    const auto entity = controller->CurrentRecords()[0].Entity();
    ASSERT_NE(entity, nullptr);
    EXPECT_TRUE(entity->InWorld());
    EXPECT_EQ(entity->Owner(), world.viewer);
    EXPECT_TRUE(controller->IsNewEntity(*entity));
    // The world's own entity was there before the case. If it counted as new, the clean-up would
    // remove it as well.
    EXPECT_FALSE(controller->IsNewEntity(*world.World().WorldEntity()));
    EXPECT_EQ(controller->CurrentTiming()->Phase(), CasePhase::Starting);

    controller->Tick(); // one tick of starting, then the kill
    EXPECT_EQ(controller->CurrentTiming()->Phase(), CasePhase::Observing);
    EXPECT_TRUE(entity->Disposed()); // gone at the end of the frame
    controller->Tick();
    controller->Tick(); // the second observed tick completes and ends the case
    EXPECT_EQ(controller->CurrentCase(), nullptr);
    EXPECT_EQ(controller->CasesDone(), 1);
    EXPECT_EQ(controller->Passed(), 1);

    // The second case takes four ticks like the first: start, kill and two observed ones. A fifth
    // tick finds the queue empty and finishes the run.
    EXPECT_EQ(RunToEnd(*controller), 5);
    EXPECT_EQ(EngineExitStatus::Current(), 0);
    const auto rows = Results(*controller);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0], ScenarioControllerB::ResultsHeader);
    // The member's id joins repetition, name and variant. The number before the outcome is 1 on
    // the first attempt; the row of a retry carries 2.
    EXPECT_EQ(rows[1], "\"01/tank/ExplosionDeath\",\"tank\",\"ExplosionDeath\",1,\"batch-0001\",0,1,Passed,\"\"");
    const Json status = Status(*controller);
    EXPECT_EQ(status["final"], true);
    EXPECT_EQ(status["planSpawns"], 2);
    EXPECT_EQ(status["membersScored"], 2);
    EXPECT_EQ(status["scoredPass"], 2);
    // Without retries both case counts are equal; a retry would raise only the second one.
    EXPECT_EQ(status["casesBeforeRetries"], 2);
    EXPECT_EQ(status["casesDoneWithRetries"], 2);
    EXPECT_EQ(status["currentCase"], "");
    // Later ticks do nothing.
    controller->Tick();
    EXPECT_EQ(Results(*controller).size(), 3u);
}

TEST(ScenarioControllerB, AnErrorInABatchIsRetriedAloneWhileALoneErrorCountsAtOnce) {
    SurveyWorld world;
    ScenarioSettingsC settings = SurveyWorld::Settings();
    settings.Repetitions = 1;
    auto controller = Controller(world, {{"tank", 0}, {"bomb", 0}, {"apc", 0}}, settings);
    controller->Tick();
    ASSERT_EQ(controller->CurrentRecords().size(), 3u);
    // Members are ordered by name, not by the order they were given in: tank, bomb, apc becomes
    // apc, bomb, tank, which puts the bomb at index 1.
    const SpawnRecord& bomb = controller->CurrentRecords()[1];
    // State 7 is the errored outcome. The error is caught for this one member, and its type and
    // message are kept as the reason, so the other two go on.
    EXPECT_EQ(bomb.State(), 7);
    EXPECT_NE(bomb.Reason().find("InvalidOperationError"), std::string::npos);
    EXPECT_NE(bomb.Reason().find("the bomb cannot be built"), std::string::npos);
    while (controller->CasesDone() == 0) controller->Tick();
    ASSERT_EQ(controller->Queue().size(), 2u); // the second variant, then the retry
    EXPECT_EQ(controller->Queue()[1].Id, "retry-01/bomb/ExplosionDeath");
    ASSERT_EQ(controller->Queue()[1].Members.size(), 1u);
    // Only the apc and the tank count so far. The bomb's error stays out of the totals until its
    // retry has run.
    EXPECT_EQ(controller->Counted(), 2);
    EXPECT_EQ(controller->Passed(), 2);
    EXPECT_EQ(controller->Errored(), 0);

    RunToEnd(*controller);
    // Both variants retried the bomb once; each retry counted as errored.
    EXPECT_EQ(controller->CasesDone(), 4);
    EXPECT_EQ(controller->Errored(), 2);
    EXPECT_EQ(controller->Passed(), 4);
    EXPECT_EQ(EngineExitStatus::Current(), 1);
    const auto rows = Results(*controller);
    // The header, three rows for each of the two batches and one for each of the two retries: 1 +
    // 6 + 2 = 9. The first error of a member is thus written to the file even though it is not
    // counted.
    ASSERT_EQ(rows.size(), 9u);
    // A retry keeps the member's id and changes only the batch column and the attempt, so both
    // rows of a member can be matched by id.
    EXPECT_TRUE(rows.back().starts_with(
        "\"01/bomb/FireDeath\",\"bomb\",\"FireDeath\",1,\"retry-01/bomb/FireDeath\",0,2,Errored,"));

    SurveyWorld lone;
    // A case with a single member is already isolated, so its error counts at once and no retry is
    // queued: two variants, two cases, two errors.
    auto single = Controller(lone, {{"bomb", 0}});
    RunToEnd(*single);
    EXPECT_EQ(single->CasesDone(), 2);
    EXPECT_EQ(single->Errored(), 2);
    EXPECT_TRUE(single->Queue().empty());
}

TEST(ScenarioControllerB, AMemberCountsOnceWithItsFirstCountedOutcome) {
    SurveyWorld world;
    auto controller = Controller(world, {});
    // The states used here are 5 for passed, 6 for failed and 7 for errored. The second call has
    // the same id and is ignored, so the tank stays passed.
    controller->CountOutcome("01/tank/FireDeath", 5);
    controller->CountOutcome("01/tank/FireDeath", 7);
    controller->CountOutcome("01/apc/FireDeath", 6);
    controller->CountOutcome("01/jeep/FireDeath", 0);
    // Three different ids were given. The jeep's state 0 counts as a member but falls under none
    // of the three outcomes.
    EXPECT_EQ(controller->Counted(), 3);
    EXPECT_EQ(controller->Passed(), 1);
    EXPECT_EQ(controller->Failed(), 1);
    EXPECT_EQ(controller->Errored(), 1);
}

TEST(ScenarioControllerB, MembersWithoutOwnerOrCellFailWithAReasonAndTheRunEndsWithOne) {
    SurveyWorld world;
    auto controller = Controller(world, {{"ghost", 0}, {"brick", 0}, {"botonly", 0}});
    controller->Tick();
    const auto& records = controller->CurrentRecords();
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].Member().Name, "botonly");
    ASSERT_NE(records[0].Entity(), nullptr);
    // The viewer may not own this type, so the owner falls to the other participant instead of the
    // member failing.
    EXPECT_EQ(records[0].Entity()->Owner(), world.enemy);
    // State 6 is a failure: a member that cannot be placed or owned is reported with a reason, not
    // as an error, and is thus not retried.
    EXPECT_EQ(records[1].State(), 6);
    EXPECT_EQ(records[1].Reason(), "No cell of the map takes this type.");
    EXPECT_EQ(records[2].State(), 6);
    EXPECT_EQ(records[2].Reason(), "No participant may own this type.");
    RunToEnd(*controller);
    // The brick and the ghost fail in both variants, which makes four, while the botonly entity
    // passes twice.
    EXPECT_EQ(controller->Failed(), 4);
    EXPECT_EQ(controller->Passed(), 2);
    EXPECT_EQ(controller->Errored(), 0);
    // No retries for failures, and a run with failures does not pass.
    EXPECT_EQ(controller->CasesDone(), 2);
    EXPECT_EQ(EngineExitStatus::Current(), 1);
}

TEST(ScenarioControllerB, AnEntityGoneBeforeTheKillErrors) {
    SurveyWorld world;
    auto controller = Controller(world, {{"tank", 0}});
    controller->Tick();
    // Destroyed between the spawning tick and the kill tick, the only window in which the entity
    // can vanish before the controller acts on it.
    controller->CurrentRecords()[0].Entity()->Destroy();
    controller->Tick();
    // The error marks the record but does not end the case in the same tick, so the record can
    // still be read.
    ASSERT_NE(controller->CurrentCase(), nullptr);
    EXPECT_EQ(controller->CurrentRecords()[0].State(), 7);
    EXPECT_EQ(controller->CurrentRecords()[0].Reason(), "The entity was gone before the kill.");
}

TEST(ScenarioControllerB, AnEmptyQueueFinishesOnTheFirstTickWithZeros) {
    SurveyWorld world;
    auto controller = Controller(world, {});
    // With nothing queued the first tick already finds no next case. Nothing failed or errored, so
    // the run ends with status 0.
    controller->Tick();
    EXPECT_TRUE(controller->Finished());
    EXPECT_EQ(EngineExitStatus::Current(), 0);
    const Json status = Status(*controller);
    EXPECT_EQ(status["final"], true);
    for (const char* key : {"planSpawns", "membersScored", "scoredPass", "scoredFails", "scoredErrs",
                            "casesBeforeRetries", "casesDoneWithRetries", "casesNotYetStarted"})
        EXPECT_EQ(status[key], 0) << key;
}

TEST(ScenarioControllerB, ARerunAppendsToTheLogAndResultsWithoutASecondHeader) {
    SurveyWorld world;
    {
        auto first = Controller(world, {{"tank", 0}});
        RunToEnd(*first);
    }
    // Same world and settings mean the same run directory. The first controller is gone by now, so
    // the second one finds finished files to continue.
    auto second = Controller(world, {{"tank", 0}});
    RunToEnd(*second);
    const auto rows = Results(*second);
    // One header and two rows from each of the two runs.
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(std::count(rows.begin(), rows.end(), std::string(ScenarioControllerB::ResultsHeader)), 1);
    const auto log = Lines(second->RunDirectory() / ScenarioControllerB::LogFileName);
    EXPECT_EQ(std::count_if(log.begin(), log.end(),
                            [](const std::string& line) { return line.find(" start Spawns: ") != std::string::npos; }),
              2);
}

TEST(ScenarioControllerB, ATimedOutCaseSkipsTheCleanUpAndALaterOneRemovesEverythingNew) {
    SurveyWorld world;
    // The case must still be observing when its limit of 25 ticks is passed, or it would complete
    // normally and clean up.
    auto controller = Controller(world, {{"tank", 0}}, SurveyWorld::Settings(40, 25));
    controller->Tick();
    controller->Tick();
    // This tank is in no spawn record. Only a clean-up that compares the world with what was there
    // before can find it.
    SimEntity* leftover = world.Described("tank", world.viewer); // what the case left behind
    int32_t ticks = 0;
    while (controller->CasesDone() == 0) {
        controller->Tick();
        ++ticks;
    }
    // The kill tick counted one; 25 more observed ticks pass the limit.
    EXPECT_EQ(ticks, 25);
    // Proves that a timed-out case leaves the world as it is; a case that completes normally would
    // have removed the tank.
    EXPECT_FALSE(leftover->Disposed());
    const auto rows = Results(*controller);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_NE(rows[1].find(",Errored,\"Timed out in Observing after 26 ticks\""), std::string::npos);
    EXPECT_EQ(controller->Errored(), 1);

    controller->Tick(); // the next case
    ASSERT_NE(controller->CurrentCase(), nullptr);
    // Called directly instead of waiting for the case to end. The leftover dates from the previous
    // case and must still count as new, so starting a case may not take it over as something that
    // was already there.
    controller->CleanUpCase();
    EXPECT_TRUE(leftover->Disposed());
    EXPECT_FALSE(world.World().WorldEntity()->Disposed());
}

TEST(ScenarioControllerB, AnErrorBeyondTheMembersEndsTheRunWithAFinalStatus) {
    SurveyWorld world;
    // Unlike the bomb, whose error stays with its member, a name the world does not know throws
    // outside the handling of single members. That ends the whole run, yet the status file still
    // has to be marked final.
    auto controller = Controller(world, {{"missing", 0}});
    controller->Tick();
    EXPECT_TRUE(controller->Finished());
    EXPECT_EQ(EngineExitStatus::Current(), 1);
    EXPECT_EQ(Status(*controller)["final"], true);
    const auto log = Lines(controller->RunDirectory() / ScenarioControllerB::LogFileName);
    EXPECT_NE(log.back().find("KeyNotFoundError"), std::string::npos);
}

TEST(ScenarioControllerB, TheStatusTextIsJsonForAnyCaseName) {
    // The length of 12 covers the whole literal with its bell and tab; the NUL is appended as a
    // string of its own, since it would end a plain C string.
    for (const std::string& name : {std::string("batch-0001"), std::string("a\\b"), std::string("say \"hi\""),
                                    std::string("bell\x07tab\tnul", 12) + std::string(1, '\0'), std::string("ünï")}) {
        SCOPED_TRACE(name);
        const Json status = Json::parse(ScenarioControllerB::StatusText(false, 1, 2, 3, 4, 5, 6, 7, 8, name));
        EXPECT_EQ(status["currentCase"], name);
        EXPECT_EQ(status["casesNotYetStarted"], 8);
        // The final flag, eight counts and the case name make ten keys. A name that broke out of
        // its string could add keys or make the parse throw.
        EXPECT_EQ(status.size(), 10u);
    }
}

} // namespace ScenarioControllerBTests
} // namespace Veltor::Yarv2
