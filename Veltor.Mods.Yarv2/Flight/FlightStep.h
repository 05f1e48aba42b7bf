#pragma once

// The step model of a flight: each tick maps one step (phase, position,
// angles, speed) to the next by pure functions of the rules, the start and
// the target. Phases: 0 pitch up in place, 1 climb, 2 cruise toward the
// target, 3 aim at it in place, 4 home in, 5 arrived (final).

#include "Veltor.Game/Primitives/Int3Offset.h"
#include "Veltor.Game/Primitives/Int3Position.h"
#include "Veltor.Game/Primitives/TurnAngle.h"

#include <cstdint>

namespace Veltor::Yarv2 {

class AltitudeComponentConfig;

struct FlightStep {
    static constexpr int32_t PitchUp = 0;
    static constexpr int32_t Climb = 1;
    static constexpr int32_t Cruise = 2;
    static constexpr int32_t Aim = 3;
    static constexpr int32_t Home = 4;
    static constexpr int32_t Arrived = 5;

    int32_t Phase = PitchUp;
    Int3Position Position;
    TurnAngle Pitch;
    TurnAngle Yaw;
    int32_t Speed = 0;
    int32_t Ticks = 0;

    constexpr FlightStep() = default;
    constexpr FlightStep(int32_t phase, Int3Position position, TurnAngle pitch, TurnAngle yaw, int32_t speed,
                         int32_t ticks)
        : Phase(phase), Position(position), Pitch(pitch), Yaw(yaw), Speed(speed), Ticks(ticks) {}
    constexpr bool operator==(const FlightStep&) const = default;

    // Pitching up at InitialPitch, at CruiseSpeed (0 with an Acceleration).
    static FlightStep Start(const AltitudeComponentConfig& config, Int3Position start, TurnAngle yaw);
    // The next step; an arrived (or unknown) phase stays as it is.
    static FlightStep Advance(const AltitudeComponentConfig& config, Int3Position start, Int3Position target,
                              const FlightStep& step);

    static FlightStep StepPitchUp(const AltitudeComponentConfig& config, const FlightStep& step);
    static FlightStep StepClimb(const AltitudeComponentConfig& config, Int3Position start, Int3Position target,
                                const FlightStep& step);
    static FlightStep StepCruise(const AltitudeComponentConfig& config, Int3Position target, const FlightStep& step);
    static FlightStep StepAim(const AltitudeComponentConfig& config, Int3Position target, const FlightStep& step);
    static FlightStep StepHome(const AltitudeComponentConfig& config, Int3Position target, const FlightStep& step);

    // Current turned toward desired by at most rate; within rate (either
    // way round) it snaps to desired.
    static TurnAngle TickFacing(TurnAngle current, TurnAngle desired, TurnAngle rate);
    // One tick of travel at the speed along the pitch and yaw.
    static Int3Offset Velocity(int32_t speed, TurnAngle pitch, TurnAngle yaw);
    // The climb angle of the offset; 0 for the zero offset.
    static TurnAngle PitchOf(Int3Offset offset);
    // AimTurnRate, else TurnRate.
    static TurnAngle AimRate(const AltitudeComponentConfig& config);
};

} // namespace Veltor::Yarv2
