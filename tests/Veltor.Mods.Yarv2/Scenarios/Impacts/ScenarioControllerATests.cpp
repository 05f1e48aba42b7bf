/*
 * Drives a scenario controller through a whole run and reads back the files, status lines and exit
 * status it leaves. Construction opens the output files, the first tick prepares, later ticks work
 * through the cases and then the burst, and the world must tick in between for its frame-end tasks
 * to run. Ending a run adds a second status line and closes a latch that makes later calls do
 * nothing. Further tests cover what preparation demands of the map, rules and sounds, and the
 * final group checks weapon warheads directly against the definitions.
 */
#include "ImpactRunFixture.h"
#include "TestSupport/Files/FileText.h"
#include "TestSupport/Files/TempSupportDirectory.h"
#include "../../../Veltor.Mods.Common/Audio/WaveFileBuilder.h"
#include "TestSupport/Content/MemoryFileSystem.h"
#include "Veltor.Game/Application/FrameLoop/EngineExitStatus.h"
#include "Veltor.Game/Graphics/Sprites/Sheet.h"
#include "Veltor.Game/Graphics/Sprites/SpriteFrame.h"
#include "Veltor.Game/Graphics/Sprites/SpriteSequenceBase.h"
#include "Veltor.Game/Support/Text/AsciiCase.h"
#include "Veltor.Mods.Common/Audio/WavSoundLoader.h"
#include "Veltor.Game/Application/Performance/PerfSeriesRegistry.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Simulation/Weapons/WeaponDefinition.h"
#include "Veltor.Mods.Common/Combat/Warheads/ScreenShakeImpact.h"
#include "Veltor.Mods.Common/Combat/Warheads/SpawnEffectImpact.h"
#include "Veltor.Mods.Yarv2/Scenarios/Impacts/ScenarioCatalogue.h"
#include "Veltor.Mods.Yarv2/Scenarios/Impacts/ScenarioDefinition.h"
#include "Veltor.Mods.Yarv2/Scenarios/Impacts/ScenarioControllerA.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <string>
#include <unistd.h>
#include <vector>

namespace Veltor::Yarv2 {
namespace ScenarioControllerATests {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;
using namespace ::Veltor::Yarv2::ImpactRunFixture;

// A refused creation returns null and must leave the disk untouched, so the run folder may not
// exist afterwards. Either reason is enough: settings with the group switched off, or a world that
// is not a match.
TEST(ScenarioControllerA, CreationNeedsTheGroupAndAMatchWorld) {
    {
        ImpactRun run;
        EXPECT_EQ(ScenarioControllerA::Create(run.World(), nullptr, Settings(false)), nullptr);
        EXPECT_FALSE(fs::exists(run.support.Path() / "ScenarioRuns"));
    }
    for (WorldKind kind : {WorldKind::MenuBackground, WorldKind::MapEditing}) {
        ImpactRun run(kind);
        EXPECT_EQ(ScenarioControllerA::Create(run.World(), nullptr, Settings()), nullptr);
        EXPECT_FALSE(fs::exists(run.support.Path() / "ScenarioRuns"));
    }
    ImpactRun run;
    auto controller = ScenarioControllerA::Create(run.World(), nullptr, Settings());
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->Cases().size(), 16u);
}

TEST(ScenarioControllerA, ConstructionOpensTheFilesWithHeadersAndWritesTheStartStatus) {
    ImpactRun run;
    auto controller = run.Controller();
    const fs::path dir = controller->RunDirectory();
    EXPECT_EQ(dir, run.support.Path() / "ScenarioRuns" / "Impacts" / "run");
    EXPECT_TRUE(fs::is_directory(dir / ScenarioControllerA::AfterImageFolder));
    EXPECT_TRUE(fs::is_directory(dir / ScenarioControllerA::BeforeImageFolder));
    // The header is written at once, so a run that ends before its first case still leaves a
    // readable table.
    EXPECT_EQ(Lines(dir / ScenarioControllerA::CaseFileName),
              std::vector<std::string>{std::string(ScenarioControllerA::CaseHeader)});
    EXPECT_EQ(Lines(dir / ScenarioControllerA::SummaryFileName).size(), 1u);
    const auto log = Lines(dir / ScenarioControllerA::LogFileName);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("Cases: 16, burst: 16"), std::string::npos);

