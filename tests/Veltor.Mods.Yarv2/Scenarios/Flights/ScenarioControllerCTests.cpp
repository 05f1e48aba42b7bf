/*
 * Runs ScenarioControllerC through whole flight cases in a small world and reads back its state
 * and the status, result, track and log files. FlightRun supplies the world, the entity types, a
 * temporary support directory and a reference file, and its Step ticks the controller before the
 * world. LaunchedPair and SingleFlight build on it and stop a case at a chosen stage, with the
 * probe held still and moved by hand. The last test instead ticks the controller from inside the
 * world and lets the probes fly by themselves. The engine exit status is shared by the whole
 * process, so FlightRun resets it at both ends.
 */
#include "../../../Veltor.Mods.Common/AI/BotWorld.h"
#include "../../../Veltor.Mods.Common/Helpers/RulesWorld.h"
#include "TestSupport/Files/FileText.h"
#include "TestSupport/Files/TempSupportDirectory.h"
#include "Veltor.Game/Application/FrameLoop/EngineExitStatus.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/Movement/MoverConfig.h"
#include "Veltor.Mods.Yarv2/Flight/AltitudeComponent.h"
#include "Veltor.Mods.Yarv2/Flight/AltitudeComponentConfig.h"
#include "Veltor.Mods.Common/Data/SpawnValues.h"
#include "Veltor.Mods.Yarv2/Scenarios/Flights/ProbeArrivalReportConfig.h"
#include "Veltor.Mods.Yarv2/Scenarios/Flights/ProbeArrivalTrace.h"
#include "Veltor.Mods.Yarv2/Scenarios/Flights/ProjectileCaseCatalogue.h"
#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Support/Diagnostics/TraceEventRing.h"
#include "Veltor.Mods.Yarv2/Scenarios/Flights/FlightTypes.h"
#include "Veltor.Mods.Yarv2/Scenarios/Flights/ReferenceTrack.h"
#include "Veltor.Mods.Yarv2/Scenarios/Flights/ScenarioControllerC.h"
#include "Veltor.Mods.Yarv2/Scenarios/ScenarioText.h"

