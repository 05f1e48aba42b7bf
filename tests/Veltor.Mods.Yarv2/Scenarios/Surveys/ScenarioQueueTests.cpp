/*
 * Runs a ScenarioQueue tick by tick in a test world and checks what it leaves behind: counters,
 * rows in the results file, the JSON status file and the exit status. The helper Queue takes names
 * directly, while Create picks the candidates of the world itself. One name yields two cases,
 * ExplosionDeath before FireDeath, so a run over one name ends with two results. The files are
 * read back while the queue is still alive, so rows and status have to be readable between ticks.
 * Only the last test needs no world, because it calls static text builders.
 */
#include "SurveyWorld.h"

#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Yarv2/Scenarios/Surveys/ScenarioQueue.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace Veltor::Yarv2 {
namespace ScenarioQueueTests {

namespace fs = std::filesystem;
using Json = nlohmann::json;
using Testing::Lines;
using Testing::SurveyWorld;

// Skips the candidate selection of Create, so a test can queue types that are bound to fail, such
// as ghost or brick. Declare the world before the queue: locals die in reverse order, and the
// queue works on that world.
std::unique_ptr<ScenarioQueue> Queue(SurveyWorld& world, std::vector<std::string> names,
                                     ScenarioSettingsC settings = SurveyWorld::Settings()) {
    return std::make_unique<ScenarioQueue>(world.World(), nullptr, std::move(settings), names);
}

// Json::parse throws on malformed text, so a damaged status file fails the test instead of
// yielding odd values.
Json Status(const ScenarioQueue& queue) {
    return Json::parse(::Veltor::Testing::ReadFileText(queue.RunDirectory() / ScenarioQueue::StatusFileName));
}

// Index 0 is the header, so the row of the first case is at index 1.
std::vector<std::string> Results(const ScenarioQueue& queue) {
    return Lines(queue.RunDirectory() / ScenarioQueue::ResultsFileName);
}

// Ticks until the case index moves on; how many ticks that took.
int32_t TicksForCase(ScenarioQueue& queue) {
    const int32_t index = queue.CaseIndex();
    int32_t ticks = 0;
    // The cap of 1000 keeps a queue that never advances from hanging the test run. Ticks made
    // before the call are not counted.
    while (queue.CaseIndex() == index && !queue.Finished() && ticks < 1000) {
        queue.Tick();
        ++ticks;
    }
    return ticks;
}

TEST(ScenarioQueue, CreationNeedsTheGroupAndAMatchAndTakesEveryCandidate) {
    SurveyWorld world;
    ScenarioSettingsC off = SurveyWorld::Settings();
    off.Enabled = false;
    EXPECT_EQ(ScenarioQueue::Create(world.World(), nullptr, off), nullptr);
    ScenarioSettingsC filtered = SurveyWorld::Settings();
    filtered.NameFilter = {"jeep"}; // the queue has no name filter
    auto queue = ScenarioQueue::Create(world.World(), nullptr, filtered);
    ASSERT_NE(queue, nullptr);
    EXPECT_EQ(queue->RunDirectory(), world.support.Path() / "ScenarioRuns" / "Queue" / "run");
    // Two candidate names times two variants in one repetition. Had the jeep filter been applied,
    // apc would not be in the list.
    ASSERT_EQ(queue->Cases().size(), 4u);
    EXPECT_EQ(queue->Cases()[0].Id(), "01/apc/ExplosionDeath");
    // The status file exists before the first tick, and its current entry stays null until a case
    // starts.
    const Json status = Status(*queue);
    EXPECT_EQ(status["final"], false);
    EXPECT_EQ(status["cases"], 4);
    EXPECT_TRUE(status["current"].is_null());
}

TEST(ScenarioQueue, APassingCaseTakesOneTickToStartThenTheObservationAndOneMore) {
    SurveyWorld world;
    auto queue = Queue(world, {"tank"}, SurveyWorld::Settings(5));
    queue->Tick();
    ASSERT_NE(queue->CurrentEntity(), nullptr);
    // Kept from before the case ends, because its disposal is checked after the queue has moved
    // on.
    const auto entity = queue->CurrentEntity();
    EXPECT_TRUE(queue->IsNewEntity(*entity));
    // The tick above started the case and is not in this count. Five ticks of observation follow,
    // then one more that completes the case.
    EXPECT_EQ(TicksForCase(*queue), 5 + 1);
    EXPECT_TRUE(entity->Disposed());
    EXPECT_EQ(queue->Passed(), 1);
    const auto rows = Results(*queue);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0], ScenarioQueue::ResultsHeader);
    EXPECT_EQ(rows[1], "\"01/tank/ExplosionDeath\",\"tank\",\"ExplosionDeath\",1,passed,\"\"");
    while (!queue->Finished()) queue->Tick();
    EXPECT_EQ(EngineExitStatus::Current(), 0);
    const Json status = Status(*queue);
    EXPECT_EQ(status["final"], true);
    // At the end the index is one past the last case, so it equals the number of cases.
    EXPECT_EQ(status["caseIndex"], 2);
    EXPECT_EQ(status["passed"], 2);
}