    const auto status = StatusLines(*controller);
    // One line at the start and one at the end: later tests expect two lines after a finished run,
    // and a third would mean it ended twice.
    ASSERT_EQ(status.size(), 1u);
    std::vector<std::string> keys;
    for (const auto& item : status[0].items()) keys.push_back(item.key());
    const std::vector<std::string> expected = {
        "kind",        "outcome",       "result",        "outcomeClass",    "caseCount",       "caseIndex",
        "passed",      "failed",        "imagesChanged", "burstDone",       "shotsFired",      "burstRecordCount",
        "burstSeen",   "burstRendered", "burstGone",     "maxBurstEffects", "maxWorldEffects", "burstSettleFrames",
        "sampleCount", "samples",       "percentile95",  "aggregate",       "build",           "format",
        "detail"};
    // Compares the keys as a sequence, so moving a field fails just as adding or dropping one
    // does.
    EXPECT_EQ(keys, expected);
    EXPECT_EQ(status[0]["kind"], 0);
    // One percentile for each of the five metrics.
    EXPECT_EQ(status[0]["percentile95"].size(), 5u);

    // A second run of the same name never writes over the first's rows.
    EXPECT_THROW(run.Controller(), IoError);
}

// Controller ticks and world ticks are separate here, which shows what each one moves. The first
// controller tick only prepares, the second starts the case, and further ones cannot pass
// WaitReady until the world has placed the subject.
TEST(ScenarioControllerA, FirstTickPreparesAndTheCaseWaitsForItsFrameEndTask) {
    ImpactRun run;
    auto controller = run.Controller();
    controller->Tick();
    EXPECT_TRUE(controller->Prepared());
    EXPECT_EQ(controller->CurrentCase(), nullptr);
    const auto catalogue = Lines(controller->RunDirectory() / ScenarioControllerA::CatalogueFileName);
    ASSERT_EQ(catalogue.size(), 1u);
    EXPECT_EQ(Json::parse(catalogue[0])["definitions"].size(), 4u);

    controller->Tick();
    ASSERT_NE(controller->CurrentCase(), nullptr);
    EXPECT_EQ(controller->CurrentCase()->Name(), controller->Cases()[0].Name());
    // Two extra ticks show that waiting alone neither advances the step nor makes the subject
    // ready.
    controller->Tick();
    controller->Tick();
    EXPECT_EQ(controller->Step()->State(), ScenarioStepState::WaitReady);
    EXPECT_FALSE(controller->SubjectReady());

    run.World().Tick(); // runs the frame-end task that places the subject
    EXPECT_TRUE(controller->SubjectReady());
    // Readiness is visible at once, but the step changes its state only on the next controller
    // tick.
    EXPECT_EQ(controller->Step()->State(), ScenarioStepState::WaitReady);
    controller->Tick();
    EXPECT_EQ(controller->Step()->State(), ScenarioStepState::CaptureBefore);
}