#include <fmt/format.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace Veltor::Yarv2 {
namespace ScenarioControllerCTests {

namespace fs = std::filesystem;
using Common::Testing::MadeBy;
using Common::Testing::Spot;

// Stands where the test says and may enter the cells the test allows.
class TestMover final : public MadeBy, public Common::MoverConfig {
public:
    // Made entities get a Spot at the given position, while the predicate stays in this
    // configuration and answers for cells.
    TestMover(Int3Position at, std::function<bool(PackedCell)> allows)
        : MadeBy([at] { return std::make_unique<Spot>(at); }), allows_(std::move(allows)) {}
    // Only the cell counts here; the world, the slot, an ignored entity and the remaining argument
    // have no effect, so a test controls the outcome through its predicate alone.
    bool CanEnterCell(const SimulationWorld&, PackedCell cell, uint8_t, const SimEntity*, int32_t) const override {
        return allows_(cell);
    }
    bool UsesSlots() const override { return false; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<TestMover>("FlightTestMover").Base<MadeBy>().Interface<Common::MoverConfig>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

private:
    std::function<bool(PackedCell)> allows_;
};

// No condition is set, so the report keeps whatever the unset condition evaluates to by default.
std::shared_ptr<ProbeArrivalReportConfig> Report(std::string_view name) {
    auto config = std::make_shared<ProbeArrivalReportConfig>();
    config->Name = std::string(name);
    config->EvaluateDefaultCondition();
    return config;
}

// Ticks a controller from inside the world's frame, after the entities'
// actions and before the frame's end, as the scenario manager does.
class ControllerTicker final : public Object, public TickingComponent {
public:
    explicit ControllerTicker(ScenarioControllerC* controller) : controller_(controller) {}
    void Tick(SimEntity&) override { controller_->Tick(); }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<ControllerTicker>("FlightTestControllerTicker").Interface<TickingComponent>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

private:
    // Not owned. The entity that carries the ticker must stop ticking before the controller is
    // destroyed.
    ScenarioControllerC* controller_;
};

// Outlives the world, which keeps a pointer to it.
struct CommandsHolder {
    Common::Testing::IssuedCommands issued;
};

// CommandsHolder comes first among the bases: bases are built in order and destroyed in reverse,
// so the issued commands exist before the world and are still there while it is torn down. The
// support directory is a member, so it is ready before the constructor body starts the world.
struct FlightRun : CommandsHolder, Common::Testing::RulesWorld {
    explicit FlightRun(
        WorldKind worldKind = WorldKind::Match, int32_t secondAirborneAltitude = 5,
        std::function<bool(PackedCell)> allows = [](PackedCell) { return true; }, bool reports = false) {
        kind = worldKind;
        commands = &issued;
        auto first = std::make_shared<AltitudeComponentConfig>();
        auto second = std::make_shared<AltitudeComponentConfig>();
        // The default of 5 agrees with the value the first type starts with, so the controller
        // accepts the two types as equal flyers. A different number is how a test makes their
        // flight rules unequal.
        second->AirborneAltitude = secondAirborneAltitude;
        std::vector<std::shared_ptr<ComponentConfig>> a{first};
        std::vector<std::shared_ptr<ComponentConfig>> b{second};
        if (reports) {
            // With reports on, the two types trace their arrivals under different names, one for
            // the flyer and one for the reference. Without them a test has to record the arrival
            // event itself.
            a.push_back(Report(ProjectileCaseCatalogue::FlyerName));
            b.push_back(Report(ProjectileCaseCatalogue::ReferenceName));
        }
        AddDescriptor(std::string(FlightTypes::SingleTypeA), a);
        AddDescriptor(std::string(FlightTypes::SingleTypeB), b);
        // Shooter and target share Y and stand 2048 apart in X. LaunchedPair repeats the target's
        // position in TargetAt, so the two have to change together.
        AddDescriptor(std::string(FlightTypes::ShooterType),
                      {std::make_shared<TestMover>(Int3Position(2048, 2048, 0), allows)});
        AddDescriptor(std::string(FlightTypes::TargetType),
                      {std::make_shared<TestMover>(Int3Position(4096, 2048, 0), allows)});
        // This body has a position but no flight component, for tests that need a probe that does
        // nothing.
        AddDescriptor("probe-body", {std::make_shared<MadeBy>([] { return std::make_unique<Spot>(Int3Position()); })});
        Start();
        // Cleared before the run, since an earlier test may have left a failure there and several
        // tests check the final value.
        EngineExitStatus::Set(EngineExitStatus::Running);
        reference = support.Path() / "reference.csv";
        // Writes a reference with no samples. The temporary stream closes at once, so the text is
        // on disk before a controller reads it.
        std::ofstream(reference) << ReferenceTrack::Header << "\n";
    }
    // A run that failed leaves 1 behind; the reset keeps it from reaching the next test or the end
    // of the test program.
    ~FlightRun() { EngineExitStatus::Set(EngineExitStatus::Running); }

    ScenarioSettings Settings(bool enabled = true) const {
        ScenarioSettings settings = ScenarioSettings::CreateEnabled();
        settings.Enabled = enabled;
        // The run name is fixed, so two controllers made from the same FlightRun write to the same
        // folder.
        settings.RunName = "run";
        settings.ReferenceTrackPath = reference.string();
        return settings;
    }
    std::unique_ptr<ScenarioControllerC> Controller(std::vector<ProjectileCase> cases, ProbeRules rules) {
        return std::make_unique<ScenarioControllerC>(World(), nullptr, Settings(), std::move(rules), std::move(cases));
    }
    // Ticks the controller and runs the frame-end tasks it queued.
    void Step(ScenarioControllerC& controller) {
        controller.Tick();
        World().Tick();
    }

