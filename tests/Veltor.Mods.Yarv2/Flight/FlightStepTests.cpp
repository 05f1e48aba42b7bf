/*
 * Checks the flight rules on bare FlightStep values, with no world or entity: Advance takes the
 * rules, the start, the target and the last step, and returns the next step. Angles count 1024 to
 * the full turn and wrap from 1023 to 0; yaw 0 points along negative Y and pitch 256 straight up.
 * A test either begins with FlightStep::Start or builds a step in mid-flight, so that a single
 * phase can be checked alone.
 */
#include "Veltor.Mods.Yarv2/Flight/AltitudeComponentConfig.h"
#include "Veltor.Mods.Yarv2/Flight/FlightStep.h"

#include <gtest/gtest.h>

namespace Veltor::Yarv2 {
namespace FlightStepTests {

// A gap no wider than the rate closes in one tick; a wider one shrinks by the rate along the
// shorter way round. At exactly half a turn both ways are equal and the tie goes down: 0 - 25
// wraps to 999.
TEST(FlightStep, TurningSnapsWithinTheRateEitherWayRound) {
    struct Case {
        int32_t current, desired, rate, expected;
    };
    const Case cases[] = {
        {1000, 0, 25, 0},  // 24 short the long way round
        {0, 100, 25, 25},  // up by the rate
        {100, 0, 25, 75},  // down by the rate
        {0, 25, 25, 25},   // exactly the rate: snaps
        {25, 0, 25, 0},    // exactly the rate the other way: snaps
        {0, 512, 25, 999}, // half a turn goes down
        {0, 511, 25, 25},  {7, 7, 0, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.current << " toward " << c.desired);
        EXPECT_EQ(FlightStep::TickFacing(TurnAngle(c.current), TurnAngle(c.desired), TurnAngle(c.rate)),
                  TurnAngle(c.expected));
    }
}

TEST(FlightStep, PitchOfTheZeroOffsetIsLevelAndTheAimRateFallsBackToTheTurnRate) {
    // The zero offset has no direction but must still give an angle; a vertical one has no
    // horizontal part and gives a quarter turn.
    EXPECT_EQ(FlightStep::PitchOf(Int3Offset()), TurnAngle(0));
    EXPECT_EQ(FlightStep::PitchOf(Int3Offset(0, 0, 500)), TurnAngle(256));
    EXPECT_EQ(FlightStep::PitchOf(Int3Offset(300, -400, 0)), TurnAngle(0));
    AltitudeComponentConfig config;
    EXPECT_EQ(FlightStep::AimRate(config), TurnAngle(25));
    config.AimTurnRate = TurnAngle(64);
    EXPECT_EQ(FlightStep::AimRate(config), TurnAngle(64));
    EXPECT_EQ(FlightStep::Velocity(100, TurnAngle(0), TurnAngle(0)), Int3Offset(0, -100, 0));
    EXPECT_GT(FlightStep::Velocity(100, TurnAngle(128), TurnAngle(0)).Z, 0) << "a raised pitch climbs";
}

TEST(FlightStep, TheTargetRangeIsSeenOnlyOncePitchingUpIsDone) {
    AltitudeComponentConfig config;
    config.PitchUpTicks = 3;
    config.LaunchPitch = TurnAngle(90);
    const Int3Position start(0, 0, 0);
    // Only 1000 away, so the target is in range from the first tick. The pitch still rises by 90 /
    // 3 = 30 a tick on the spot, and only the fourth call goes over from Climb to Aim.
    const Int3Position near(0, -1000, 0);
    FlightStep step = FlightStep::Start(config, start, TurnAngle(0));
    EXPECT_EQ(step, FlightStep(0, start, TurnAngle(0), TurnAngle(0), 17, 0));
    const int32_t pitches[] = {30, 60, 90};
    for (int32_t pitch : pitches) {
        step = FlightStep::Advance(config, start, near, step);
        EXPECT_EQ(step.Pitch, TurnAngle(pitch));
        EXPECT_EQ(step.Position, start);
    }
    EXPECT_EQ(step.Phase, FlightStep::Climb);
    step = FlightStep::Advance(config, start, near, step);
    EXPECT_EQ(step.Phase, FlightStep::Aim);
    EXPECT_EQ(step.Position, start);
}

TEST(FlightStep, HomingGrowsByTheTerminalAccelerationUpToTheLimitAndEndsOnTheTarget) {
    AltitudeComponentConfig config;
    config.TerminalAcceleration = 20;
    config.TerminalSpeedLimit = 70;
    const Int3Position target(0, -400, 0);
    FlightStep step(FlightStep::Home, Int3Position(0, 0, 0), TurnAngle(0), TurnAngle(0), 0, 0);
    // The distances add up to 20, 60, 120, 190, 260, 330 and 400, so the seventh tick reaches the
    // target and leaves the loop before the checks that hold only in flight.
    const int32_t speeds[] = {20, 40, 60, 70, 70, 70, 70};
    int32_t travelled = 0;
    for (int32_t speed : speeds) {
        step = FlightStep::Advance(config, Int3Position(), target, step);
        travelled += speed;
        if (travelled >= 400) break;
        EXPECT_EQ(step.Speed, speed);
        EXPECT_EQ(step.Position, Int3Position(0, -travelled, 0));
        EXPECT_EQ(step.Phase, FlightStep::Home);
    }
    EXPECT_EQ(step.Position, target);
    EXPECT_EQ(step.Phase, FlightStep::Arrived);
    EXPECT_EQ(FlightStep::Advance(config, Int3Position(), target, step), step) << "arrived is final";

    // Already on the target there is no direction to turn to, so Aim ends in Arrived at once.
    FlightStep onTarget(FlightStep::Aim, target, TurnAngle(9), TurnAngle(9), 5, 0);
    EXPECT_EQ(FlightStep::Advance(config, Int3Position(), target, onTarget).Phase, FlightStep::Arrived);
}

TEST(FlightStep, AimingTurnsInPlaceUntilBothAnglesPointAtTheTarget) {
    AltitudeComponentConfig config;
    config.AimTurnRate = TurnAngle(100);
    const Int3Position target(1000, 0, 0); // yaw 768: east is a quarter turn right of north
    FlightStep step(FlightStep::Aim, Int3Position(), TurnAngle(0), TurnAngle(0), 30, 0);
    int32_t ticks = 0;
    // The shorter way from 0 to 768 is down by 256: 924, 824, then the last 56 snap. The bound of
    // 20 ends the loop should the step stay in Aim.
    while (step.Phase == FlightStep::Aim && ticks < 20) {
        const Int3Position before = step.Position;
        step = FlightStep::Advance(config, Int3Position(), target, step);
        EXPECT_EQ(step.Position, before);
        ++ticks;
    }
    EXPECT_EQ(step.Phase, FlightStep::Home);
    EXPECT_EQ(step.Yaw, (target - Int3Position()).Yaw());
    EXPECT_EQ(ticks, 3);
}

} // namespace FlightStepTests
} // namespace Veltor::Yarv2