// A single failing case ends the run: one row is written, the latch closes, the exit status
// becomes 1, and the other fifteen cases do not follow.
TEST(ScenarioControllerA, TheFirstFailingCaseWritesOneRowAndEndsTheRunFailed) {
    struct Row {
        const char* name;
        std::string context;
        std::string reason;
    };
    const Row rows[] = {{"without a capture problem", "", "boom"},
                        {"with a capture problem", "size changed", "boom; capture: size changed"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ImpactRun run;
        auto controller = run.Controller();
        // Prepare, start the case, let the world place the subject, then move on to the capture.
        controller->Tick();
        controller->Tick();
        run.World().Tick();
        controller->Tick();
        ASSERT_EQ(controller->Step()->State(), ScenarioStepState::CaptureBefore);
        // A posted failure overrides the phase the step is in.
        controller->SetCaptureContext(row.context);
        controller->SetPendingFailure("boom");
        controller->Tick();
        const fs::path dir = controller->RunDirectory();
        const auto caseRows = Lines(dir / ScenarioControllerA::CaseFileName);
        ASSERT_EQ(caseRows.size(), 2u);
        const std::string prefix = "\"" + controller->Cases()[0].Name() + "\",\"Grenade\",Ground,position,failed,";
        const std::string suffix = ",false,0,\"" + row.reason + "\"";
        // A search that may only match at position 0 is a starts-with test. It avoids naming the
        // columns between prefix and suffix, whose values are not fixed here.
        EXPECT_EQ(caseRows[1].rfind(prefix, 0), 0u) << caseRows[1];
        // Without this check a row shorter than the suffix would make the unsigned subtraction
        // below wrap round.
        ASSERT_GE(caseRows[1].size(), suffix.size());
        EXPECT_EQ(caseRows[1].substr(caseRows[1].size() - suffix.size()), suffix);
        // Twenty-two commas separate 23 columns. Counting them plainly works because the reason
        // joins its parts with a semicolon and no quoted text here holds a comma.
        EXPECT_EQ(std::count(caseRows[1].begin(), caseRows[1].end(), ','), 22);
        // The index moves past the failed case even though no further case will run.
        EXPECT_EQ(controller->CaseIndex(), 1);
        EXPECT_EQ(controller->Failed(), 1);
        EXPECT_TRUE(controller->Latch().Closed());
        EXPECT_EQ(EngineExitStatus::Current(), 1);
        // Ticks after the end must add neither a case row nor a status line.
        for (int i = 0; i < 5; ++i) controller->Tick();
        EXPECT_EQ(Lines(dir / ScenarioControllerA::CaseFileName).size(), 2u);
        const auto status = StatusLines(*controller);
        ASSERT_EQ(status.size(), 2u);
        EXPECT_EQ(status[1]["outcome"], "failed");
        EXPECT_EQ(status[1]["detail"], row.reason);
    }
}

TEST(ScenarioControllerA, APreparationErrorEndsTheRunInsteadOfComingBackEveryTick) {
    ImpactRun run;
    auto controller = run.Controller();
    // With the recorder reported as off, preparation raises. Tick catches the error, writes its
    // type into the detail and ends the run.
    controller->SetRecorderSwitch([] { return false; });
    controller->Tick();
    EXPECT_FALSE(controller->Prepared());
    EXPECT_TRUE(controller->Latch().Closed());
    EXPECT_EQ(EngineExitStatus::Current(), 1);
    const auto status = StatusLines(*controller);
    ASSERT_EQ(status.size(), 2u);
    EXPECT_NE(status[1]["detail"].get<std::string>().find("InvalidOperationError"), std::string::npos);
    // Without the closed latch this tick would try to prepare again and add a third status line.
    controller->Tick();
    EXPECT_EQ(StatusLines(*controller).size(), 2u);
}

// With no cases to run, the first tick still only prepares and the second starts the burst. The
// run must not begin to end just because the list is empty.
TEST(ScenarioControllerA, AnEmptyCaseListGoesToTheBurstOncePrepared) {
    ImpactRun run;
    auto controller = run.Controller(std::vector<ScenarioCase>{});
    controller->Tick();
    EXPECT_TRUE(controller->Prepared());
    EXPECT_FALSE(controller->BurstStarted());
    controller->Tick();
    EXPECT_TRUE(controller->BurstStarted());
    EXPECT_FALSE(controller->Latch().Begun());
}

// The first ending wins. Fail and Cancel after it change neither the failure count, the exit
// status nor the files, so a late problem cannot overturn a reported pass.
TEST(ScenarioControllerA, FailAfterFinishWritesNothingAndKeepsTheCounts) {
    ImpactRun run;
    auto controller = run.Controller();
    controller->Finish(ScenarioControllerA::PassedOutcome, std::nullopt);
    EXPECT_EQ(EngineExitStatus::Current(), 0);
    controller->Fail("late");
    controller->Cancel();
    EXPECT_EQ(controller->Failed(), 0);
    EXPECT_EQ(EngineExitStatus::Current(), 0);
    const auto status = StatusLines(*controller);
    ASSERT_EQ(status.size(), 2u);
    EXPECT_EQ(status[1]["outcome"], "passed");
    EXPECT_EQ(status[1]["outcomeClass"], "pass");
}

// Sets the figures by hand and asks for the verdict directly, without playing a burst. The first
// row satisfies every condition; each of the others breaks exactly one, so the failure has a
// single cause.
TEST(ScenarioControllerA, TheVerdictNeedsEveryFigureAndASample) {
    struct Row {
        const char* name;
        bool sample;
        int32_t shots;
        const char* outcome;
        int32_t exitStatus;
    };
    const Row rows[] = {{"every figure and a sample", true, 16, "passed", 0},
                        {"no sample", false, 16, "failed", 1},
                        {"a shot short", true, 15, "failed", 1}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ImpactRun run;
        auto controller = run.Controller();
        controller->SetCounts(16, 0, 16);
        auto& burst = controller->Burst();
        burst.Done = true;
        burst.ShotsFired = row.shots;
        burst.RecordCount = burst.Seen = burst.Rendered = burst.Gone = 64;
        burst.SummaryWritten = true;
        // The figures after the sample's number are arbitrary; the verdict only has to find that a
        // sample exists.
        if (row.sample) controller->Samples().emplace_back(1, 1.0, 2.0, 3.0, 4.0, 5.0);
        controller->FinishWithVerdict();
        const auto status = StatusLines(*controller);
        EXPECT_EQ(status.back()["outcome"], row.outcome);
        EXPECT_EQ(EngineExitStatus::Current(), row.exitStatus);
        // A failed verdict also has to show in the failure count, so that count and exit status
        // agree.
        EXPECT_EQ(controller->Failed() >= 1, row.exitStatus == 1);
    }
}

TEST(ScenarioControllerA, ALogFileThatFailsToCloseFailsThePassedRun) {
    ImpactRun run;
    // The descriptor is closed behind the log file's back, so the controller's own close later
    // fails with an error from the system.
    auto controller = run.Controller();
    ::close(controller->LogFile().Descriptor());
    controller->Finish(ScenarioControllerA::PassedOutcome, "all good");
    const auto status = StatusLines(*controller);
    ASSERT_EQ(status.size(), 2u);
    // The outcome can report the failed close only because the files are closed before the status
    // line is written. The given detail stays in front and the problem is added after a bar.
    EXPECT_EQ(status[1]["outcome"], "failed");
    const std::string detail = status[1]["detail"];
    EXPECT_EQ(detail.rfind("all good | ", 0), 0u) << detail;
    EXPECT_NE(detail.find("log file could not be closed (IoError: "), std::string::npos) << detail;
    // Only the log file was disturbed, so the other files must not be blamed.
    EXPECT_EQ(detail.find("case file"), std::string::npos) << detail;
    EXPECT_EQ(controller->Failed(), 1);
    EXPECT_EQ(EngineExitStatus::Current(), 1);
    EXPECT_TRUE(controller->OutputClosed());
    // Closing a second time does nothing and reports no problem.
    EXPECT_EQ(controller->CloseOutputFiles(), "");
}

TEST(ScenarioControllerA, MetricsFollowTheNameTable) {
    ImpactRun run;
    auto controller = run.Controller();
    // With no samples yet, mean and percentile are 0 instead of a division by zero.
    EXPECT_EQ(controller->MetricAggregate("tick_time"), 0.0);
    EXPECT_EQ(controller->MetricPercentile95("tick_time"), 0.0);
    EXPECT_EQ(ScenarioControllerA::SafeAggregate({}), 0.0);
    // Sample i holds i as tick_time, 2i as tick_world and 5 as batches, so each result below can
    // be worked out by hand.
    for (int i = 1; i <= 20; ++i) controller->Samples().emplace_back(i, i, 2.0 * i, 0, 0, 5.0);
    // An unknown name gives a zero for every sample, not an empty series or an error.
    EXPECT_EQ(controller->MetricSeries("unknown"), std::vector<double>(20, 0.0));
    EXPECT_EQ(controller->MetricSeries("tick_world")[2], 6.0);
    // The mean of 1 to 20 is 210 / 20 = 10.5. The 95th percentile is the value at rank 0.95 * 20 =
    // 19, taken as it stands without interpolation.
    EXPECT_EQ(controller->MetricAggregate("tick_time"), 10.5);
    EXPECT_EQ(controller->MetricPercentile95("tick_time"), 19.0);
    const auto means = controller->SummariseMetrics(&ScenarioControllerA::SafeAggregate);
    EXPECT_EQ(means.size(), 5u);
    EXPECT_EQ(means.at("batches"), 5.0);

    EXPECT_EQ(ScenarioControllerA::ReadPerformanceStat("scenario-test-missing"), 0.0);
    // The registry is shared, so the test uses series names of its own.
    auto& series = PerfSeriesRegistry::Shared().Get("scenario-test-series");
    series.Val = 7.5;
    series.Tick();
    EXPECT_EQ(ScenarioControllerA::ReadPerformanceStat("scenario-test-series"), 7.5);
}

// Reads the newest status line, which describes the end only if the run has ended. The detail must
// be a string there, as the conversion throws on null.
std::string Detail(const ScenarioControllerA& controller) {
    return StatusLines(controller).back()["detail"].get<std::string>();
}

// The search starts from the centre, cell (7, 7), as the ground case at the end shows. Equal
// distances are settled by the lower Y and then the lower X.
TEST(ScenarioControllerAPreparation, SubjectCellsAreTheNearestFreeCellsOfTheirTerrain) {
    using TileOf = std::function<TerrainTileRef(int32_t, int32_t)>;
    // Tile type 2 is water and type 1 is ground on these maps.
    const auto water = [](bool isWater) { return isWater ? TerrainTileRef(2, 0) : TerrainTileRef(1, 0); };
    struct Row {
        const char* name;
        TileOf tileOf;
        bool blockNearest;
        PackedCell expected;
    };
    // In the second row (4, 7) and (10, 7) are both three cells away on the same Y, so X decides.
    // In the third (10, 7) and (7, 10) tie, and the lower Y wins although its X is higher.
    const std::vector<Row> rows = {
        {"the nearest", [&](int32_t u, int32_t) { return water(u >= 10); }, false, PackedCell(10, 7, 0)},
        {"equal distances go to the lower X", [&](int32_t u, int32_t) { return water(u >= 10 || u <= 4); }, false,
         PackedCell(4, 7, 0)},
        {"equal distances go to the lower Y first", [&](int32_t u, int32_t v) { return water(u >= 10 || v >= 10); },
         false, PackedCell(10, 7, 0)},
        // Nothing within five cells of the enemy unit standing there; the
        // centre area then has no water left and the whole map is searched.
        {"an entity nearby", [&](int32_t u, int32_t) { return water(u >= 10); }, true, PackedCell(10, 1, 0)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ImpactRun run(WorldKind::Match, [&](ImpactRun& r) { r.cells.tileOf = row.tileOf; });
        // A cell spans 1024 units and 512 reaches its middle, so the unit stands in cell (10, 7),
        // the one the first row would have chosen.
        if (row.blockNearest) run.Unit(run.enemy, Int3Position(10 * 1024 + 512, 7 * 1024 + 512, 0));
        auto controller = run.Controller();
        EXPECT_EQ(controller->FindSubjectCell(ScenarioCaseVariant::Water, ScenarioControllerA::WaterSubjectType),
                  row.expected);
    }
    ImpactRun run;
    auto controller = run.Controller();
    EXPECT_EQ(controller->FindSubjectCell(ScenarioCaseVariant::Ground, ScenarioControllerA::GroundSubjectType),
              PackedCell(7, 7, 0));
    controller->Tick();
    ASSERT_TRUE(controller->Prepared());
    // Preparation stores the same water cell that the first row finds by calling the search
    // directly.
    EXPECT_EQ(controller->SubjectCells()[1], PackedCell(10, 7, 0));
}

// The map is all ground, so the search for water has nowhere left to look. The message must name
// both variant and type, as either could be the cause.
TEST(ScenarioControllerAPreparation, NoFittingCellOrTypeNamesTheVariantAndTheType) {
    ImpactRun run(WorldKind::Match,
                  [](ImpactRun& r) { r.cells.tileOf = [](int32_t, int32_t) { return TerrainTileRef(1, 0); }; });
    auto controller = run.Controller();
    try {
        controller->FindSubjectCell(ScenarioCaseVariant::Water, ScenarioControllerA::WaterSubjectType);
        ADD_FAILURE() << "no water, yet a cell";
    } catch (const InvalidOperationError& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find("Water"), std::string::npos) << message;
        EXPECT_NE(message.find(ScenarioControllerA::WaterSubjectType), std::string::npos) << message;
    }
    EXPECT_THROW(controller->FindSubjectCell(ScenarioCaseVariant::Ground, "no-such-type"), InvalidOperationError);
    // The same error raised inside a tick does not escape; it ends the run and appears in the
    // status detail.
    controller->Tick();
    EXPECT_FALSE(controller->Prepared());
    EXPECT_NE(Detail(*controller).find(ScenarioControllerA::WaterSubjectType), std::string::npos);
}

// Each row takes one piece out of otherwise complete rules before the controller is made, and the
// first tick must then fail with a message naming that piece.
TEST(ScenarioControllerAPreparation, RulesThatLackAPieceEndTheRunNamingIt) {
    struct Row {
        const char* name;
        std::function<void(ImpactRun&)> change;
        const char* expected;
    };
    // The weapon table is keyed in lower case, while the message keeps the catalogue's spelling.
    // Removing the grenade's first warhead leaves five effect warheads and the shake.
    const std::vector<Row> rows = {
        {"a weapon", [](ImpactRun& r) { r.weapons.erase("mortarshell"); }, "no weapon 'MortarShell'"},
        {"a fitting warhead set",
         [](ImpactRun& r) { r.weapons["grenade"]->warheads.erase(r.weapons["grenade"]->warheads.begin()); },
         "Grenade: the weapon needs six effect warheads"},
        {"a sequence", [](ImpactRun& r) { r.missingSequence = "explosion grenade-flash"; },
         "lack the sequence explosion grenade-flash"},
        {"a frame", [](ImpactRun& r) { r.shown.hasFrames = false; }, "has no frame 0"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ImpactRun run;
        row.change(run);
        auto controller = run.Controller();
        controller->Tick();
        EXPECT_FALSE(controller->Prepared());
        EXPECT_NE(Detail(*controller).find(row.expected), std::string::npos) << Detail(*controller);
        EXPECT_EQ(EngineExitStatus::Current(), 1);
    }
}

TEST(ScenarioControllerAPreparation, SoundsAreCheckedOnceAndMissingOnesListedTogether) {
    {
        ImpactRun run;
        auto controller = run.Controller();
        controller->Tick();
        ASSERT_TRUE(controller->Prepared());
        // Eight part lists expect a sound but use only three different names. Each is asked for
        // once, in the order in which the definitions first mention it.
        EXPECT_EQ(run.sounds.ExistsQueries(), (std::vector<std::string>{"explode-small", "splash", "explode-air"}));
        EXPECT_FALSE(fs::exists(controller->RunDirectory() / ScenarioControllerA::ProblemsFileName));
    }
    ImpactRun run(WorldKind::Match, [](ImpactRun& r) { r.soundNames = {"explode-small"}; });
    auto controller = run.Controller();
    controller->Tick();
    EXPECT_FALSE(controller->Prepared());
    // Both missing names are listed before the run ends, so one run is enough to learn of them
    // all.
    EXPECT_EQ(Lines(controller->RunDirectory() / ScenarioControllerA::ProblemsFileName),
              (std::vector<std::string>{"Missing sound file: splash", "Missing sound file: explode-air"}));
    // Two missing files count as one failure, since it is the preparation that fails.
    EXPECT_EQ(controller->Failed(), 1);
    EXPECT_EQ(StatusLines(*controller).size(), 2u);
    EXPECT_EQ(EngineExitStatus::Current(), 1);

    // A file that does not decode is an error of its own, not a problem line.
    ImpactRun broken;
    // The file exists, so it passes the check for missing sounds and fails only when it is
    // decoded.
    broken.sounds.Set("splash", "not a sound");
    auto second = broken.Controller();
    second->Tick();
    EXPECT_FALSE(fs::exists(second->RunDirectory() / ScenarioControllerA::ProblemsFileName));
    EXPECT_NE(Detail(*second).find("splash"), std::string::npos);
}

} // namespace ScenarioControllerATests
} // namespace Veltor::Yarv2