    ::Veltor::Testing::TempSupportDirectory support;
    fs::path reference;
};

// The last two values are the mode switch, off, and the pair flag, on. The name "hit" is the
// report expected at arrival.
ProjectileCase PairCase(int32_t distance) { return {"pair", "launched-probe", "hit", distance, false, true}; }

std::vector<std::string> Lines(const fs::path& path) { return ::Veltor::Testing::ReadFileLines(path); }

nlohmann::json Status(const ScenarioControllerC& controller) {
    return nlohmann::json::parse(::Veltor::Testing::ReadFileText(controller.OutputFolder() / "status.json"));
}

TEST(ScenarioControllerC, CreationNeedsTheGroupAndAMatchWorld) {
    {
        FlightRun run;
        // Disabled settings give no controller, even in a world that would otherwise do.
        EXPECT_EQ(ScenarioControllerC::Create(run.World(), nullptr, run.Settings(false)), nullptr);
    }
    {
        FlightRun run(WorldKind::MenuBackground);
        EXPECT_EQ(ScenarioControllerC::Create(run.World(), nullptr, run.Settings()), nullptr);
        // The refusal for a menu world comes before any folder is made, so it leaves nothing on
        // disk.
        EXPECT_FALSE(fs::exists(run.support.Path() / "ScenarioRuns"));
    }
    FlightRun run;
    auto controller = ScenarioControllerC::Create(run.World(), nullptr, run.Settings());
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->Cases().size(), 8u);
    EXPECT_EQ(controller->OutputFolder(), run.support.Path() / "ScenarioRuns" / "Flights" / "run");
    const auto status = Status(*controller);
    // The total counts the eight cases and the final comparison: 8 + 1 = 9.
    EXPECT_EQ(status["caseTotal"], 9);
    EXPECT_EQ(status["finished"], false);
    controller.reset();
    // A second run of the name appends below the first's header.
    ScenarioControllerC again(run.World(), nullptr, run.Settings());
    // Both CSV files still hold a single header after two creations, while the log holds two
    // lines.
    EXPECT_EQ(Lines(again.OutputFolder() / "results.csv"),
              std::vector<std::string>{std::string(ScenarioControllerC::ResultHeader)});
    EXPECT_EQ(Lines(again.OutputFolder() / "tracks.csv"),
              std::vector<std::string>{std::string(ScenarioControllerC::TrackHeader)});
    EXPECT_EQ(Lines(again.OutputFolder() / "flights.log").size(), 2u);
}

TEST(ScenarioControllerC, AStatusLinkPlantedInTheRunFolderIsReplacedNotWrittenThrough) {
    FlightRun run;
    const fs::path folder = run.support.Path() / "ScenarioRuns" / "Flights" / "run";
    fs::create_directories(folder);
    const fs::path target = run.support.Path() / "elsewhere.txt";
    ::Veltor::Testing::WriteFileText(target, "not the run's");
    // The link sits where the status file belongs before the controller exists. Writing through it
    // would keep the link and change elsewhere.txt; replacing it leaves a regular file and the
    // other text as it was.
    fs::create_symlink(target, folder / "status.json");
    auto controller = ScenarioControllerC::Create(run.World(), nullptr, run.Settings());
    ASSERT_NE(controller, nullptr);
    EXPECT_FALSE(fs::is_symlink(folder / "status.json"));
    EXPECT_EQ(Status(*controller)["caseTotal"], 9);
    EXPECT_EQ(::Veltor::Testing::ReadFileText(target), "not the run's");
}

TEST(ScenarioControllerC, ConstructionRefusesUnequalFlightRulesAndAMissingReference) {
    {
        // An altitude of 6 against the other type's 5 is enough for a refusal, because tracks of
        // unequal flyers could not be compared.
        FlightRun run(WorldKind::Match, 6);
        EXPECT_THROW(ScenarioControllerC(run.World(), nullptr, run.Settings()), InvalidOperationError);
    }
    FlightRun run;
    ScenarioSettings settings = ScenarioSettings::CreateEnabled();
    // These settings name no reference path, which is an argument error; a path to a file with a
    // wrong header is a data error instead.
    EXPECT_THROW(ScenarioControllerC(run.World(), nullptr, settings), ArgumentError);
    std::ofstream(run.reference) << "not a header\n";
    EXPECT_THROW(ScenarioControllerC(run.World(), nullptr, run.Settings()), InvalidDataError);
}

TEST(ScenarioControllerC, AProbeThatNeverEntersLogsProgressAndFailsAfterTheLimit) {
    FlightRun run;
    std::shared_ptr<SimEntity> outside;
    ProbeRules rules = ProbeRules::Defaults();
    // The lambda refers to run and outside, which are declared before the controller and so
    // outlive it.
    rules.FirstLaunched = [&](SimEntity&) {
        TypeIndexedSet none;
        // The false keeps the new entity out of the world. It is a probe that exists but has not
        // been launched, so the case goes on waiting.
        outside = run.World().CreateEntity(false, "probe-body", none);
        return outside;
    };
    auto controller = run.Controller({PairCase(2)}, rules);
    run.Step(*controller); // starts the case and sets it up
    ASSERT_TRUE(controller->SetupDone());
    ASSERT_NE(controller->Probe(), nullptr);
    // After 900 ticks the case is at its limit and still in Launch; the next one must end it.
    for (int tick = 1; tick <= 900; ++tick) run.Step(*controller);
    ASSERT_NE(controller->Step(), nullptr);
    EXPECT_EQ(controller->Step()->State(), ProjectileCaseState::Launch);
    // The limit check comes first, and a failed case is finished at once.
    run.Step(*controller);
    // Step gives null once the case is finished, and the index has already moved on to what
    // follows it.
    EXPECT_EQ(controller->Step(), nullptr);
    EXPECT_EQ(controller->CaseIndex(), 1);
    // The attack is ordered once, not again on every tick of the wait.
    ASSERT_EQ(run.issued.Issued.size(), 1u);
    EXPECT_EQ(run.issued.Issued[0].Name(), ScenarioControllerC::AttackCommand);
    size_t progress = 0;
    for (const std::string& line : Lines(controller->OutputFolder() / "flights.log"))
        if (line.find(" progress ") != std::string::npos) ++progress;
    EXPECT_EQ(progress, 9u); // ticks 100 ... 900
    const auto results = Lines(controller->OutputFolder() / "results.csv");
    ASSERT_EQ(results.size(), 2u);
    // After the status and the tick count come four flags, all false as the probe never got off
    // the ground, and then the quoted reason with the state and the ticks.
    EXPECT_NE(results[1].find(",failed,901,false,false,false,false,\"The case ran out of time in Launch after 901"),
              std::string::npos)
        << results[1];
}

TEST(ScenarioControllerC, ACaseWithoutCellsFailsAloneNamingTheDistanceAndTheRunEndsFailed) {
    // Only cells in the first column may be entered: no goal two cells to
    // the side of any start.
    FlightRun run(WorldKind::Match, 5, [](PackedCell cell) { return cell.X() == 1; });
    auto controller = run.Controller({PairCase(3), PairCase(4)}, ProbeRules::Defaults());
    // Two cases that fail in set-up and the final comparison need few steps; the bound keeps a run
    // that never finishes from looping on.
    for (int i = 0; i < 8 && !controller->Finished(); ++i) run.Step(*controller);
    EXPECT_TRUE(controller->Finished());
    const auto results = Lines(controller->OutputFolder() / "results.csv");
    ASSERT_EQ(results.size(), 4u); // header, two cases, the final comparison
    EXPECT_NE(results[1].find("flight of 3 cells"), std::string::npos) << results[1];
    // The second case still runs after the first has failed, and its message carries its own
    // distance, 4 and not 3.
    EXPECT_NE(results[2].find("flight of 4 cells"), std::string::npos) << results[2];
    EXPECT_NE(results[3].find("failed"), std::string::npos);
    // Three failures: both cases and the final comparison, which has no flown single tracks to
    // compare.
    EXPECT_EQ(controller->FailedCount(), 3);
    EXPECT_EQ(EngineExitStatus::Current(), 1);
    const auto status = Status(*controller);
    EXPECT_EQ(status["finished"], true);
    EXPECT_EQ(status["checksStarted"], 3);
    EXPECT_EQ(status["failChecks"], 3);
}

TEST(ScenarioControllerC, FindCellsSkipsGoalsPastTheGridInsteadOfWrapping) {
    FlightRun run;
    auto controller = run.Controller({}, ProbeRules::Defaults());
    // Far beyond the grid in every direction: nothing fits. Cut to twelve
    // bits these goals would wrap round onto the map (4096 onto the start
    // cell itself).
    EXPECT_FALSE(controller->FindCells(4095).has_value());
    EXPECT_FALSE(controller->FindCells(4096).has_value());
    const auto cells = controller->FindCells(2);
    ASSERT_TRUE(cells.has_value());
    // The goal is two cells away, so half the difference is the unit direction, and exactly one of
    // dx and dy must be 1 or -1.
    const int32_t dx = (cells->B.X() - cells->A.X()) / 2;
    const int32_t dy = (cells->B.Y() - cells->A.Y()) / 2;
    EXPECT_EQ(std::abs(dx) + std::abs(dy), 1);
    // Integer division would hide a distance of 3, as 3 / 2 is also 1. Building the goal again
    // from the direction shows that it is exactly two cells away.
    EXPECT_EQ(cells->B, PackedCell(cells->A.X() + 2 * dx, cells->A.Y() + 2 * dy, 0));
    // The third cell lies two cells from the goal at a right angle to the flight: for direction
    // (1, 0) it is (B.X, B.Y + 2).
    EXPECT_EQ(cells->C, PackedCell(cells->B.X() - 2 * dy, cells->B.Y() + 2 * dx, 0));
    EXPECT_TRUE(run.World().Map()->Contains(cells->B));
    EXPECT_TRUE(run.World().Map()->Contains(cells->C));
}

// A pair case whose shooter has launched a probe already in flight toward
// the target, with the target's move aside and the probe's names as given.
struct LaunchedPair {
    // Fails throws, StaysPut returns normally without moving anything, and Works moves the
    // target's Spot.
    enum class Move { Fails, StaysPut, Works };

