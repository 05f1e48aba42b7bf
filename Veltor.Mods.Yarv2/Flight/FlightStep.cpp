/*
 * Computes a flight one tick at a time as a function of the rules, the start, the target and the
 * previous step. Start gives the first step and Advance passes each one to the method of its
 * phase: pitch up, climb, cruise, aim, home, arrived. Nothing is kept between calls, so the caller
 * must hand back the latest step.
 */
#include "Veltor.Mods.Yarv2/Flight/FlightStep.h"

#include "Veltor.Game/Primitives/IntRotation.h"
#include "Veltor.Mods.Yarv2/Flight/AltitudeComponentConfig.h"

#include <algorithm>

namespace Veltor::Yarv2 {

namespace {

int32_t ClampedSum(int32_t a, int32_t b, int32_t limit) {
    // Added in 64 bits so the sum cannot overflow before it is capped: 35 + 20 under a limit of 40
    // gives 40.
    return static_cast<int32_t>(std::min<int64_t>(int64_t{a} + b, limit));
}

} // namespace

FlightStep FlightStep::Start(const AltitudeComponentConfig& config, Int3Position start, TurnAngle yaw) {
    // Without acceleration the climb could never gain speed, so the body starts at CruiseSpeed;
    // otherwise it starts at 0 and StepClimb builds the speed up.
    return {PitchUp, start, config.InitialPitch, yaw, config.Acceleration == 0 ? config.CruiseSpeed : 0, 0};
}

FlightStep FlightStep::Advance(const AltitudeComponentConfig& config, Int3Position start, Int3Position target,
                               const FlightStep& step) {
    switch (step.Phase) {
    case PitchUp: return StepPitchUp(config, step);
    case Climb: return StepClimb(config, start, target, step);
    case Cruise: return StepCruise(config, target, step);
    case Aim: return StepAim(config, target, step);
    case Home: return StepHome(config, target, step);
    default: return step;
    }
}

FlightStep FlightStep::StepPitchUp(const AltitudeComponentConfig& config, const FlightStep& step) {
    FlightStep next = step;
    next.Ticks = std::min(step.Ticks + 1, config.PitchUpTicks);
    // The body turns in place. From pitch 0 to 128 over 10 ticks, tick 5 gives 64, and tick 10
    // gives exactly 128 and starts the climb.
    next.Pitch = TurnAngle::Lerp(config.InitialPitch, config.LaunchPitch, next.Ticks, config.PitchUpTicks);
    next.Phase = next.Ticks == config.PitchUpTicks ? Climb : PitchUp;
    return next;
}

FlightStep FlightStep::StepClimb(const AltitudeComponentConfig& config, Int3Position start, Int3Position target,
                                 const FlightStep& step) {
    FlightStep next = step;
    // Tested before moving, so a target already in range skips the cruise, and the tick that
    // changes phase moves nothing.
    if ((target - step.Position).HorizontalLength() <= config.TerminalRange) {
        next.Phase = Aim;
        return next;
    }
    next.Position = step.Position + Velocity(step.Speed, step.Pitch, step.Yaw);
    next.Speed = ClampedSum(step.Speed, config.Acceleration, config.CruiseSpeed);
    // The climb is measured from the start's height, not from the terrain below.
    next.Phase = int64_t{next.Position.Z} - start.Z >= config.CruiseAltitude ? Cruise : Climb;
    return next;
}

FlightStep FlightStep::StepCruise(const AltitudeComponentConfig& config, Int3Position target, const FlightStep& step) {
    FlightStep next = step;
    if ((target - step.Position).HorizontalLength() <= config.TerminalRange) {
        next.Phase = Aim;
        return next;
    }
    next.Pitch = TickFacing(step.Pitch, TurnAngle::Zero, config.TurnRate);
    next.Yaw = TickFacing(step.Yaw, (target - step.Position).Yaw(), config.TurnRate);
    // Flies along the angles just turned to, at the speed the climb ended with.
    next.Position = step.Position + Velocity(step.Speed, next.Pitch, next.Yaw);
    return next;
}

FlightStep FlightStep::StepAim(const AltitudeComponentConfig& config, Int3Position target, const FlightStep& step) {
    FlightStep next = step;
    const Int3Offset d = target - step.Position;
    // A zero offset has no direction to aim along, so it counts as arrival.
    if (d.LengthSquared() == 0) {
        next.Phase = Arrived;
        next.Position = target;
        return next;
    }
    const TurnAngle rate = AimRate(config);
    const TurnAngle pitch = PitchOf(d);
    const TurnAngle yaw = d.Yaw();
    next.Pitch = TickFacing(step.Pitch, pitch, rate);
    next.Yaw = TickFacing(step.Yaw, yaw, rate);
    // Exact equality is reachable because TickFacing returns the desired angle itself once it is
    // within one turn.
    next.Phase = next.Pitch == pitch && next.Yaw == yaw ? Home : Aim;
    return next;
}

FlightStep FlightStep::StepHome(const AltitudeComponentConfig& config, Int3Position target, const FlightStep& step) {
    FlightStep next = step;
    const Int3Offset d = target - step.Position;
    if (d.LengthSquared() == 0) {
        next.Phase = Arrived;
        next.Position = target;
        return next;
    }
    const int32_t s = ClampedSum(step.Speed, config.TerminalAcceleration, config.TerminalSpeedLimit);
    const int32_t length = d.Length();
    // The last stretch lands exactly on the target, which the arrival test below relies on: with
    // 150 left and a speed of 200 the body moves 150.
    const Int3Position moved = length > s ? Int3Position::Lerp(step.Position, target, s, length) : target;
    const Int3Offset m = moved - step.Position;
    next.Pitch = PitchOf(m);
    next.Yaw = m.Yaw();
    next.Speed = s;
    next.Position = moved;
    next.Phase = moved == target ? Arrived : Home;
    return next;
}

TurnAngle FlightStep::TickFacing(TurnAngle current, TurnAngle desired, TurnAngle rate) {
    const int32_t d = (desired - current).Angle();
    const int32_t r = rate.Angle();
    // Angles wrap at 1024, so both ways round are tested. From 10 to 1000 at rate 25, d is 990 and
    // the short way is 34, so the angle steps down to 1009; the next call is 9 away and returns
    // 1000.
    if (d == 0 || d <= r || 1024 - d <= r) return desired;
    return d > 511 ? current - rate : current + rate;
}

Int3Offset FlightStep::Velocity(int32_t speed, TurnAngle pitch, TurnAngle yaw) {
    // The pitch turns about the X axis, which holds the first angle.
    return Int3Offset(0, -speed, 0).Rotate(IntRotation(pitch, TurnAngle::Zero, yaw));
}

TurnAngle FlightStep::PitchOf(Int3Offset offset) {
    if (offset.LengthSquared() == 0) return TurnAngle::Zero;
    return TurnAngle::ArcTan(offset.Z, offset.HorizontalLength());
}

TurnAngle FlightStep::AimRate(const AltitudeComponentConfig& config) {
    return config.AimTurnRate != TurnAngle::Zero ? config.AimTurnRate : config.TurnRate;
}

} // namespace Veltor::Yarv2
