/*
 * Checks the flying body of an entity: which configs it refuses, when it counts as airborne, how
 * it gets its target and how fast it moves. FlightWorld supplies the rules and terrain; Make
 * creates an entity outside the world, AddEntity puts it in, and Launch gives one that is already
 * flying. Entering the world is what queues the flight, so position and target are set before it.
 * Leaving the world ends the airborne state and drops the target.
 */
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Yarv2/Children/ChildLink.h"

#include "Veltor.Mods.Yarv2/Flight/FlightWorld.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace Veltor::Yarv2 {
namespace AltitudeComponentTests {

using Testing::FlightWorld;

TEST(AltitudeComponentConfig, RulesTheFlightCannotFlyAreRefused) {
    struct Case {
        const char* name;
        // Applied to a config with default values, so each case shows the effect of just the
        // fields it touches.
        std::function<void(AltitudeComponentConfig&)> change;
        bool refused;
    };
    const std::vector<Case> cases = {
        {"the defaults", [](AltitudeComponentConfig&) {}, false},
        {"no pitch-up ticks", [](AltitudeComponentConfig& c) { c.PitchUpTicks = 0; }, true},
        {"no arrival range", [](AltitudeComponentConfig& c) { c.ArrivalRange = 0; }, true},
        {"an arc at speed 0",
         [](AltitudeComponentConfig& c) {
             // Speed 0 is refused together with the arc; the next case keeps that speed without
             // the arc and passes.
             c.Ballistic = true;
             c.CruiseSpeed = 0;
         },
         true},
        {"speed 0 without an arc", [](AltitudeComponentConfig& c) { c.CruiseSpeed = 0; }, false},
        {"no speed limit without the step model", [](AltitudeComponentConfig& c) { c.TerminalSpeedLimit = 0; }, false},
        {"the step model without a speed limit", [](AltitudeComponentConfig& c) { c.UseStepModel = true; }, true},
        {"the step model aiming at rate 0",
         [](AltitudeComponentConfig& c) {
             // The speed limit is filled in so that the turn rate of 0 is the one remaining reason
             // to refuse. The case after this keeps the default rate and is accepted.
             c.UseStepModel = true;
             c.TerminalSpeedLimit = 50;
             c.TurnRate = TurnAngle(0);
         },
         true},
        {"the step model aiming at the turn rate",
         [](AltitudeComponentConfig& c) {
             c.UseStepModel = true;
             c.TerminalSpeedLimit = 50;
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AltitudeComponentConfig config;
        c.change(config);
        if (c.refused) {
            try {
                config.Validate("rocket");
                ADD_FAILURE() << "not refused";
            } catch (const ContentError& e) {
                // The error has to contain the name handed to Validate, so that the author of the
                // rules can tell which entity is meant.
                EXPECT_NE(std::string(e.what()).find("rocket"), std::string::npos) << e.what();
            }
        } else {
            EXPECT_NO_THROW(config.Validate("rocket"));
        }
    }
    AltitudeComponentConfig config;
    EXPECT_EQ(config.MapColor.Argb, 0xFF008000u);
    EXPECT_TRUE(config.OccupiedCells(PackedCell(3, 3)).empty());
    EXPECT_EQ(config.InitialFacing(), TurnAngle(0));
}

TEST(AltitudeComponent, TheFlagIsHeldFromTheAirborneHeightOverFlatAndRaisedGround) {
    FlightWorld w;
    w.config->AirborneFlag = "airborne";
    struct Case {
        int32_t x;
        int32_t above;
        bool airborne;
    };
    const Case cases[] = {{3, 5, true}, {3, 4, false}, {3, 6, true}, {3, 0, false}};
    const PackedCell raised = w.RaisedCell();
    ASSERT_NE(raised, PackedCell(0, 0));
    for (PackedCell cell : {PackedCell(3, 5), raised}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "cell " << cell.X() << "," << cell.Y() << ", " << c.above << " above");
            // Takes the cell centre down to height 0, so that the terrain height can be added
            // explicitly below and raised ground is not counted twice.
            const Int3Position ground =
                w.World().Map()->CellCentre(cell) - Int3Offset(0, 0, w.World().Map()->CellCentre(cell).Z);
            SimEntity& e = w.Launch(ground, ground);
            AltitudeComponent& body = FlightWorld::BodyOf(e);
            // Height is measured from the ground under the entity: 5 above is airborne and 4 is
            // not, on the flat cell and on the raised one alike.
            const Int3Position at = ground + Int3Offset(0, 0, w.Ground(ground) + c.above);
            body.SetCenterPosition(e, at);
            EXPECT_EQ(body.Airborne(), c.airborne);
            EXPECT_EQ(FlightWorld::Level(e, "airborne"), c.airborne ? 1 : 0);
            w.World().RemoveEntity(e);
            // Removal ends the airborne state whatever the height was and gives the flag back, so
            // its level returns to 0 in the airborne cases too.
            EXPECT_FALSE(body.Airborne());
            EXPECT_EQ(FlightWorld::Level(e, "airborne"), 0);
            // Out of the world a move is only stored.
            body.SetCenterPosition(e, at + Int3Offset(0, 0, 5000));
            EXPECT_FALSE(body.Airborne());
            EXPECT_EQ(body.CenterPosition(), at + Int3Offset(0, 0, 5000));
        }
    }
}

TEST(AltitudeComponent, AnEmptyFlagTakesNoToken) {
    FlightWorld w;
    const Int3Position high(3 * 1024, 3 * 1024, 2000);
    SimEntity& e = w.Launch(high, high + Int3Offset(9000, 0, 0));
    // The entity is airborne without a flag name being set; the state is still tracked, and -1
    // stands for no token held.
    EXPECT_TRUE(FlightWorld::BodyOf(e).Airborne());
    EXPECT_EQ(FlightWorld::BodyOf(e).AirborneToken(), -1);
}

TEST(AltitudeComponent, PlacingInACellKeepsTheHeightAndTheFlightIsQueuedOnEntering) {
    FlightWorld w;
    w.config->InitialPitch = TurnAngle(40);
    SimEntity& e = w.Make(Int3Position(100, 200, 3000), TurnAngle(300));
    AltitudeComponent& body = FlightWorld::BodyOf(e);
    // The cell decides x and y while the old height of 3000 is kept, and the facing of 300 is left
    // alone.
    body.SetPosition(e, PackedCell(4, 6));
    EXPECT_EQ(body.CenterPosition(), w.World().Map()->CellCentre(PackedCell(4, 6)) + Int3Offset(0, 0, 3000));
    EXPECT_EQ(body.Facing(), TurnAngle(300));
    EXPECT_EQ(FlightWorld::FlightOf(e), nullptr);
    // Set while the entity is still outside the world, because the flight queued by AddEntity
    // takes its target position from here.
    body.SetTarget(CommandTarget::Position(Int3Position(9000, 9000, 0)));
    w.World().AddEntity(e);
    ASSERT_NE(FlightWorld::FlightOf(e), nullptr);
    EXPECT_EQ(FlightWorld::FlightOf(e)->TargetPosition(), Int3Position(9000, 9000, 0));
    EXPECT_EQ(body.Pitch(), TurnAngle(40));
    EXPECT_TRUE(body.CellsTaken().empty());
}

TEST(AltitudeComponent, AChildFliesAtTheTargetItsParentHandedItsLink) {
    FlightWorld w;
    const Int3Position aim(9000, 4000, 0);
    SimEntity& e = w.Make(Int3Position(2000, 2000, 500), TurnAngle::Zero, "child");
    // The target goes to the link and not to the body; the body picks it up when the child enters
    // the world.
    e.Get<ChildLink>().SetTarget(e, CommandTarget::Position(aim));
    w.World().AddEntity(e);
    ASSERT_NE(FlightWorld::FlightOf(e), nullptr);
    EXPECT_EQ(FlightWorld::FlightOf(e)->TargetPosition(), aim);
    // The link's target is the body's aim while it is out, and goes with it.
    EXPECT_EQ(FlightWorld::BodyOf(e).Target().CenterPosition(), aim);
    w.World().RemoveEntity(e);
    EXPECT_EQ(FlightWorld::BodyOf(e).Target().Kind(), TargetKind::None);
    // The target is dropped on removal, but the last flight goal can still be read afterwards.
    EXPECT_EQ(FlightWorld::BodyOf(e).FlightGoal(), aim);
    const Int3Position next(7000, 5000, 0);
    // A second target before re-entry must win over the remembered goal, or the child would fly to
    // its old aim again.
    e.Get<ChildLink>().SetTarget(e, CommandTarget::Position(next));
    w.World().AddEntity(e);
    EXPECT_EQ(FlightWorld::FlightOf(e)->TargetPosition(), next) << "launched again";
    EXPECT_EQ(FlightWorld::BodyOf(e).Target().CenterPosition(), next);

    // This entity is given no target, so its flight is aimed at the point where it already stands.
    SimEntity& stray = w.Make(Int3Position(3000, 2000, 500));
    w.World().AddEntity(stray);
    EXPECT_EQ(FlightWorld::FlightOf(stray)->TargetPosition(), Int3Position(3000, 2000, 500)) << "launched at nothing";
    EXPECT_EQ(FlightWorld::BodyOf(stray).Target().Kind(), TargetKind::None);
}

TEST(AltitudeComponent, TravelAndDurationFollowTheModifiedSpeed) {
    // The facing byte is the angle / 4 toward zero: 3 is byte 0, -5 byte -1.
    EXPECT_EQ(AltitudeComponent::FlyStep(100, 3), AltitudeComponent::FlyStep(100, 0));
    // Facing 0 points along negative y, so the whole step of 100 goes there.
    EXPECT_EQ(AltitudeComponent::FlyStep(100, 0), Int3Offset(0, -100, 0));
    EXPECT_EQ(AltitudeComponent::FlyStep(100, -5), AltitudeComponent::FlyStep(100, -4));
    EXPECT_NE(AltitudeComponent::FlyStep(100, -5), AltitudeComponent::FlyStep(100, 0));

    struct Case {
        int32_t percent;
        int32_t speed;
        int32_t duration; // over 1000
    };
    // At 50 percent the speed of 17 becomes 8.5 and is cut to 8. The distance of 1000 then takes
    // 1000 / 17 = 58 ticks or 1000 / 8 = 125, both rounded down. Speed 0 gives a duration of 0
    // instead of a division by zero.
    const Case cases[] = {{100, 17, 58}, {50, 8, 125}, {0, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.percent);
        FlightWorld w(c.percent);
        SimEntity& e = w.Make(Int3Position(2000, 2000, 500), TurnAngle::Zero, "slow");
        const AltitudeComponent& body = FlightWorld::BodyOf(e);
        EXPECT_EQ(body.Speed(), c.speed);
        // The offset (600, 0, 800) is exactly 1000 long, which shows that height counts towards
        // the distance.
        EXPECT_EQ(body.MoveDuration(Int3Position(0, 0, 0), Int3Position(600, 0, 800)), c.duration);
        EXPECT_EQ(body.FlyStep(0), Int3Offset(0, -c.speed, 0));
    }
}

} // namespace AltitudeComponentTests
} // namespace Veltor::Yarv2
