/*
 * Flies probe bodies in small test worlds and checks which arrival report names are enabled on
 * them and which arrival events reach the trace ring. ProbeWorld sends a lone body to a goal,
 * while Shooter builds a launcher whose mode decides the flag its probes hold, so the same two
 * report conditions are reached by a granted flag and by a whole launch. The trace ring is reached
 * through static calls and outlives a single world, so a test takes a mark first and then looks
 * for events recorded after it. The remaining tests cover the rules' check of a report and the
 * default functions of ProbeRules.
 */
#include "Veltor.Game/DataTree/FlagExpression.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Diagnostics/TraceEventRing.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Combat/Weapons/WeaponMount.h"
#include "Veltor.Mods.Common/Flags/ExternalFlagGranterConfig.h"
#include "Veltor.Mods.Common/Toggles/TwoPhaseTransition.h"
#include "Veltor.Mods.Yarv2/Children/ChildFlagGranterConfig.h"
#include "Veltor.Mods.Yarv2/Children/OffsetChildLinkConfig.h"
#include "Veltor.Mods.Yarv2/Children/OffsetLaunchingSpawner.h"
#include "Veltor.Mods.Yarv2/Children/OffsetLaunchingSpawnerConfig.h"
#include "Veltor.Mods.Common/Toggles/TwoPhaseTransitionConfig.h"
#include "Veltor.Mods.Yarv2/Scenarios/Flights/ProbeArrivalReport.h"
#include "Veltor.Mods.Yarv2/Scenarios/Flights/ProbeArrivalReportConfig.h"
#include "Veltor.Mods.Yarv2/Scenarios/Flights/ProbeArrivalTrace.h"
#include "Veltor.Mods.Yarv2/Scenarios/Flights/ProbeRules.h"

#include "../../../Veltor.Mods.Common/Movement/GroundWorld.h"
#include "TestSupport/Worlds/LintCheckFixtures.h"
#include "Veltor.Mods.Yarv2/Children/ChildWorld.h"
#include "Veltor.Mods.Yarv2/Flight/FlightWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Veltor::Yarv2 {
namespace ProbeArrivalReportTests {

using Testing::ChildWorld;
using Testing::FlightWorld;

// A null condition leaves Condition unset, and an empty name is stored as given, which the test of
// refused rules depends on. The condition has to be in place before EvaluateDefaultCondition runs.
std::shared_ptr<ProbeArrivalReportConfig> Report(const std::string& name, const char* condition) {
    auto config = std::make_shared<ProbeArrivalReportConfig>();
    config->Name = name;
    if (condition != nullptr) config->Condition = std::make_shared<FlagExpression>(condition);
    config->EvaluateDefaultCondition();
    return config;
}

// A flight world whose "probe" reports "direct" unless it holds the flag
// "switched", and "switched" while it does.
struct ProbeWorld : FlightWorld {
    // The two conditions are complements, so exactly one of the reports is enabled whether or not
    // the flag is held.
    ProbeWorld()
        : FlightWorld(0, nullptr, [](FlightWorld& w) {
              w.AddDescriptor("probe", {w.config, Report("direct", "!switched"), Report("switched", "switched")});
          }) {}