    LaunchedPair(Move move, std::vector<std::string> names) {
        rules = ProbeRules::Defaults();
        // The lambda keeps this, and the controller keeps the rules, so a LaunchedPair has to stay
        // where it was built.
        rules.FirstLaunched = [this](SimEntity&) {
            TypeIndexedSet inits;
            inits.Add(std::make_shared<Common::CenterPositionInit>(Int3Position(0, 0, 300)));
            // The probe is made directly in the world, away from the target at height 300, so it
            // counts as launched but not yet arrived.
            probe = run.World().CreateEntity(true, std::string(FlightTypes::SingleTypeA), inits);
            // The goal is the very point where the target stands, which is what lets the launch
            // check see the probe as locked on.
            probe->GetOrDefault<AltitudeComponent>()->SetTarget(CommandTarget::Position(TargetAt));
            // Held where it is: the test moves it.
            while (probe->CurrentAction() != nullptr) probe->CancelCurrentAction();
            return probe;
        };
        rules.SetPosition = [move](SimEntity& entity, Int3Position position) {
            if (move == Move::Fails) throw InvalidOperationError("held in place");
            if (move == Move::Works) entity.GetOrDefault<Spot>()->at = position;
        };
        rules.ReportedNames = [names](SimEntity&) { return names; };
        controller = run.Controller({PairCase(2)}, rules);
        // Three steps bring the case through the launch check, which is also where the target is
        // moved aside, so the tests start from its result.
        run.Step(*controller); // start and set-up
        run.Step(*controller); // to launch
        run.Step(*controller); // the launch check
    }
    void Arrive() {
        // The probe's own actions were cancelled, so it is put on the goal by hand and the
        // controller sees it there in the step that follows.
        probe->GetOrDefault<AltitudeComponent>()->SetPosition(*probe, TargetAt);
        run.Step(*controller);
    }
    std::string Result() const {
        const auto lines = Lines(controller->OutputFolder() / "results.csv");
        // Until a case has ended the file has just its header; the empty string then makes a text
        // search fail cleanly instead of reading past the end.
        return lines.size() > 1 ? lines[1] : std::string();
    }