TEST(ScenarioQueue, ObservingLongerThanTheLimitErrorsEveryCaseAndTheRunEndsWithOne) {
    SurveyWorld world;
    auto queue = Queue(world, {"tank"}, SurveyWorld::Settings(40, 25));
    queue->Tick();
    // The limit of 25 is passed long before the 40 ticks of observation are over. The message
    // carries the total of 26, the first value above the limit.
    EXPECT_EQ(TicksForCase(*queue), 26);
    EXPECT_EQ(Results(*queue)[1], "\"01/tank/ExplosionDeath\",\"tank\",\"ExplosionDeath\",1,errored,"
                                  "\"Timed out in Observing after 26 ticks\"");
    while (!queue->Finished()) queue->Tick();
    EXPECT_EQ(queue->Errored(), 2);
    EXPECT_EQ(EngineExitStatus::Current(), 1);
}

TEST(ScenarioQueue, AFailedStartCountsAsFailedAndStillWritesARow) {
    struct Row {
        const char* type;
        std::string_view message;
    };
    for (const Row& row : {Row{"ghost", ScenarioQueue::NoOwnerMessage}, Row{"brick", ScenarioQueue::NoCellMessage}}) {
        SCOPED_TRACE(row.type);
        // A new world for each type brings its own support directory, so the rows of the ghost run
        // cannot shift those of the brick run.
        SurveyWorld world;
        auto queue = Queue(world, {row.type});
        queue->Tick();
        EXPECT_EQ(queue->CaseIndex(), 1); // the row goes out in the same tick
        EXPECT_EQ(queue->Failed(), 1);
        // A missing owner or cell counts as failed. Errored is for timeouts, spawn exceptions and
        // entities that vanish.
        EXPECT_EQ(queue->Errored(), 0);
        EXPECT_EQ(Results(*queue)[1],
                  fmt::format("\"01/{0}/ExplosionDeath\",\"{0}\",\"ExplosionDeath\",1,failed,\"{1}\"", row.type,
                              row.message));
        while (!queue->Finished()) queue->Tick();
        EXPECT_EQ(EngineExitStatus::Current(), 1);
    }
}