namespace Veltor::Yarv2 {
namespace ScenarioControllerAWarheadTests {

using ::Veltor::Yarv2::ImpactRunFixture::FittingWeapon;

// Returns the text of the refusal, or an empty string if the weapon is accepted. Any other type of
// exception escapes and fails the test.
std::string CheckMessage(const ScenarioDefinition& definition, const WeaponDefinition& weapon) {
    try {
        ScenarioControllerA::CheckWarheads(definition, weapon);
    } catch (const InvalidDataError& error) {
        return error.what();
    }
    return "";
}

// The cast is unchecked. It holds for indexes 0 to 5, where a fitting weapon has its effect
// warheads, but not for the last entry, the screen shake.
Common::SpawnEffectImpact& Effect(WeaponDefinition& weapon, size_t index) {
    return static_cast<Common::SpawnEffectImpact&>(*weapon.warheads[index]);
}

TEST(ScenarioControllerAWarheads, EveryCatalogueDefinitionAcceptsItsFittingWeapon) {
    for (const ScenarioDefinition* definition : ScenarioCatalogue::All()) {
        SCOPED_TRACE(definition->Name());
        const WeaponDefinition weapon = FittingWeapon(*definition);
        // Six effect warheads and one screen shake. Each variant needs four effects, so two of the
        // six serve both ground and water.
        ASSERT_EQ(weapon.warheads.size(), 7u);
        EXPECT_EQ(CheckMessage(*definition, weapon), "");
    }
}

// Each row makes one change to a fitting weapon. The expected texts also show the order of the
// checks, because a change that breaks several rules is reported under the first one reached.
TEST(ScenarioControllerAWarheads, AWeaponThatDoesNotFitNamesTheDefinition) {
    const ScenarioDefinition& definition = ScenarioCatalogue::Lookup(ScenarioCatalogue::GrenadeName);
    struct Row {
        const char* name;
        std::function<void(WeaponDefinition&)> change;
        const char* expected;
    };
    const std::vector<Row> rows = {
        {"five effect warheads", [](WeaponDefinition& w) { w.warheads.erase(w.warheads.begin()); },
         "six effect warheads"},
        {"seven effect warheads",
         [](WeaponDefinition& w) {
             // Inserts a copy at the front, which keeps the shake in last place and makes the
             // count of effects the only thing wrong.
             w.warheads.insert(w.warheads.begin(), std::make_shared<Common::SpawnEffectImpact>(Effect(w, 0)));
         },
         "six effect warheads"},
        {"a sound chance below 100", [](WeaponDefinition& w) { Effect(w, 0).SoundChance = 50; }, "six effect warheads"},
        // A second sound breaks the match of its part before the sounds are
        // counted: a part's sound list must be the warhead's.
        {"a second sound in a variant",
         [](WeaponDefinition& w) {
             // Changes only the first effect without a sound; the break keeps the fault to a
             // single warhead.
             for (size_t i = 0; i < 6; ++i)
                 if (Effect(w, i).Sounds.empty()) {
                     Effect(w, i).Sounds.push_back("extra.wav");
                     break;
                 }
         },
         "variant 0 has no single warhead for"},
        {"a fifth warhead valid on water",
         [](WeaponDefinition& w) {
             for (size_t i = 0; i < 6; ++i)
                 if (!Effect(w, i).ValidTargets.Contains(ScenarioCase::WaterText)) {
                     // Adding water to a ground-only warhead leaves four for ground but makes five
                     // for water, so variant 0 still fits and variant 1 is the one reported.
                     Effect(w, i).ValidTargets = TargetTypeSet({ScenarioCase::GroundText, ScenarioCase::WaterText});
                     break;
                 }
         },
         "variant 1 needs 4 effect warheads for 'water', not 5"},
        {"a shake of another duration",
         [](WeaponDefinition& w) { static_cast<Common::ScreenShakeImpact&>(*w.warheads.back()).Duration += 1; },
         "one screen shake"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Built anew for each row, because the change alters the weapon in place.
        WeaponDefinition weapon = FittingWeapon(definition);
        row.change(weapon);
        const std::string message = CheckMessage(definition, weapon);
        // The message must begin with the definition's name, so that a failure among several
        // weapons can be traced to its own.
        EXPECT_EQ(message.rfind(definition.Name() + ":", 0), 0u) << message;
        EXPECT_NE(message.find(row.expected), std::string::npos) << message;
    }
}

} // namespace ScenarioControllerAWarheadTests
} // namespace Veltor::Yarv2