    // Gives the sequence of the newest record, or 0 for an empty ring. Traced then accepts just
    // later records, so an arrival from an earlier case cannot satisfy a check.
    static int64_t Mark() {
        const TraceSnapshot snapshot = TraceEventRing::Snapshot();
        return snapshot.Records.empty() ? 0 : snapshot.Records.back().Sequence;
    }
    static bool Traced(const SimEntity& probe, const char* name, int64_t mark) {
        const TraceSnapshot snapshot = TraceEventRing::Snapshot();
        return ProbeArrivalTrace::HasRecordedEvent(&snapshot, probe.ID(), name, mark);
    }
};

// Start and goal share X and differ by 3 * 1024 = 3072 in Y, from 5632 down to 2560, so the flight
// is a straight line along one axis.
const Int3Position From(3 * 1024 + 512, 5 * 1024 + 512, 0);
const Int3Position To(3 * 1024 + 512, 2 * 1024 + 512, 0);

TEST(ProbeArrivalReport, AnArrivalIsTracedUnderTheNamesOfTheEnabledReports) {
    struct Case {
        bool switched;
        std::vector<std::string> names;
    };
    for (const Case& c : {Case{false, {"direct"}}, Case{true, {"switched"}}}) {
        // A fresh world per case keeps the flag granted in the second case away from the first.
        ProbeWorld w;
        SimEntity& probe = w.Make(From, TurnAngle::Zero, "probe");
        if (c.switched) probe.GrantFlag("switched");
        EXPECT_EQ(ProbeArrivalReport::EnabledNames(probe), c.names);
        EXPECT_EQ(ProbeRules::Defaults().ReportedNames(probe), c.names);
        // Taken before the probe enters the world, so the arrival must lie after it.
        const int64_t mark = w.Mark();
        // Still there once the probe is destroyed, as the world keeps it.
        const AltitudeComponent& body = FlightWorld::BodyOf(probe);
        // The target is set before the probe is added, so the body already has its goal when it
        // first ticks.
        FlightWorld::BodyOf(probe).SetTarget(CommandTarget::Position(To));
        w.World().AddEntity(probe);
        // The bound turns a probe that never arrives into a failed assertion below instead of an
        // endless loop.
        for (int32_t tick = 0; tick < 2000 && !probe.Disposed() && probe.InWorld(); ++tick) w.Tick();
        ASSERT_FALSE(probe.InWorld());
        EXPECT_EQ(body.FlightGoal(), To);
        // Both names are checked in both cases: the enabled report must trace and the disabled one
        // must stay silent.
        EXPECT_EQ(w.Traced(probe, "direct", mark), !c.switched);
        EXPECT_EQ(w.Traced(probe, "switched", mark), c.switched);
    }
}

TEST(ProbeArrivalReport, LeavingTheWorldShortOfTheGoalTracesNothing) {
    ProbeWorld w;
    SimEntity& probe = w.Make(From, TurnAngle::Zero, "probe");
    FlightWorld::BodyOf(probe).SetTarget(CommandTarget::Position(To));
    w.World().AddEntity(probe);
    // Three ticks get the flight under way but leave it short of the goal, which AtFlightGoal
    // confirms before the removal.
    w.Tick(3);
    // The mark comes after the ticks and before the removal, so the check below looks at the
    // removal alone. Without the flag "switched", "direct" is the name that would have been
    // traced.
    const int64_t mark = w.Mark();
    EXPECT_FALSE(ProbeArrivalReport::AtFlightGoal(probe));
    w.World().RemoveEntity(probe);
    EXPECT_FALSE(w.Traced(probe, "direct", mark));
    // A body that never flew has no goal to be at.
    SimEntity& idle = w.Make(To, TurnAngle::Zero, "probe");
    // This probe stands exactly on To, so standing at that point is not enough without a flight
    // goal.
    EXPECT_FALSE(ProbeArrivalReport::AtFlightGoal(idle));
}

TEST(ProbeArrivalReport, TheRulesRefuseAReportWithoutANameOrAFlight) {
    struct Case {
        const char* name;
        std::string reportName;
        bool flies;
        bool loads;
    };
    // One valid case proves that the loader accepts this kind of descriptor; the other two each
    // break a single condition, the name or the flying body.
    for (const Case& c : {Case{"named, on a flying body", "named", true, true}, Case{"no name", "", true, false},
                          Case{"on a body without a flight", "named", false, false}}) {
        SCOPED_TRACE(c.name);
        std::vector<std::shared_ptr<ComponentConfig>> parts;
        if (c.flies) parts.push_back(std::make_shared<AltitudeComponentConfig>());
        parts.push_back(Report(c.reportName, nullptr));
        // Loading the rules runs the report's check.
        const auto load = [&] { return ::Veltor::Testing::LintRules({{"probe", parts}}); };
        if (c.loads) {
            EXPECT_NO_THROW(load());
            continue;
        }
        try {
            load();
            // ADD_FAILURE neither throws nor returns, so the loop still reaches the remaining
            // cases. An error of another type is not caught here and fails the test by itself.
            ADD_FAILURE() << "the rules loaded";
        } catch (const ContentError& error) {
            // The message must name the descriptor, here 'probe', so that a rules author can find
            // the report.
            EXPECT_NE(std::string(error.what()).find("arrival report of 'probe'"), std::string::npos) << error.what();
        }
    }
}

TEST(ProbeRules, TheDefaultSwitchTurnsTheShootersTwoPhaseTransitionOverForced) {
    Common::Testing::GroundWorld w;
    Common::TwoPhaseTransitionConfig config;
    config.FirstModeFlag = "direct";
    config.SecondModeFlag = "switched";
    config.EvaluateDefaultConditions();
    std::vector<std::unique_ptr<Object>> parts;
    parts.push_back(std::make_unique<Common::TwoPhaseTransition>(config, 0));
    SimEntity* shooter = w.Unit(w.viewer, PackedCell(3, 3), std::move(parts));
    auto& modes = shooter->Get<Common::TwoPhaseTransition>();
    const ProbeRules rules = ProbeRules::Defaults();
    // No tick runs between the call and the check, so the forced switch must reach mode 2 within
    // the call, and the second call must bring it back to 0.
    rules.SwitchMode(*shooter);
    EXPECT_EQ(modes.Mode(), 2);
    EXPECT_NE(modes.SecondModeToken(), -1);
    rules.SwitchMode(*shooter);
    EXPECT_EQ(modes.Mode(), 0);
    // A unit without the transition component cannot be switched, and the default function throws
    // instead of ignoring the call.
    SimEntity* plain = w.Unit(w.viewer, PackedCell(5, 5));
    EXPECT_THROW(rules.SwitchMode(*plain), InvalidOperationError);
}

// A shooter that launches "probe" bodies from an offset launching spawner
// and grants them "switched" while it stands in its second mode; each probe
// reports "direct-hit" without that flag and "switched-hit" with it.
struct Shooter {
    Shooter() {
        auto spawner = std::make_shared<OffsetLaunchingSpawnerConfig>();
        spawner->ChildTypes = {"probe"};
        spawner->EvaluateDefaultConditions();
        // The mode travels to the probe in steps: the second mode gives the shooter "second", that
        // enables this granter, the granter gives "switched" to the launched probe, and the
        // probe's conditions then pick "switched-hit". In the first mode the chain stops at once
        // and "direct-hit" stays enabled.
        auto granter = std::make_shared<ChildFlagGranterConfig>();
        granter->GrantedFlag = "switched";
        granter->Condition = std::make_shared<FlagExpression>("second");
        granter->EvaluateDefaultCondition();
        auto modes = std::make_shared<Common::TwoPhaseTransitionConfig>();
        modes->FirstModeFlag = "first";
        modes->SecondModeFlag = "second";
        modes->EvaluateDefaultConditions();
        auto shows = std::make_shared<Common::ExternalFlagGranterConfig>();
        shows->FlagName = "switched";
        // The probe needs the external flag granter for "switched" and the child link beside its
        // reports, since its flag comes from the shooter and not from the test.
        t.w.AddDescriptor("probe", {std::make_shared<AltitudeComponentConfig>(), t.health,
                                    std::make_shared<OffsetChildLinkConfig>(), shows, Report("direct-hit", "!switched"),
                                    Report("switched-hit", "switched")});
        t.w.AddDescriptor("shooter",
                          {Testing::Made([] { return std::make_unique<Testing::StandIn>(ChildWorld::ParentAt); }),
                           t.health, Common::Testing::MountOf(Common::Testing::HittingWeapon(5)), modes, spawner,
                           granter});
        // Both descriptors must be added before the world starts and the shooter is made from one
        // of them.
        t.w.Start();
        shooter = &t.Make("shooter", t.w.viewer);
    }
    ChildWorld t;
    SimEntity* shooter = nullptr;
};

TEST(ProbeRules, ALaunchedProbeFliesAtWhereItWasSentAndReportsByTheShootersMode) {
    struct Case {
        bool switched;
        const char* name;
    };
    for (const Case& c : {Case{false, "direct-hit"}, Case{true, "switched-hit"}}) {
        SCOPED_TRACE(c.name);
        Shooter s;
        const ProbeRules rules = ProbeRules::Defaults();
        // The switch comes before the probe is looked at, so its names already follow the
        // shooter's second mode.
        if (c.switched) rules.SwitchMode(*s.shooter);
        // The shared pointer keeps the probe usable after it has left the world, when its ID is
        // still needed for the trace check.
        const std::shared_ptr<SimEntity> probe = rules.FirstLaunched(*s.shooter);
        ASSERT_NE(probe, nullptr);
        ASSERT_FALSE(probe->InWorld());
        EXPECT_EQ(rules.ReportedNames(*probe), std::vector<std::string>{c.name});
        const Int3Position goal(10 * 1024 + 512, 3 * 1024 + 512, 0);
        const int64_t mark = ProbeWorld::Mark();
        // The attack is called directly with a position target, and after one world tick the
        // waiting probe must be in the world and aimed at exactly that point.
        s.shooter->Get<OffsetLaunchingSpawner>().OnAttacking(*s.shooter, CommandTarget::Position(goal),
                                                             s.shooter->Get<Common::WeaponMount>());
        s.t.w.World().Tick();
        ASSERT_TRUE(probe->InWorld());
        const AltitudeComponent& body = probe->Get<AltitudeComponent>();
        EXPECT_EQ(body.Target().CenterPosition(), goal);
        for (int32_t tick = 0; tick < 2000 && probe->InWorld(); ++tick) s.t.w.World().Tick();
        EXPECT_FALSE(probe->InWorld());
        EXPECT_TRUE(ProbeWorld::Traced(*probe, c.name, mark));
    }
}

TEST(ProbeRules, TheDefaultLauncherAndPositioningNeedTheirComponents) {
    Shooter s;
    const ProbeRules rules = ProbeRules::Defaults();
    SimEntity& plain = s.t.Make("probe", s.t.w.viewer);
    // A body without a launching spawner gives null, whereas a shooter that cannot be positioned
    // makes SetPosition throw.
    EXPECT_EQ(rules.FirstLaunched(plain), nullptr);
    EXPECT_THROW(rules.SetPosition(*s.shooter, Int3Position()), InvalidOperationError);
    Common::Testing::GroundWorld ground;
    SimEntity* unit = ground.Unit(ground.viewer, PackedCell(3, 3));
    const Int3Position aside = ground.World().Map()->CellCentre(PackedCell(5, 3));
    // Moving the unit must update both its centre and the cell it occupies; checking the centre
    // alone would miss a stale cell.
    rules.SetPosition(*unit, aside);
    EXPECT_EQ(unit->CenterPosition(), aside);
    EXPECT_EQ(unit->Location(), PackedCell(5, 3));
}

} // namespace ProbeArrivalReportTests
} // namespace Veltor::Yarv2