    static constexpr Int3Position TargetAt{4096, 2048, 0};
    FlightRun run;
    ProbeRules rules;
    std::shared_ptr<SimEntity> probe;
    // Declared last, so the controller is destroyed first, while the world and the rules it uses
    // still exist.
    std::unique_ptr<ScenarioControllerC> controller;
};

TEST(ScenarioControllerC, TheLaunchFailsUnlessTheTargetCanBeMovedAside) {
    struct Case {
        LaunchedPair::Move move;
        bool flies;
        std::string_view words;
    };
    for (const Case& c : {Case{LaunchedPair::Move::Fails, false, "could not be moved aside"},
                          Case{LaunchedPair::Move::StaysPut, false, "could not be moved aside"},
                          Case{LaunchedPair::Move::Works, true, ""}}) {
        LaunchedPair pair(c.move, {"hit"});
        // The probe is locked on in all three cases, so a failure comes from moving the target and
        // not from the launch.
        EXPECT_TRUE(pair.controller->LockedOn());
        // StaysPut raises no error, so the controller has to check where the target really stands
        // afterwards instead of trusting the call.
        EXPECT_EQ(pair.controller->Relocated(), c.flies);
        if (c.flies) {
            ASSERT_NE(pair.controller->Step(), nullptr);
            EXPECT_EQ(pair.controller->Step()->State(), ProjectileCaseState::Flight);
            EXPECT_EQ(pair.controller->Target()->CenterPosition(), pair.controller->Secondary());
        } else {
            // The result row of a failed launch is written in the step after the launch check, so
            // one more step is needed before reading it.
            pair.run.Step(*pair.controller);
            EXPECT_NE(pair.Result().find(c.words), std::string::npos) << pair.Result();
        }
    }
}

TEST(ScenarioControllerC, TheTargetMovedOnceItsCentreLeavesTheRecordedStartInAnyAxis) {
    LaunchedPair pair(LaunchedPair::Move::StaysPut, {"hit"});
    const Int3Position start = pair.controller->Goal();
    EXPECT_FALSE(pair.controller->TargetMoved(CommandTarget::Position(start)));
    // An entity target is judged by its present centre, and this target has stayed on the recorded
    // start.
    EXPECT_FALSE(pair.controller->TargetMoved(CommandTarget::Entity(pair.controller->Target())));
    // A single unit along one axis already counts as a move, in height as well as on the ground;
    // there is no tolerance.
    const Int3Offset steps[] = {{0, 0, 1}, {0, 0, -1}, {1, 0, 0}, {0, -1, 0}};
    for (const Int3Offset& step : steps)
        EXPECT_TRUE(pair.controller->TargetMoved(CommandTarget::Position(start + step))) << step.Z;
}

TEST(ScenarioControllerC, ArrivalNeedsExactlyTheExpectedNameAndThenItsTraceEvent) {
    {
        // The expected name is among those reported, but the list must equal it exactly, so an
        // additional name fails the case.
        LaunchedPair pair(LaunchedPair::Move::Works, {"hit", "other"});
        pair.run.Step(*pair.controller); // a flight tick short of the goal
        // The launch check of a pair case records no sample; the first one comes from this flight
        // tick.
        EXPECT_EQ(pair.controller->Track().size(), 1u);
        pair.Arrive();
        EXPECT_TRUE(pair.controller->Arrived());
        EXPECT_FALSE(pair.controller->NamesMatched());
        pair.run.Step(*pair.controller);
        EXPECT_NE(pair.Result().find("reported 'hit,other' instead of 'hit'"), std::string::npos) << pair.Result();
    }
    LaunchedPair pair(LaunchedPair::Move::Works, {"hit"});
    // Arrives in the first flight tick, which leaves one sample and so one row below the header in
    // the track file.
    pair.Arrive();
    EXPECT_TRUE(pair.controller->NamesMatched());
    ASSERT_NE(pair.controller->Step(), nullptr);
    // Arrival with the right name does not pass the case yet. It waits for the probe to be gone
    // and its arrival event to be traced.
    EXPECT_EQ(pair.controller->Step()->State(), ProjectileCaseState::Aftermath);
    // Gone with its arrival traced: the case passes in that tick.
    ProbeArrivalTrace::Record(pair.probe->ID(), "hit");
    pair.run.World().RemoveEntity(*pair.probe);
    pair.run.Step(*pair.controller);
    EXPECT_EQ(pair.controller->PassedCount(), 1);
    EXPECT_NE(pair.Result().find(",passed,"), std::string::npos) << pair.Result();
    const auto tracks = Lines(pair.controller->OutputFolder() / "tracks.csv");
    EXPECT_EQ(tracks.size(), 2u); // header and the arrival tick
}

// Flies the single case of the first type once, the probe put at its goal
// by hand on the second flight tick, against the given reference text.
struct SingleFlight {
    explicit SingleFlight(const std::string& referenceText) {
        // Replaces the file that FlightRun wrote, and must do so before the controller is built,
        // since construction reads the reference.
        std::ofstream(run.reference) << referenceText;
        ProbeRules rules = ProbeRules::Defaults();
        rules.ReportedNames = [](SimEntity&) { return std::vector<std::string>{"flyer"}; };
        controller = run.Controller(
            {ProjectileCase{"single", std::string(FlightTypes::SingleTypeA), "flyer", 2, false, false}}, rules);
        run.Step(*controller); // start and set-up
        const auto probe = controller->Probe();
        // Without a probe the track stays empty, so the test's first size check reports the
        // failure instead of a null pointer being used here.
        if (probe == nullptr) return;
        while (probe->CurrentAction() != nullptr) probe->CancelCurrentAction();
        run.Step(*controller); // to launch
        run.Step(*controller); // the launch check records the first sample
        // Put on the goal after the first sample, so the track holds exactly two samples: one at
        // the launch position and one at the goal.
        probe->GetOrDefault<AltitudeComponent>()->SetPosition(*probe, controller->Goal());
        run.Step(*controller); // arrival
        // The types of this run carry no reports, so the arrival event is recorded by hand before
        // the probe is removed.
        ProbeArrivalTrace::Record(probe->ID(), "flyer");
        run.World().RemoveEntity(*probe);
        run.Step(*controller); // aftermath
        track = controller->Track();
        run.Step(*controller); // the final comparison
    }
    std::vector<std::string> Results() const { return Lines(controller->OutputFolder() / "results.csv"); }