TEST(ScenarioQueue, ASpawnErrorAndAVanishedEntityErrorTheCase) {
    {
        SurveyWorld world;
        auto queue = Queue(world, {"bomb"});
        // The exception thrown while building the entity must not leave Tick; its type and text
        // end up in the message of the row.
        queue->Tick();
        EXPECT_EQ(queue->Errored(), 1);
        EXPECT_NE(
            Results(*queue)[1].find(",errored,\"Spawning failed: InvalidOperationError: the bomb cannot be built\""),
            std::string::npos);
    }
    SurveyWorld world;
    auto queue = Queue(world, {"tank"});
    queue->Tick();
    // Destroyed between two ticks, outside the queue's control, so the next tick has to notice
    // that the entity is gone.
    queue->CurrentEntity()->Destroy();
    queue->Tick();
    EXPECT_EQ(queue->Errored(), 1);
    EXPECT_NE(Results(*queue)[1].find(std::string(ScenarioQueue::VanishedMessage)), std::string::npos);
}

TEST(ScenarioQueue, TheCellSearchOfACaseStartsAtItsIndex) {
    SurveyWorld world;
    auto queue = Queue(world, {"tank"});
    const auto& cells = queue->SpawnCells();
    const auto count = static_cast<int32_t>(cells.size());
    // With a single cell both cases would start at index 0 and the test would prove nothing.
    ASSERT_GE(count, 2);
    for (int32_t index = 0; index < 2; ++index) {
        SCOPED_TRACE(index);
        queue->Tick();
        ASSERT_NE(queue->CurrentEntity(), nullptr);
        const PackedCell expected = cells[static_cast<size_t>(ScenarioSettingsC::StartIndex(index, count))];
        const auto log = Lines(queue->RunDirectory() / ScenarioQueue::LogFileName);
        // The log grows over the whole run, so the search goes backwards to find the cell line of
        // the current case and not that of an earlier one.
        const auto cellLine = std::find_if(
            log.rbegin(), log.rend(), [](const std::string& line) { return line.find(" cell ") != std::string::npos; });
        ASSERT_NE(cellLine, log.rend());
        EXPECT_TRUE(cellLine->ends_with(" at " + SurveySpawn::CellText(expected))) << *cellLine;
        // Finishes this case, so that the tick at the top of the loop starts the next one.
        TicksForCase(*queue);
    }
}

TEST(ScenarioQueue, AnEmptyRunFinishesOnTheFirstTickAndARerunAppends) {
    SurveyWorld world;
    {
        auto queue = Queue(world, {});
        queue->Tick();
        EXPECT_TRUE(queue->Finished());
        EXPECT_EQ(EngineExitStatus::Current(), 0);
        EXPECT_EQ(Status(*queue)["cases"], 0);
    }
    // Uses the same run directory as the empty run, whose header is still there. Two new cases
    // therefore make three lines, not four.
    auto again = Queue(world, {"tank"});
    while (!again->Finished()) again->Tick();
    const auto rows = Results(*again);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0], ScenarioQueue::ResultsHeader);
}

TEST(ScenarioQueue, MessagesAreQuotedAndStatusTextsAreJson) {
    const BatchMember member{"t\"a", "v", 3, 0};
    // Quotes inside a field are doubled as CSV requires, in the id as well as in the name and the
    // message. The repetition is padded to two digits only within the id.
    EXPECT_EQ(ScenarioQueue::ResultLine(member, CasePhase::Failed, "said \"no\""),
              "\"03/t\"\"a/v\",\"t\"\"a\",\"v\",3,failed,\"said \"\"no\"\"\"");
    // JSON allows no raw control characters, backslashes or quotes inside a string, so each of
    // these names breaks the parse below unless it is escaped.
    for (const std::string& name : {std::string("a\\b"), std::string("q\"q"), std::string("c\x01\x1f", 3)}) {
        SCOPED_TRACE(name);
        const Json status = Json::parse(ScenarioQueue::StatusText(true, 1, 2, 3, 4, 5, name));
        EXPECT_EQ(status["current"], name);
        EXPECT_EQ(status["errored"], 5);
    }
    EXPECT_NE(ScenarioQueue::StatusText(false, 0, 0, 0, 0, 0, "a\\b").find("a\\\\b"), std::string::npos);
}

} // namespace ScenarioQueueTests
} // namespace Veltor::Yarv2