    FlightRun run;
    std::unique_ptr<ScenarioControllerC> controller;
    std::vector<TrackSample> track;
};

TEST(ScenarioControllerC, ASingleCaseIsHeldAgainstTheReferenceAndOneAloneFailsTheFinalCheck) {
    // With an empty reference even a complete flight cannot match, and the row gives the number of
    // samples so that the two lengths can be compared.
    SingleFlight first(std::string(ReferenceTrack::Header) + "\n");
    ASSERT_EQ(first.track.size(), 2u) << ::Veltor::Testing::ReadFileText(first.controller->OutputFolder() /
                                                                         "results.csv");
    ASSERT_EQ(first.Results().size(), 3u);
    EXPECT_NE(first.Results()[1].find("does not match the reference"), std::string::npos) << first.Results()[1];
    EXPECT_NE(first.Results()[1].find(", 2 samples"), std::string::npos) << first.Results()[1];

    // The same flight recorded as the reference: the case passes, but the
    // other single type never flew, so the final comparison fails.
    std::string reference = std::string(ReferenceTrack::Header) + "\n";
    for (size_t i = 0; i < first.track.size(); ++i) {
        const TrackSample& s = first.track[i];
        // The rows carry the second type although the first type flew, because a reference file
        // holds that type's track. The index counts up from 0 without gaps, as the reader demands,
        // and the constant tick 0 takes no part in the comparison.
        reference += fmt::format("{},{},0,{},{},{},{},{},{},{}\n", FlightTypes::SingleTypeB, i, s.Position.X,
                                 s.Position.Y, s.Position.Z, s.SecondAngle, s.ThirdAngle,
                                 ScenarioText::CsvQuote(s.ActionText), ScenarioText::CsvQuote(s.DetailText));
    }
    SingleFlight second(reference);
    // The same set-up must give the same track again, or the comparison with a recorded flight
    // would mean nothing.
    EXPECT_EQ(second.track, first.track);
    ASSERT_EQ(second.Results().size(), 3u);
    EXPECT_NE(second.Results()[1].find(",passed,"), std::string::npos) << second.Results()[1];
    EXPECT_NE(second.Results()[2].find("failed"), std::string::npos) << second.Results()[2];
    EXPECT_TRUE(second.controller->Finished());
    EXPECT_EQ(second.controller->PassedCount(), 1);
    // One pass and one failure: the case itself matches, while the final comparison needs a track
    // from both single types. That one failure sets the exit status to 1.
    EXPECT_EQ(second.controller->FailedCount(), 1);
    EXPECT_EQ(EngineExitStatus::Current(), 1);
}

TEST(ScenarioControllerC, TheSingleCasesFlyByTheRulesAndTheirReportsAndAgreeWithTheirOwnRecordedTrack) {
    // Both single cases flown by the module's own rules: the body's flight,
    // its arrival report and trace, then the same run against its recorded
    // track as the reference.
    std::vector<ProjectileCase> singles;
    // Each case is copied, since its distance is shortened for this map; the pair cases are left
    // out as they need a launching shooter.
    for (ProjectileCase c : ProjectileCaseCatalogue::All()) {
        if (c.PairCase) continue;
        c.Distance = 3; // the test map is small
        singles.push_back(c);
    }
    std::string reference;
    // The first pass starts with an empty reference and records a track; the second pass must
    // reproduce that track and match it.
    for (int32_t run = 0; run < 2; ++run) {
        SCOPED_TRACE(run == 0 ? "against an empty reference" : "against its own track");
        // Reports are switched on, so the bodies trace their own arrivals and nothing is moved or
        // recorded by hand.
        FlightRun flights(
            WorldKind::Match, 5, [](PackedCell) { return true; }, true);
        std::ofstream(flights.reference) << ReferenceTrack::Header << "\n" << reference;
        auto controller = flights.Controller(singles, ProbeRules::Defaults());
        std::vector<std::unique_ptr<Object>> parts;
        parts.push_back(std::make_unique<ControllerTicker>(controller.get()));
        auto ticker = flights.World().CreateEntity(false, "ticker", std::move(parts));
        flights.World().AddEntity(*ticker);
        // Only the world is ticked. The ticker entity passes the tick on to the controller, so
        // calling Step as well would tick it twice.
        for (int32_t tick = 0; tick < 4000 && !controller->Finished(); ++tick) flights.World().Tick();
        // Taken out before the controller goes, as the ticker holds a plain pointer to it.
        flights.World().RemoveEntity(*ticker);
        ASSERT_TRUE(controller->Finished());
        const auto results = Lines(controller->OutputFolder() / "results.csv");
        ASSERT_EQ(results.size(), 4u);
        for (size_t i = 1; i <= 2; ++i) {
            // The four flags are true in both passes: the flight itself succeeds even when the
            // track does not match the reference.
            EXPECT_NE(results[i].find(",true,true,true,true,"), std::string::npos) << results[i];
            EXPECT_NE(results[i].find(run == 0 ? "does not match the reference" : ",passed,"), std::string::npos)
                << results[i];
        }
        // Only passed cases keep their tracks for the final comparison.
        EXPECT_NE(results[3].find(run == 0 ? "failed" : "passed"), std::string::npos) << results[3];
        // Failed cases and a failed final comparison give 1 in the first pass; the second pass has
        // no failure and ends with 0.
        EXPECT_EQ(EngineExitStatus::Current(), run == 0 ? 1 : 0);
        // The reference type's case ran last.
        const std::vector<TrackSample> track = controller->Track();
        // More than two samples shows that the body really flew along a path and was not just
        // placed at its goal.
        ASSERT_GT(track.size(), 2u);
        // Cleared first, so the text holds one track with indexes from 0 and not rows from two
        // passes in a row.
        reference.clear();
        for (size_t i = 0; i < track.size(); ++i) {
            const TrackSample& s = track[i];
            reference += fmt::format("{},{},0,{},{},{},{},{},{},{}\n", FlightTypes::SingleTypeB, i, s.Position.X,
                                     s.Position.Y, s.Position.Z, s.SecondAngle, s.ThirdAngle,
                                     ScenarioText::CsvQuote(s.ActionText), ScenarioText::CsvQuote(s.DetailText));
        }
    }
}

} // namespace ScenarioControllerCTests
} // namespace Veltor::Yarv2
